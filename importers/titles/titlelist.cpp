#include <string>

#include "common/waitorkey.h"
#include "common/records.h"
#include "host/basic.h"
#include "host/dos.h"
#include "host/files.h"
#include "host/video.h"
#include "titles.h"

namespace gvtitle {

bool TitleOfLine(std::string_view line, std::string& title) {
    int dots = host::InStr(line, "...");
    if (dots <= 10) return false;
    title.assign(line.substr(8, size_t(dots) - 1 - 8));
    return true;
}

std::string TitleRecord(std::string_view title) {
    std::string work = "MM" + host::LTrim(title);
    std::string separator = "^";
    // A title of one character is no title the clipper keys; it is kept
    // as the list gives it.
    if (gvn::TrimTitle(work, separator)) work = "MM" + host::LTrim(title);
    else if (work.size() > 58) work.resize(58);
    return host::Pad(host::Upper(work), gvn::kTitleRecordLen);
}

void ReadTitleList(TitleRun& run, const std::string& path) {
    host::TextIn in(path);
    std::string line, title;
    bool in_block = false;  // after a "-----" line, up to an empty line
    while (in.ReadLine(line)) {
        if (!in_block) {
            in_block = line.find("-----") != std::string::npos;
            continue;
        }
        if (line.empty()) {
            in_block = false;
            continue;
        }
        if (!TitleOfLine(line, title)) continue;
        ++run.count;
        ++run.added;
        run.records += TitleRecord(title);
        host::Locate(12, 35);
        host::Print(host::NumItem(double(run.count)));
    }
}

void PutIndexInPlace(TitleRun& run) {
    std::string bytes;
    if (!run.rebuild && host::Exists(run.index_path)) {
        bytes = host::ReadFile(run.index_path, host::Source::kKept);
        // A record cut short is written over, as the next record would be.
        bytes.resize(bytes.size() - bytes.size() % gvn::kTitleRecordLen);
    }
    bytes += run.records;
    host::WriteFileAtomic(run.index_path, bytes);
}

}  // namespace gvtitle
