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
// it holds what it held before followed by whole message blocks, each
// ending in its origin line and an empty line.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/session.h"

namespace {

const fuzz::Layout kLayout = {
    "gvpkt", {"M", "WORK"}, {"GVN/GVN_CFG.CFG", "", "M/A.TXT", "M/B.TXT", "WORK/Gold2qwk.cvt"},
    "WORK/FILES.LST", {"C:\\M\\A.TXT", "C:\\M\\B.TXT"}};
constexpr const char* kOutput = "WORK/Gold2qwk.cvt";

// Columns 4-11 read "ORIGIN: " in any case; the line was written without
// its trailing blanks.
bool OriginLine(std::string line) {
    line.resize(std::max<size_t>(line.size(), 11), ' ');
    for (char& c : line) c = char(std::toupper(static_cast<unsigned char>(c)));
    return line.compare(3, 8, "ORIGIN: ") == 0;
}

// Every block the run added: its header, its body up to its origin line,
// and an empty line; nothing between blocks.
void CheckBlocks(const std::string& added) {
    std::vector<std::string> lines;
    fuzz::Require(fuzz::WholeLines(added, lines), "the output ends inside a line");
    for (size_t i = 0; i < lines.size();) {
        fuzz::Require(fuzz::QwkHeaderAt(lines, i), "the output holds no message header where a block begins");
        // A body line may look like a header too: the block ends at an
        // origin line and an empty line that the output's end or a header follows.
        size_t end = i + 8;
        while (end + 1 < lines.size() &&
               !(OriginLine(lines[end]) && lines[end + 1].empty() &&
                 (end + 2 == lines.size() || fuzz::QwkHeaderAt(lines, end + 2))))
            ++end;
        fuzz::Require(end + 1 < lines.size(), "a message block does not end with its origin line");
        i = end + 2;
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
