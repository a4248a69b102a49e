#include <string>

#include "host/basic.h"
#include "host/clock.h"
#include "host/files.h"
#include "unarc.h"

namespace gvunarc {
namespace {

bool IsDashLine(const std::string& line) { return host::RTrimmed(line) == "-"; }

bool IsBlank(const std::string& line) { return host::RTrimmed(line).empty(); }

bool Holds(const std::string& line, const char* upper_text) {
    return host::Upper(line).find(upper_text) != std::string::npos;
}

// One extracted file read as the exporter reads it (`ReadRecipeLine`): the
// starts of its blocks, their lines, and their ends. Two walks of one file
// take the same steps, so one can look ahead while the other writes.
class BlockWalk {
public:
    enum Step { kStart, kLine, kEnd, kFileEnd };

    BlockWalk(const std::string& path, Unarc* shown) : in_(path), shown_(shown) {}

    // The next step; `line()` holds the line of a kLine. After kFileEnd the
    // walk is over.
    Step Next() {
        switch (state_) {
        case kBegin:
            state_ = kLines;
            return kStart;
        case kLines:
            if (in_.Eof()) return kFileEnd;
            ReadRecipeLine();
            if (Holds(line_, "POSTED ON:") && !in_.Eof()) state_ = kPosted;
            return kLine;
        case kPosted:
        default: {
            // A recipe run into the next one: what stands up to the next
            // export start (and the line after it) is dropped.
            if (shown_) CenterMsg(*shown_, 12, "Found messed up recipe from the data base - FIXING?");
            bool found = false;
            while (!found && !in_.Eof()) found = Holds(ReadRecipeLine(), "-BEGIN RECIPE EXPORT");
            if (!found) return kFileEnd;
            ReadRecipeLine();
            state_ = kBegin;
            return kEnd;
        }
        }
    }
    const std::string& line() const { return line_; }

private:
    // The next line that is not a "-" line; "" when the file ends first.
    const std::string& ReadRecipeLine() {
        while (in_.ReadLine(line_))
            if (!IsDashLine(line_)) return line_;
        line_.clear();
        return line_;
    }

    enum State { kBegin, kLines, kPosted };
    host::TextIn in_;
    Unarc* shown_;
    State state_ = kBegin;
    std::string line_;
};

// What is written at once: a block, or blocks that an error record's marks
// held back for the next block end (`EndRecipeExport` writes nothing at a
// block end after a mark and keeps the lines). A unit ends at a block end
// without a mark, written, or at the file's end, written unless a mark was
// met since the last block end.
struct Unit {
    int64_t lines = 0;       // lines of the unit so far
    int64_t last_text = 0;   // the last of them that is not blank
    bool skip = false;       // an error record's marks were met

    // Takes one step; true when the unit ended with it.
    bool Take(BlockWalk::Step step, const std::string& line) {
        switch (step) {
        case BlockWalk::kStart:
            last_text = ++lines;  // the start line
            ++lines;              // and an empty one
            return false;
        case BlockWalk::kLine:
            ++lines;
            if (!IsBlank(line)) last_text = lines;
            if (line == "-@-Start Error" || line == "-@-End Error") skip = true;
            return false;
        case BlockWalk::kEnd:
            if (!skip) return true;
            skip = false;
            return false;
        case BlockWalk::kFileEnd:
        default:
            return true;
        }
    }
    void Reset() { *this = Unit{}; }
};

}  // namespace

// The file is read twice side by side: the look-ahead walk finds where each
// unit ends, whether it is written and where its trailing blank lines start;
// the other walk then writes that unit's lines straight through. Nothing of
// the file is held but a line.
void ConvertFile(Unarc& st, const std::string& path) {
    BlockWalk ahead(path, nullptr), walk(path, &st);
    Unit plan, unit;
    for (bool file_end = false; !file_end;) {
        plan.Reset();
        BlockWalk::Step step;
        do step = ahead.Next();
        while (!plan.Take(step, ahead.line()));
        file_end = step == BlockWalk::kFileEnd;
        const bool written = !(file_end && plan.skip);
        unit.Reset();
        for (;;) {
            step = walk.Next();
            const bool ended = unit.Take(step, walk.line());
            if (written && step == BlockWalk::kStart) {
                // A start line is never blank, so never among the trailing blanks.
                st.out->Print("-Begin Recipe Export- On " + host::DateText() + " @ " + host::TimeText());
                if (unit.lines <= plan.last_text) st.out->Print("");
            } else if (written && step == BlockWalk::kLine && unit.lines <= plan.last_text) {
                st.out->Print(walk.line());
            }
            if (ended) break;
        }
        if (written) {
            st.out->Print("");
            st.out->Print("-End Recipe Export-");
        }
    }
}

}  // namespace gvunarc
