/*
 * Number and string helpers that follow BASIC's rules for printing, reading and searching. NumText
 * is the base of the plain number texts: NumItem adds a blank after it, NumPlain removes the one
 * in front, and AppendNumText must give the same characters by a shorter way. The string functions
 * work on single bytes and change the case of ASCII letters only. Nothing here keeps state between
 * calls.
 */
#include "host/basic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

namespace host {

long long RoundEven(double v) {
    // Damaged records hold any bits: no NaN or huge value reaches the cast.
    if (!std::isfinite(v)) return 0;
    // The limits lie just inside the range of long long, about 9.22e18, beyond which the cast is
    // undefined.
    if (v > 9e18) return 9'000'000'000'000'000'000LL;
    if (v < -9e18) return -9'000'000'000'000'000'000LL;
    return static_cast<long long>(std::nearbyint(v));
}

// Whole numbers below 1e7 print as plain digits, the rest through %.7G. The sign is taken off
// first and put back at the end. So 0.5 gives " .5", -0.25 gives "-.25" and 1e7 gives " 1E+07";
// negative zero prints as " 0".
std::string NumText(double v) {
    float f = static_cast<float>(v);
    std::string body;
    if (f == std::trunc(f) && std::fabs(f) < 1e7f) {
        body = std::to_string(static_cast<long long>(std::fabs(f)));
    } else {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.7G", std::fabs(static_cast<double>(f)));
        body = buf;
        // The exponent is set aside so that stripping zeros touches the mantissa only.
        auto e = body.find('E');
        std::string mant = e == std::string::npos ? body : body.substr(0, e);
        std::string expo = e == std::string::npos ? "" : body.substr(e);
        if (mant.find('.') != std::string::npos) {
            while (!mant.empty() && mant.back() == '0') mant.pop_back();
            if (!mant.empty() && mant.back() == '.') mant.pop_back();
        }
        if (mant.size() > 1 && mant[0] == '0' && mant[1] == '.') mant.erase(0, 1);
        body = mant + expo;
    }
    return (f < 0 ? "-" : " ") + body;
}

void AppendNumText(std::string& out, double v) {
    float f = static_cast<float>(v);
    if (!(f == std::trunc(f) && std::fabs(f) < 1e7f)) {
        out += NumText(v);
        return;
    }
    // The same digits std::to_string gives NumText, laid from the end.
    char digits[12];
    size_t at = sizeof digits;
    unsigned long n = static_cast<unsigned long>(std::fabs(f));
    // The body runs once even for 0, which must still give a digit. Values here are below 1e7, so
    // seven digits at most fill the buffer.
    do {
        digits[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    out += f < 0 ? '-' : ' ';
    out.append(digits + at, sizeof digits - at);
}

std::string NumItem(double v) { return NumText(v) + " "; }

std::string NumPlain(double v) {
    std::string s = NumText(v);
    return s[0] == ' ' ? s.substr(1) : s;
}

std::string Using(std::string_view picture, double v) {
    auto dot = picture.find('.');
    std::string_view ip = picture.substr(0, dot);
    int decimals = 0;
    if (dot != std::string_view::npos)
        for (char c : picture.substr(dot + 1)) decimals += c == '#';
    bool group = ip.find(',') != std::string_view::npos;
    int width = static_cast<int>(ip.size());

    double scale = std::pow(10.0, decimals);
    // Rounds halves away from zero before printing; snprintf alone would turn 2.5 into 2 for the
    // picture "###".
    double r = std::round(std::fabs(v) * scale) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    std::string digits = buf;
    std::string frac;
    if (auto p = digits.find('.'); p != std::string::npos) {
        frac = digits.substr(p);
        digits.resize(p);
    }
    if (group) {
        std::string g;
        int n = static_cast<int>(digits.size());
        for (int i = 0; i < n; ++i) {
            g += digits[i];
            int left = n - 1 - i;
            if (left > 0 && left % 3 == 0) g += ',';
        }
        digits = g;
    }
    // A single place before the point drops the zero, which leaves room for a minus sign: "#.##"
    // shows -0.5 as "-.50".
    if (digits == "0" && decimals > 0 && width <= 1) digits.clear();
    // Tests the rounded value, so a small negative that rounds to zero gets no minus sign.
    if (v < 0 && r != 0) digits = "-" + digits;
    std::string out;
    if (static_cast<int>(digits.size()) > width) {
        out = "%" + digits;
    } else {
        out = std::string(width - digits.size(), ' ') + digits;
    }
    return out + frac;
}

int CenterColumn(int len) {
    // 40 - len / 2 in whole numbers: a half goes to the even neighbour, as
    // RoundEven would take it.
    const long long twice = 80LL - len;
    // Taking the odd bit off first makes the division exact, so this rounds down for a negative
    // value (len above 80) too. A length of 5 gives 37.5 and column 38; a length of 3 gives 38.5
    // and also 38.
    const long long whole = (twice - (twice & 1)) / 2;  // rounded down
    if ((twice & 1) == 0) return static_cast<int>(whole);
    return static_cast<int>((whole & 1) == 0 ? whole : whole + 1);
}

// Collects the characters that form a number in num and converts them at the end. "1.5D3X" is read
// as 1.5e3, giving 1500; text without a digit before the exponent gives 0.
double Val(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    std::string num;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) num += t[i++];
    bool digits = false, dot = false;
    // May wrap on long input, but it is used only for up to 15 digits.
    uint64_t whole = 0;  // the digits as an integer, while there are few enough
    size_t count = 0;
    while (i < t.size()) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            num += c;
            digits = true;
            whole = whole * 10 + uint64_t(c - '0');
            ++count;
        }
        else if (c == '.' && !dot) { num += c; dot = true; }
        else break;
        ++i;
    }
    if (!digits) return 0;
    const bool exponent =
        i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd');
    // A plain integer of up to 15 digits is exact as a double: no strtod.
    if (!dot && !exponent && count <= 15) return num[0] == '-' ? -double(whole) : double(whole);
    if (exponent) {
        size_t j = i + 1;
        // A D exponent is rewritten as e, the form strtod knows.
        std::string ex = "e";
        if (j < t.size() && (t[j] == '-' || t[j] == '+')) ex += t[j++];
        size_t k = j;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') ex += t[k++];
        // An exponent letter without digits is ignored: "5E" reads as 5.
        if (k > j) num += ex;
    }
    return std::strtod(num.c_str(), nullptr);
}

// Upper-cases a..z while copying, sixteen or eight bytes at a time; other
// bytes (CP437 letters above 127 included) stay as they are.
void UpperCopy(char* out, const char* in, size_t n) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen at a time; bytes above 127 compare as negative, below 'a'.
    const __m128i before_a = _mm_set1_epi8('a' - 1), after_z = _mm_set1_epi8('z' + 1),
                  case_bit = _mm_set1_epi8(0x20);
    auto block = [&](size_t at) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(x, before_a), _mm_cmplt_epi8(x, after_z));
        x = _mm_sub_epi8(x, _mm_and_si128(lower, case_bit));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), x);
    };
    for (; i + 16 <= n; i += 16) block(i);
    // For 20 bytes the blocks start at 0 and 4. With out equal to in, the overlap is read back
    // already in capitals, which a second pass leaves alone.
    if (i < n && n >= 16) {
        block(n - 16);  // the rest as the last sixteen: a few bytes twice
        return;
    }
#endif
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, in + i, 8);
        uint64_t x = w & ~kHigh;
        // With the high bits masked off, no sum carries into the next byte. Adding 0x1F sets a
        // byte's high bit from 'a' upwards, adding 5 sets it from '{' upwards; ~w drops bytes
        // above 127.
        uint64_t at_least_a = x + kOnes * (0x80 - 'a');
        uint64_t above_z = x + kOnes * (0x80 - 'z' - 1);
        uint64_t lower = at_least_a & ~above_z & ~w & kHigh;
        // Shifts each 0x80 mark down to 0x20, the distance between small and capital letters.
        w -= lower >> 2;
        std::memcpy(out + i, &w, 8);
    }
    for (; i < n; ++i) {
        char c = in[i];
        out[i] = c >= 'a' && c <= 'z' ? char(c - 32) : c;
    }
}

std::string Upper(std::string_view s) {
    std::string r(s.size(), '\0');
    UpperCopy(r.data(), s.data(), s.size());
    return r;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

std::string RTrim(std::string_view s) { return std::string(RTrimmed(s)); }
std::string LTrim(std::string_view s) { return std::string(LTrimmed(s)); }
std::string Trim(std::string_view s) { return std::string(Trimmed(s)); }

std::string Pad(std::string_view s, size_t width) {
    // Blanks first, the text over them: one allocation and one pass.
    std::string r(width, ' ');
    const size_t n = std::min(s.size(), width);
    // An empty view may have a null data pointer, which memcpy must not be given.
    if (n > 0) std::memcpy(r.data(), s.data(), n);
    return r;
}

// A start below 1 counts as 1. A start one past the end is still valid, and there an empty needle
// is found at start itself; further on the result is 0. Searching "ABCB" for "B" from 3 gives 4, a
// position in the whole string.
int InStr(std::string_view hay, std::string_view needle, int start) {
    if (start < 1) start = 1;
    if (static_cast<size_t>(start - 1) > hay.size()) return 0;
    if (needle.empty()) return start;
    const char* from = hay.data() + (start - 1);
    size_t left = hay.size() - static_cast<size_t>(start - 1);
    const void* hit = ::memmem(from, left, needle.data(), needle.size());
    return hit ? static_cast<int>(static_cast<const char*>(hit) - hay.data()) + 1 : 0;
}

}  // namespace host
