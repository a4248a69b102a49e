/*
 * Finds where each line of a text begins in one pass and later reads lines back by position.
 * LineStartScanner is fed pieces in order and Finish closes the list with the end offset, so line
 * n spans Start(n) to Start(n + 1). LineIndex does this in its constructor; Line and Lines then
 * turn spans into file reads and pass the bytes through Cut.
 */
#include "common/lineindex.h"

#include <algorithm>
#include <memory>

namespace gvn {
namespace {

constexpr size_t kReadPiece = 64 * 1024;
// A page whose span is at most this is read at once.
constexpr int64_t kOneRead = 1024 * 1024;

// The line in `raw` (its bytes up to the next line's start) without the end
// mark, when `whole` says the end was read, cut to max_len.
std::string Cut(std::string raw, bool whole, size_t max_len) {
    // Without the whole span the last bytes may belong to the text, so nothing is taken off as an
    // end mark.
    if (whole && !raw.empty()) {
        if (raw.back() == '\n') raw.pop_back();
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    }
    if (raw.size() > max_len) raw.resize(max_len);
    return raw;
}

}  // namespace

void LineStartScanner::Feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    if (p == end) return;
    // Where the line after a CR starts is settled by the next byte: "a\r" followed by "\nb" gives
    // start 3, not 2.
    if (pending_cr_) {
        pending_cr_ = false;
        if (*p == '\n') ++p;  // the LF of a CR LF split between pieces
        starts_.push_back(offset_ + (p - bytes.data()));
    }
    for (; (p = host::NextLineEnd(p, end)) != nullptr; ++p) {
        if (*p == '\r') {
            if (p + 1 == end) {
                pending_cr_ = true;
                break;
            }
            if (p[1] == '\n') ++p;
        }
        starts_.push_back(offset_ + (p + 1 - bytes.data()));
    }
    offset_ += static_cast<int64_t>(bytes.size());
}

// "a\nb" gives 0, 2, 3 and "a\n" gives 0, 2; empty input gives a single 0, which counts as no
// lines. The scanner is reset, so it can take another text.
std::vector<int64_t> LineStartScanner::Finish() {
    if (pending_cr_) starts_.push_back(offset_);
    pending_cr_ = false;
    // An end at the very end starts no line: the last start is the end.
    if (starts_.back() != offset_) starts_.push_back(offset_);
    std::vector<int64_t> out;
    out.swap(starts_);
    starts_.push_back(0);
    offset_ = 0;
    return out;
}

std::vector<int64_t> LineStarts(std::string_view bytes) {
    LineStartScanner s;
    s.Feed(bytes);
    return s.Finish();
}

LineIndex::LineIndex(const std::string& dos_path) : file_(dos_path) {
    LineStartScanner scanner;
    std::unique_ptr<char[]> buf(new char[kReadPiece]);
    for (int64_t at = 0;;) {
        size_t n = file_.ReadAt(at, buf.get(), kReadPiece);
        if (n == 0) break;
        scanner.Feed(std::string_view(buf.get(), n));
        at += static_cast<int64_t>(n);
    }
    starts_ = scanner.Finish();
}

int64_t LineIndex::Start(int64_t n) const {
    // Clamping keeps the index inside starts_, which holds Count() + 1 entries and is never empty.
    n = std::clamp<int64_t>(n, 1, Count() + 1);
    return starts_[static_cast<size_t>(n - 1)];
}

std::string LineIndex::Line(int64_t n, size_t max_len) const {
    if (n < 1 || n > Count()) return "";
    int64_t from = Start(n), span = Start(n + 1) - from;
    size_t want = static_cast<size_t>(span);
    // The two extra bytes leave room for a CR LF. The test works by difference because kWhole plus
    // 2 would wrap.
    if (max_len < want && want - max_len > 2) want = max_len + 2;
    std::string raw = file_.ReadAt(from, want);
    bool whole = raw.size() == static_cast<size_t>(span);
    return Cut(std::move(raw), whole, max_len);
}

std::vector<std::string> LineIndex::Lines(int64_t first, int64_t count, size_t max_len) const {
    std::vector<std::string> out;
    if (count <= 0) return out;
    int64_t lo = std::max<int64_t>(first, 1);
    int64_t hi = std::min<int64_t>(first + count - 1, Count());
    for (int64_t n = first; n < lo && n < first + count; ++n) out.emplace_back();
    if (lo <= hi) {
        int64_t from = Start(lo), to = Start(hi + 1);
        if (to - from <= kOneRead) {
            std::string span = file_.ReadAt(from, static_cast<size_t>(to - from));
            for (int64_t n = lo; n <= hi; ++n) {
                size_t a = static_cast<size_t>(Start(n) - from);
                size_t b = static_cast<size_t>(Start(n + 1) - from);
                // A file that shrank gives fewer bytes than indexed, and substr throws when its
                // start lies past the end, so both offsets are held to what was read.
                a = std::min(a, span.size());
                b = std::min(b, span.size());
                out.push_back(Cut(span.substr(a, b - a), b - a == static_cast<size_t>(Start(n + 1) - Start(n)),
                                  max_len));
            }
        } else {
            for (int64_t n = lo; n <= hi; ++n) out.push_back(Line(n, max_len));
        }
    }
    while (static_cast<int64_t>(out.size()) < count) out.emplace_back();
    return out;
}

}  // namespace gvn
