// The page breaks of a help file, found once when it is loaded: the viewer's
// page keys look them up instead of reading line after line, so a key costs
// the same however many breaks the text holds.
#include <algorithm>
#include <cstring>
#include <memory>

#include "help/guide.h"
#include "host/files.h"

namespace guide {
namespace {

constexpr size_t kPiece = 64 * 1024;

// The last line that starts at or before byte `at`, from line `from` on.
int64_t LineAt(const gvn::LineIndex& index, int64_t from, int64_t at) {
    int64_t lo = from, hi = index.Count();
    while (lo < hi) {
        int64_t mid = lo + (hi - lo + 1) / 2;
        if (index.Start(mid) <= at) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

// Blanks and one form feed: a line that is, trimmed, a page break.
bool BreakBytes(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    int feeds = 0;
    for (char c : line) {
        if (c == '\f') ++feeds;
        else if (c != ' ') return false;
    }
    return feeds == 1;
}

}  // namespace

PageBreaks FindPageBreaks(const gvn::LineIndex& index, const std::string& path) {
    PageBreaks b;
    host::ByteIn in(path);
    std::unique_ptr<char[]> buf(new char[kPiece]);
    const int64_t size = index.Size();
    int64_t line = 1, checked = 0;
    for (int64_t at = 0; at < size;) {
        const size_t n = in.ReadAt(at, buf.get(), static_cast<size_t>(std::min<int64_t>(kPiece, size - at)));
        if (n == 0) break;
        for (const char* p = buf.get(); (p = static_cast<const char*>(std::memchr(p, '\f', n - (p - buf.get()))));
             ++p) {
            line = LineAt(index, line, at + (p - buf.get()));
            if (line < 2 || line == checked) continue;
            checked = line;
            const int64_t from = index.Start(line), to = index.Start(line + 1);
            const bool inside = from >= at && to <= at + static_cast<int64_t>(n);
            if (!(inside ? BreakBytes(std::string_view(buf.get() + (from - at), static_cast<size_t>(to - from)))
                         : BreakBytes(index.Line(line))))
                continue;
            if (!b.runs.empty() && b.runs.back().last == line - 1) ++b.runs.back().last;
            else b.runs.push_back({line, line});
        }
        at += static_cast<int64_t>(n);
    }
    return b;
}

const PageBreaks::Run* PageBreaks::RunOf(int64_t n) const {
    auto it = std::upper_bound(runs.begin(), runs.end(), n, [](int64_t v, const Run& r) { return v < r.first; });
    if (it == runs.begin()) return nullptr;
    --it;
    return n <= it->last ? &*it : nullptr;
}

int64_t PageBreaks::FirstFrom(int64_t n) const {
    auto it = std::lower_bound(runs.begin(), runs.end(), n, [](const Run& r, int64_t v) { return r.last < v; });
    return it == runs.end() ? 0 : std::max(it->first, n);
}

int64_t PageBreaks::LastUpTo(int64_t n) const {
    auto it = std::upper_bound(runs.begin(), runs.end(), n, [](int64_t v, const Run& r) { return v < r.first; });
    return it == runs.begin() ? 0 : std::min(std::prev(it)->last, n);
}

}  // namespace guide
