/*
 * Turns terminal input bytes and key-script text into the PC key strings the programs compare
 * against. Two lookups, one for named keys and one for single characters, sit at the bottom and
 * serve both the byte parser and the script parser. The byte parser is a state machine fed one
 * byte at a time: an open control string takes the byte first, then an unfinished UTF-8 character,
 * then an unfinished escape sequence, and only then is it a plain key. What is left half-read
 * stays in its members between calls until more bytes or a timeout settle it.
 */
#include "host/keynames.h"

#include <cstdlib>
#include <stdexcept>
#include <strings.h>

#include "host/cp437.h"
#include "host/keyboard.h"

namespace host::detail {
namespace {

// Shift repeats the plain code for the cursor and editing keys, so Shift-Up gives the same key as
// Up; the function keys have a code of their own in each column.
struct Named {
    const char* name;
    int plain, shift, ctrl, alt;  // scan codes; plain < 0 = a character key
};

// Scan codes of the PC keyboard for each modifier.
constexpr Named kNamed[] = {
    {"Up", 72, 72, 141, 152},     {"Down", 80, 80, 145, 160},   {"Left", 75, 75, 115, 155},
    {"Right", 77, 77, 116, 157},  {"Home", 71, 71, 119, 151},   {"End", 79, 79, 117, 159},
    {"PgUp", 73, 73, 132, 153},   {"PgDn", 81, 81, 118, 161},   {"Ins", 82, 82, 146, 162},
    {"Del", 83, 83, 147, 163},    {"F1", 59, 84, 94, 104},      {"F2", 60, 85, 95, 105},
    {"F3", 61, 86, 96, 106},      {"F4", 62, 87, 97, 107},      {"F5", 63, 88, 98, 108},
    {"F6", 64, 89, 99, 109},      {"F7", 65, 90, 100, 110},     {"F8", 66, 91, 101, 111},
    {"F9", 67, 92, 102, 112},     {"F10", 68, 93, 103, 113},    {"F11", 133, 135, 137, 139},
    {"F12", 134, 136, 138, 140},
};

// Character keys: code plain, Shift scan (0 = same char), Ctrl code, Alt scan.
struct CharNamed {
    const char* name;
    // A negative ctrl_code marks an extended key whose scan code is its absolute value: Ctrl-Tab
    // is -148 and becomes Ext(148), while Ctrl-Enter is the plain character 10.
    int code, shift_scan, ctrl_code, alt_scan;
};
constexpr CharNamed kCharNamed[] = {
    {"Enter", 13, 0, 10, 28}, {"Esc", 27, 0, 27, 1},   {"Tab", 9, 15, -148, 165},
    {"Bksp", 8, 0, 127, 14},  {"Space", 32, 0, 32, 57},
};

// Alt-letter scan codes, A..Z.
constexpr int kAltLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

std::string NamedKey(std::string_view name, int mods) {
    for (const auto& n : kNamed) {
        // The lengths must match first: it keeps "F1" from matching "F10", and it bounds the
        // comparison, since a string_view need not end in a NUL.
        if (name.size() == std::char_traits<char>::length(n.name) &&
            strncasecmp(name.data(), n.name, name.size()) == 0) {
            // One modifier decides when several are set: Ctrl before Alt before Shift, so
            // Ctrl-Shift-F1 is Ext(94), the same as Ctrl-F1.
            if (mods & kCtrl) return Ext(n.ctrl);
            if (mods & kAlt) return Ext(n.alt);
            if (mods & kShift) return Ext(n.shift);
            return Ext(n.plain);
        }
    }
    for (const auto& n : kCharNamed) {
        if (name.size() == std::char_traits<char>::length(n.name) &&
            strncasecmp(name.data(), n.name, name.size()) == 0) {
            if (mods & kCtrl) return n.ctrl_code < 0 ? Ext(-n.ctrl_code) : std::string(1, char(n.ctrl_code));
            if (mods & kAlt) return Ext(n.alt_scan);
            if ((mods & kShift) && n.shift_scan) return Ext(n.shift_scan);
            return std::string(1, static_cast<char>(n.code));
        }
    }
    return {};
}

// Modifiers rank as in NamedKey. A character with no code for its modifier comes back unchanged,
// so the result is never empty.
std::string CharKey(unsigned char c, int mods) {
    unsigned char up = (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (mods & kCtrl) {
        // Upper and lower case give the same control code: 't' becomes 'T', 84, and 84 - 64 = 20.
        if (up >= 'A' && up <= 'Z') return std::string(1, static_cast<char>(up - 64));
        return std::string(1, static_cast<char>(c));
    }
    if (mods & kAlt) {
        if (up >= 'A' && up <= 'Z') return Ext(kAltLetter[up - 'A']);
        // The digit row runs 1 to 9 and then 0, so '1' is 120, '9' is 128 and '0' needs its own
        // line with 129.
        if (c >= '1' && c <= '9') return Ext(120 + (c - '1'));
        if (c == '0') return Ext(129);
        if (c == '-') return Ext(130);
        if (c == '=') return Ext(131);
        return std::string(1, static_cast<char>(c));
    }
    if ((mods & kShift) && c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(up));
    return std::string(1, static_cast<char>(c));
}

void KeyParser::FeedString(unsigned char b) {
    str_empty_ = false;
    if (str_ == kStringEsc) {
        // ESC \ is ST; any other byte after ESC is still inside the string
        str_ = b == '\\' ? kNoString : (b == 0x1b ? kStringEsc : kInString);
        return;
    }
    if (b == 0x07 || b == 0x9c) str_ = kNoString;
    else if (b == 0x1b) str_ = kStringEsc;
}

void KeyParser::Feed(unsigned char b, std::vector<std::string>& out) {
    // Strings come first because their payload may hold any bytes, including ones that would
    // otherwise start a key.
    if (str_ != kNoString) {
        FeedString(b);
        return;
    }
    if (utf8_need_ > 0) {
        if ((b & 0xC0) == 0x80) {
            // Each continuation byte adds six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 =
            // 0xE9. A character with no code page 437 equivalent yields no key.
            utf8_cp_ = (utf8_cp_ << 6) | (b & 0x3F);
            if (--utf8_need_ == 0) {
                int cp = UnicodeToCp437(utf8_cp_);
                if (cp >= 0) out.emplace_back(1, static_cast<char>(cp));
            }
            return;
        }
        // The byte that broke the sequence is not lost; it falls through and is read as a fresh
        // one.
        utf8_need_ = 0;  // broken sequence: drop it
    }
    if (seq_.empty()) {
        FeedPlain(b, out);
        return;
    }
    if (seq_.size() == 1) {  // after Esc
        if (b == '[' || b == 'O') {
            seq_ += static_cast<char>(b);
            csi_overlong_ = false;
        } else if (b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X') {
            seq_.clear();
            str_ = kInString;
            str_intro_ = static_cast<char>(b);
            str_empty_ = true;
        } else if (b == 0x1b) {
            // Of two Escs in a row the first is now known to be a key. seq_ keeps its single Esc,
            // which stands for the second and may still begin a sequence.
            out.push_back(key::Esc);
        } else {
            seq_.clear();
            if (b >= 0x20 && b < 0x7f) {
                // Terminals send Alt with a character as Esc followed by that character.
                out.push_back(CharKey(b, kAlt));
            } else {
                out.push_back(key::Esc);
                // Esc and this byte are two separate keys. seq_ is cleared beforehand because
                // FeedPlain may start a new state of its own.
                FeedPlain(b, out);
            }
        }
        return;
    }
    if (seq_[1] == 'O') {  // SS3: one final byte
        seq_.clear();
        switch (b) {
        case 'P': out.push_back(key::F1); break;
        case 'Q': out.push_back(key::F2); break;
        case 'R': out.push_back(key::F3); break;
        case 'S': out.push_back(key::F4); break;
        case 'A': out.push_back(key::Up); break;
        case 'B': out.push_back(key::Down); break;
        case 'C': out.push_back(key::Right); break;
        case 'D': out.push_back(key::Left); break;
        case 'H': out.push_back(key::Home); break;
        case 'F': out.push_back(key::End); break;
        case 'M': out.push_back(key::Enter); break;
        default: break;
        }
        return;
    }
    // CSI: parameters, then a final byte 0x40-0x7E ("\e[[A" is the linux console's F1).
    seq_ += static_cast<char>(b);
    // The second '[' lies in the final-byte range, so without this return the console's form would
    // end here, one byte early.
    if (seq_ == "\x1b[[") return;
    if (seq_.size() == 4 && seq_[2] == '[') {
        if (b >= 'A' && b <= 'E') out.push_back(Ext(59 + (b - 'A')));
        seq_.clear();
        return;
    }
    if (b >= 0x40 && b <= 0x7e) {
        // FinishCsi reads the whole sequence from seq_, so the clearing has to follow it.
        if (!csi_overlong_) FinishCsi(out);
        seq_.clear();
        csi_overlong_ = false;
    } else if (b < 0x20 || b > 0x7e) {
        seq_.clear();  // not a CSI byte: the sequence is broken, drop it
        csi_overlong_ = false;
        // An Esc inside a broken sequence opens the next one.
        if (b == 0x1b) seq_.assign(1, '\x1b');
    } else if (seq_.size() > 32) {
        // Three bytes, not two: with only Esc and '[' left, a following '[' would be taken for the
        // console's function-key form. Cutting back each time also bounds the memory a long
        // sequence can use.
        seq_.resize(3);  // keep it a CSI in progress; swallowed up to its final byte
        csi_overlong_ = true;
    }
}

void KeyParser::FeedPlain(unsigned char b, std::vector<std::string>& out) {
    if (b == 0x1b) {
        seq_.assign(1, '\x1b');
    } else if (b == 0x7f) {
        out.push_back(key::Bksp);
    } else if (b >= 0xC0 && b < 0xF8) {
        // The lead byte tells how many continuation bytes follow, and the mask on the next line
        // keeps its payload bits: 0xE2 needs two more and contributes 2.
        utf8_need_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        utf8_cp_ = b & (b >= 0xF0 ? 0x07 : b >= 0xE0 ? 0x0F : 0x1F);
    } else if (b >= 0x80) {
        // stray continuation byte
    } else if (b != 0) {
        out.emplace_back(1, static_cast<char>(b));
    }
}

// Expects seq_ to hold Esc, '[', the parameters and the final byte. For "\e[1;5A" the parameters
// are "1;5", so p2 is 5, the bits are 4, and the key is Ctrl-Up, Ext(141).
void KeyParser::FinishCsi(std::vector<std::string>& out) {
    char final = seq_.back();
    std::string params = seq_.substr(2, seq_.size() - 3);
    int p1 = 0, p2 = 1;
    if (!params.empty()) {
        p1 = std::atoi(params.c_str());
        if (auto semi = params.find(';'); semi != std::string::npos)
            p2 = std::atoi(params.c_str() + semi + 1);
    }
    // The second parameter is one more than the modifier bit mask; absent, it defaults to 1, no
    // modifier.
    int mbits = p2 > 1 ? p2 - 1 : 0;
    int mods = ((mbits & 1) ? kShift : 0) | ((mbits & 2) ? kAlt : 0) | ((mbits & 4) ? kCtrl : 0);
    const char* name = nullptr;
    switch (final) {
    case 'A': name = "Up"; break;
    case 'B': name = "Down"; break;
    case 'C': name = "Right"; break;
    case 'D': name = "Left"; break;
    case 'H': name = "Home"; break;
    case 'F': name = "End"; break;
    case 'P': name = "F1"; break;
    case 'Q': name = "F2"; break;
    case 'R': name = "F3"; break;
    case 'S': name = "F4"; break;
    case 'Z': out.push_back(key::ShiftTab); return;
    case '~':
        switch (p1) {
        case 1: case 7: name = "Home"; break;
        case 2: name = "Ins"; break;
        case 3: name = "Del"; break;
        case 4: case 8: name = "End"; break;
        case 5: name = "PgUp"; break;
        case 6: name = "PgDn"; break;
        case 11: name = "F1"; break;
        case 12: name = "F2"; break;
        case 13: name = "F3"; break;
        case 14: name = "F4"; break;
        case 15: name = "F5"; break;
        case 17: name = "F6"; break;
        case 18: name = "F7"; break;
        case 19: name = "F8"; break;
        case 20: name = "F9"; break;
        case 21: name = "F10"; break;
        case 23: name = "F11"; break;
        case 24: name = "F12"; break;
        default: return;
        }
        break;
    default: return;  // unknown sequence: dropped, never typed
    }
    // name is set here, since the branches that leave it null have returned.
    out.push_back(NamedKey(name, mods));
}

// Settles whatever is pending and resets the parser. A lone Esc becomes a key; an unfinished CSI
// or UTF-8 character is dropped without one.
void KeyParser::Timeout(std::vector<std::string>& out) {
    if (seq_ == "\x1b") out.push_back(key::Esc);
    // Alt-Shift-P and the like start no string when nothing follows them
    if (str_ != kNoString && str_empty_) out.push_back(CharKey(static_cast<unsigned char>(str_intro_), kAlt));
    str_ = kNoString;
    csi_overlong_ = false;
    seq_.clear();
    utf8_need_ = 0;
}

std::vector<ScriptItem> ParseKeyScript(std::string_view s) {
    std::vector<ScriptItem> items;
    size_t i = 0;
    auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < s.size()) {
        if (is_space(s[i])) { ++i; continue; }
        // A quote opens a text item only at the start of a token. There is no escape for a quote
        // inside, and blanks within the text are kept.
        if (s[i] == '"') {
            size_t end = s.find('"', i + 1);
            if (end == std::string_view::npos)
                throw std::invalid_argument("unterminated quoted token in key script");
            items.push_back({ScriptItem::kText, std::string(s.substr(i + 1, end - i - 1))});
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < s.size() && !is_space(s[end])) ++end;
        std::string tok(s.substr(i, end - i));
        i = end;
        // Single characters are taken literally before any name or prefix is tried.
        if (tok.size() == 1) {
            items.push_back({ScriptItem::kKey, tok});
            continue;
        }
        if (strncasecmp(tok.c_str(), "Pause:", 6) == 0) {
            items.push_back({ScriptItem::kPause, {}, std::atof(tok.c_str() + 6)});
            continue;
        }
        if (strncasecmp(tok.c_str(), "Poll:", 5) == 0) {
            int n = std::atoi(tok.c_str() + 5);
            // atoi gives 0 for text that is no number, so "Poll:x" is refused here along with zero
            // and negative counts.
            if (n < 1) throw std::invalid_argument("bad key script token: " + tok);
            items.push_back({ScriptItem::kPoll, {}, 0, n});
            continue;
        }
        int mods = 0;
        std::string_view rest = tok;
        for (;;) {
            // The strict size test leaves at least one character after the prefix: "Ctrl--" is
            // Ctrl with '-', while a bare "Ctrl-" stays whole, matches no name and throws below.
            if (rest.size() > 6 && strncasecmp(rest.data(), "Shift-", 6) == 0) { mods |= kShift; rest.remove_prefix(6); }
            else if (rest.size() > 5 && strncasecmp(rest.data(), "Ctrl-", 5) == 0) { mods |= kCtrl; rest.remove_prefix(5); }
            else if (rest.size() > 4 && strncasecmp(rest.data(), "Alt-", 4) == 0) { mods |= kAlt; rest.remove_prefix(4); }
            else break;
        }
        std::string k = rest.size() == 1 ? CharKey(static_cast<unsigned char>(rest[0]), mods)
                                         : NamedKey(rest, mods);
        if (k.empty()) throw std::invalid_argument("bad key script token: " + tok);
        items.push_back({ScriptItem::kKey, k});
    }
    return items;
}

}  // namespace host::detail
