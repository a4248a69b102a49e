#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "host/basic.h"
#include "host/clock.h"
#include "host/files.h"
#include "unarc.h"

namespace gvunarc {
namespace {

// The lines of a file in pieces of at most the read buffer, ending where
// TextIn's lines end (CR LF, CR or LF), so no line is ever held whole.
class LinePieces {
public:
    explicit LinePieces(const std::string& path) : in_(path) {}

    // The next piece of the current line; `last` when it ends the line.
    // False when no line is left.
    bool Next(std::string_view& piece, bool& last) {
        for (;;) {
            if (block_.empty() && !Fill()) {
                if (!open_) return false;
                open_ = false;  // the last line, with no line end
                piece = {};
                last = true;
                return true;
            }
            const size_t end = block_.find_first_of("\r\n");
            if (end == std::string_view::npos) {
                piece = block_;
                block_ = {};
                last = false;
                open_ = true;
                return true;
            }
            piece = block_.substr(0, end);
            // A CR LF may be split over two blocks: the LF is then dropped
            // when the next block is read.
            after_cr_ = block_[end] == '\r';
            block_.remove_prefix(end + 1);
            DropLf();
            open_ = false;
            last = true;
            return true;
        }
    }
    bool Eof() { return block_.empty() && !open_ && !Fill(); }

private:
    bool Fill() {
        while (block_.empty()) {
            if (!in_.ReadBlock(block_)) return false;
            DropLf();
        }
        return true;
    }
    void DropLf() {
        if (after_cr_ && !block_.empty()) {
            after_cr_ = false;
            if (block_[0] == '\n') block_.remove_prefix(1);
        }
    }
    host::TextIn in_;
    std::string_view block_;  // what is left of the block read
    bool after_cr_ = false;   // the last line ended with a CR at a block's end
    bool open_ = false;       // a line has begun and not ended
};

// What the exporter asks of a line, taken piece by piece.
struct LineFacts {
    static constexpr size_t kHead = 16;  // the marks' length and more
    static constexpr size_t kTail = 19;  // "-BEGIN RECIPE EXPORT" but one
    int64_t size = 0;
    std::string head;  // its first bytes
    std::string tail;  // its last bytes, upper-cased: a text across two pieces
    bool blanks_after_first = true;
    bool posted = false;  // holds "POSTED ON:" (in any case)
    bool begin = false;   // holds "-BEGIN RECIPE EXPORT" (in any case)

    void Add(std::string_view piece) {
        if (piece.empty()) return;
        if (blanks_after_first && piece.find_first_not_of(' ', size == 0 ? 1 : 0) != std::string_view::npos)
            blanks_after_first = false;
        if (head.size() < kHead) head.append(piece.substr(0, kHead - head.size()));
        const std::string look = tail + host::Upper(piece);
        posted = posted || look.find("POSTED ON:") != std::string::npos;
        begin = begin || look.find("-BEGIN RECIPE EXPORT") != std::string::npos;
        tail = look.substr(look.size() > kTail ? look.size() - kTail : 0);
        size += int64_t(piece.size());
    }
    // A "-" in column 1 and nothing else but blanks: passed over.
    bool Dash() const { return size > 0 && head[0] == '-' && blanks_after_first; }
    bool MaybeDash() const { return size == 0 || Dash(); }
    bool Blank() const { return size == 0 || (head[0] == ' ' && blanks_after_first); }
    bool Mark() const {
        return int64_t(head.size()) == size && (head == "-@-Start Error" || head == "-@-End Error");
    }
};

// Where a walk's added lines go: once a line is known to be no "-" line,
// `take` says whether it is written to `out`.
struct LineSink {
    host::TextOut* out = nullptr;
    std::function<bool()> take;
};

// One extracted file read as the exporter reads it (`ReadRecipeLine`): the
// starts of its blocks, their lines, and their ends. Two walks of one file
// take the same steps, so one can look ahead while the other writes.
class BlockWalk {
public:
    enum Step { kStart, kLine, kEnd, kFileEnd };

    // `shown`: the program whose screen says a recipe is mended; none for
    // a look-ahead.
    BlockWalk(const std::string& path, Unarc* shown, LineSink sink = {})
        : lines_(path), shown_(shown), sink_(std::move(sink)) {}

    // The next step; `facts()` tells of the line of a kLine. After
    // kFileEnd the walk is over.
    Step Next() {
        switch (state_) {
        case kBegin:
            state_ = kLines;
            return kStart;
        case kLines:
            if (lines_.Eof()) return kFileEnd;
            ReadRecipeLine(true);
            if (facts_.posted && !lines_.Eof()) state_ = kPosted;
            return kLine;
        case kPosted:
        default: {
            // A recipe run into the next one: what stands up to the next
            // export start (and the line after it) is dropped.
            if (shown_) CenterMsg(*shown_, 12, "Found messed up recipe from the data base - FIXING?");
            bool found = false;
            while (!found && !lines_.Eof()) {
                ReadRecipeLine(false);
                found = facts_.begin;
            }
            if (!found) return kFileEnd;
            ReadRecipeLine(false);
            state_ = kBegin;
            return kEnd;
        }
        }
    }
    const LineFacts& facts() const { return facts_; }

private:
    // The next line that is not a "-" line, its bytes going to the sink
    // when `added`; an empty line when the file ends first. The bytes of a
    // line that may still turn out a "-" line are held back as a count.
    void ReadRecipeLine(bool added) {
        const bool sink = added && sink_.out;
        for (;;) {
            facts_ = LineFacts{};
            if (lines_.Eof()) {
                if (sink && sink_.take()) sink_.out->Write("\r\n");
                return;
            }
            bool decided = false, writing = false, last = false;
            std::string_view piece;
            while (!last && lines_.Next(piece, last)) {
                const int64_t held = facts_.size;
                facts_.Add(piece);
                if (sink && !decided && !facts_.MaybeDash()) {
                    decided = true;
                    writing = sink_.take();
                    if (writing && held > 0) WriteHeld(held);
                }
                if (writing) sink_.out->Write(piece);
            }
            if (facts_.Dash()) continue;
            if (sink && !decided) writing = sink_.take();  // an empty line
            if (writing) sink_.out->Write("\r\n");
            return;
        }
    }
    // "-" and the blanks after it, as they were read.
    void WriteHeld(int64_t held) {
        static const std::string kBlanks(256, ' ');
        sink_.out->Write("-");
        for (int64_t left = held - 1; left > 0; left -= int64_t(kBlanks.size()))
            sink_.out->Write(std::string_view(kBlanks).substr(0, size_t(std::min<int64_t>(left, 256))));
    }

    enum State { kBegin, kLines, kPosted };
    LinePieces lines_;
    Unarc* shown_;
    LineSink sink_;
    State state_ = kBegin;
    LineFacts facts_;
};

// What is written at once: a block, or blocks that an error record's marks
// held back for the next block end (`EndRecipeExport` writes nothing at a
// block end after a mark and keeps the lines). A unit ends at a block end
// without a mark, written, or at the file's end, written unless a mark was
// met since the last block end.
struct Unit {
    int64_t lines = 0;      // lines of the unit so far
    int64_t last_text = 0;  // the last of them that is not blank
    bool skip = false;      // an error record's marks were met

    // Takes one step; true when the unit ended with it.
    bool Take(BlockWalk::Step step, const LineFacts& line) {
        switch (step) {
        case BlockWalk::kStart:
            last_text = ++lines;  // the start line
            ++lines;              // and an empty one
            return false;
        case BlockWalk::kLine:
            ++lines;
            if (!line.Blank()) last_text = lines;
            if (line.Mark()) skip = true;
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
};

}  // namespace

// The file is read twice side by side: the look-ahead walk finds where each
// unit ends, whether it is written and where its trailing blank lines start;
// the other walk then writes that unit's lines straight through. Nothing of
// the file is held, not even a line.
void ConvertFile(Unarc& st, const std::string& path) {
    Unit plan, unit;
    bool written = false;
    BlockWalk ahead(path, nullptr);
    BlockWalk walk(path, &st, {st.out.get(), [&] { return written && unit.lines + 1 <= plan.last_text; }});
    for (bool file_end = false; !file_end;) {
        plan = Unit{};
        BlockWalk::Step step;
        do step = ahead.Next();
        while (!plan.Take(step, ahead.facts()));
        file_end = step == BlockWalk::kFileEnd;
        written = !(file_end && plan.skip);
        unit = Unit{};
        do {
            step = walk.Next();
            // A start line is never blank, so never among the trailing blanks.
            if (written && step == BlockWalk::kStart) {
                st.out->Print("-Begin Recipe Export- On " + host::DateText() + " @ " + host::TimeText());
                if (unit.lines + 2 <= plan.last_text) st.out->Print("");
            }
        } while (!unit.Take(step, walk.facts()));
        if (written) {
            st.out->Print("");
            st.out->Print("-End Recipe Export-");
        }
    }
}

}  // namespace gvunarc
