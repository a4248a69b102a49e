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
    // Sixteen bytes at `at` and each with the byte after it.
    auto block = [&](size_t at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + 1));
        const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, caret), _mm_cmpeq_epi8(x, plus)),
                                           _mm_or_si128(_mm_cmpeq_epi8(x, star), _mm_cmpeq_epi8(x, own)));
        const __m128i blanks = _mm_and_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(y, blank));
        return _mm_movemask_epi8(_mm_or_si128(marks, blanks)) != 0;
    };
    for (; i + 17 <= n; i += 16)
        if (block(i)) return true;
    if (i + 1 < n && n >= 17) {
        // The rest as the last seventeen bytes: all but the last are tested
        // as above, the last one below.
        if (block(n - 17)) return true;
        i = n - 1;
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
    // Blanks at the ends alone (a title cut from its line, a padded name)
    // are only trimmed.
    const size_t last = work.find_last_not_of(' ');
    if (!HoldsMarkOrDoubleBlank(std::string_view(work).substr(first, last - first + 1), sep)) {
        work.resize(last + 1);
        work.erase(0, first);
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
    // One pass: a letter is a capital at the start (unless the text starts
    // with a separator) and after a separator, lower case elsewhere. The
    // separators are no letters, so the case changes never move them.
    const size_t n = work.size();
    char* p = work.data();
    bool capital = n > 0 && !IsCaseSeparator(static_cast<unsigned char>(p[0]), last_separator);
    for (size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (capital) p[i] = UpperLetter(c);
        else if (c >= 'A' && c <= 'Z') p[i] = static_cast<char>(c + 32);
        capital = IsCaseSeparator(static_cast<unsigned char>(c), last_separator);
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
