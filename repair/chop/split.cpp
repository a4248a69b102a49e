#include <memory>
#include <string>

#include "common/extname.h"
#include "host/basic.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/video.h"
#include "repair/chop/chop.h"

namespace gvchop {

bool IsBoundary(const std::string& line) {
    if (host::Trimmed(line) == "MMMMM") return true;             // Meal-Master end
    if (line.size() >= 10 && line.compare(3, 7, "Origin:") == 0) return true;  // mail origin
    return line.find("-End Recipe") != std::string::npos;         // QuikBook end
}

std::string BaseName(const std::string& input) {
    std::string out = gvn::WithExtension(input, "SPL");
    return out.substr(0, out.size() - 4);
}

namespace {

// The next line into `line`, counted; false at the end of the input.
bool ReadCountLine(ChopState& s, host::TextIn& in, std::string& line) {
    if (!in.ReadLine(line)) return false;
    ++s.lines;
    return true;
}

// Reads up to the output's first line; false when the input ends first.
bool SkipToTail(ChopState& s, host::TextIn& in, std::string& line) {
    const int64_t target = static_cast<int64_t>(s.target);
    for (;;) {
        if (!ReadCountLine(s, in, line)) return false;
        ShowLineCount(s, 12, false);
        if (s.lines < target) continue;
        if (IsBoundary(line)) {
            bool more = ReadCountLine(s, in, line);
            ShowLineCount(s, 12, true);
            return more;
        }
        if (s.lines == target + kBoundaryReach) {
            ShowLineCount(s, 12, true);
            return true;
        }
    }
}

}  // namespace

bool SplitFile(ChopState& s) {
    std::unique_ptr<host::TextIn> in;
    try {
        in = std::make_unique<host::TextIn>(s.input);
    } catch (const host::RuntimeError& e) {
        Complain(s, "Cannot open " + s.input + " for INPUT - error" + host::NumText(e.number()));
        return false;
    }
    s.output = BaseName(s.input) + ".SPL";
    if (gvn::SameFile(s.output, s.input)) {
        Complain(s, s.input + " is a .SPL file itself - nothing split");
        return false;
    }
    CenterMsg(s, 10, "Opening " + BaseName(s.input) + ".SPL for output");
    CenterMsg(s, 8, "Opening " + s.input + " for INPUT ");
    try {
        // Written beside and put in place at the end: an old .SPL is only
        // replaced by a complete one.
        host::FileBeside out(s.output, true);
        std::string line;
        if (SkipToTail(s, *in, line)) {
            host::Print(line, true);
            do {
                out.Print(line);
                ShowLineCount(s, 20, false);
            } while (ReadCountLine(s, *in, line));
            ShowLineCount(s, 20, true);
        }
        in->Close();
        out.Commit();
    } catch (const host::RuntimeError& e) {
        Complain(s, "Cannot write " + s.output + " - error" + host::NumText(e.number()));
        return false;
    }
    return true;
}

}  // namespace gvchop
