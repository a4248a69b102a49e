// The message loop of one input file: the path line that starts an article,
// its header lines, its body up to the separator, and the message written
// as QWK-style text with the Internet origin line.
#include <cstring>
#include <string>

#include "common/qwktext.h"
#include "common/waitorkey.h"
#include "converters/news/news.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/video.h"

namespace news {

bool Reader::Next() {
    if (!in->ReadLine(scratch)) return false;
    line.swap(scratch);
    for (char* p = static_cast<char*>(std::memchr(line.data(), '\f', line.size())); p;
         p = static_cast<char*>(std::memchr(p, '\f', line.data() + line.size() - p)))
        *p = ' ';
    return true;
}

bool HoldsSeparator(std::string_view line) {
    const char* p = line.data();
    const char* end = p + line.size();
    while (end - p >= 50) {
        p = static_cast<const char*>(std::memchr(p, '=', end - p));
        if (!p || end - p < 50) return false;
        const char* run = p;
        while (run < end && *run == '=') ++run;
        if (run - p >= 50) return true;
        p = run;
    }
    return false;
}

namespace {

bool Has(std::string_view hay, std::string_view needle) {
    return hay.find(needle) != std::string_view::npos;
}
bool Begins(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
std::string From(const std::string& s, size_t col) { return col <= s.size() ? s.substr(col - 1) : ""; }

// Looks for the next "Path:" line; false when the file ends first. A gap of
// 99 lines is reported once, and the search goes on.
bool FindPathLine(NewsState& st) {
    int counter = 0;
    while (st.reader.Next()) {
        if (++counter == kPathSearchLimit) {
            host::Beep();
            CenterMsg(st, 12, "Skipping InterNet Path information not found in ");
            CenterMsg(st, 14, "The File is " + st.path);
            ErrorBanner(st);
            gvn::WaitOrKey(st.ui, 1);
            gvn::SetScheme(st.ui, 1);
            host::Cls();
        }
        if (host::Upper(st.reader.line.substr(0, 5)) == "PATH:") return true;
    }
    return false;
}

void TakeSender(NewsState& st, const std::string& value) {
    st.header.sender = SenderName(value);
    CenterMsg(st, 22, "InterNet Post From: " + st.header.sender.name);
}

// One header line by the first rule that applies; false ends the header
// at once (a request or administration message).
bool ExamineHeaderLine(NewsState& st, const std::string& line) {
    MessageHeader& h = st.header;
    if (Begins(line, "Reply-To:") || Begins(line, "From:")) {
        if (host::Trimmed(line).size() >= 10 && !h.from_taken) {
            if (Begins(line, "Reply-To:")) {
                TakeSender(st, From(line, 10));
            } else {
                TakeSender(st, From(line, 6));
                h.from_taken = true;
            }
        }
        return true;
    }
    if (Has(line, "Followup-To:")) return true;
    std::string upper = host::Upper(line);
    if (Has(upper, "NEWSGROUPS:")) {
        h.conference = From(line, 12);
    } else if (Has(line, "Subject:")) {
        h.subject = (From(line, 9) + std::string(15, ' ')).substr(0, 20);
        if (Has(upper, "REQUEST") || Has(upper, "ADMINIST")) {
            h.skip = true;
            return false;
        }
    } else if (Begins(line, "Lines")) {
        // The count itself is not needed: the header ends at its empty line.
    } else if (Has(line, "Date:")) {
        size_t cut = line.find(',');
        if (cut == std::string::npos) cut = line.find(':');
        h.date = host::LTrim(line.substr(cut + 1) + std::string(20, ' '));
    }
    return true;
}

// From the path line to the empty line that ends the article's header (or
// the end of the input). Header lines are examined cut to 80 characters.
void ReadHeader(NewsState& st) {
    std::string line = st.reader.line;
    for (;;) {
        if (!ExamineHeaderLine(st, line)) return;
        if (!st.reader.Next()) return;
        line = st.reader.line;
        if (host::RTrimmed(line).size() >= kHeaderLineMax) line.resize(kHeaderLineMax);
        if (host::Trimmed(line).empty()) return;
    }
}

// Lines up to the separator (consumed) or the end of the input; false at
// the end.
bool SkipMessage(NewsState& st) {
    while (st.reader.Next())
        if (HoldsSeparator(st.reader.line)) return true;
    return false;
}

// Body lines, right-trimmed, straight to the output after the header block:
// a message of any length is written whole, the file's last line included.
bool WriteMessage(NewsState& st) {
    for (const std::string& l : st.buffer) st.out->Print(l);
    bool more = false;
    while (st.reader.Next()) {
        if (HoldsSeparator(st.reader.line)) {
            more = true;
            break;
        }
        st.out->Print(host::RTrimmed(st.reader.line));
    }
    st.out->Print("");
    st.out->Print(" * Origin: *** INTERNET ***(" + host::RTrim(st.header.sender.address) + ")");
    st.out->Print("");
    return more;
}

}  // namespace

void ConvertFile(NewsState& st) {
    for (;;) {
        st.header = MessageHeader{};
        if (!FindPathLine(st)) return;
        CenterMsg(st, 12, "Processing " + st.path + " to " + st.out_path);
        ReadHeader(st);
        ++st.number;
        gvn::QwkHeaderBlock(st.buffer, {kBoard, st.header.date, st.number, st.header.sender.name,
                                        std::nullopt, st.header.subject, st.header.conference});
        bool more = st.header.skip ? SkipMessage(st) : WriteMessage(st);
        if (!more) return;
    }
}

}  // namespace news
