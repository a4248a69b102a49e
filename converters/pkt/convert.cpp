// The line loop of one GoldEd save: the boxed header test and the message
// lines written as they come.
#include <string>
#include <vector>

#include "common/qwktext.h"
#include "converters/pkt/pkt.h"
#include "host/basic.h"

namespace pkt {

namespace {

constexpr char kLine = '\xC4';  // the box's single line
constexpr unsigned kShowEvery = 4096;

bool Begins(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
std::string Mid(std::string_view s, size_t col, size_t n) {
    return col <= s.size() ? std::string(s.substr(col - 1, n)) : std::string();
}

// Next line; false at the end, where the line stays as it was.
bool Read(PktState& st) {
    if (!st.in->ReadLine(st.scratch)) return false;
    st.line.swap(st.scratch);
    st.bytes += static_cast<int64_t>(st.line.size()) + 2;
    // The counter is drawn now and then: the screen shows it far less
    // often than lines come.
    if (++st.reads_unshown >= kShowEvery) ShowBytes(st);
    return true;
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
// mismatch `read` keeps the lines taken so far and the mismatching line is
// current.
Box ReadBox(PktState& st, std::vector<std::string>& read, gvn::QwkHeaderValues& v) {
    static constexpr std::string_view kHeads[] = {" Msg  :", " From :", " To   :", " Subj :"};
    for (size_t i = 0; i <= 4; ++i) {
        if (!Read(st)) return Box::kEnd;
        bool ok = i < 4 ? Begins(st.line, kHeads[i]) : Begins(st.line, std::string(7, kLine));
        if (!ok) return Box::kMismatch;
        read.push_back(st.line);
        switch (i) {
        case 0:
            ++st.count;
            ShowCount(st);
            break;
        case 1:
            v.date = Mid(st.line, 61, 9);
            v.sender = Mid(st.line, 9, 35);
            break;
        case 2: v.addressee = Mid(st.line, 9, 25); break;
        case 3: v.subject = Mid(st.line, 9, 25); break;
        default: break;
        }
    }
    return Box::kComplete;
}

// A complete header starts a new message; the first body line is the one
// after the box. False when the file ends.
bool StartMessage(PktState& st, gvn::QwkHeaderValues& v) {
    EndMessage(st);
    v.board = st.board;
    v.number = st.count;
    v.conference = st.conference;
    std::vector<std::string> block;
    gvn::QwkHeaderBlock(block, v);
    for (const std::string& l : block) st.out->Print(l);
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
        std::vector<std::string> read = {st.line};
        gvn::QwkHeaderValues v;
        Box box = ReadBox(st, read, v);
        if (box == Box::kComplete) {
            if (!StartMessage(st, v)) return false;
            continue;  // a header right after the box starts a message too
        }
        // A broken header: what it read stays in the message in hand.
        if (st.found)
            for (const std::string& l : read) Write(st, l);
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
    return line.size() >= 54 && line.substr(39, 15) == std::string(15, kLine);
}

bool IsOrigin(std::string_view line) {
    return line.size() >= 11 && host::Upper(line.substr(3, 8)) == "ORIGIN: ";
}

std::string BoxConference(std::string_view line) {
    size_t first = line.find(' ');
    if (first == std::string_view::npos) return {};
    size_t next = line.find(' ', first + 1);
    if (next == std::string_view::npos) return {};
    return std::string(line.substr(first + 1, next - first));
}

void ConvertFile(PktState& st) {
    ShowCount(st);
    bool more = Read(st);
    while (more && (more = HeaderTest(st))) {
        if (st.found) {
            Write(st, st.line);
            if (IsOrigin(st.line)) EndMessage(st);
        }
        more = Read(st);
    }
    // A message whose origin line never came ends with its file.
    EndMessage(st);
    ShowBytes(st);
}

}  // namespace pkt
