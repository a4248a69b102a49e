// Named keys with their modifier forms, shared by the terminal parser and
// the key script.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace host::detail {

enum Mod : int { kShift = 1, kAlt = 2, kCtrl = 4 };

// The PC code of a named key ("Up", "F10", "Enter", ...) with modifiers;
// "" when the name is unknown.
std::string NamedKey(std::string_view name, int mods);
// A typed byte with modifiers (Ctrl-T -> 20, Alt-S -> 0,31).
std::string CharKey(unsigned char c, int mods);

// Terminal input bytes -> PC keys. Time enters only through Timeout(): a
// lone Esc is told from the start of a sequence by the caller's clock.
class KeyParser {
public:
    void Feed(unsigned char b, std::vector<std::string>& out);
    void Timeout(std::vector<std::string>& out);
    bool Pending() const { return !seq_.empty() || utf8_need_ > 0 || str_ != kNoString; }
private:
    // A control string the terminal sends (OSC, DCS, APC, PM, SOS): never
    // typed, swallowed up to BEL or ST whatever its length.
    enum StringState { kNoString, kInString, kStringEsc };
    void FeedPlain(unsigned char b, std::vector<std::string>& out);
    void FeedString(unsigned char b);
    void FinishCsi(std::vector<std::string>& out);
    std::string seq_;
    StringState str_ = kNoString;
    char str_intro_ = 0;       // its introducer, typed as Alt-key when nothing follows
    bool str_empty_ = true;
    bool csi_overlong_ = false;  // parameters past what any key needs: dropped at the final byte
    int utf8_need_ = 0;
    char32_t utf8_cp_ = 0;
};

// The key script of the headless backend.
struct ScriptItem {
    enum Kind { kKey, kText, kPause, kPoll } kind;
    std::string text;    // the key, or the characters of a quoted token
    double seconds = 0;  // Pause:N
    int polls = 0;       // Poll:N
};
// Throws std::invalid_argument naming the first bad token.
std::vector<ScriptItem> ParseKeyScript(std::string_view script);

}  // namespace host::detail
