// The gathering's text rules: poster names, the origin line's address, the
// recipient placeholder in a tagline, the address book's quick keys.
#include <cctype>

#include "common/dirlist.h"
#include "host/basic.h"
#include "taglines/motto.h"

namespace gvmotto {
namespace {

// Turns names and lines of text into the pieces that records, taglines and address books are built
// from. The functions work on their arguments alone and share no state, so they can be called in
// any order. SplitName expects a name already in proper case, while PlaceRecipient needs its names
// in upper case, since it searches an upper-cased copy of the text. Input that does not fit a rule
// comes back unchanged, or as a result whose flag stays false.
char UpperChar(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
// The cast matters: std::isalnum is undefined for a negative char, which codes above 127 can be.
bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// First place where `needle` stands as a whole word in `hay`; npos if none.
size_t FindWord(const std::string& hay, const std::string& needle) {
    // An empty needle would be found at position 0, so a missing name must stop here.
    if (needle.empty()) return std::string::npos;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) {
        const size_t end = at + needle.size();
        // A hit inside a longer word is passed over and the search goes on one character later:
        // ANN in "JOANNE ANN" fails at 2 and is found at 7.
        if ((at == 0 || !WordChar(hay[at - 1])) && (end == hay.size() || !WordChar(hay[end])))
            return at;
    }
    return std::string::npos;
}

}  // namespace

std::string ProperCaseName(const std::string& name) {
    std::string s = host::Trim(host::Lower(name));
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || s[i - 1] == ' ' || s[i - 1] == '-' || s[i - 1] == '(') s[i] = UpperChar(s[i]);
    // Runs after the first pass, which makes the capital M it looks for: "mcdonald" becomes
    // "Mcdonald", then "McDonald". Inside a word the m is still small, so nothing changes there.
    for (size_t i = 2; i < s.size(); ++i)
        if (s[i - 2] == 'M' && s[i - 1] == 'c') s[i] = UpperChar(s[i]);
    return s;
}

// Without a dot the first blank divides the name, so "Mary Ann Smith" gives "Mary" and "Ann
// Smith". With one, the last dot divides it, so "John Q. Smith" gives "John Q." and "Smith".
NameParts SplitName(const std::string& proper) {
    const std::string s = host::Trim(proper);
    const size_t blank = s.find(' ');
    const size_t dot = s.rfind('.');
    if (blank != std::string::npos && dot == std::string::npos)
        return {s.substr(0, blank), host::Trim(s.substr(blank + 1))};
    if (dot != std::string::npos && dot + 1 < s.size())
        return {host::Trim(s.substr(0, dot + 1)), host::Trim(s.substr(dot + 1))};
    if (blank != std::string::npos)  // "John Q.": the dot ends the name
        return {s.substr(0, blank), host::Trim(s.substr(blank + 1))};
    // One word: a first name alone, never the names of somebody before.
    return {s, ""};
}

OriginParts SplitOriginAddress(const std::string& text) {
    OriginParts p;
    if (text.find(':') == std::string::npos) return p;
    const int lp = gvn::LastIndexOf('(', text);
    const int lc = gvn::LastIndexOf(':', text);
    const int rp = gvn::LastIndexOf(')', text);
    // Positions count from 1 and 0 means absent. The colon must stand two after the parenthesis,
    // so the part before it is one character: "(1:234/5)" passes, "(12:3/4)" does not. The last
    // test keeps the length below from going negative.
    if (lp <= 1 || lc != lp + 2 || rp <= lp) return p;
    p.has_address = true;
    // For "My BBS (1:234/5)" lp is 8 and rp is 16: seven characters from index 8 give "1:234/5",
    // and the text keeps "My BBS " with its blank. The cut to 20 is the width of the stored
    // address.
    p.address = text.substr(lp, rp - lp - 1).substr(0, 20);
    p.text = text.substr(0, lp - 1);
    return p;
}

std::string PlaceRecipient(const std::string& text, const std::string& first,
                           const std::string& last) {
    const std::string up = host::Upper(text);
    const struct {
        std::string name;
        const char* mark;
    } tries[] = {
        {first.empty() || last.empty() ? std::string() : first + " " + last, " @N@ "},
        {last, " @LN@ "},
        {first, " @FN@ "},
    };
    for (const auto& t : tries) {
        const size_t at = FindWord(up, t.name);
        if (at == std::string::npos) continue;
        const size_t after = at + t.name.size() + 1;  // the character after the name drops
        // Only the first match is replaced, and the result is in upper case. With first name JOHN,
        // "Hi John, bye" has at 3 and after 8, so the comma goes and " BYE" follows the mark.
        return up.substr(0, at) + t.mark + (after < up.size() ? up.substr(after) : "");
    }
    return text;
}

Keys QuickKeys(const std::string& last_comma_first, const std::string& rec_first,
               const std::string& rec_last) {
    Keys k;
    const std::string name = host::Trim(last_comma_first);
    if (name.find(' ') == std::string::npos) return k;
    const size_t comma = name.find(", ");
    if (comma == std::string::npos) return k;
    const std::string first = host::Trim(name.substr(comma + 2));
    const std::string last = host::Trim(name.substr(0, comma));
    k.ok = true;
    k.full = host::Pad(host::Trim(rec_first) + " " + host::Trim(rec_last), 30);
    k.key212 = host::RTrim(host::Lower(first.substr(0, 1) + last.substr(0, 1)));
    // "Smith, John" gives "js" and "johsmi"; a first name under three letters gives one letter and
    // two, so "Smith, Al" gives "asm".
    k.key220 = host::RTrim(host::Lower(first.size() >= 3 ? first.substr(0, 3) + last.substr(0, 3)
                                                          : first.substr(0, 1) + last.substr(0, 2)));
    return k;
}

std::string CountText(int64_t v, size_t width) {
    // Digits from the right with a comma before every third; counts never
    // go below 0 here.
    char buf[32];
    size_t at = sizeof buf;
    uint64_t u = v < 0 ? 0 : static_cast<uint64_t>(v);
    int digits = 0;
    // The body runs before the test so that 0 still yields a digit. 1234567 becomes "1,234,567",
    // nine characters, and gets one blank in a width of 10. The largest int64_t takes 19 digits
    // and 6 commas, which fits the 32 bytes.
    do {
        if (digits > 0 && digits % 3 == 0) buf[--at] = ',';
        buf[--at] = static_cast<char>('0' + u % 10);
        u /= 10;
        ++digits;
    } while (u != 0);
    const size_t len = sizeof buf - at;
    std::string out(len < width ? width - len : 0, ' ');
    out.append(buf + at, len);
    return out;
}

}  // namespace gvmotto
