// The splitter's input lines, taken out of large blocks of the read buffer
// so that a line is never copied on its own unless it must change.
#pragma once
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/files.h"

namespace gvparcel {

inline constexpr size_t kLongestLine = 16 * 1024 * 1024;

// Where the line ends (CR or LF) and the colons are in 64 bytes from p,
// one bit a byte: a line's end and first colon are then found with a count
// of zeros, not a pass over its bytes.
inline void MarkChunk(const char* p, uint64_t& ends, uint64_t& colons) {
    ends = colons = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), co = _mm_set1_epi8(':');
#pragma GCC unroll 4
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

#if defined(__x86_64__)
// MarkChunk for `chunks` whole chunks from p, 32 bytes a load.
__attribute__((target("avx2"))) inline void MarkChunksAvx2(const char* p, size_t chunks, uint64_t* ends,
                                                            uint64_t* colons) {
    const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n'), co = _mm256_set1_epi8(':');
    for (size_t w = 0; w < chunks; ++w, p += 64) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const uint32_t end_lo = uint32_t(_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(lo, cr), _mm256_cmpeq_epi8(lo, lf))));
        const uint32_t end_hi = uint32_t(_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(hi, cr), _mm256_cmpeq_epi8(hi, lf))));
        const uint32_t colon_lo = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, co)));
        const uint32_t colon_hi = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, co)));
        ends[w] = end_lo | uint64_t(end_hi) << 32;
        colons[w] = colon_lo | uint64_t(colon_hi) << 32;
    }
}
#endif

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
    std::vector<uint64_t> end_marks, colon_marks;  // of the block, see MarkBlock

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
        const size_t off = size_t(p - block.data());
        if (off >= block.size()) return nullptr;
        size_t w = off / 64;
        const char* base = block.data() + w * 64;
        const unsigned from = unsigned(off % 64);
        uint64_t ends = end_marks[w] >> from, colons = colon_marks[w] >> from;
        base += from;
        while (!ends) {
            if (!colon && colons) colon = base + __builtin_ctzll(colons);
            if (++w == end_marks.size()) return nullptr;
            base = block.data() + w * 64;
            ends = end_marks[w];
            colons = colon_marks[w];
        }
        const unsigned n = unsigned(__builtin_ctzll(ends));
        if (!colon && (colons &= (uint64_t(1) << n) - 1)) colon = base + __builtin_ctzll(colons);
        return base + n;
    }

    // The marks of the whole block, 64 bytes to a word.
    void MarkBlock() {
        const size_t words = (block.size() + 63) / 64;
        end_marks.resize(words);
        colon_marks.resize(words);
        const size_t whole = block.size() / 64;
#if defined(__x86_64__)
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2) MarkChunksAvx2(block.data(), whole, end_marks.data(), colon_marks.data());
        else
#endif
            for (size_t w = 0; w < whole; ++w) MarkChunk(block.data() + w * 64, end_marks[w], colon_marks[w]);
        if (whole < words) {  // the tail: the bytes past it mark nothing
            char pad[64] = {};
            std::memcpy(pad, block.data() + whole * 64, block.size() - whole * 64);
            MarkChunk(pad, end_marks[whole], colon_marks[whole]);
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
        if (in.ReadBlock(block)) {
            MarkBlock();
            return true;
        }
        block = {};
        return false;
    }

    void Reset() { *this = LineSource(); }
};

}  // namespace gvparcel
