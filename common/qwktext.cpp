#include "common/qwktext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <charconv>
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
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
    auto end = std::to_chars(digits, digits + sizeof digits, v.number < 0 ? -v.number : v.number).ptr;
    buffer[2].append(digits, end);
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

namespace {

// What a 64-byte step of the scan found, each a bit mask of its bytes.
struct StepMasks { uint64_t cr = 0, lf = 0, sp = 0, stop = 0; };

struct ScanState {
    size_t clean = 0;  // the end of the last whole line found fit to copy
    // Whether the byte before the next one is a CR or a blank.
    bool after_cr = false, after_blank = false;
};

// Takes one step at i; true when the run ends in it (st.clean its length).
inline bool EndsInStep(const StepMasks& m, size_t i, ScanState& st) {
    uint64_t cr_before = (m.cr << 1) | (st.after_cr ? 1u : 0u);
    uint64_t sp_before = (m.sp << 1) | (st.after_blank ? 1u : 0u);
    uint64_t bad = m.stop;
    bad |= m.lf & ~cr_before;  // an LF without its CR
    bad |= cr_before & ~m.lf;  // a CR without its LF (at the byte after it)
    bad |= sp_before & m.cr;   // a blank at a line's end
    if (bad) {
        uint64_t lf_first = m.lf & ((uint64_t{1} << __builtin_ctzll(bad)) - 1);
        if (lf_first) st.clean = i + 64 - static_cast<size_t>(__builtin_clzll(lf_first));
        return true;
    }
    if (m.lf) st.clean = i + 64 - static_cast<size_t>(__builtin_clzll(m.lf));
    st.after_cr = m.cr >> 63;
    st.after_blank = m.sp >> 63;
    return false;
}

// The bytes from i on, one at a time.
size_t Tail(const char* p, size_t i, size_t n, std::string_view look_closer, ScanState& st) {
    for (; i < n; ++i) {
        char c = p[i];
        bool bad = look_closer.find(c) != std::string_view::npos || (c == '\n') != st.after_cr ||
                   (c == '\r' && st.after_blank);
        if (bad) break;
        if (c == '\n') st.clean = i + 1;
        st.after_cr = c == '\r';
        st.after_blank = c == ' ';
    }
    return st.clean;
}

// Four stop bytes always: a shorter list repeats its first byte.
std::array<char, 4> Stops(std::string_view look_closer) {
    std::array<char, 4> s{};
    for (size_t k = 0; k < 4; ++k)
        s[k] = look_closer.empty() ? '\n' : look_closer[k < look_closer.size() ? k : 0];
    return s;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) size_t CleanRunAvx2(const char* p, size_t n,
                                                    std::string_view look_closer) {
    std::array<char, 4> s = Stops(look_closer);
    const __m256i s0 = _mm256_set1_epi8(s[0]), s1 = _mm256_set1_epi8(s[1]),
                  s2 = _mm256_set1_epi8(s[2]), s3 = _mm256_set1_epi8(s[3]);
    const __m256i cr_v = _mm256_set1_epi8('\r'), lf_v = _mm256_set1_epi8('\n'),
                  sp_v = _mm256_set1_epi8(' ');
    ScanState st;
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        StepMasks m;
        for (int h = 0; h < 2; ++h) {
            __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32 * h));
            __m256i stop = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, s0), _mm256_cmpeq_epi8(v, s1)),
                                           _mm256_or_si256(_mm256_cmpeq_epi8(v, s2), _mm256_cmpeq_epi8(v, s3)));
            int at = 32 * h;
            m.cr |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, cr_v)))} << at;
            m.lf |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf_v)))} << at;
            m.sp |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, sp_v)))} << at;
            m.stop |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(stop))} << at;
        }
        if (EndsInStep(m, i, st)) return st.clean;
    }
    return Tail(p, i, n, look_closer, st);
}
#endif

}  // namespace

namespace detail {

size_t CleanRunSse2(const char* p, size_t n, std::string_view look_closer) {
    ScanState st;
    size_t i = 0;
#if defined(__SSE2__)
    std::array<char, 4> s = Stops(look_closer);
    const __m128i s0 = _mm_set1_epi8(s[0]), s1 = _mm_set1_epi8(s[1]), s2 = _mm_set1_epi8(s[2]),
                  s3 = _mm_set1_epi8(s[3]);
    const __m128i cr_v = _mm_set1_epi8('\r'), lf_v = _mm_set1_epi8('\n'), sp_v = _mm_set1_epi8(' ');
    for (; i + 64 <= n; i += 64) {
        StepMasks m;
        for (int q = 0; q < 4; ++q) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16 * q));
            __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, s0), _mm_cmpeq_epi8(v, s1)),
                                        _mm_or_si128(_mm_cmpeq_epi8(v, s2), _mm_cmpeq_epi8(v, s3)));
            int at = 16 * q;
            m.cr |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr_v)))} << at;
            m.lf |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf_v)))} << at;
            m.sp |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, sp_v)))} << at;
            m.stop |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(stop))} << at;
        }
        if (EndsInStep(m, i, st)) return st.clean;
    }
#endif
    return Tail(p, i, n, look_closer, st);
}

}  // namespace detail

size_t QwkCleanLines(std::string_view bytes, std::string_view look_closer) {
    look_closer = look_closer.substr(0, 4);
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return CleanRunAvx2(bytes.data(), bytes.size(), look_closer);
#endif
    return detail::CleanRunSse2(bytes.data(), bytes.size(), look_closer);
}

}  // namespace gvn
