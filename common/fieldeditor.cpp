/*
 * Edits a set of fixed-width fields on the screen, one key per pass of the loop in FieldEditor. An
 * Editor holds the caller's fields and state by reference, so changes land directly in the
 * caller's texts. Texts are padded to full width before the first key and kept so by the key
 * handlers; Accept trims them at the end. Saved texts live in the caller's state, while the
 * clipboard and insert mode last for one call.
 */
#include "common/fieldeditor.h"

#include <algorithm>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn {
namespace {

// Sees printable characters only, since FieldEditor filters on 32 to 126 first.
bool KindTakes(int kind, char c) {
    const bool digit = c >= '0' && c <= '9';
    if (kind == kFieldDigits) return digit || c == ' ';
    if (kind == kFieldNumber) return digit || c == ' ' || c == '-' || c == '.';
    return true;
}

// The helpers index the text with pos unchecked, so pos must stay within 0 to Len() - 1, cur must
// name a field, and the text must be exactly Len() long.
struct Editor {
    Ui& ui;
    FieldEditorState& st;
    std::vector<EditorField>& f;
    size_t cur = 0;       // index of the current field
    int pos = 0;          // cursor position in it, 0-based
    bool insert = true;
    std::string clipboard;

    EditorField& F() { return f[cur]; }
    int Len() const { return f[cur].length; }
    void Fit(std::string& t) const { t = host::Pad(t, static_cast<size_t>(Len())); }
    void Draw(const EditorField& e) const { host::PutText(e.row, e.col, e.text); }
    void DrawChar() { host::PutText(F().row, F().col + pos, F().text.substr(pos, 1)); }
    void ToField(size_t i) {
        cur = i;
        pos = 0;
    }
    void Next() { ToField(std::min(cur + 1, f.size() - 1)); }
    void Right() { pos = std::min(pos + 1, Len() - 1); }

    // The blank added at the end keeps the width: "abcde" at pos 0 becomes "bcde ".
    void DeleteAt() {
        F().text.erase(pos, 1);
        F().text += ' ';
        Draw(F());
    }
    void Type(char c) {
        if (!KindTakes(F().kind, c)) {
            host::Beep();
            return;
        }
        if (insert) {
            // The width is kept by dropping the last character: "X" at pos 0 of "abcde" gives
            // "Xabcd".
            F().text.insert(F().text.begin() + pos, c);
            F().text.resize(Len());
            Draw(F());
        } else {
            F().text[pos] = c;
            DrawChar();
        }
        Right();
    }
    void Centre() {
        std::string t(host::Trimmed(F().text));
        // Width 7 with "ab" gives (7 - 2) / 2 = 2 blanks before; Pad fills the 3 after.
        F().text = host::Pad(std::string((Len() - static_cast<int>(t.size())) / 2, ' ') + t, Len());
        Draw(F());
    }
    void Accept() {
        for (EditorField& e : f) {
            // NULs become blanks first, so that trailing ones are removed by RTrim as well.
            std::replace(e.text.begin(), e.text.end(), '\0', ' ');
            e.text = host::RTrim(e.text);
        }
        host::ShowCursor(false);
        SetScheme(ui, 1);
    }
    std::string& Saved() {
        // Grows on demand; a field never saved yields an empty text, which Fit widens to blanks.
        if (st.saved.size() <= cur) st.saved.resize(cur + 1);
        return st.saved[cur];
    }
};

}  // namespace

int FieldEditor(Ui& ui, FieldEditorState& st, std::vector<EditorField>& fields,
                const FieldEditorOptions& opt) {
    // F() needs at least one field, so an empty list counts as accepted at once, without touching
    // the screen.
    if (fields.empty()) return 0;
    Editor ed{ui, st, fields, 0, 0, true, {}};
    host::ShowCursor(true);
    host::CursorShape(6, 7);
    for (EditorField& e : fields) {
        // A length below 1 would make Len() - 1 negative and put pos outside the text.
        e.length = std::max(e.length, 1);
        e.text = host::Pad(e.text, static_cast<size_t>(e.length));
        ed.Draw(e);
    }
    namespace k = host::key;
    for (;;) {
        host::Locate(ed.F().row, ed.F().col + ed.pos);
        const std::string key = host::WaitKey();
        const bool last = ed.cur + 1 == fields.size();
        // Stays 0 for keys that are not one byte long, so they cannot pass the printable test.
        const unsigned char c = key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
        if (key == k::Esc) {
            if (ed.F().escape_lock == 1) {
                host::Beep();
                continue;
            }
            return -1;
        } else if (opt.recall_keys && key == host::Ctrl('R')) {
            ed.F().text = ed.Saved();
            ed.Fit(ed.F().text);
            ed.Draw(ed.F());
        } else if (opt.recall_keys && key == host::Ctrl('Y')) {
            ed.Saved() = ed.F().text;
            ed.F().text.assign(ed.Len(), ' ');
            ed.Draw(ed.F());
        } else if (c >= 32 && c <= 126) {
            ed.Type(static_cast<char>(c));
        } else if (key == k::Bksp) {
            if (ed.pos > 0) {
                --ed.pos;
                ed.DeleteAt();
            }
        } else if (key == k::Right || key == host::Ctrl('D')) {
            ed.Right();
        } else if (key == k::Left || key == host::Ctrl('S')) {
            ed.pos = std::max(ed.pos - 1, 0);
        } else if (key == k::End) {
            const size_t nb = ed.F().text.find_last_not_of(' ');
            // For "ab" in width 8 nb is 1 and the cursor goes to 2; the cap matters when the last
            // column is filled.
            ed.pos = nb == std::string::npos ? ed.Len() - 1
                                             : std::min(static_cast<int>(nb) + 1, ed.Len() - 1);
        } else if (key == host::CtrlF(6)) {
            ed.Centre();
            ed.Next();
        } else if (key == k::CtrlEnd) {
            ed.pos = ed.Len() - 1;
        } else if (key == k::Home) {
            const size_t nb = ed.F().text.find_first_not_of(' ');
            ed.pos = nb == std::string::npos ? 0 : static_cast<int>(nb);
        } else if (key == k::CtrlHome) {
            ed.pos = 0;
        } else if (key == k::Down || key == host::Ctrl('X') || (key == k::Enter && !last)) {
            // Enter comes here in every field but the last, where it falls through to Accept.
            ed.Next();
        } else if (key == k::PgDn) {
            ed.ToField(fields.size() - 1);
        } else if (key == k::Up || key == host::Ctrl('E')) {
            ed.ToField(ed.cur == 0 ? 0 : ed.cur - 1);
        } else if (key == k::PgUp) {
            ed.ToField(0);
        } else if (key == k::Del) {
            ed.DeleteAt();
        } else if (key == host::CtrlF(3)) {
            ed.F().text.assign(ed.Len(), ' ');
            ed.pos = 0;
            ed.Draw(ed.F());
        } else if (key == host::CtrlF(4)) {
            ed.clipboard = ed.F().text;
        } else if (key == host::CtrlF(5)) {
            // The clipboard starts empty in each call, so pasting before any copy blanks the
            // field.
            ed.F().text = ed.clipboard;
            ed.Fit(ed.F().text);
            ed.Draw(ed.F());
        } else if (key == k::Ins) {
            ed.insert = !ed.insert;
            host::CursorShape(ed.insert ? 4 : 6, 7);
        } else if (key == host::CtrlF(10) || key == k::Enter) {
            ed.Accept();
            return 0;
        }
    }
}

}  // namespace gvn
