// Line routines of the editor that work on texts alone.
#include <algorithm>

#include "common/waitorkey.h"
#include "editor/amend.h"
#include "host/basic.h"

namespace gvn::amend {

bool HasSourceEnd(std::string_view line) {
    std::string_view t = host::LTrimmed(line);
    if (t.size() < 20) return false;
    return host::Upper(t.substr(0, 20)) == kSourceEnd;
}

int LastNonBlank(std::string_view line) { return int(host::RTrimmed(line).size()); }

// A line over 80 columns, as a record is loaded: rules of box characters
// become blanks, then it is cut at the last blank within the line length
// (the blank dropped) or, without one, hard at column 80, as often as it
// takes. No character is lost.
std::vector<std::string> SplitAtLoad(const std::string& line, int line_length) {
    std::vector<std::string> out;
    if (line.size() <= 80) {
        out.push_back(line);
        return out;
    }
    std::string text = line;
    std::replace(text.begin(), text.end(), '\xC4', ' ');
    text = host::RTrim(text);
    // The rest is a view moved along the text: a line of megabytes is cut
    // in one pass, never copied down again after each piece.
    std::string_view rest = text;
    while (rest.size() > 80) {
        size_t limit = std::min<size_t>(size_t(line_length), rest.size() - 1);
        size_t cut = rest.find_last_of(' ', limit);
        while (cut != std::string_view::npos && cut > 0 && rest[cut - 1] == ' ') --cut;
        if (cut == std::string_view::npos || cut == 0) {
            out.emplace_back(rest.substr(0, 80));
            rest.remove_prefix(80);
        } else {
            out.emplace_back(rest.substr(0, cut));
            size_t next = rest.find_first_not_of(' ', cut);
            rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
        }
    }
    out.emplace_back(rest);
    return out;
}

// The area of a message header's "Area: " line: from column 8 to before
// its first run of five blanks (when that starts in column 12 or later) or
// its first pair of rule characters, else to the end of the line.
std::string AreaOfLine(std::string_view line) {
    if (line.size() < 8) return "";
    int end = host::InStr(line, "     ");
    if (end < 12) end = host::InStr(line, "\xC4\xC4");
    if (end < 8) end = int(line.size()) + 1;
    return host::RTrim(line.substr(7, size_t(end - 8)));
}

}  // namespace gvn::amend

namespace gvn::amend {

std::string CleanLine(std::string text) {
    std::replace(text.begin(), text.end(), '\t', ' ');
    for (size_t at; (at = text.find(",,")) != std::string::npos;) text[at + 1] = ' ';
    if (text.size() <= 1) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')) out += text[i];
    return host::RTrim(out);
}

int SplitLongLine(std::string_view text, int line_length, int keep) {
    int col = line_length;
    if (int(text.size()) <= col || text[size_t(col - 1)] == ' ') return col;
    for (int c = col - 1; c > keep; --c)
        if (text[size_t(c - 1)] == ' ') return c;
    // No blank to cut at: cut hard at the line length, nothing is lost.
    return line_length;
}

std::vector<WrapPiece> WrapText(const std::string& text, int line_length, bool join_mode) {
    std::vector<WrapPiece> out;
    int b = LastNonBlank(text);
    if (b < line_length || (b == line_length && join_mode)) {
        out.push_back({host::Pad(host::RTrimmed(text), 80), 0});
        return out;
    }
    size_t start = 0;
    std::string_view rest(text);
    for (;;) {
        std::string_view t = host::RTrimmed(rest);
        // A typed line that reaches the length sends its last word down.
        size_t last_blank = t.find_last_of(' ');
        bool full = out.empty() && int(t.size()) == line_length && last_blank != std::string_view::npos &&
                    last_blank > t.find_first_not_of(' ');
        if (int(t.size()) <= line_length && !full) {
            out.push_back({host::Pad(t, 80), start});
            break;
        }
        int col = full ? int(last_blank) + 1 : SplitLongLine(t, line_length, 0);
        out.push_back({host::Pad(host::RTrimmed(t.substr(0, size_t(col))), 80), start});
        size_t next = size_t(col);
        while (next < t.size() && t[next] == ' ') ++next;
        start += next;
        rest = rest.substr(next);
    }
    return out;
}

std::vector<std::string> FillParagraph(const std::vector<std::string>& lines, int line_length,
                                       const std::string& margin) {
    std::string joined;
    for (const std::string& l : lines) {
        std::string_view t = host::Trimmed(l);
        if (t.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += t;
    }
    std::vector<std::string> out;
    if (joined.empty()) return out;
    std::string text = margin + joined;
    int keep = int(margin.size()) + 1;
    while (int(text.size()) > line_length) {
        int col = SplitLongLine(text, line_length, keep);
        out.push_back(host::RTrim(text.substr(0, size_t(col))));
        std::string rest = host::Trim(text.substr(size_t(col)));
        text = rest.empty() ? std::string() : margin + rest;
    }
    if (!text.empty()) out.push_back(text);
    return out;
}

std::string PrepareIngredientHeader(std::string text, int blanks) {
    for (char& c : text)
        if (c == '*' || c == '-' || c == '=') c = ' ';
    return std::string(size_t(std::max(blanks, 0)), ' ') + CleanLine(host::Trim(text)) + ":";
}

bool TitleLineCase(std::string& text, bool upper_titles) {
    std::string t = host::Lower(host::LTrimmed(text));
    if (t.empty()) return false;
    t = CleanLine(t);
    if (upper_titles) {
        text = host::Upper(t);
    } else {
        text = host::Trim(t);
        CapitalizeWords(text, 46);
    }
    return true;
}

int SentenceCase(std::vector<std::string>& buffer, int first, int last, const std::string& margin) {
    int n = first;
    for (; n <= last; ++n) {
        if (HasSourceEnd(buffer[size_t(n)])) break;  // the record's last line stays as it is
        std::string l = margin + CleanLine(buffer[size_t(n)]);
        if (host::Trimmed(l).empty()) break;
        l = host::Lower(l);
        if (n == first) {
            size_t at = l.find_first_not_of(' ');
            if (at != std::string::npos && l[at] >= 'a' && l[at] <= 'z') l[at] = char(l[at] - 32);
        }
        std::string_view r = host::RTrimmed(l);
        for (size_t k = r.find(". "); k != std::string::npos && k + 3 <= r.size(); k = r.find(". ", k + 1)) {
            char& c = l[k + 2];
            if (c >= 'a' && c <= 'z') c = char(c - 32);
        }
        buffer[size_t(n)] = l;
    }
    return n;
}

}  // namespace gvn::amend
