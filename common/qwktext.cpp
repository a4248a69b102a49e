#include "common/qwktext.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

#include "host/basic.h"

namespace gvn {

namespace {

// `tmpl` with `value` over columns 7-34, into `out` (its room reused).
void LayInto(std::string& out, std::string_view tmpl, std::string_view value) {
    out.assign(tmpl);
    value = value.substr(0, QwkText::kValueWidth);
    size_t at = QwkText::kValueColumn - 1;
    if (out.size() < at + value.size()) out.resize(at + value.size(), ' ');
    out.replace(at, value.size(), value);
}

}  // namespace

std::string QwkLayValue(std::string_view tmpl, std::string_view value) {
    std::string line;
    LayInto(line, tmpl, value);
    return line;
}

// The buffer's strings are reused: a converter builds one block a message.
void QwkHeaderBlock(std::vector<std::string>& buffer, const QwkHeaderValues& v) {
    buffer.resize(QwkText::kHeaderLines);
    buffer[0].assign(75, '=');
    buffer[1].assign(" BBS: ").append(v.board);
    LayInto(buffer[2], QwkText::kDateTemplate, v.date);
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%lld", v.number < 0 ? -v.number : v.number);
    buffer[2].append(digits, static_cast<size_t>(n));
    LayInto(buffer[3], QwkText::kFromTemplate, v.sender);
    if (v.addressee)
        LayInto(buffer[4], QwkText::kToTemplate, *v.addressee);
    else
        buffer[4].assign(QwkText::kToTemplate);
    LayInto(buffer[5], QwkText::kSubjTemplate, host::LTrimmed(v.subject));
    buffer[5].append(host::LTrimmed(v.conference));
    buffer[6].assign(75, '-');
    buffer[7].clear();
}

size_t QwkCleanLines(std::string_view bytes, std::string_view look_closer) {
    const char* p = bytes.data();
    size_t n = bytes.size(), i = 0, clean = 0;
    // Whether the byte before the one at i is a CR or a blank.
    bool after_cr = false, after_blank = false;
#if defined(__SSE2__)
    __m128i stop[4];
    size_t nstop = std::min<size_t>(look_closer.size(), 4);
    for (size_t k = 0; k < nstop; ++k) stop[k] = _mm_set1_epi8(look_closer[k]);
    const __m128i cr_v = _mm_set1_epi8('\r'), lf_v = _mm_set1_epi8('\n'), sp_v = _mm_set1_epi8(' ');
    // 64 bytes a step, each test a bit mask of the step's bytes.
    for (; i + 64 <= n; i += 64) {
        uint64_t cr = 0, lf = 0, sp = 0, bad = 0;
        for (int q = 0; q < 4; ++q) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16 * q));
            auto bits = [&](__m128i m) {
                return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << (16 * q);
            };
            cr |= bits(_mm_cmpeq_epi8(v, cr_v));
            lf |= bits(_mm_cmpeq_epi8(v, lf_v));
            sp |= bits(_mm_cmpeq_epi8(v, sp_v));
            __m128i hit = _mm_setzero_si128();
            for (size_t k = 0; k < nstop; ++k) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, stop[k]));
            bad |= bits(hit);
        }
        uint64_t cr_before = (cr << 1) | (after_cr ? 1u : 0u);
        uint64_t sp_before = (sp << 1) | (after_blank ? 1u : 0u);
        bad |= lf & ~cr_before;  // an LF without its CR
        bad |= cr_before & ~lf;  // a CR without its LF (at the byte after it)
        bad |= sp_before & cr;   // a blank at a line's end
        if (bad) {
            uint64_t lf_first = lf & ((uint64_t{1} << __builtin_ctzll(bad)) - 1);
            return lf_first ? i + 64 - static_cast<size_t>(__builtin_clzll(lf_first)) : clean;
        }
        if (lf) clean = i + 64 - static_cast<size_t>(__builtin_clzll(lf));
        after_cr = cr >> 63;
        after_blank = sp >> 63;
    }
#endif
    for (; i < n; ++i) {
        char c = p[i];
        bool bad = look_closer.find(c) != std::string_view::npos || (c == '\n') != after_cr ||
                   (c == '\r' && after_blank);
        if (bad) return clean;
        if (c == '\n') clean = i + 1;
        after_cr = c == '\r';
        after_blank = c == ' ';
    }
    return clean;
}

}  // namespace gvn
