// The message loop of one input file: the path line that starts an article,
// its header lines, its body up to the separator, and the message written
// as QWK-style text with the Internet origin line.
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

#include "common/qwktext.h"
#include "common/waitorkey.h"
#include "converters/news/news.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/errors.h"
#include "host/video.h"

namespace news {

namespace {

constexpr int kFormFeed = 1, kEquals = 2;

// Which of the two bytes that need a closer look the line holds: one pass.
int Marks(std::string_view s) {
    int marks = 0;
    const char* p = s.data();
    const char* end = p + s.size();
#if defined(__SSE2__)
    const __m128i ff = _mm_set1_epi8('\f'), eq = _mm_set1_epi8('=');
    for (; end - p >= 16; p += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, ff))) marks |= kFormFeed;
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, eq))) marks |= kEquals;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\f') marks |= kFormFeed;
        if (*p == '=') marks |= kEquals;
    }
    return marks;
}

}  // namespace

bool Reader::Next() {
    try {
        if (failed || !in->ReadLineView(line)) return false;
    } catch (const host::RuntimeError&) {
        failed = true;
        return false;
    }
    int marks = Marks(line);
    separator = (marks & kEquals) && HoldsSeparator(line);
    if (marks & kFormFeed) {
        fixed.assign(line);
        for (char& c : fixed)
            if (c == '\f') c = ' ';
        line = fixed;
    }
    return true;
}

std::string_view Reader::Run() {
    try {
        if (!failed) return in->Buffered();
    } catch (const host::RuntimeError&) {
        failed = true;
    }
    return {};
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
// Literal heads and words: their lengths known here, the compares are short.
template <size_t N>
bool Begins(std::string_view s, const char (&head)[N]) {
    return s.size() >= N - 1 && std::memcmp(s.data(), head, N - 1) == 0;
}
std::string_view From(std::string_view s, size_t col) {
    return col <= s.size() ? s.substr(col - 1) : std::string_view();
}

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
        if (st.reader.line.size() >= 5) {
            char head[5];
            host::UpperCopy(head, st.reader.line.data(), 5);
            if (std::string_view(head, 5) == "PATH:") return true;
        }
    }
    return false;
}

void TakeSender(NewsState& st, std::string_view value) {
    SenderName(value, st.header.sender);
    st.shown.assign("InterNet Post From: ").append(st.header.sender.name);
    CenterMsg(st, 22, st.shown);
}

// The header words a line holds anywhere. Each ends in ":", so only the
// text before each colon of the line is compared.
enum HeaderWord { kFollowupTo = 1, kNewsgroups = 2, kSubject = 4, kDate = 8 };

int HeaderWords(std::string_view line) {
    int words = 0;
    for (size_t at = line.find(':'); at != std::string_view::npos; at = line.find(':', at + 1)) {
        auto ends = [&](const auto& w) {
            constexpr size_t n = sizeof w - 1;
            return at + 1 >= n && std::memcmp(line.data() + at + 1 - n, w, n) == 0;
        };
        if (ends("Followup-To:")) words |= kFollowupTo;
        if (at >= 10) {
            char up[11];
            host::UpperCopy(up, line.data() + at - 10, 11);
            if (std::string_view(up, 11) == "NEWSGROUPS:") words |= kNewsgroups;
        }
        if (ends("Subject:")) words |= kSubject;
        if (ends("Date:")) words |= kDate;
    }
    return words;
}

// One header line by the first rule that applies; false ends the header
// at once (a request or administration message).
bool ExamineHeaderLine(NewsState& st, std::string_view line) {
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
    int words = HeaderWords(line);
    if (words & kFollowupTo) return true;
    if (words & kNewsgroups) {
        h.conference.assign(From(line, 12));
    } else if (words & kSubject) {
        h.subject.assign(From(line, 9).substr(0, 20));
        h.subject.resize(std::min<size_t>(h.subject.size() + 15, 20), ' ');
        std::string& upper = st.upper;
        upper.resize(line.size());
        host::UpperCopy(upper.data(), line.data(), line.size());
        if (Has(upper, "REQUEST") || Has(upper, "ADMINIST")) {
            h.skip = true;
            return false;
        }
    } else if (Begins(line, "Lines")) {
        // The count itself is not needed: the header ends at its empty line.
    } else if (words & kDate) {
        size_t cut = line.find(',');
        if (cut == std::string_view::npos) cut = line.find(':');
        h.date.assign(host::LTrimmed(line.substr(cut + 1)));
        if (!h.date.empty()) h.date.append(20, ' ');
    }
    return true;
}

// From the path line to the first empty line, which ends the article's
// header whether or not a "Lines" line came before it, or to the end of
// the input. Header lines are examined cut to 80 characters.
void ReadHeader(NewsState& st) {
    std::string_view line = st.reader.line;
    for (;;) {
        if (!ExamineHeaderLine(st, line)) return;
        if (!st.reader.Next()) return;
        line = st.reader.line;
        if (host::RTrimmed(line).size() >= kHeaderLineMax) line = line.substr(0, kHeaderLineMax);
        if (host::Trimmed(line).empty()) return;
    }
}

// Lines up to the separator (consumed) or the end of the input; false at
// the end.
bool SkipMessage(NewsState& st) {
    while (st.reader.Next())
        if (st.reader.separator) return true;
    return false;
}

// Body lines, right-trimmed, straight to the output after the header block:
// a message of any length is written whole, the file's last line included.
// Runs of lines that need no look of their own go out in blocks.
bool WriteMessage(NewsState& st) {
    for (const std::string& l : st.buffer) st.out->Print(l);
    bool more = false;
    const gvn::QwkPiece put = [&st](std::string_view piece) { st.out->Write(piece); };
    for (;;) {
        std::string_view run = st.reader.Run();
        if (size_t n = gvn::QwkCopyLines(run, "\f=", put)) {
            st.reader.in->Consume(n);
            continue;
        }
        if (!st.reader.Next()) break;
        if (st.reader.separator) {
            more = true;
            break;
        }
        st.out->Print(host::RTrimmed(st.reader.line));
    }
    st.out->Print("");
    st.shown.assign(" * Origin: *** INTERNET ***(").append(host::RTrimmed(st.header.sender.address)).append(")");
    st.out->Print(st.shown);
    st.out->Print("");
    return more;
}

}  // namespace

void ConvertFile(NewsState& st) {
    st.processing = "Processing " + st.path + " to " + st.out_path;
    for (;;) {
        st.header.Clear();
        if (!FindPathLine(st)) return;
        CenterMsg(st, 12, st.processing);
        ReadHeader(st);
        ++st.number;
        gvn::QwkHeaderBlock(st.buffer, {kBoard, st.header.date, st.number, st.header.sender.name,
                                        std::nullopt, st.header.subject, st.header.conference});
        bool more = st.header.skip ? SkipMessage(st) : WriteMessage(st);
        if (!more) return;
    }
}

}  // namespace news
