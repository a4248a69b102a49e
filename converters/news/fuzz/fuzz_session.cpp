// GVNEWS over arbitrary saved articles: a whole session headless, from the
// configuration choice through the file loop to the end of the job, with
// the picker standing in. Built as a libFuzzer target under clang, and
// replayed over its kept corpus by an ordinary test.
//
// Input (tests/fuzz/session.h): the flags and keys, then the files of
// kLayout: the configuration, the list, two articles and the output as an
// earlier run left it.
//
// What holds beside not crashing: the output is the only file changed, and
// it holds what it held before followed by whole message blocks, each
// ending in its origin line and an empty line.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/session.h"

namespace {

const fuzz::Layout kLayout = {
    "gvnews", {"M", "REC"}, {"GVN/GVN_CFG.CFG", "", "M/A.TXT", "M/B.TXT", "REC/inet_fix.fix"},
    "REC/FILES.LST", {"C:\\M\\A.TXT", "C:\\M\\B.TXT"}};
constexpr const char* kOutput = "REC/inet_fix.fix";

// No body line holds the separator, so a line of 75 "=" begins the next block.
bool EndsAt(const fuzz::TextLines& lines, size_t at) {
    return at + 1 == lines.size() || lines[at + 1] == std::string(75, '=');
}
// The board, then the body, an empty line, the origin line and an empty line.
bool Whole(const fuzz::TextLines& lines, size_t begin, size_t last) {
    return lines[begin + 1].starts_with(" BBS: INTERNET ** ") && last >= begin + 10 && lines[last].empty() &&
           lines[last - 2].empty() && lines[last - 1].starts_with(" * Origin: *** INTERNET ***(") &&
           lines[last - 1].ends_with(")");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvnews-fuzz");
    fuzz::RequireConverted(kLayout, std::string_view(reinterpret_cast<const char*>(data), size), kOutput,
                           EndsAt, Whole);
    return 0;
}
