#include "common/waitorkey.h"

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gvn {

// Whether TrimTitle would change `s` (no end blanks): a mark, or two blanks
// in a row. Most titles and lines hold neither and are left as they are
// after this one look, sixteen bytes a step.
static bool HoldsMarkOrDoubleBlank(std::string_view s, char sep) {
    const char* p = s.data();
    const size_t n = s.size();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' '), caret = _mm_set1_epi8('^'),
                  plus = _mm_set1_epi8('+'), star = _mm_set1_epi8('*'),
                  own = _mm_set1_epi8(sep ? sep : '^');
    for (; i + 17 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, caret), _mm_cmpeq_epi8(x, plus)),
                                           _mm_or_si128(_mm_cmpeq_epi8(x, star), _mm_cmpeq_epi8(x, own)));
        const __m128i blanks = _mm_and_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(y, blank));
        if (_mm_movemask_epi8(_mm_or_si128(marks, blanks))) return true;
    }
#endif
    for (; i < n; ++i) {
        const char c = p[i];
        if ((sep && c == sep) || c == '^' || c == '+' || c == '*') return true;
        if (c == ' ' && i + 1 < n && p[i + 1] == ' ') return true;
    }
    return false;
}

bool TrimTitle(std::string& work, std::string& separator) {
    size_t first = work.find_first_not_of(' ');
    size_t trimmed = first == std::string::npos ? 0 : work.find_last_not_of(' ') - first + 1;
    if (trimmed <= 3) {
        work += "ERROR HERE";
        return true;
    }
    char sep = (separator.size() == 1 && separator[0] != ' ') ? separator[0] : '\0';
    if (work.front() != ' ' && work.back() != ' ' && !HoldsMarkOrDoubleBlank(work, sep)) {
        separator = "^";
        return false;
    }
    // Marks become blanks, then runs of blanks one blank, the ends trimmed:
    // one pass in place, as every title and ingredient line comes here.
    size_t out = 0;
    bool after_blank = true;
    for (char c : work) {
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
    separator = "^";
    return false;
}

static bool IsCaseSeparator(unsigned char c, unsigned char last) {
    return c >= 32 && c <= last && c != 39 && c != 41 && c != 42;
}

static char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

void CapitalizeWords(std::string& work, unsigned char last_separator) {
    for (char& c : work)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (work.empty()) return;
    if (IsCaseSeparator(work[0], last_separator)) {
        if (work.size() > 1) work[1] = UpperLetter(work[1]);
    } else {
        work[0] = UpperLetter(work[0]);
    }
    for (size_t p = 1; p + 1 < work.size(); ++p) {
        if (IsCaseSeparator(work[p], last_separator)) work[p + 1] = UpperLetter(work[p + 1]);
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
