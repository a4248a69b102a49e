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

constexpr size_t kNone = static_cast<size_t>(-1);

struct ScanState {
    const char* p;
    const QwkPiece& put;
    size_t clean = 0;  // the end of the last whole line taken
    size_t piece = 0;  // the start of what is not handed out yet
    // A CR after blanks whose LF comes with the next step.
    size_t pending = kNone;
    // Whether the byte before the next one is a CR or a blank.
    bool after_cr = false, after_blank = false;
};

// The line whose CR is at j ends in blanks: what comes before them goes
// out, the CR LF starts the next piece. A line's first byte follows an LF,
// so the blanks never reach into the line before.
void TrimAt(ScanState& st, size_t j) {
    size_t b = j;
    while (b > 0 && st.p[b - 1] == ' ') --b;
    if (b > st.piece) st.put(std::string_view(st.p + st.piece, b - st.piece));
    st.piece = j;
}

// Takes one step at i; true when the run ends in it.
inline bool EndsInStep(const StepMasks& m, size_t i, ScanState& st) {
    uint64_t cr_before = (m.cr << 1) | (st.after_cr ? 1u : 0u);
    uint64_t sp_before = (m.sp << 1) | (st.after_blank ? 1u : 0u);
    uint64_t bad = m.stop;
    bad |= m.lf & ~cr_before;  // an LF without its CR
    bad |= cr_before & ~m.lf;  // a CR without its LF (at the byte after it)
    // The line ends taken in this step: those before the first bad byte.
    uint64_t taken = bad ? m.lf & ((uint64_t{1} << __builtin_ctzll(bad)) - 1) : m.lf;
    if (st.pending != kNone && (taken & 1)) TrimAt(st, st.pending);
    st.pending = kNone;
    for (uint64_t trail = sp_before & m.cr; trail; trail &= trail - 1) {
        int k = __builtin_ctzll(trail);
        if (k == 63) {
            if (!bad) st.pending = i + 63;
            break;
        }
        if (!((taken >> (k + 1)) & 1)) break;
        TrimAt(st, i + static_cast<size_t>(k));
    }
    if (taken) st.clean = i + 64 - static_cast<size_t>(__builtin_clzll(taken));
    if (bad) return true;
    st.after_cr = m.cr >> 63;
    st.after_blank = m.sp >> 63;
    return false;
}

// The bytes from i on, one at a time; then what was taken goes out.
size_t Finish(size_t i, size_t n, std::string_view look_closer, ScanState& st) {
    for (; i < n; ++i) {
        char c = st.p[i];
        if (look_closer.find(c) != std::string_view::npos || (c == '\n') != st.after_cr) break;
        if (c == '\n') {
            if (st.pending != kNone) TrimAt(st, st.pending);
            st.pending = kNone;
            st.clean = i + 1;
        }
        if (c == '\r' && st.after_blank) st.pending = i;
        st.after_cr = c == '\r';
        st.after_blank = c == ' ';
    }
    if (st.clean > st.piece) st.put(std::string_view(st.p + st.piece, st.clean - st.piece));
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
__attribute__((target("avx2"))) size_t CopyRunAvx2(std::string_view bytes, std::string_view look_closer,
                                                   const QwkPiece& put) {
    std::array<char, 4> s = Stops(look_closer);
    const __m256i s0 = _mm256_set1_epi8(s[0]), s1 = _mm256_set1_epi8(s[1]),
                  s2 = _mm256_set1_epi8(s[2]), s3 = _mm256_set1_epi8(s[3]);
    const __m256i cr_v = _mm256_set1_epi8('\r'), lf_v = _mm256_set1_epi8('\n'),
                  sp_v = _mm256_set1_epi8(' ');
    const char* p = bytes.data();
    size_t n = bytes.size(), i = 0;
    ScanState st{p, put};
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
        if (EndsInStep(m, i, st)) return Finish(n, n, look_closer, st);
    }
    return Finish(i, n, look_closer, st);
}
#endif

}  // namespace

namespace detail {

size_t CopyRunSse2(std::string_view bytes, std::string_view look_closer, const QwkPiece& put) {
    const char* p = bytes.data();
    size_t n = bytes.size(), i = 0;
    ScanState st{p, put};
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
        if (EndsInStep(m, i, st)) return Finish(n, n, look_closer, st);
    }
#endif
    return Finish(i, n, look_closer, st);
}

}  // namespace detail

size_t QwkCopyLines(std::string_view bytes, std::string_view look_closer, const QwkPiece& put) {
    look_closer = look_closer.substr(0, 4);
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return CopyRunAvx2(bytes, look_closer, put);
#endif
    return detail::CopyRunSse2(bytes, look_closer, put);
}

}  // namespace gvn
