/*
 * Turns fixed-length, blank-padded records into strings and back. The list readers step through
 * the bytes one record at a time and drop blank records and an incomplete tail, so a position in
 * the result need not be the record's number in the file.
 */
#include "common/records.h"

#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"

namespace gvn {

TitleIndexRecord TitleIndexRecord::Read(std::string_view b) {
    std::string rec(b.substr(0, kTitleRecordLen));
    // Fills a short record with blanks, so that taking the title from offset 2 cannot throw.
    rec.resize(kTitleRecordLen, ' ');
    return {rec.substr(0, 2), host::RTrim(rec.substr(2))};
}

std::string TitleIndexRecord::Write() const {
    return host::Pad(host::Pad(LayoutCode, 2) + TitleKey, kTitleRecordLen);
}

std::vector<std::string> ReadFileList(const std::string& list_path) {
    std::vector<std::string> out;
    if (!host::Exists(list_path)) return out;
    std::string bytes = host::ReadFile(list_path, host::Source::kKept);
    // With 200 bytes, records are read at 0 and 76; the last 48 bytes are ignored.
    for (size_t off = 0; off + kFileListRecordLen <= bytes.size(); off += kFileListRecordLen) {
        std::string p = host::RTrim(bytes.substr(off, kFileListRecordLen));
        if (!p.empty()) out.push_back(p);
    }
    return out;
}

void WriteFileList(const std::string& list_path, const std::vector<std::string>& paths) {
    std::string bytes;
    for (const auto& p : paths) {
        if (p.size() > kFileListRecordLen)
            throw host::RuntimeError(host::kErrBadFileName, "path longer than 76 characters: " + p);
        bytes += host::Pad(p, kFileListRecordLen);
    }
    host::WriteFileAtomic(list_path, bytes);
}

std::string ReadWeedWord(std::string_view b) { return host::Trim(b.substr(0, kWeedWordLen)); }

std::string WriteWeedWord(std::string_view word) { return host::Pad(host::Upper(word), kWeedWordLen); }

std::vector<std::string> ReadWeedList(const std::string& path) { return WeedListWords(host::ReadFile(path, host::Source::kKept)); }

std::vector<std::string> WeedListWords(std::string_view bytes) {
    std::vector<std::string> out;
    out.reserve(bytes.size() / kWeedWordLen);
    // As ReadWeedWord, without a string made for each record.
    for (size_t off = 0; off + kWeedWordLen <= bytes.size(); off += kWeedWordLen) {
        const std::string_view w = host::Trimmed(bytes.substr(off, kWeedWordLen));
        // `w` only points into `bytes`; the string made here is a copy that outlives them.
        if (!w.empty()) out.emplace_back(w);
    }
    return out;
}

std::string DatedName(std::string_view prefix, std::string_view date) {
    // date is "mm-dd-yyyy"
    std::string d(date);
    // Keeps the fixed positions below valid for a short date. With prefix "NEWS", "03-12-1996"
    // gives "NEWS0312.96".
    if (d.size() < 10) d.resize(10, '0');
    return std::string(prefix) + d.substr(0, 2) + d.substr(3, 2) + "." + d.substr(8, 2);
}

}  // namespace gvn

namespace gvn {

// Blank records count here, so the number can be higher than the paths ReadFileList returns.
int64_t FileListCount(const std::string& list_path) {
    if (!host::Exists(list_path)) return 0;
    return host::RandomFile(list_path, kFileListRecordLen, false, true).Count();
}

}  // namespace gvn
