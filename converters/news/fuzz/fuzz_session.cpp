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

// Every block the run added: its header, its body, the origin line and an
// empty line; nothing between blocks.
void CheckBlocks(const std::string& added) {
    std::vector<std::string> lines;
    fuzz::Require(fuzz::WholeLines(added, lines), "the output ends inside a line");
    const std::string start(75, '=');
    for (size_t i = 0; i < lines.size();) {
        fuzz::Require(fuzz::QwkHeaderAt(lines, i) && lines[i + 1].starts_with(" BBS: INTERNET ** "),
                      "the output holds no message header where a block begins");
        // No body line holds the separator, so the next line of 75 "=" begins the next block.
        size_t end = i + 8;
        while (end < lines.size() && lines[end] != start) ++end;
        fuzz::Require(end >= i + 11 && lines[end - 1].empty() && lines[end - 3].empty() &&
                          lines[end - 2].starts_with(" * Origin: *** INTERNET ***(") &&
                          lines[end - 2].ends_with(")"),
                      "a message block does not end with its origin line");
        i = end;
    }
}

void Pass(std::string_view data) {
    fuzz::Outcome o = fuzz::RunSession(kLayout, data);
    fuzz::RequireOnlyChanged(kLayout, o, {kOutput});
    CheckBlocks(fuzz::RequireAppended(o, kOutput));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvnews-fuzz");
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
