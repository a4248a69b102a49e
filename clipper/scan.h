// Substring tests of the line dispatcher and the clips. Nearly every test
// fails, so each search looks first for the needle's least common byte with
// memchr (vectorised) and compares only where that byte stands; plain
// find() stops at every byte equal to the needle's first one, a blank for
// most of the measure words.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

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

inline size_t FindText(std::string_view hay, std::string_view needle) {
    const size_t n = needle.size();
    if (n == 0) return 0;
    if (n > hay.size()) return std::string_view::npos;
    size_t anchor = 0;
    int best = 10;
    for (size_t i = 0; i < n && best > 1; ++i) {
        int c = kByteCommonness.v[static_cast<unsigned char>(needle[i])];
        if (c < best) {
            best = c;
            anchor = i;
        }
    }
    const char* base = hay.data();
    const char* p = base + anchor;
    const char* last = base + (hay.size() - n) + anchor;  // last place the anchor can stand
    const char a = needle[anchor];
    while (p <= last) {
        p = static_cast<const char*>(std::memchr(p, a, size_t(last - p) + 1));
        if (!p) break;
        const char* start = p - anchor;
        if (std::memcmp(start, needle.data(), n) == 0) return size_t(start - base);
        ++p;
    }
    return std::string_view::npos;
}

inline bool Has(std::string_view hay, std::string_view needle) {
    return FindText(hay, needle) != std::string_view::npos;
}

}  // namespace gvn::reap

namespace gvn::reap {

// `text` without blanks at either end; no copy.
inline std::string_view Trimmed(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return text.substr(b, e - b);
}

// Upper-cases a..z while copying, eight bytes at a time; other bytes (CP437
// letters above 127 included) stay as they are.
inline void UpperCopy(char* out, const char* in, size_t n) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    size_t i = 0;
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
