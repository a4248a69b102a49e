// GVCHOP over arbitrary files: a whole session headless, from the picker
// and the typed target through the skipping to the copied tail, with the
// picker standing in. Built as a libFuzzer target under clang, and
// replayed over its kept corpus by an ordinary test.
//
// Input (tests/fuzz/session.h): the flags and keys, then the files of
// kLayout: the configuration, the list, the file to split and a .SPL file
// an earlier run left.
//
// What holds beside not crashing: the one file the run writes is a .SPL
// file, and it holds whole lines, the last lines of a file that was there
// from where the skipping may end.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/basic.h"
#include "tests/fuzz/session.h"

namespace {

const fuzz::Layout kLayout = {
    "gvchop", {"M", "WORK"}, {"GVN/GVN_CFG.CFG", "", "M/A.TXT", "M/A.SPL"}, "WORK/FILES.LST", {"C:\\M\\A.TXT"}};

// A Meal-Master end line, a mail origin line or a QuikBook end line.
bool Boundary(const std::string& line) {
    return host::Trimmed(line) == "MMMMM" || (line.size() >= 10 && line.compare(3, 7, "Origin:") == 0) ||
           line.find("-End Recipe") != std::string::npos;
}

// The tail is the file's last lines, and it begins where the skipping may
// end: after a boundary, or 51 lines after a target of at least 100 when
// no boundary came from the target on.
bool IsTail(const std::vector<std::string>& tail, const std::vector<std::string>& lines) {
    if (tail.size() > lines.size() || !std::equal(tail.begin(), tail.end(), lines.end() - tail.size())) return false;
    if (tail.empty()) return true;
    const size_t start = lines.size() - tail.size();  // lines before the tail
    if (start > 0 && Boundary(lines[start - 1])) return true;
    return start >= 150 && std::none_of(lines.begin() + (start - 51), lines.begin() + start, Boundary);
}

void Pass(std::string_view data) {
    fuzz::Outcome o = fuzz::RunSession(kLayout, data);
    std::vector<std::string> changed = fuzz::Changed(o.before, o.after);
    std::erase(changed, kLayout.list);
    fuzz::Require(changed.size() <= 1, "the run changed more than its output");
    if (changed.empty()) return;
    const std::string& out = changed.front();
    std::string upper = out;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    fuzz::Require(upper.ends_with(".SPL") && o.after.count(out), "the run changed " + out);
    std::vector<std::string> tail;
    fuzz::Require(fuzz::WholeLines(o.after[out], tail), out + " ends inside a line");
    bool found = false;
    for (const auto& [path, bytes] : o.before) found = found || IsTail(tail, fuzz::Lines(bytes));
    fuzz::Require(found, out + " is no file's last lines from where the skipping may end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvchop-fuzz");
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
