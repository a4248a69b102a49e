// The line loop of one GoldEd save: the boxed header test and the message
// lines written as they come.
#include <string>
#include <vector>

#include "common/qwktext.h"
#include "converters/pkt/pkt.h"
#include "host/basic.h"
#include "host/errors.h"

namespace pkt {

namespace {

constexpr char kLine = '\xC4';  // the box's single line

bool Begins(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
std::string_view Mid(std::string_view s, size_t col, size_t n) {
    return col <= s.size() ? s.substr(col - 1, n) : std::string_view();
}

// Next line; false at the end of the file.
bool Read(PktState& st) {
    try {
        if (st.read_failed || !st.in->ReadLineView(st.line)) return false;
    } catch (const host::RuntimeError&) {
        st.read_failed = true;
        return false;
    }
    st.bytes += static_cast<int64_t>(st.line.size()) + 2;
    ShowBytes(st);
    return true;
}

std::string_view Buffered(PktState& st) {
    try {
        if (!st.read_failed) return st.in->Buffered();
    } catch (const host::RuntimeError&) {
        st.read_failed = true;
    }
    return {};
}

void Write(PktState& st, std::string_view line) { st.out->Print(host::RTrimmed(line)); }

// The message in hand ends: one empty line after its last line.
void EndMessage(PktState& st) {
    if (!st.found) return;
    st.out->Print("");
    st.found = false;
}

enum class Box { kComplete, kMismatch, kEnd };

// The lines after a box top: Msg, From, To, Subj and the bottom line. On a
// mismatch st.box keeps the lines taken so far and the mismatching line is
// current.
Box ReadBox(PktState& st, gvn::QwkHeaderValues& v) {
    static constexpr std::string_view kHeads[] = {" Msg  :", " From :", " To   :", " Subj :"};
    static const std::string kBottom(7, kLine);
    for (size_t i = 0; i <= 4; ++i) {
        if (!Read(st)) return Box::kEnd;
        bool ok = i < 4 ? Begins(st.line, kHeads[i]) : Begins(st.line, kBottom);
        if (!ok) return Box::kMismatch;
        st.box[st.box_lines++].assign(st.line);
        switch (i) {
        case 0:
            ++st.count;
            ShowCount(st);
            break;
        case 1:
            v.date.assign(Mid(st.line, 61, 9));
            v.sender.assign(Mid(st.line, 9, 35));
            break;
        case 2:
            if (!v.addressee) v.addressee.emplace();
            v.addressee->assign(Mid(st.line, 9, 25));
            break;
        case 3: v.subject.assign(Mid(st.line, 9, 25)); break;
        default: break;
        }
    }
    return Box::kComplete;
}

// A complete header starts a new message; the first body line is the one
// after the box. False when the file ends.
bool StartMessage(PktState& st, gvn::QwkHeaderValues& v) {
    EndMessage(st);
    v.board.assign(st.board);
    v.number = st.count;
    v.conference.assign(st.conference);
    gvn::QwkHeaderBlock(st.block, v);
    for (const std::string& l : st.block) st.out->Print(l);
    st.found = true;
    CenterMsg(st, 5, "Found GoldEd Header - This must be a GoldEd Mail Packet");
    return Read(st);
}

// The header test on the current line, and again on a mismatching line
// that is a box top itself. False when the file ended.
bool HeaderTest(PktState& st) {
    while (IsBoxTop(st.line)) {
        st.conference = BoxConference(st.line);
        if (!HasBoxColumns(st.line)) return true;
        st.box[0].assign(st.line);
        st.box_lines = 1;
        // Every value is set again before a complete header uses it.
        gvn::QwkHeaderValues& v = st.values;
        Box box = ReadBox(st, v);
        if (box == Box::kComplete) {
            if (!StartMessage(st, v)) return false;
            continue;  // a header right after the box starts a message too
        }
        // A broken header: what it read stays in the message in hand.
        if (st.found)
            for (size_t k = 0; k < st.box_lines; ++k) Write(st, st.box[k]);
        if (box == Box::kEnd) return false;
    }
    return true;
}

}  // namespace

bool IsBoxTop(std::string_view line) {
    if (!line.empty() && line[0] == '\f') line.remove_prefix(1);
    return line.size() >= 2 && line[0] == kLine && line[1] == ' ';
}

bool HasBoxColumns(std::string_view line) {
    static const std::string box(15, kLine);
    return line.size() >= 54 && line.substr(39, 15) == box;
}

bool IsOrigin(std::string_view line) {
    if (line.size() < 11) return false;
    char up[8];
    host::UpperCopy(up, line.data() + 3, 8);
    return std::string_view(up, 8) == "ORIGIN: ";
}

std::string BoxConference(std::string_view line) {
    size_t first = line.find(' ');
    if (first == std::string_view::npos) return {};
    size_t next = line.find(' ', first + 1);
    if (next == std::string_view::npos) return {};
    return std::string(line.substr(first + 1, next - first));
}

void ConvertFile(PktState& st) {
    const gvn::QwkPiece put = [&st](std::string_view piece) { st.out->Write(piece); };
    const gvn::QwkPiece skip = [](std::string_view) {};
    ShowCount(st);
    for (;;) {
        // Lines that are no box top and no origin line go as they come, in
        // runs.
        std::string_view run = Buffered(st);
        if (size_t n = gvn::QwkCopyLines(run, "\f\xC4:", st.found ? put : skip)) {
            st.in->Consume(n);
            st.bytes += static_cast<int64_t>(n);
            ShowBytes(st);
            continue;
        }
        if (!Read(st) || !HeaderTest(st)) break;
        if (st.found) {
            Write(st, st.line);
            if (IsOrigin(st.line)) EndMessage(st);
        }
    }
    // A message whose origin line never came ends with its file.
    EndMessage(st);
    ShowBytes(st, true);
}

}  // namespace pkt
