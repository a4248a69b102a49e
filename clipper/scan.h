// Substring tests of the line dispatcher and the clips. Nearly every test
// fails, so each search looks first for the needle's least common pair of
// bytes, sixteen places at a time where SSE2 is there, and compares only
// where that pair stands; plain find() stops at every byte equal to the
// needle's first one, a blank for most of the measure words.
#pragma once
#include "host/basic.h"
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gvn::reap {

using host::RTrimmed;
using host::Trimmed;
using host::UpperCopy;

// How common a byte is in mail text, roughly: 1 rare .. 9 very common.
struct ByteTable {
    uint8_t v[256];
    constexpr ByteTable() : v() {
        for (int i = 0; i < 256; ++i) v[i] = 1;
        for (const char* p = " etaoinshrdlETAOINSHRDL"; *p; ++p) v[uint8_t(*p)] = 9;
        for (const char* p = "cumwfgypbvkCUMWFGYPBVK0123456789.,"; *p; ++p) v[uint8_t(*p)] = 6;
    }
};
inline constexpr ByteTable kByteCommonness{};

// Rare marks: byte pairs and single bytes that few lines of recipes hold
// and that the texts looked for in the upper-case copy of every line do.
// Which of them a line holds is found in one pass (UpperLine), and a text
// holding one the line lacks is not searched for at all. Tried in this order.
struct RareMark {
    char a, b;  // b is 0 for the single byte a
};
inline constexpr RareMark kRareMarks[] = {{'B', 'M'}, {'O', 'S'}, {'M', 'M'}, {'X', 0},
                                         {'V', 0},   {':', 0},   {'*', 0},   {'-', 0}};
inline constexpr size_t kRareMarkCount = sizeof kRareMarks / sizeof kRareMarks[0];

// Texts that the line tests look for in nearly every line's upper-case
// copy: whether a line holds each of them is found once, when the line is
// made (see UpperLine), and the tests only look the answer up.
inline constexpr std::string_view kLineFacts[] = {
    "POSTED", "SUBMITTED BY:", ": POSTED", ": POSTED:", "SUBMITTED", "NEXT MESSAGE",
    "LEVON PRAT", "MMMMM", "MMMMM.....", "MMMMM------", "MMMMM----- RECIPE VIA",
    "-END RECIPE EXPORT-", "*** RECIPE VIA COMPU-CHEF", "***END", "*  EXPORTED FROM",
    "KEYWORDS", "TITLE:"};
inline constexpr size_t kLineFactCount = sizeof kLineFacts / sizeof kLineFacts[0];
static_assert(kLineFactCount <= 32);

constexpr int LineFactOf(std::string_view s) {
    for (size_t i = 0; i < kLineFactCount; ++i)
        if (kLineFacts[i] == s) return int(i);
    return -1;
}

// The bit of a text of kLineFacts in UpperLine::facts().
consteval uint32_t LineFactBit(std::string_view s) {
    const int f = LineFactOf(s);
    if (f < 0) throw "not a line fact";
    return 1u << f;
}

// A text to look for, with the place of its least common pair of bytes
// (for one byte, that byte), the bit of a rare mark it holds (0 for none)
// and its place in kLineFacts (-1 for none); for a literal all three are
// found at compile time.
struct Needle {
    std::string_view text;
    size_t k = 0;
    uint32_t rare_mark = 0;
    int fact = -1;

    template <size_t N>
    consteval Needle(const char (&s)[N]) : Needle(std::string_view(s, N - 1)) {}
    constexpr Needle(std::string_view s)
        : text(s), k(Anchor(s)), rare_mark(RareMarkOf(s)), fact(LineFactOf(s)) {}
    Needle(const std::string& s) : Needle(std::string_view(s)) {}

    static constexpr uint32_t RareMarkOf(std::string_view s) {
        for (size_t r = 0; r < kRareMarkCount; ++r) {
            const RareMark m = kRareMarks[r];
            for (size_t i = 0; i < s.size(); ++i)
                if (s[i] == m.a && (m.b == 0 || (i + 1 < s.size() && s[i + 1] == m.b)))
                    return 1u << r;
        }
        return 0;
    }

    static constexpr size_t Anchor(std::string_view s) {
        size_t at = 0;
        int best = 1000;
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            int c = kByteCommonness.v[static_cast<unsigned char>(s[i])] *
                    kByteCommonness.v[static_cast<unsigned char>(s[i + 1])];
            if (c < best) {
                best = c;
                at = i;
            }
        }
        return at;
    }
};

// memcmp without the call, for the short texts looked for. A length known
// when compiling (a literal) is compared a word at a time by the compiler's
// own expansion of memcmp: a byte loop takes a step for every byte that
// agrees, and many lines begin with the blanks such a text begins with.
inline bool SameBytes(const char* a, const char* b, size_t n) {
    if (__builtin_constant_p(n) && n <= 16) return std::memcmp(a, b, n) == 0;
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// `to` = `text`. assign() takes the general replace path every time (it
// allows for `text` lying inside `to`); a line kept in a string reused
// from recipe to recipe mostly fits its room, and is then only copied.
inline void CopyInto(std::string& to, std::string_view text) {
    const auto at = [](const char* p) { return reinterpret_cast<uintptr_t>(p); };
    const bool apart = at(text.data()) + text.size() <= at(to.data()) ||
                       at(text.data()) >= at(to.data()) + to.capacity();
    if (text.size() <= to.capacity() && apart) {
        to.clear();
        to.append(text);
    } else {
        to.assign(text);
    }
}

// `s` begins with `p`; inline, for the short fixed texts the line tests use.
inline bool BeginsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && SameBytes(s.data(), p.data(), p.size());
}

// `text` at 1-based column `col`.
inline bool AtColumn(std::string_view s, int col, std::string_view text) {
    const size_t at = size_t(col - 1);
    return s.size() >= at + text.size() && SameBytes(s.data() + at, text.data(), text.size());
}

inline bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

// Which of three bytes the text holds, in one pass: bit 0 for `a`, bit 1
// for `b`, bit 2 for `c`.
inline unsigned HoldsBytes(std::string_view text, char a, char b, char c) {
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = 0;
    unsigned found = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    __m128i ha = _mm_setzero_si128(), hb = ha, hc = ha;
    for (; i + 16 <= n; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        ha = _mm_or_si128(ha, _mm_cmpeq_epi8(x, va));
        hb = _mm_or_si128(hb, _mm_cmpeq_epi8(x, vb));
        hc = _mm_or_si128(hc, _mm_cmpeq_epi8(x, vc));
    }
    if (_mm_movemask_epi8(ha)) found |= 1u;
    if (_mm_movemask_epi8(hb)) found |= 2u;
    if (_mm_movemask_epi8(hc)) found |= 4u;
#endif
    for (; i < n; ++i) {
        if (p[i] == a) found |= 1u;
        if (p[i] == b) found |= 2u;
        if (p[i] == c) found |= 4u;
    }
    return found;
}

inline size_t FindText(std::string_view hay, const Needle& needle) {
    const std::string_view nt = needle.text;
    const size_t n = nt.size();
    if (n == 0) return 0;
    if (n > hay.size()) return std::string_view::npos;
    const char* base = hay.data();
    const size_t last = hay.size() - n;  // last start of a match
    if (n == 1) {
        const void* p = std::memchr(base, nt[0], hay.size());
        return p ? size_t(static_cast<const char*>(p) - base) : std::string_view::npos;
    }
    const size_t k = needle.k;
    const char c0 = nt[k], c1 = nt[k + 1];
#if defined(__SSE2__)
    // Sixteen starts a step: the pair at k, k + 1 of each start, read
    // through two overlapping loads; a block reads hay up to start + k + 16.
    const __m128i a = _mm_set1_epi8(c0);
    const __m128i b = _mm_set1_epi8(c1);
    auto block = [&](size_t from) {
        const char* p = base + from + k;
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        return unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(y, b))));
    };
    auto first_match = [&](size_t from, unsigned m) {
        for (; m; m &= m - 1) {
            size_t at = from + size_t(__builtin_ctz(m));
            if (SameBytes(base + at, nt.data(), n)) return at;
        }
        return std::string_view::npos;
    };
    if (hay.size() >= k + 17) {
        size_t start = 0;
        for (; start + 15 <= last; start += 16) {
            size_t at = first_match(start, block(start));
            if (at != std::string_view::npos) return at;
        }
        if (start > last) return std::string_view::npos;
        // The remaining starts: one more block ending at the last start (or,
        // on a short line, the one block from 0), its other bits masked.
        size_t from = last >= 15 ? last - 15 : 0;
        unsigned m = block(from);
        m &= ~0u << (start - from);
        if (last - from < 15) m &= (2u << (last - from)) - 1;
        return first_match(from, m);
    }
#endif
    for (size_t start = 0; start <= last; ++start)
        if (base[start + k] == c0 && base[start + k + 1] == c1 &&
            SameBytes(base + start, nt.data(), n))
            return start;
    return std::string_view::npos;
}

inline bool Has(std::string_view hay, const Needle& needle) {
    return FindText(hay, needle) != std::string_view::npos;
}

#if defined(__SSE2__)
namespace detail {

// a..z upper-cased, as host::UpperCopy does it; bytes above 127 compare as
// negative, so below 'a'.
inline __m128i Upper16(__m128i x) {
    const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('a' - 1)),
                                        _mm_cmplt_epi8(x, _mm_set1_epi8('z' + 1)));
    return _mm_sub_epi8(x, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}

// The rare marks of the bytes p[0 .. last + 17), sixteen places a step, each
// mark in a register of its own, but for a single byte at p[0]. A pair is
// tested at x (its first byte) and y (the next), a single byte at y. With
// `out`, x and y are upper-cased first and y is stored at out + 1 on, so
// the line is upper-cased in the same pass.
inline uint32_t RareMarksSteps(const char* p, size_t last, char* out) {
    static_assert(kRareMarkCount == 8 && kRareMarks[2].b != 0 && kRareMarks[3].b == 0);
    auto pair = [](__m128i x, __m128i y, size_t r) {
        return _mm_and_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(kRareMarks[r].a)),
                             _mm_cmpeq_epi8(y, _mm_set1_epi8(kRareMarks[r].b)));
    };
    auto single = [](__m128i y, size_t r) {
        return _mm_cmpeq_epi8(y, _mm_set1_epi8(kRareMarks[r].a));
    };
    __m128i a0 = _mm_setzero_si128(), a1 = a0, a2 = a0, a3 = a0, a4 = a0, a5 = a0, a6 = a0,
            a7 = a0;
    for (size_t at = 0;; at += 16) {
        if (at > last) at = last;  // the last step overlaps the one before; marks only add
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + 1));
        if (out) {
            x = Upper16(x);
            y = Upper16(y);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 1), y);
        }
        a0 = _mm_or_si128(a0, pair(x, y, 0));
        a1 = _mm_or_si128(a1, pair(x, y, 1));
        a2 = _mm_or_si128(a2, pair(x, y, 2));
        a3 = _mm_or_si128(a3, single(y, 3));
        a4 = _mm_or_si128(a4, single(y, 4));
        a5 = _mm_or_si128(a5, single(y, 5));
        a6 = _mm_or_si128(a6, single(y, 6));
        a7 = _mm_or_si128(a7, single(y, 7));
        if (at == last) break;
    }
    // One byte a mark: each signed pack keeps a 16-bit lane nonzero when
    // either of its bytes was, so three rounds leave two bytes for each mark,
    // in mark order; then a bit a byte, and the two bits of each mark joined.
    const __m128i packed = _mm_packs_epi16(
        _mm_packs_epi16(_mm_packs_epi16(a0, a1), _mm_packs_epi16(a2, a3)),
        _mm_packs_epi16(_mm_packs_epi16(a4, a5), _mm_packs_epi16(a6, a7)));
    uint32_t m = ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(packed, _mm_setzero_si128()))) & 0xFFFFu;
    m = (m | m >> 1) & 0x5555u;
    m = (m | m >> 1) & 0x3333u;
    m = (m | m >> 2) & 0x0F0Fu;
    m = (m | m >> 4) & 0x00FFu;
    return m;
}

// The single-byte marks the first byte holds.
inline uint32_t FirstByteMarks(char c) {
    uint32_t held = 0;
    for (size_t r = 3; r < kRareMarkCount; ++r)
        if (c == kRareMarks[r].a) held |= 1u << r;
    return held;
}

}  // namespace detail
#endif

// Which of the rare marks `text` holds, one bit each as Needle::rare_mark.
inline uint32_t RareMarksOf(std::string_view text) {
    const size_t n = text.size();
#if defined(__SSE2__)
    // A line under seventeen bytes is copied into a zeroed block first, as
    // no mark holds a zero byte.
    alignas(16) char small[32];
    const char* p = text.data();
    if (n < 17) {
        _mm_store_si128(reinterpret_cast<__m128i*>(small), _mm_setzero_si128());
        _mm_store_si128(reinterpret_cast<__m128i*>(small + 16), _mm_setzero_si128());
        if (n) std::memcpy(small, p, n);
        p = small;
    }
    const uint32_t held = detail::RareMarksSteps(p, n >= 17 ? n - 17 : 0, nullptr);
    return n > 0 ? held | detail::FirstByteMarks(p[0]) : held;
#else
    uint32_t held = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t r = 0; r < kRareMarkCount; ++r) {
            const RareMark m = kRareMarks[r];
            if (text[i] == m.a && (m.b == 0 || (i + 1 < n && text[i + 1] == m.b))) held |= 1u << r;
        }
    return held;
#endif
}

// `in` upper-cased into `out` (n bytes each), and the rare marks of the
// upper-case text: one pass over the line instead of two.
inline uint32_t UpperWithRareMarks(char* out, const char* in, size_t n) {
#if defined(__SSE2__)
    if (n < 17) {
        alignas(16) char small[32];
        _mm_store_si128(reinterpret_cast<__m128i*>(small), _mm_setzero_si128());
        _mm_store_si128(reinterpret_cast<__m128i*>(small + 16), _mm_setzero_si128());
        if (n == 0) return 0;
        std::memcpy(small, in, n);
        __m128i* head = reinterpret_cast<__m128i*>(small);
        _mm_store_si128(head, detail::Upper16(_mm_load_si128(head)));
        std::memcpy(out, small, n);
        return detail::RareMarksSteps(small, 0, nullptr) | detail::FirstByteMarks(small[0]);
    }
    out[0] = in[0] >= 'a' && in[0] <= 'z' ? char(in[0] - 32) : in[0];
    return detail::RareMarksSteps(in, n - 17, out) | detail::FirstByteMarks(out[0]);
#else
    UpperCopy(out, in, n);
    return RareMarksOf(std::string_view(out, n));
#endif
}

// The dispatcher's free-form test reads the first ten measure words.
inline constexpr std::string_view kMeasureWords[10] = {" TEAS", " TS",  " TB",    " CUP", " TABLE",
                                                " LB",   " SM ", " POUND", " OZ",  " CUP"};

// How many of the measure words the upper-case line holds (each word of
// the list once, so the doubled " CUP" counts twice): one pass over the
// line's blanks instead of a search per word.
inline int MeasureHits(std::string_view up) {
    // The second characters of the words: most blanks are followed by none.
    unsigned found = 0;
    // Only the words with the blank's next character are compared.
    static_assert(kMeasureWords[0][1] == 'T' && kMeasureWords[1][1] == 'T' &&
                  kMeasureWords[2][1] == 'T' && kMeasureWords[4][1] == 'T' &&
                  kMeasureWords[3] == kMeasureWords[9] && kMeasureWords[3][1] == 'C' &&
                  kMeasureWords[5][1] == 'L' && kMeasureWords[6][1] == 'S' &&
                  kMeasureWords[7][1] == 'P' && kMeasureWords[8][1] == 'O');
    auto word_at = [&](size_t i) {
        const std::string_view at = up.substr(i);
        auto hit = [&](unsigned w, unsigned bits) {
            if (BeginsWith(at, kMeasureWords[w])) found |= bits;
        };
        switch (at[1]) {
            case 'T':
                hit(0, 1u << 0);
                hit(1, 1u << 1);
                hit(2, 1u << 2);
                hit(4, 1u << 4);
                break;
            case 'C': hit(3, 1u << 3 | 1u << 9); break;
            case 'L': hit(5, 1u << 5); break;
            case 'S': hit(6, 1u << 6); break;
            case 'P': hit(7, 1u << 7); break;
            case 'O': hit(8, 1u << 8); break;
        }
    };
    auto second_fits = [](char c) {
        return c == 'T' || c == 'C' || c == 'L' || c == 'S' || c == 'P' || c == 'O';
    };
    const char* p = up.data();
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen blanks a step, each with the character after it.
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i t = _mm_set1_epi8('T'), c = _mm_set1_epi8('C'), l = _mm_set1_epi8('L'),
                  s = _mm_set1_epi8('S'), pp = _mm_set1_epi8('P'), o = _mm_set1_epi8('O');
    for (; i + 17 <= up.size(); i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        __m128i second = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(y, t), _mm_cmpeq_epi8(y, c)),
                         _mm_or_si128(_mm_cmpeq_epi8(y, l), _mm_cmpeq_epi8(y, s))),
            _mm_or_si128(_mm_cmpeq_epi8(y, pp), _mm_cmpeq_epi8(y, o)));
        unsigned m = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, blank), second)));
        for (; m; m &= m - 1) word_at(i + size_t(__builtin_ctz(m)));
    }
#endif
    for (; i + 1 < up.size(); ++i)
        if (p[i] == ' ' && second_fits(p[i + 1])) word_at(i);
    int hits = 0;
    for (; found; found &= found - 1) ++hits;
    return hits;
}

// The upper-case copy of the line in hand, with the rare marks it holds;
// every change of it goes through here, so the two always agree. It is
// either a text of its own or a view of a line the line feed made.
class UpperLine {
public:
    UpperLine() = default;
    UpperLine(const UpperLine&) = delete;  // a copy's view would name the other's text
    UpperLine& operator=(const UpperLine&) = delete;
    // `text` with a..z upper-cased.
    void Build(std::string_view text) {
        text_.resize(text.size());
        marks_ = UpperWithRareMarks(text_.data(), text.data(), text.size());
        view_ = text_;
        measure_ = -1;
        facts_known_ = false;
        body_word_ = -1;
    }
    // A text taken as it stands.
    void Assign(std::string_view text) {
        text_.assign(text);
        marks_ = RareMarksOf(text_);
        view_ = text_;
        measure_ = -1;
        facts_known_ = false;
        body_word_ = -1;
    }
    // An upper-case text and its marks made elsewhere, which outlive the
    // use of this line.
    void Fed(std::string_view up, uint32_t marks, uint32_t facts, int measure_hits,
             int body_word) {
        view_ = up;
        marks_ = marks;
        facts_ = facts;
        facts_known_ = true;
        measure_ = measure_hits;
        body_word_ = body_word;
    }
    void Clear() {
        text_.clear();
        view_ = text_;
        marks_ = 0;
        measure_ = -1;
        facts_known_ = false;
        body_word_ = -1;
    }
    operator std::string_view() const { return view_; }
    std::string_view str() const { return view_; }
    size_t size() const { return view_.size(); }
    bool empty() const { return view_.empty(); }
    uint32_t marks() const { return marks_; }
    // Which of kLineFacts the text holds, when known.
    bool facts_known() const { return facts_known_; }
    uint32_t facts() const { return facts_; }
    int measure_hits() const {
        if (measure_ < 0) measure_ = MeasureHits(view_);
        return measure_;
    }
    // Whether the text holds a word of the body weed list, when the line
    // feed searched it for them; -1 when unknown.
    int body_word() const { return body_word_; }

private:
    std::string text_;
    std::string_view view_;
    uint32_t marks_ = 0;
    uint32_t facts_ = 0;
    bool facts_known_ = false;
    int body_word_ = -1;
    mutable int measure_ = -1;  // MeasureHits of the text, -1 until known
};

// Whether `up`, whose rare marks are `marks`, holds the text.
inline bool HasMarked(std::string_view up, uint32_t marks, const Needle& needle) {
    if (needle.rare_mark && !(marks & needle.rare_mark)) return false;
    return Has(up, needle);
}

template <size_t... I>
constexpr std::array<Needle, sizeof...(I)> LineFactNeedles(std::index_sequence<I...>) {
    return {Needle(kLineFacts[I])...};
}
inline constexpr auto kLineFactNeedles = LineFactNeedles(std::make_index_sequence<kLineFactCount>());

// Which of kLineFacts `up` holds, one bit each.
inline uint32_t LineFactsOf(std::string_view up, uint32_t marks) {
    uint32_t facts = 0;
    for (size_t i = 0; i < kLineFactCount; ++i)
        if (HasMarked(up, marks, kLineFactNeedles[i])) facts |= 1u << i;
    return facts;
}

inline bool Has(const UpperLine& up, const Needle& needle) {
    if (needle.fact >= 0 && up.facts_known()) return up.facts() >> needle.fact & 1u;
    return HasMarked(up, up.marks(), needle);
}

}  // namespace gvn::reap
