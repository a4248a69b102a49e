// The configuration flow: selection, the field-by-field editor, the view
// screen and the view of chosen configurations.
#include <array>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "setup/setup.h"

namespace gvsetup {
namespace {

// An option of the editor and the view, as data.
struct OptionItem {
    // A pointer to member lets one table row read the same option from the working record and from
    // the untouched copy the editor keeps.
    float gvn::ConfigRecord::*field;
    const char* on_text;   // shown when the option is 1
    const char* off_text;  // shown otherwise
    // When false, a key other than Enter and C counts as Enter: the loaded value stays and the
    // next option is asked.
    bool asks_again;       // keys other than Enter and C show it again
};

// Row order fixes the item numbers. The editor reaches this table with its counter at 7, so the
// rows become items 7 to 13, the numbers ConfigView writes by hand for the same options. A row
// that is moved or added here needs the same change there.
const std::array<OptionItem, 7> kGroup1 = {{
    {&gvn::ConfigRecord::OptConvertQuikBook, "QuikBook CONVERSION selected ",
     "No QuikBook conversion - Save as source if optioned ", true},
    {&gvn::ConfigRecord::OptConvertMealMaster, "MealMaster CONVERSION of sources",
     "NOT Converting to MealMaster from Source files ", true},
    {&gvn::ConfigRecord::OptSaveErrors, "Save Errors to error file. ",
     "DO NOT Save Errors to error file. ", true},
    {&gvn::ConfigRecord::OptPosterInfo, "Include Posters info in recipe.",
     "DO NOT Include Posters info in recipe.", true},
    {&gvn::ConfigRecord::OptSaveSource, "Saving Recipe's source. (CONVERT IF OPTIONED)",
     "CONVERTING ONLY NOT (Saving RECIPE'S source) -  ", false},
    {&gvn::ConfigRecord::OptWeeding, "WEEDING Save by using word list ",
     "NOT WEEDING  DO NOT Save by using word list ", false},
    {&gvn::ConfigRecord::OptDeleteCatsKeys, "Delete Selected Categories/Keywords. ",
     "DO NOT Delete Selected Categories/Keywords. ", false},
}};

// Continues the numbering as items 14 to 18, again matched by hand in ConfigView. No row asks
// again, so a stray key keeps the loaded value.
const std::array<OptionItem, 5> kGroup2 = {{
    {&gvn::ConfigRecord::OptSaveDuplicates,
     "Saving the duplicate RECIPE'S to allow Viewing/Verifying later ",
     "NOT Saving the duplicate RECIPE'S to allow Verifying later ", false},
    {&gvn::ConfigRecord::OptSaveStripped,
     "Saving messages stripped of recipes to save file? <CLPmm-dd.yy>",
     "NOT Saving msgs stripped of Recipes to save file? <CLPmm-dd.yy> ", false},
    {&gvn::ConfigRecord::OptNamesFile, "USING NAMES FILE to Clip messages to NAMmm-dd.yy file ",
     "NOT USING NAMES FILE to Clip messages to NAMmm-dd.yy file ", false},
    {&gvn::ConfigRecord::OptUpperCase,
     "The selected Case FOR TITLES and CATEGORIES (UPPERCASE) ",
     "The selected Case FOR Titles and categories (CaseMix) ", false},
    {&gvn::ConfigRecord::OptSaveFreeForm, "SAVE FreeForm Recipe's to FREEmmdd.yy file ",
     "DONOT save FreeForm Recipe's to FREEmmdd.yy file ", false},
}};

// Each text starts with a dot because it is printed straight behind the item number. The index is
// also the slot in LookForNames.
const std::array<const char*, 5> kNameLabels = {
    ". First Name to LOOK FOR ", ". Second name to LOOK FOR ", ". Third Name to LOOK FOR ",
    ". Fourth Name to LOOK FOR ", ". Fifth Name to LOOK FOR "};

// The same five slots without the leading dot, which ConfigView adds itself.
const std::array<const char*, 5> kViewNameLabels = {
    "First Name to LOOK FOR", "Second name to LOOK FOR", "Third Name to LOOK FOR",
    "Fourth Name to LOOK FOR", "Fifth Name to LOOK FOR"};

// The option is "on" for its screen colour and text. The case option shows
// upper case for every value but 0.
bool ShownOn(const OptionItem& o, float v) {
    // The option is recognised by its member pointer, so the rule holds wherever its row stands. A
    // stored 2 is "on" here, but "off" for the other options.
    if (o.field == &gvn::ConfigRecord::OptUpperCase) return v != 0;
    return v == 1;
}

// Scheme 7 is the colour the legend calls selected and 6 the one for not selected. The case option
// turns them round: upper case is drawn in 6 and mixed case in 7. ConfigView repeats this by hand
// for its item 17.
int SchemeFor(const OptionItem& o, bool on) {
    if (o.field == &gvn::ConfigRecord::OptUpperCase) return on ? 6 : 7;
    return on ? 7 : 6;
}

// Only the first piece is placed; the others continue at the cursor, so their order is their
// position on row 2. Scheme 1 is left set for the caller.
void ColorsLegend(Setup& s) {
    gvn::SetScheme(s.ui, 1);
    At(2, 5, "COLORS ");
    gvn::SetScheme(s.ui, 7);
    host::Print("The Item is Selected");
    gvn::SetScheme(s.ui, 1);
    host::Print("   ");
    gvn::SetScheme(s.ui, 6);
    host::Print("The Item is NOT Selected");
    gvn::SetScheme(s.ui, 1);
}

// kRestart makes ConfigEditor read the record from the file again, which drops what was typed so
// far.
enum class Check { kOk, kRestart };

// Edits one field at the cursor; returns the edited text, with the stored
// value written back over the field by the caller.
std::string EditAt(Setup& s, const std::string& value, int& row, int& col) {
    // The editor gets a trimmed copy, so the field itself is unchanged until the caller has put
    // the text in its stored form. Callers pass row and col as 0 and hand them on to ShowStored
    // afterwards.
    std::string text = host::Trim(value);
    int len = 0;
    // Set before each edit, so the mode left by the previous field does not carry over.
    s.field.FieldInsertMode = 1;
    gvn::EditField(s.ui, s.field, text, row, col, len);
    return text;
}

// Replaces the typed text on the screen by the stored form, which may be shorter or in another
// case. The old text is blanked first, over at least 40 columns or its full length, but not past
// column 80: at column 60 the limit is 81 - 60 = 21 blanks.
void ShowStored(Setup& s, int row, int col, const std::string& stored, size_t edited_len) {
    gvn::SetScheme(s.ui, 1);
    host::PutText(row, col, std::string(std::min<size_t>(std::max<size_t>(40, edited_len),
                                                         81 - col), ' '));
    host::PutText(row, col, stored);
    // Goes back to the field's row before ending the line, so the next prompt starts on the row
    // below it.
    host::Locate(row, 1);
    host::PrintLine();
}

// The search starts at the second character, so "C:\MAIL" has a drive while ":MAIL" and "\MAIL" do
// not.
bool HasDrive(const std::string& v) { return host::InStr(v, ":", 2) > 0; }
// The empty test must come first, since back() is not defined on an empty string. A bare root such
// as "C:\" also counts as ending in a backslash.
bool EndsInBackslash(const std::string& v) { return !v.empty() && v.back() == '\\'; }

// Holds the message for three seconds on a new frame. Both uses are followed by kRestart, so the
// edit screen is built again from the top.
void Refuse(Setup& s, const std::string& why) {
    gvn::DrawFrame(s.ui);
    gvn::SetScheme(s.ui, 4);
    Msg(s, 12, why);
    host::Beep();
    gvn::SetScheme(s.ui, 1);
    Delay(s, 3);
}

// Items 1 and 2. Returns kRestart when the editor must start over.
Check EditSourceDest(Setup& s, int& counter) {
    struct DirItem {
        std::string gvn::ConfigRecord::*field;
        const char* label;
        const char* hint;
        const char* current;
        bool needs_drive;
    };
    // Only the destination must name a drive. A source such as "\MAIL" is accepted and follows the
    // current drive, as ChangeDrive also expects.
    const DirItem items[] = {
        {&gvn::ConfigRecord::SourceDir, ". SOURCE (Input) file(s) in Drive:\\DIRECTORY-> ",
         "This will be the Mail directory or where the files to process are", "Currently = ",
         false},
        {&gvn::ConfigRecord::DestDir, ". DESTINATION Recipes (output) Drive:\\Directory  => ",
         "This is where GVN will put the recipes, error files etc  ", "Current = ", true},
    };
    for (const DirItem& it : items) {
        gvn::SetScheme(s.ui, 1);
        AtCol(6, host::NumItem(counter) + it.label);
        host::PrintLine();
        AtCol(9, it.hint);
        host::PrintLine();
        AtCol(6, it.current);
        int row = 0, col = 0;
        const std::string edited = EditAt(s, s.rec.*(it.field), row, col);
        // Padding to 20 and trimming the right side gives the text the form of a 20-character
        // field without its trailing blanks, as Field20 does when the record is stored.
        const std::string stored = host::RTrim(host::Pad(host::Upper(edited), 20));
        // The value goes into the record before it is checked. That does no harm on a refusal,
        // because the restart reads the record again and nothing has been written to the file yet.
        s.rec.*(it.field) = stored;
        ShowStored(s, row, col, stored, edited.size());
        if (it.needs_drive && !HasDrive(stored)) {
            Refuse(s, "Drive not defined - please re enter");
            return Check::kRestart;
        }
        // Applies to both items. "C:\OUT\" passes the drive test above and is refused here;
        // "C:\OUT" passes both.
        if (EndsInBackslash(stored)) {
            Refuse(s, "The trailing BackSlash caused an error - Please eliminate!");
            return Check::kRestart;
        }
        ++counter;
    }
    return Check::kOk;
}

// Leaves the cursor on row 8, where the first work item is prompted. EditWorkItems draws this
// screen again after a refusal.
void WorkScreen(Setup& s) {
    EditHeader(s, true);
    At(4, 6, "SELECT A NEW COMMON [WORK] DIRECTORY OR ENTER TO ACCEPT DEFAULT");
    host::PrintLine();
    AtCol(6, " this is where some utilities output data. See readme if needed.");
    At(6, 6, "Each Directory choice 20 character maximum length");
    host::PrintLine();
    host::PrintLine();
}

// Items 3 to 6 on the work screen.
void EditWorkItems(Setup& s, int& counter) {
    WorkScreen(s);
    // Unlike the source and destination, a refused work directory is asked again on the spot, so
    // items 1 and 2 are kept. The record changes only once the text names a drive, so each new try
    // offers the old value. A loaded value without a drive cannot be accepted unchanged.
    for (;;) {
        AtCol(6, host::NumItem(counter) + ".  GVN WORK (output) -=> [DEFAULT =");
        host::PrintLine();
        AtCol(6, "Currently = ");
        int row = 0, col = 0;
        const std::string edited = EditAt(s, s.rec.WorkDir, row, col);
        const std::string stored = host::RTrim(host::Pad(host::Upper(edited), 20));
        if (HasDrive(stored)) {
            s.rec.WorkDir = stored;
            ShowStored(s, row, col, stored, edited.size());
            break;
        }
        WorkScreen(s);
        gvn::SetScheme(s.ui, 7);
        Msg(s, 2, "Drive not defined - please re enter");
        gvn::SetScheme(s.ui, 1);
        // The message on row 2 moved the cursor; this puts it back on the row where WorkScreen had
        // left it for the prompt.
        host::Locate(8, 1);
    }
    ++counter;
    struct Plain {
        std::string gvn::ConfigRecord::*field;
        const char* label;
    };
    const Plain rest[] = {
        {&gvn::ConfigRecord::QBookDir, ".  QBook Directory -=> type ENTER IF NONE OR [DEFAULT ="},
        {&gvn::ConfigRecord::MealMasterDir,
         ".  MealMaster Directory (root such as C:\\MM) is fine -=> [DEFAULT ="},
        {&gvn::ConfigRecord::BrowseProgram,
         ".  Browse program -=> type ENTER IF NONE OR [DEFAULT = "},
    };
    // These three items are not checked and may be left empty. An empty browse program makes
    // ConfigView report the feature as absent.
    for (const Plain& it : rest) {
        host::PrintLine();
        AtCol(6, host::NumItem(counter) + it.label);
        host::PrintLine();
        AtCol(6, "Currently = ");
        int row = 0, col = 0;
        const std::string edited = EditAt(s, s.rec.*(it.field), row, col);
        std::string value = host::Upper(edited);
        if (it.field == &gvn::ConfigRecord::BrowseProgram) {
            const size_t dot = value.find('.');
            // The name is cut at its first dot, so LIST.COM is kept as LIST. This comes before the
            // padding, so the extension takes up none of the 20 characters.
            if (dot != std::string::npos) value = value.substr(0, dot);
        }
        const std::string stored = host::RTrim(host::Pad(value, 20));
        s.rec.*(it.field) = stored;
        ShowStored(s, row, col, stored, edited.size());
        ++counter;
    }
}

// Asks the options of one table one by one, drawing the whole screen again for each question. The
// list grows as it goes: the answers already given, then the option now being asked. Answers go
// into s.rec, while loaded stays as read from the file and is the base for Enter and C.
template <size_t N>
void EditOptionGroup(Setup& s, const std::array<OptionItem, N>& group, const char* heading,
                     int& counter, const gvn::ConfigRecord& loaded) {
    // The loop header has no step on purpose: i moves on only at the end of the body, so a
    // repeated question keeps its place.
    for (size_t i = 0; i < N;) {
        EditHeader(s, false);
        ColorsLegend(s);
        Msg(s, 3, heading);
        host::PrintLine();
        AtCol(8, " <Enter> to accept whats displayed or (C) to change");
        host::PrintLine();
        host::PrintLine();
        for (size_t j = 0; j <= i; ++j) {
            const OptionItem& o = group[j];
            const float v = s.rec.*(o.field);
            // Earlier rows show the answers just given; the last row shows the loaded value, the
            // one Enter keeps.
            const bool on = ShownOn(o, j < i ? v : loaded.*(o.field));
            gvn::SetScheme(s.ui, SchemeFor(o, on));
            // The counter stands still during the group, so row j has number counter + j: with the
            // counter at 7, the third row is item 9.
            AtCol(6, host::NumItem(counter + static_cast<int>(j)) + ". " +
                         (on ? o.on_text : o.off_text));
            gvn::SetScheme(s.ui, 1);
            host::PrintLine();
        }
        const OptionItem& o = group[i];
        const std::string k = GetKey(s);
        const float was = loaded.*(o.field);
        if (k == host::key::Enter) {
            s.rec.*(o.field) = was;
        } else if (k == "C") {
            // C flips the loaded value: 1 becomes 0, and anything else becomes 1.
            s.rec.*(o.field) = was != 1 ? 1.0f : 0.0f;
        } else if (o.asks_again) {
            // Skips the step at the end of the body, so the same option is drawn and asked again.
            continue;
        } else {
            s.rec.*(o.field) = was;
        }
        ++i;
    }
    // Moves past the whole group at once, so the next group or the names go on with the right
    // number.
    counter += static_cast<int>(N);
}

// Items 19 to 23. The names go straight into s.rec, and ConfigEditor later stores the record in a
// way that leaves them alone.
void EditNames(Setup& s, int& counter) {
    EditHeader(s, true);
    gvn::SetScheme(s.ui, 6);
    Msg(s, 4, "  NAMES FILE CONFIGURATION FOLLOWS  ");
    Msg(s, 6, "Type CTRL + y OR leave DATA field blank for No specific name");
    At(8, 6, "<Enter> to ACCEPT or <SUBSTITUTE> a new NAME then <ENTER>");
    At(9, 20, "For the Next Group of OPTIONS please do as follows");
    host::PrintLine();
    host::PrintLine();
    gvn::SetScheme(s.ui, 1);
    for (size_t i = 0; i < kNameLabels.size(); ++i) {
        AtCol(6, host::NumItem(counter) + kNameLabels[i]);
        int row = 0, col = 0;
        const std::string edited = EditAt(s, s.rec.LookForNames[i], row, col);
        std::string name = host::Upper(edited);
        // A text of fewer than four characters means no name: an emptied field and "N/A" itself
        // both end as "N/A", while "JOHN" is kept.
        if (name.size() < 4) name = "N/A";
        const std::string stored = host::RTrim(host::Pad(name, 20));
        s.rec.LookForNames[i] = stored;
        ShowStored(s, row, col, stored, edited.size());
        ++counter;
    }
}

}  // namespace

// The title row shows the directories from s.rec, so a record must be loaded first, and newly
// entered ones appear there before they are saved. The help rows 20 to 23 are for screens with
// text fields; the option screens and the view pass false. Ends in scheme 1, which callers rely on
// for their next output.
void EditHeader(Setup& s, bool help) {
    gvn::DrawFrame(s.ui);
    if (help) {
        gvn::SetScheme(s.ui, 7);
        At(20, 20, "Editing  ");
        gvn::SetScheme(s.ui, 5);
        host::PrintLine("HighLighted EDIT FIELDs data");
        At(21, 12, "Control+y will Delete ALL DATA in EDIT field");
        At(22, 12, "Control+R will restore DATA to original values");
        gvn::SetScheme(s.ui, 1);
        At(23, 12, "Space in first column edit field will ALSO delete line");
        gvn::SetScheme(s.ui, 2);
    }
    gvn::SetScheme(s.ui, 2);
    Msg(s, 1, "Config # " + host::NumPlain(s.current) + " >> FROM " + host::RTrim(s.rec.SourceDir) +
                  " TO " + host::RTrim(s.rec.DestDir) + " <<");
    gvn::SetScheme(s.ui, 1);
}

// Takes one configuration through all edit screens in item order and writes it once, at the end.
// Until then the changes are only in memory. The loop goes round again only when EditSourceDest
// asks for a restart.
void ConfigEditor(Setup& s) {
    for (;;) {
        s.rec = gvn::ReadConfig(s.cfg_path, s.current);
        LoadRecordVars(s);
        // A real copy, not a reference: s.rec is overwritten during the edit, and the option
        // groups need the values as they were read.
        const gvn::ConfigRecord loaded = s.rec;
        gvn::SetScheme(s.ui, 1);
        host::Cls();
        Msg(s, 12, "Change/Configure colors now?");
        if (GetKey(s) == "Y") ColorSetup(s);

        EditHeader(s, true);
        At(4, 6, "Each Directory choice 20 character maximum length");
        // Passed by reference through every step, so the item numbers run on across the screens
        // from 1 to 23.
        int counter = 1;
        Msg(s, 6, "PLEASE SELECT THE FOLLOWING ENVIRONMENT by");
        At(8, 6, " <ENTER> to accept displayed option <OR> MAKE the changes, then <ENTER>");
        host::PrintLine();
        host::PrintLine();
        // Starts again from the file, including the question about colours.
        if (EditSourceDest(s, counter) == Check::kRestart) continue;
        EditWorkItems(s, counter);
        EditOptionGroup(s, kGroup1, "FOR THIS GROUP OF OPTIONS PLEASE SELECT AS FOLLOWS", counter,
                        loaded);
        EditOptionGroup(s, kGroup2, "FOR THIS GROUP OF OPTIONS ALSO, PLEASE SELECT AS FOLLOWS",
                        counter, loaded);
        EditNames(s, counter);
        // StoreRecordVars copies from s.vars to s.rec. Without this line it would put the values
        // loaded at the start back over everything just edited.
        s.vars = s.rec;
        // With false the names and spare fields in s.rec are kept; true would reset the five names
        // to "N/A".
        StoreRecordVars(s, false);
        WriteCurrent(s, s.current);
        return;
    }
}

// Reads the record from the file again, so the screen shows what is stored and not what is merely
// in memory. Its rows and item numbers are fixed by hand, and the option numbers must stay in step
// with the tables of the editor.
void ConfigView(Setup& s) {
    s.rec = gvn::ReadConfig(s.cfg_path, s.current);
    const gvn::ConfigRecord& r = s.rec;
    EditHeader(s, false);
    Msg(s, 24, "Configurations VIEW SCREEN");
    ColorsLegend(s);
    // Returns to scheme 1 after each text, so the colour of one item cannot run into the next.
    auto put = [&](int row, int col, int scheme, const std::string& text) {
        gvn::SetScheme(s.ui, scheme);
        At(row, col, text);
        gvn::SetScheme(s.ui, 1);
    };
    auto num = [](int n) { return host::NumItem(n); };
    // Only an exact 1 counts as on, the same rule ShownOn applies to these options.
    auto onoff = [&](int row, int col, int n, float v, const char* on, const char* off) {
        put(row, col, v == 1 ? 7 : 6, num(n) + ". " + (v == 1 ? on : off));
    };
    put(3, 6, 1, num(1) + ". The Drive:\\DIRECTORY for the SOURCE file(s) " +
                     host::Trim(r.SourceDir));
    put(4, 6, 1, num(2) + ". The DESTINATION Drive:\\Directory  " + host::Trim(r.DestDir));
    put(5, 6, 1, num(3) + ". QbookDir = " + host::Trim(r.QBookDir) + " ");
    // Item 4 shares row 5 with item 3 and is printed at the cursor, so nothing may move the cursor
    // between the two.
    gvn::SetScheme(s.ui, 7);
    host::Print(" *** ");
    gvn::SetScheme(s.ui, 1);
    host::Print(num(4) + ". MM Dir = " + host::Trim(r.MealMasterDir));
    put(6, 6, 1, num(5) + ". The OUTPUT WORK Drive:\\Directory  " + host::Trim(r.WorkDir));
    if (!host::Trimmed(r.BrowseProgram).empty())
        put(7, 6, 2, num(6) + ". Program to BROWSE IS " + host::Trim(r.BrowseProgram));
    else
        put(7, 6, 7, num(6) + ". BROWSE FEATURE NOT IMPLIMENTED. ");
    onoff(8, 6, 7, r.OptConvertQuikBook, "Convert to QuikBook ", "Do Not Convert to QuikBook ");
    onoff(8, 40, 8, r.OptConvertMealMaster, "Converting to MealMaster ",
          "NOT Converting to MealMaster");
    onoff(9, 6, 9, r.OptSaveErrors, "Save Error. ", "DO NOT Save Error. ");
    onoff(9, 40, 10, r.OptPosterInfo, "Include Posters info in recipe.",
          "Include NO Post info in recipe.");
    onoff(10, 6, 11, r.OptSaveSource, "Saving ALL Recipe's source ",
          "NOT (Saving recipes source)  ");
    onoff(11, 6, 12, r.OptWeeding, "WEEDING ", "NOT WEEDING ");
    onoff(11, 40, 13, r.OptDeleteCatsKeys, "Delete Selected Cats/Keys. ",
          "DO NOT Delete ANY Cats/Keys.");
    onoff(12, 6, 14, r.OptSaveDuplicates,
          "Saving the duplicate RECIPE'S to allow Verifying later ",
          "NOT Saving the duplicate RECIPE'S to allow Verifying later ");
    onoff(13, 6, 15, r.OptSaveStripped, "Saving msgs less Recipes to save file? <CLPmm-dd.yy>",
          "NOT Saving msgs less Recipes to save file? <CLPmm-dd.yy> ");
    onoff(14, 6, 16, r.OptNamesFile,
          "USING NAMES FILE to Clipping messages to NAMmm-dd.yy file ",
          "NOT USING NAMES FILE to Clipping messages to NAMmm-dd.yy file ");
    // Kept out of onoff because here every value but 0 is on and the two colours are swapped.
    if (r.OptUpperCase != 0)
        put(15, 6, 6, num(17) + ". UPPERCASE TITLES AND CATEGORIES:");
    else
        put(15, 6, 7, num(17) + ". UpperCase and LowerCase of titles and categories >>");
    onoff(16, 6, 18, r.OptSaveFreeForm, "SAVE FreeForm Recipe's to FREEmmdd.yy file ",
          "DONOT save FreeForm Recipe's to FREEmmdd.yy file ");
    for (int i = 0; i < 5; ++i) {
        put(17 + i, 6, 2, num(19 + i) + ". " + kViewNameLabels[i]);
        // Finds the next 14-column print zone to the right of the label; the zones start at
        // columns 1, 15, 29, 43 and so on. With the cursor at column 35, 34 / 14 gives 2, and 2 *
        // 14 + 15 is 43.
        const int zone = (host::CursorCol() - 1) / 14 * 14 + 15;
        At(17 + i, zone, host::Trim(r.LookForNames[i]));
    }
}

// Selects or adds a configuration, edits it, then shows it. The editor has already written the
// record when the last question comes, so the answer decides only which menu follows and undoes
// nothing.
Next ConfigureFlow(Setup& s) {
    // Lets ConfigSelection accept the number after the last one. It clears the flag each time it
    // returns, so it has to be set for each use.
    s.new_allowed = 1;
    ConfigSelection(s);
    if (s.current == 0) {
        // 0 only signals that the user left the selection; it is no record number, so 1 is put
        // back before the menu.
        s.current = 1;
        return Next::kConfigMenu;
    }
    ConfigEditor(s);
    ConfigView(s);
    gvn::SetScheme(s.ui, 1);
    At(24, 10, "Is this correct for the Selections of your configuration? (Y/n)");
    const std::string k = GetKey(s);
    if (k == "Y" || k == host::key::Enter) return Next::kMainMenu;
    return Next::kConfigMenu;
}

// Shows one chosen configuration after another. New ones are not allowed here, so the number after
// the last is refused.
Next ViewSelectively(Setup& s) {
    for (;;) {
        s.current = 1;
        s.new_allowed = 0;
        ConfigSelection(s);
        EditHeader(s, false);
        if (s.current == 0) {
            gvn::SetScheme(s.ui, 1);
            host::Cls();
            At(10, 20, "Please use configure OPTION to Perform CONFIGURATION");
            At(12, 20, "No Configurations found to VIEW");
            Delay(s, 10);
            s.current = 1;
            return Next::kConfigMenu;
        }
        gvn::SetScheme(s.ui, 1);
        ConfigView(s);
        gvn::SetScheme(s.ui, 1);
        Msg(s, 24, "Space Bar to do another OR Type Q - KEY YO EXIT");
        Delay(s, 40);
        // Only a space in s.ui.key once the delay is over starts another round; any other value
        // leads back to the configuration menu.
        if (s.ui.key != " ") return Next::kConfigMenu;
    }
}

}  // namespace gvsetup
