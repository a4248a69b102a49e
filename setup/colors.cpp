// Colour choice: custom colours on a live sample screen, or a colour group
// adopted from COLORS.GVN.
#include "host/basic.h"
#include "host/dos.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "setup/setup.h"

namespace gvsetup {
namespace {

const char kColorsFile[] = "COLORS.GVN";
// The arrow glyphs of code page 437, drawn as text in the key hints; the keys themselves are
// compared with host::key values.
const std::string kUp = "\x18", kDown = "\x19", kLeft = "\x1B", kRight = "\x1A";

// Shows the numbers now in s.rec.Colors. The reverse pair on row 17 has no fields of its own: it
// is the main pair with foreground and background swapped.
void ColorValues(Setup& s) {
    const gvn::ColorSet& c = s.rec.Colors;
    gvn::SetScheme(s.ui, 5);
    Msg(s, 16, "1. {" + kUp + kDown + "} ForeGround    " + host::NumText(c.MainFore) +
                   " BackGround  " + host::NumText(c.MainBack) + " {" + kLeft + kRight + "}");
    Msg(s, 17, " Reverse Fore  " + host::NumText(c.MainBack) + " *** Reverse Back " +
                   host::NumText(c.MainFore));
    Msg(s, 18, "{F5/F6}  Messages fore " + host::NumText(c.MessageFore) + " *** Messages back  " +
                   host::NumText(c.MessageBack) + " {F7/F8} ");
    Msg(s, 19, "{Shift+Pg-Up/Pg-Dn} Hi Lite fore  " + host::NumText(c.HighlightFore) +
                   " *** Messages back  " + host::NumText(c.HighlightBack) + "{Pg_Dn/Pg_Up}");
}

// Moves a colour one step round the ring 1 to 63: 63 and +1 gives 64, which becomes 1, and 1 and
// -1 gives 0, which becomes 63. The value is kept as a float, so it is rounded to a whole number
// first. A stored 0 is left behind at the first step, to 1 going up or 63 going down.
void Step(float& colour, int by) {
    int v = static_cast<int>(host::RoundEven(colour)) + by;
    if (v > 63) v = 1;
    if (v < 1) v = 63;
    colour = static_cast<float>(v);
}

void ColorHelpPage(Setup& s) {
    // The help is drawn on page 1, so the sample on page 0 is not overwritten; the call at the end
    // switches back to page 0.
    host::SetPages(1, 1);
    gvn::SetScheme(s.ui, 1);
    host::Cls();
    gvn::DrawFrame(s.ui);
    Msg(s, 1, " Color keys ");
    const char* lines[] = {
        "Up / Down arrows ........ main foreground",
        "Right / Left arrows ..... main background",
        "Ctrl+PgUp / Ctrl+PgDn ... highlight foreground",
        "PgUp / PgDn ............. highlight background",
        "F6 / F5 ................. message foreground",
        "F8 / F7 ................. message background",
        "Esc ..................... done with the colours",
    };
    int row = 6;
    for (const char* l : lines) At(row++, 18, l);
    Msg(s, 20, "Press any key to return to the colors");
    host::WaitKey();
    host::SetPages(0, 0);
}

// One key of the custom colour editor; false on Esc.
bool ColorKeys(Setup& s) {
    // A reference into the record, so each step changes the record at once. Esc ends the editing
    // but does not bring back earlier values.
    gvn::ColorSet& c = s.rec.Colors;
    for (;;) {
        const std::string k = host::WaitKey();
        if (k == host::key::Up) Step(c.MainFore, +1);
        else if (k == host::key::Down) Step(c.MainFore, -1);
        else if (k == host::key::Right) Step(c.MainBack, +1);
        else if (k == host::key::Left) Step(c.MainBack, -1);
        else if (k == host::key::CtrlPgUp) Step(c.HighlightFore, +1);
        else if (k == host::key::CtrlPgDn) Step(c.HighlightFore, -1);
        else if (k == host::key::PgUp) Step(c.HighlightBack, +1);
        else if (k == host::key::PgDn) Step(c.HighlightBack, -1);
        else if (k == host::key::F6) Step(c.MessageFore, +1);
        else if (k == host::key::F5) Step(c.MessageFore, -1);
        else if (k == host::key::F8) Step(c.MessageBack, +1);
        else if (k == host::key::F7) Step(c.MessageBack, -1);
        else if (k == host::key::F1) ColorHelpPage(s);
        else if (k == host::key::Esc) return false;
        else continue;
        return true;
    }
}

void GroupScreen(Setup& s, const std::string& title, int group, int count, bool first) {
    // The palette is applied before drawing, so the sample appears in the colours of the group
    // being shown.
    ApplyConfigPalette(s.rec.Colors);
    ColorSample(s, title);
    // Replaces the configuration number that ColorSample has just put on row 12.
    Msg(s, 12, "Colors Selection Screen " + host::NumText(group) + " of " + host::NumText(count));
    gvn::SetScheme(s.ui, 2);
    if (first)
        Msg(s, 17, " " + kRight + " " + kUp + " to select Lower/Higher configs");
    else
        Msg(s, 17, kUp + " " + kDown + " to select Lower/Higher configs");
    gvn::SetScheme(s.ui, 5);
    Msg(s, 24, " Enter KEY to select this color and exit");
}

void ColorGroupPicker(Setup& s) {
    host::PaletteReset();
    gvn::SetScheme(s.ui, 1);
    const std::string title = "Use arrow keys to select Color group to adopt";
    host::Cls();
    // FileExists answers -1 for a file that is there, BASIC's value for true. The length is asked
    // for only then, and a file shorter than one group counts as having none.
    const bool have_groups = gvn::FileExists(kColorsFile) == -1 &&
                             host::FileLen(kColorsFile) >= gvn::kColorSetLen;
    if (!have_groups) {
        // Missing, or holding no whole group: start the file with the
        // default group and take it.
        if (gvn::FileExists(kColorsFile) == -1) host::KillFile(kColorsFile);
        gvn::ReadColorGroups(kColorsFile);
        host::PrintLine();
        Msg(s, host::CursorRow(), "New Configuration - PLEASE PRESS ENTER KEY");
        ApplyConfigPalette(s.rec.Colors);
        s.rec.Colors = gvn::ColorSet{};
        return;
    }
    const std::vector<gvn::ColorSet> groups = gvn::ReadColorGroups(kColorsFile);
    const int count = static_cast<int>(groups.size());
    int group = 1;
    // Group numbers start at 1 and the vector at 0, hence groups[group - 1] further down. The
    // length test above has made sure that the file holds at least one whole group.
    s.rec.Colors = groups[0];
    GroupScreen(s, title, group, count, true);
    for (;;) {
        const std::string k = GetKey(s);
        // Nothing is left to copy on Enter: the group on the screen was put into the record before
        // it was drawn.
        if (k == host::key::Enter) return;
        // Up goes to the lower number and Down to the higher. At either end the number stays, so
        // with 3 groups Down on group 3 shows group 3 again.
        if (k == host::key::Up && group > 1) --group;
        if (k == host::key::Down && group < count) ++group;
        s.rec.Colors = groups[group - 1];
        GroupScreen(s, title, group, count, false);
    }
}

}  // namespace

// Draws each kind of text in its own scheme, so one screen shows what the palette in force does to
// all of them. It applies no palette itself, so callers do that first; it returns with scheme 1
// set. Callers then write their own rows over it or below it.
void ColorSample(Setup& s, const std::string& sample_title) {
    gvn::DrawFrame(s.ui);
    At(10, 1, gvn::FrameSeparator());
    At(6, 1, gvn::FrameSeparator());
    Msg(s, 1, sample_title);
    Msg(s, 4, "");
    Msg(s, 5, "All Output Data going to ");
    At(20, 50, "ByteThis:");
    At(21, 50, "ByteCount:");
    At(22, 50, "LineCount:");
    gvn::SetScheme(s.ui, 2);
    At(22, 5, "F10 emergency exit");
    gvn::SetScheme(s.ui, 7);
    Msg(s, 24, "F1 for help on colors");
    gvn::SetScheme(s.ui, 2);
    Msg(s, 8, " Reverse of Main screen Video");
    Msg(s, 12, " Color Selection Configuration # " + host::NumText(s.current) + " of " +
                   host::NumText(s.count));
    gvn::SetScheme(s.ui, 7);
    Msg(s, 14, "HighLighted Messages");
    gvn::SetScheme(s.ui, 6);
    Msg(s, 15, "Flashing Messages - dup check - freeform, etc");
    gvn::SetScheme(s.ui, 1);
}

void ColorSetup(Setup& s) {
    const std::string title = " GVN Utilities ";
    host::SetPages(0, 0);
    Msg(s, 12, "Type (C) for custom (your choice) colors - any other key to continue.");
    if (GetKey(s) == "C") {
        // The sample is drawn before the first key is read and again after each key that ColorKeys
        // accepts, so a changed colour is seen at once.
        do {
            ApplyConfigPalette(s.rec.Colors);
            ColorSample(s, title);
            ColorValues(s);
        } while (ColorKeys(s));
        ApplyConfigPalette(s.rec.Colors);
    } else {
        ColorGroupPicker(s);
    }
}

}  // namespace gvsetup
