#include "common/waitorkey.h"

#include <cstdint>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gvn {

// Where TrimTitle would first change `s` (no end blanks): a mark, or the
// first of two blanks in a row; npos when nowhere. Most titles and lines
// hold neither and are left as they are after this one look, sixteen bytes
// a step.
static size_t FirstMarkOrDoubleBlank(std::string_view s, char sep) {
    const char* p = s.data();
    const size_t n = s.size();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' '), caret = _mm_set1_epi8('^'),
                  plus = _mm_set1_epi8('+'), star = _mm_set1_epi8('*'),
                  own = _mm_set1_epi8(sep ? sep : '^');
    // The bytes from `at` that are a mark or a blank before a blank.
    auto block = [&](size_t at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + 1));
        const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, caret), _mm_cmpeq_epi8(x, plus)),
                                           _mm_or_si128(_mm_cmpeq_epi8(x, star), _mm_cmpeq_epi8(x, own)));
        const __m128i blanks = _mm_and_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(y, blank));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(marks, blanks)));
    };
    for (; i + 17 <= n; i += 16)
        if (unsigned hits = block(i)) return i + static_cast<size_t>(__builtin_ctz(hits));
    if (i + 1 < n && n >= 17) {
        // The rest as the last seventeen bytes: all but the last are tested
        // as above (those before `i` were clean), the last one below.
        if (unsigned hits = block(n - 17)) return n - 17 + static_cast<size_t>(__builtin_ctz(hits));
        i = n - 1;
    }
#endif
    for (; i < n; ++i) {
        const char c = p[i];
        if ((sep && c == sep) || c == '^' || c == '+' || c == '*') return i;
        if (c == ' ' && i + 1 < n && p[i + 1] == ' ') return i;
    }
    return std::string_view::npos;
}

bool TrimTitle(std::string& work, std::string& separator) {
    size_t first = work.find_first_not_of(' ');
    size_t trimmed = first == std::string::npos ? 0 : work.find_last_not_of(' ') - first + 1;
    if (trimmed <= 3) {
        work += "ERROR HERE";
        return true;
    }
    char sep = (separator.size() == 1 && separator[0] != ' ') ? separator[0] : '\0';
    separator = "^";
    // The text between the end blanks is kept as it stands up to the first
    // mark or double blank; the end blanks are only trimmed.
    const size_t hit = FirstMarkOrDoubleBlank(std::string_view(work).substr(first, trimmed), sep);
    const size_t clean = hit == std::string_view::npos ? trimmed : hit;
    work.erase(0, first);
    if (clean == trimmed) {
        work.resize(trimmed);
        return false;
    }
    // From there marks become blanks, then runs of blanks one blank, the
    // end trimmed: one pass in place, as every title and ingredient line
    // comes here.
    size_t out = clean;
    bool after_blank = clean == 0 || work[clean - 1] == ' ';
    for (size_t i = clean; i < trimmed; ++i) {
        char c = work[i];
        if ((sep && c == sep) || c == '^' || c == '+' || c == '*') c = ' ';
        if (c == ' ') {
            if (after_blank) continue;
            after_blank = true;
        } else {
            after_blank = false;
        }
        work[out++] = c;
    }
    if (out > 0 && work[out - 1] == ' ') --out;
    work.resize(out);
    return false;
}

static bool IsCaseSeparator(unsigned char c, unsigned char last) {
    return c >= 32 && c <= last && c != 39 && c != 41 && c != 42;
}

static char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

void CapitalizeWords(std::string& work, unsigned char last_separator) {
    // One pass: the text lower-cased, with a capital at the start (unless it
    // starts with a separator) and after each separator as it then stands.
    // The separators below 64 (all, for the usual bounds) are one bit each
    // in a mask.
    const uint64_t one = 1;
    const uint64_t up_to_last = last_separator >= 63 ? ~uint64_t(0) : (one << (last_separator + 1)) - 1;
    const uint64_t separators =
        up_to_last & ~((one << 32) - 1) & ~((one << 39) | (one << 41) | (one << 42));
    const auto is_separator = [separators, last_separator](unsigned char c) {
        return c < 64 ? ((separators >> c) & 1) != 0 : IsCaseSeparator(c, last_separator);
    };
    // The case bit (0x20) set or cleared without a branch: titles mix both.
    const auto lower = [](unsigned char c) {
        return static_cast<unsigned char>(c | (unsigned(unsigned(c - 'A') < 26u) << 5));
    };
    const auto capital_of = [](unsigned char c, bool capital) {  // c is lower case
        return static_cast<unsigned char>(c & ~(unsigned(capital && unsigned(c - 'a') < 26u) << 5));
    };
    const size_t n = work.size();
    if (n == 0) return;
    char* p = work.data();
    // The first character's own test is made before it is capitalised.
    const unsigned char first = lower(static_cast<unsigned char>(p[0]));
    bool capital = is_separator(first);
    p[0] = static_cast<char>(capital_of(first, !capital));
    size_t i = 1;
#if defined(__SSE2__)
    if (last_separator < 'A') {
        // No letter is a separator, so the case changes leave every test
        // as it was: sixteen bytes a step, each capital decided by the byte
        // before it (signed compares: bytes above 127 are neither).
        const __m128i before_a = _mm_set1_epi8('A' - 1), after_z = _mm_set1_epi8('Z' + 1),
                      before_la = _mm_set1_epi8('a' - 1), after_lz = _mm_set1_epi8('z' + 1),
                      before_sep = _mm_set1_epi8(31),
                      after_sep = _mm_set1_epi8(static_cast<char>(last_separator + 1)),
                      quote = _mm_set1_epi8(39), paren = _mm_set1_epi8(41), star = _mm_set1_epi8(42),
                      case_bit = _mm_set1_epi8(0x20);
        for (; i + 16 <= n; i += 16) {
            __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(x, before_a), _mm_cmplt_epi8(x, after_z));
            x = _mm_or_si128(x, _mm_and_si128(upper, case_bit));
            const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(x, before_la), _mm_cmplt_epi8(x, after_lz));
            const __m128i sep = _mm_andnot_si128(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, paren)),
                             _mm_cmpeq_epi8(x, star)),
                _mm_and_si128(_mm_cmpgt_epi8(x, before_sep), _mm_cmplt_epi8(x, after_sep)));
            const __m128i after_sep_byte =
                _mm_or_si128(_mm_slli_si128(sep, 1), _mm_cvtsi32_si128(capital ? 0xFF : 0));
            x = _mm_andnot_si128(_mm_and_si128(_mm_and_si128(after_sep_byte, letter), case_bit), x);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), x);
            capital = (_mm_movemask_epi8(sep) & 0x8000) != 0;
        }
    }
#endif
    for (; i < n; ++i) {
        const unsigned char c = capital_of(lower(static_cast<unsigned char>(p[i])), capital);
        p[i] = static_cast<char>(c);
        capital = is_separator(c);
    }
}

void SetTitleCase(std::string& work, bool upper_case) {
    if (upper_case) {
        for (char& c : work) c = UpperLetter(c);
        return;
    }
    CapitalizeWords(work, 47);
}

bool TitleCase(std::string& work, std::string& separator, bool upper_case) {
    bool err = TrimTitle(work, separator);
    // The "ERROR HERE" mark is left as written so the user can find it.
    if (err) return err;
    SetTitleCase(work, upper_case);
    return err;
}

int LastSeparator(std::string_view text, char sep) {
    for (size_t p = text.size(); p > 0; --p) {
        if (text[p - 1] == sep) return int(p);
    }
    return 0;
}

void WaitOrKey(Ui& ui, int seconds) {
    double start = host::Timer();
    for (;;) {
        double left = seconds - host::SecondsSince(start);
        if (left <= 0) {
            ui.key.clear();
            return;
        }
        ui.key = host::UpperKey(host::WaitKeyFor(left));
        if (ui.key == host::key::Esc || ui.key == " ") return;
        if (ui.key.empty() && host::SecondsSince(start) >= seconds) return;
    }
}

bool WaitOrAnyKey(int seconds) {
    double start = host::Timer();
    for (;;) {
        double left = seconds - host::SecondsSince(start);
        if (left <= 0) return false;
        if (!host::WaitKeyFor(left).empty()) return true;
    }
}

}  // namespace gvn
