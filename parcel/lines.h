// The splitter's input lines, taken out of large blocks of the read buffer
// so that a line is never copied on its own unless it must change.
#pragma once
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/files.h"

namespace gvparcel {

inline constexpr size_t kLongestLine = 16 * 1024 * 1024;

// Where the line ends (CR or LF) and the colons are, for 64 bytes of the
// block at a time: one bit a byte, so that a line's end and first colon
// are found with a count of zeros, not a pass over its bytes.
struct Marks {
    const char* base = nullptr;
    uint64_t ends = 0, colons = 0;

    void Take(const char* p, size_t n) {  // n <= 64
        base = p;
        char pad[64];
        if (n < 64) {  // the block's tail: the bytes past it mark nothing
            std::memset(pad, 0, sizeof pad);
            std::memcpy(pad, p, n);
            p = pad;
        }
        ends = colons = 0;
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), co = _mm_set1_epi8(':');
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const uint64_t e = uint32_t(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
            const uint64_t c = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, co)));
            ends |= e << (16 * i);
            colons |= c << (16 * i);
        }
#else
        for (int i = 0; i < 64; ++i) {
            ends |= uint64_t(p[i] == '\r' || p[i] == '\n') << i;
            colons |= uint64_t(p[i] == ':') << i;
        }
#endif
    }
};

// 1 for a line that holds "Area:", 2 for one that holds "BBS:", else 0,
// looked for only at the line's colons.
inline int PacketMark(std::string_view line, const char* colon) {
    const char* begin = line.data();
    const char* end = begin + line.size();
    int mark = 0;
    while (colon) {
        const size_t before = size_t(colon - begin);
        if (before >= 4 && std::memcmp(colon - 4, "Area", 4) == 0) return 1;
        if (before >= 3 && std::memcmp(colon - 3, "BBS", 3) == 0) mark = 2;
        colon = static_cast<const char*>(std::memchr(colon + 1, ':', size_t(end - colon - 1)));
    }
    return mark;
}

// The input's lines out of large blocks of the read buffer. A line that
// stands in the block with CR LF after it, untouched, is copied through as
// part of a run of such lines: one copy per run, not per line.
struct LineSource {
    std::string_view block;
    size_t at = 0;
    bool pending_cr = false;  // the last block ended in CR: an LF next is its pair
    std::string spill;        // a line that runs over blocks
    bool spilled = false;
    Marks marks;              // of the 64 bytes of the block being read

    struct Line {
        std::string_view text;      // without its line end
        const char* through = nullptr;  // past its CR LF when it can be copied as it stands
        const char* colon = nullptr;     // its first ':'
    };

    // The next line of the block; false when the block is used up.
    bool Next(Line& line) {
        while (at < block.size()) {
            const char* p = block.data() + at;
            const char* end = block.data() + block.size();
            if (pending_cr) {
                pending_cr = false;
                if (*p == '\n') {
                    ++at;
                    continue;
                }
            }
            const char* colon = nullptr;
            const char* e = LineEnd(p, colon);
            if (!e) {  // the line goes on in the next block
                spill.append(p, end);
                spilled = true;
                at = block.size();
                if (spill.size() < kLongestLine) return false;
                return TakeSpill(line);  // a line that long is cut, as the line reader does
            }
            const char* next = e + 1;
            if (*e == '\r') {
                if (next < end) {
                    if (*next == '\n') ++next;
                } else {
                    pending_cr = true;
                }
            }
            at = size_t(next - block.data());
            if (spilled) {
                spill.append(p, e);
                return TakeSpill(line);
            }
            line.text = std::string_view(p, size_t(e - p));
            line.through = (next - e == 2) ? next : nullptr;
            line.colon = colon;
            return true;
        }
        return false;
    }

    // The first CR or LF from p (nullptr when the block has none), and the
    // first ':' before it (or nullptr).
    [[gnu::always_inline]] const char* LineEnd(const char* p, const char*& colon) {
        colon = nullptr;
        const char* end = block.data() + block.size();
        for (;;) {
            if (p >= end) return nullptr;
            if (!marks.base || p < marks.base || p - marks.base >= 64) {
                const char* base = block.data() + (size_t(p - block.data()) & ~size_t(63));
                marks.Take(base, std::min<size_t>(64, size_t(end - base)));
            }
            const unsigned from = unsigned(p - marks.base);
            const uint64_t ends = marks.ends >> from;
            uint64_t colons = marks.colons >> from;
            if (ends) {
                const unsigned n = unsigned(__builtin_ctzll(ends));
                if (!colon && (colons &= (uint64_t(1) << n) - 1)) colon = p + __builtin_ctzll(colons);
                return p + n;
            }
            if (!colon && colons) colon = p + __builtin_ctzll(colons);
            p = marks.base + 64;
        }
    }

    // Up to `most` lines from here that go to a NetMail piece as they
    // stand and ask nothing more of the splitter: CR LF after them, no
    // blank to trim, neither an origin line nor a packet's mark. Takes
    // them; returns how many, `span` their bytes.
    size_t PlainLines(size_t most, size_t& span) {
        span = 0;
        if (pending_cr || spilled) return 0;
        const char* start = block.data() + at;
        const char* end = block.data() + block.size();
        const char* p = start;
        size_t n = 0;
        while (n < most) {
            const char* colon;
            const char* e = LineEnd(p, colon);
            if (!e || e + 1 >= end || e[0] != '\r' || e[1] != '\n' || (e > p && e[-1] == ' ')) break;
            // "ORIGIN:" in columns 4-10 puts the line's first colon in 10.
            if (colon && ((colon == p + 9 && (p[3] | 0x20) == 'o') || PacketMark({p, size_t(e - p)}, colon))) break;
            p = e + 2;
            ++n;
        }
        span = size_t(p - start);
        at += span;
        return n;
    }

    // The line gathered over blocks (false when there is none).
    bool TakeSpill(Line& line) {
        if (!spilled) return false;
        spilled = false;
        line.text = spill;
        line.through = nullptr;
        const size_t c = spill.find(':');
        line.colon = c == std::string::npos ? nullptr : spill.data() + c;
        return true;
    }

    // The next block; false at the end of the file.
    bool Refill(host::TextIn& in) {
        if (!spilled) spill.clear();
        at = 0;
        marks = Marks();
        if (in.ReadBlock(block)) return true;
        block = {};
        return false;
    }

    void Reset() { *this = LineSource(); }
};

}  // namespace gvparcel
