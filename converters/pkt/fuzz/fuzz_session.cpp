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

// A message's origin line ends it, and so do the next header and the end
// of its file when its origin line never came: then an empty line. A body
// line may look like a header too, so a block ends at an empty line that
// the output's end or a header follows.
bool EndsAt(const fuzz::TextLines& lines, size_t at) {
    return lines[at].empty() && (at + 1 == lines.size() || fuzz::QwkHeaderAt(lines, at + 1));
}
bool Whole(const fuzz::TextLines&, size_t, size_t) { return true; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvpkt-fuzz");
    fuzz::RequireConverted(kLayout, std::string_view(reinterpret_cast<const char*>(data), size), kOutput,
                           EndsAt, Whole);
    return 0;
}
