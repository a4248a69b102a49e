// GVPKT over arbitrary GoldEd saves: a whole session headless, from the
// board name through the file loop to the end screen, with the picker
// standing in. Built as a libFuzzer target under clang, and replayed over
// its kept corpus by an ordinary test.
//
// Input (tests/fuzz/session.h): the flags and keys, then the files of
// kLayout: the configuration, the list, two saves and the output as an
// earlier run left it.
//
// What holds beside not crashing: the output is the only file changed, and
// it holds what it held before followed by whole message blocks.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/session.h"

namespace {

const fuzz::Layout kLayout = {
    "gvpkt", {"M", "WORK"}, {"GVN/GVN_CFG.CFG", "", "M/A.TXT", "M/B.TXT", "WORK/Gold2qwk.cvt"},
    "WORK/FILES.LST", {"C:\\M\\A.TXT", "C:\\M\\B.TXT"}};
constexpr const char* kOutput = "WORK/Gold2qwk.cvt";

// Every block the run added: its header, its body and an empty line;
// nothing between blocks. A message's origin line ends it, and so do the
// next header and the end of its file when its origin line never came.
void CheckBlocks(const std::string& added) {
    std::vector<std::string> lines;
    fuzz::Require(fuzz::WholeLines(added, lines), "the output ends inside a line");
    for (size_t i = 0; i < lines.size();) {
        fuzz::Require(fuzz::QwkHeaderAt(lines, i), "the output holds no message header where a block begins");
        // A body line may look like a header too: the block ends at an
        // empty line that the output's end or a header follows.
        size_t end = i + 8;
        while (end < lines.size() && !(lines[end].empty() && (end + 1 == lines.size() || fuzz::QwkHeaderAt(lines, end + 1))))
            ++end;
        fuzz::Require(end < lines.size(), "a message block does not end with an empty line");
        i = end + 1;
    }
}

void Pass(std::string_view data) {
    fuzz::Outcome o = fuzz::RunSession(kLayout, data);
    fuzz::RequireOnlyChanged(kLayout, o, {kOutput});
    CheckBlocks(fuzz::RequireAppended(o, kOutput));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvpkt-fuzz");
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
