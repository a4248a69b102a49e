// Substring tests of the line dispatcher and the clips. Nearly every test
// fails, so each search looks first for the needle's least common pair of
// bytes, sixteen places at a time where SSE2 is there, and compares only
// where that pair stands; plain find() stops at every byte equal to the
// needle's first one, a blank for most of the measure words.
#pragma once
#include "host/basic.h"
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gvn::reap {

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

// A text to look for, with the place of its least common pair of bytes
// (for one byte, that byte); for a literal the place is found at compile
// time.
struct Needle {
    std::string_view text;
    size_t k = 0;

    template <size_t N>
    consteval Needle(const char (&s)[N]) : Needle(std::string_view(s, N - 1)) {}
    constexpr Needle(std::string_view s) : text(s), k(Anchor(s)) {}
    Needle(const std::string& s) : Needle(std::string_view(s)) {}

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

// memcmp without the call, for the short texts looked for.
inline bool SameBytes(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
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

// Which of two bytes the text holds, in one pass: bit 0 for `a`, bit 1
// for `b`.
inline unsigned HoldsBytes(std::string_view text, char a, char b) {
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = 0;
    unsigned found = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
    __m128i ha = _mm_setzero_si128(), hb = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        ha = _mm_or_si128(ha, _mm_cmpeq_epi8(x, va));
        hb = _mm_or_si128(hb, _mm_cmpeq_epi8(x, vb));
    }
    if (_mm_movemask_epi8(ha)) found |= 1u;
    if (_mm_movemask_epi8(hb)) found |= 2u;
#endif
    for (; i < n; ++i) {
        if (p[i] == a) found |= 1u;
        if (p[i] == b) found |= 2u;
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

}  // namespace gvn::reap

namespace gvn::reap {

using host::RTrimmed;
using host::Trimmed;

// Upper-cases a..z while copying, sixteen or eight bytes at a time; other
// bytes (CP437 letters above 127 included) stay as they are.
inline void UpperCopy(char* out, const char* in, size_t n) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen at a time; bytes above 127 compare as negative, below 'a'.
    const __m128i before_a = _mm_set1_epi8('a' - 1), after_z = _mm_set1_epi8('z' + 1),
                  case_bit = _mm_set1_epi8(0x20);
    auto block = [&](size_t at) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(x, before_a), _mm_cmplt_epi8(x, after_z));
        x = _mm_sub_epi8(x, _mm_and_si128(lower, case_bit));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), x);
    };
    for (; i + 16 <= n; i += 16) block(i);
    if (i < n && n >= 16) {
        block(n - 16);  // the rest as the last sixteen: a few bytes twice
        return;
    }
#endif
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, in + i, 8);
        uint64_t x = w & ~kHigh;
        uint64_t at_least_a = x + kOnes * (0x80 - 'a');
        uint64_t above_z = x + kOnes * (0x80 - 'z' - 1);
        uint64_t lower = at_least_a & ~above_z & ~w & kHigh;
        w -= lower >> 2;
        std::memcpy(out + i, &w, 8);
    }
    for (; i < n; ++i) {
        char c = in[i];
        out[i] = c >= 'a' && c <= 'z' ? char(c - 32) : c;
    }
}

}  // namespace gvn::reap
