// QUILLSEQ, QUAYSEQ and DUOSEQ: the tagline utility's sort batch files.
// Started with the path of the record sort utility and the data directory:
//
//   QUILLSEQ <sort path> <data directory>   TAGLINES.IDX by whole record
//   QUAYSEQ  <sort path> <data directory>   ORIGIN.IDX by last, then first name
//   DUOSEQ   <sort path> <data directory>   both
//
// Each base is sorted into TAG_ORG\<base>.SRT and replaced only by that
// sorted copy when it is complete (as many bytes as the base); otherwise
// the base stays as it was. Exit status 0 when every sort succeeded.
#include <string>
#include <vector>

#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace {

struct Base {
    const char* name;
    const char* sort_name;
    const char* switches;
};

const Base kTaglines{"TAGLINES.IDX", "TAGLINES.SRT", " /Q/D /F79 /+1:79 "};
const Base kOrigins{"ORIGIN.IDX", "ORIGIN.SRT", " /Q/D /F129 /+115:15 /+100:15 "};

bool SortBase(const std::string& sorter, const std::string& data_dir, const Base& b) {
    const std::string dir = data_dir + "\\TAG_ORG\\";
    const std::string base = dir + b.name, sorted = dir + b.sort_name;
    if (!host::Exists(base)) return true;
    try {
        if (host::Exists(sorted)) host::KillFile(sorted);
        const int rc = host::Shell(sorter + b.switches + base + " " + sorted);
        const bool whole = rc == 0 && host::Exists(sorted) &&
                           host::FileLen(sorted) == host::FileLen(base);
        if (whole) host::WriteFileAtomic(base, host::ReadFile(sorted));
        if (host::Exists(sorted)) host::KillFile(sorted);
        if (!whole) host::PrintLine(std::string(b.name) + " not sorted: left as it was");
        return whole;
    } catch (const host::RuntimeError& e) {
        host::PrintLine(std::string(b.name) + " not sorted (error " + std::to_string(e.number()) +
                        "): left as it was");
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tail = host::Start(argc, argv);
    std::vector<std::string> words;
    for (size_t i = 0; i < tail.size();) {
        while (i < tail.size() && tail[i] == ' ') ++i;
        size_t j = i;
        while (j < tail.size() && tail[j] != ' ') ++j;
        if (j > i) words.push_back(tail.substr(i, j - i));
        i = j;
    }
    if (words.size() != 2) {
        host::PrintLine("usage: " SEQ_NAME " <sort path> <data directory>");
        host::End(2);
    }
    bool ok = true;
    if (SEQ_TAGLINES) ok = SortBase(words[0], words[1], kTaglines) && ok;
    if (SEQ_ORIGINS) ok = SortBase(words[0], words[1], kOrigins) && ok;
    host::End(ok ? 0 : 1);
}
