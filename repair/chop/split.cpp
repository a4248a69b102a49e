#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "common/extname.h"
#include "host/basic.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/video.h"
#include "repair/chop/chop.h"

namespace gvchop {

bool IsBoundary(std::string_view line) {
    if (host::Trimmed(line) == "MMMMM") return true;             // Meal-Master end
    if (line.size() >= 10 && line.compare(3, 7, "Origin:") == 0) return true;  // mail origin
    return line.find("-End Recipe") != std::string_view::npos;         // QuikBook end
}

std::string BaseName(const std::string& input) {
    std::string out = gvn::WithExtension(input, "SPL");
    return out.substr(0, out.size() - 4);
}

namespace {

// The next line into `line`, counted; false at the end of the input.
bool ReadCountLine(ChopState& s, host::TextIn& in, std::string_view& line) {
    if (!in.ReadLineView(line)) return false;
    ++s.lines;
    return true;
}

// Reads up to the output's first line; false when the input ends first.
bool SkipToTail(ChopState& s, host::TextIn& in, std::string_view& line) {
    // A target past any file (typed as 1E30) stays a number of lines.
    const int64_t target = static_cast<int64_t>(std::min(s.target, 1e15));
    for (;;) {
        if (!ReadCountLine(s, in, line)) {
            ShowLineCount(s, 12, true);
            return false;
        }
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

// Finds `c` in [p, end); `end` when it is not there.
const char* Find(const char* p, const char* end, char c) {
    const void* at = std::memchr(p, c, static_cast<size_t>(end - p));
    return at ? static_cast<const char*>(at) : end;
}

// Copies the input from byte `from` to its end as CR LF lines, counting
// them. Runs of CR LF lines go out as they stand, in large pieces; a lone
// CR or LF ends its line with CR LF, and so does the end of the input.
void CopyRest(ChopState& s, int64_t from, host::FileBeside& out) {
    host::BlockIn in(s.input);
    in.Seek(from);
    std::unique_ptr<char[]> piece(new char[kPiece]);
    bool cr_last = false;    // the piece before ended in a CR, its line counted
    bool open_line = false;  // bytes since the last line end
    while (size_t n = in.Read(piece.get(), kPiece)) {
        const char* p = piece.get();
        const char* const end = p + n;
        const char* run = p;  // first byte not yet written
        if (cr_last) {
            if (*p == '\n') ++p;  // the pair's LF: written with the run
            else out.Write("\n");
            cr_last = false;
        }
        const char* cr = Find(p, end, '\r');
        const char* lf = Find(p, end, '\n');
        while (cr < end || lf < end) {
            ++s.lines;
            if (cr < lf) {
                if (cr + 1 == end) {  // its LF, if any, is in the next piece
                    cr_last = true;
                    p = end;
                } else if (cr[1] == '\n') {
                    p = cr + 2;
                    lf = Find(p, end, '\n');
                } else {
                    out.Write(std::string_view(run, static_cast<size_t>(cr + 1 - run)));
                    out.Write("\n");
                    p = run = cr + 1;
                }
                cr = Find(p, end, '\r');
            } else {
                out.Write(std::string_view(run, static_cast<size_t>(lf - run)));
                out.Write("\r\n");
                p = run = lf + 1;
                lf = Find(p, end, '\n');
            }
        }
        out.Write(std::string_view(run, static_cast<size_t>(end - run)));
        open_line = !cr_last && end[-1] != '\n';
        ShowLineCount(s, 20, true);
    }
    if (cr_last) out.Write("\n");
    if (open_line) {
        out.Write("\r\n");
        ++s.lines;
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
        std::string_view line;
        if (SkipToTail(s, *in, line)) {
            host::Print(line, true);
            out.Print(line);
            int64_t rest = in->Position();
            in->Close();
            CopyRest(s, rest, out);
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
