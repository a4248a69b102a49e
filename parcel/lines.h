// The splitter's input lines, taken out of large blocks of the read buffer
// so that a line is never copied on its own unless it must change.
#pragma once
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "host/files.h"

namespace gvparcel {

inline constexpr size_t kLongestLine = 16 * 1024 * 1024;

// The first CR or LF from p (or nullptr), and the first ':' before it
// (or nullptr): one pass finds both, as every line is asked for both.
inline const char* LineEndAndColon(const char* p, const char* end, const char*& colon) {
    colon = nullptr;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), co = _mm_set1_epi8(':');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned ends = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        unsigned colons = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, co)));
        if (ends) colons &= (1u << __builtin_ctz(ends)) - 1;
        if (!colon && colons) colon = p + __builtin_ctz(colons);
        if (ends) return p + __builtin_ctz(ends);
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\r' || *p == '\n') return p;
        if (*p == ':' && !colon) colon = p;
    }
    return nullptr;
}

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
            const char* e = LineEndAndColon(p, end, colon);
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
        if (in.ReadBlock(block)) return true;
        block = {};
        return false;
    }

    void Reset() { *this = LineSource(); }
};

}  // namespace gvparcel
