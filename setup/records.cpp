// Opening the configuration file, the field variables, the selection
// screen, the removal of a configuration and the drive change.
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "setup/setup.h"

namespace gvsetup {
namespace {

// Gives a text the form it has in a 20-character field, without the trailing blanks.
std::string Field20(const std::string& v) { return host::RTrim(host::Pad(v, 20)); }

// Flags are stored as exactly 0 or 1, read the way the screens show them.
float Flag01(float v) { return gvn::FlagOn(v) ? 1.0f : 0.0f; }

}  // namespace

// Must run before anything that uses the configuration file, since it sets the path of that file
// and of the .old file used on removal.
void BuildPaths(Setup& s) {
    s.start_dir = host::RTrim(gvn::StartDir());
    std::string base = s.start_dir;
    // A start directory at the root already ends in a backslash: "C:\" is cut to "C:", so the path
    // becomes "C:\GVN_CFG.CFG" and not one with two backslashes.
    if (!base.empty() && base.back() == '\\') base.pop_back();
    s.cfg_path = base + "\\GVN_CFG.CFG";
    s.old_path = base + "\\GVN_CFG.old";
    s.home = gvn::FindHomeDir(s.start_dir);
}

// Refreshes the count, the damage flag, the loaded record and the palette together. If there is no
// file it writes one with a single default record.
void OpenConfigFile(Setup& s) {
    if (gvn::FileExists(s.cfg_path) == -1) {
        const int64_t len = host::FileLen(s.cfg_path);
        // A length that leaves a remainder means a partial record, as with two records and ten
        // more bytes. Reading goes on, but WriteCurrent, PackConfig and DriveChange then refuse to
        // change the file. An empty file is not damaged.
        s.damaged = len % gvn::kConfigRecordLen != 0;
        s.count = gvn::ConfigCount(s.cfg_path);
        // An emptied file has no record to take colours from.
        if (s.count > 0) {
            // A number outside the file falls back to record 1 for loading only: with 3 records
            // and s.current at 5, record 1 is read and s.current stays 5.
            const int n = s.current >= 1 && s.current <= s.count ? s.current : 1;
            s.rec = gvn::ReadConfig(s.cfg_path, n);
        }
        LoadRecordVars(s);
        ApplyConfigPalette(s.rec.Colors);
    } else {
        s.count = 0;
        // Cleared before the defaults are written, since WriteCurrent would refuse while the flag
        // is set. Likewise s.current must be 1, as it is the record number they are written to.
        s.damaged = false;
        host::Cls();
        s.current = 1;
        NewConfigDefaults(s);  // the count stays 0 until the next open
    }
}

void LoadRecordVars(Setup& s) { s.vars = s.rec; }

// The way back from LoadRecordVars, but field by field: colours are not copied, so s.rec keeps its
// own. Names and spare fields also stay as they are in s.rec unless the record is new.
void StoreRecordVars(Setup& s, bool new_record) {
    gvn::ConfigRecord& r = s.rec;
    const gvn::ConfigRecord& v = s.vars;
    r.SourceDir = Field20(v.SourceDir);
    r.DestDir = Field20(v.DestDir);
    r.WorkDir = Field20(v.WorkDir);
    r.QBookDir = Field20(v.QBookDir);
    r.MealMasterDir = Field20(v.MealMasterDir);
    r.BrowseProgram = Field20(v.BrowseProgram);
    r.OptWeeding = Flag01(v.OptWeeding);
    r.OptSaveSource = Flag01(v.OptSaveSource);
    r.OptSaveDuplicates = Flag01(v.OptSaveDuplicates);
    r.OptSaveStripped = Flag01(v.OptSaveStripped);
    r.OptNamesFile = Flag01(v.OptNamesFile);
    // The screens show every value but 0 as upper case.
    r.OptUpperCase = v.OptUpperCase != 0 ? 1.0f : 0.0f;
    r.OptSaveFreeForm = Flag01(v.OptSaveFreeForm);
    r.OptConvertQuikBook = Flag01(v.OptConvertQuikBook);
    r.OptConvertMealMaster = Flag01(v.OptConvertMealMaster);
    r.OptSaveErrors = Flag01(v.OptSaveErrors);
    r.OptPosterInfo = Flag01(v.OptPosterInfo);
    r.OptDeleteCatsKeys = Flag01(v.OptDeleteCatsKeys);
    r.ColorFlag = 1;
    // A new record is built on a copy of another one, so the names and marks of that one must not
    // be carried over.
    if (new_record) {
        r.LookForNames = {"N/A", "N/A", "N/A", "N/A", "N/A"};
        r.ReservedField.clear();
        r.DeleteMark.clear();
    }
}

// Numbers start at 1, and one more than the count adds a record. On a damaged file it shows the
// reason, writes nothing and returns false.
bool WriteCurrent(Setup& s, int n) {
    if (s.damaged) {
        ShowError(s, "GVN_CFG.CFG is damaged (length not a whole number of records) - not changed");
        return false;
    }
    gvn::WriteConfig(s.cfg_path, n, s.rec);
    return true;
}

void NewConfigDefaults(Setup& s) {
    s.rec = gvn::ConfigRecord{};
    // The variables get the defaults too; otherwise the next call would copy the fields of the
    // configuration loaded before into the new record.
    s.vars = s.rec;
    StoreRecordVars(s, true);
    WriteCurrent(s, s.current);
}

// Leaves its result in s.current: 0 if the user left with Esc or Enter, otherwise the chosen
// number with its record loaded. One more than the count creates that configuration first.
void ConfigSelection(Setup& s) {
    if (s.count == 0) {
        s.current = 1;
        // Opening again counts a file that the first open had just created. Its record is then
        // taken without showing the list; a file that is still empty gets the defaults as record
        // 1.
        OpenConfigFile(s);
        s.new_allowed = 0;
        if (s.count == 0) {
            NewConfigDefaults(s);
        } else {
            s.rec = gvn::ReadConfig(s.cfg_path, 1);
            ApplyConfigPalette(s.rec.Colors);
            LoadRecordVars(s);
        }
        return;
    }
    // Must come before s.current is set back to 1, because the record loaded here supplies the
    // fields of a new configuration. After work on configuration 3, a new one takes its
    // directories and options from 3 and its colours from 1.
    OpenConfigFile(s);
    s.current = 1;
    // Kept across passes: a refused key draws the list again with the reason above it.
    std::string refusal;
    for (;;) {
        gvn::SetScheme(s.ui, 1);
        gvn::DrawFrame(s.ui);
        if (!refusal.empty()) {
            host::Beep();
            gvn::SetScheme(s.ui, 6);
            At(3, 12, refusal);
            gvn::SetScheme(s.ui, 1);
        }
        gvn::SetScheme(s.ui, 7);
        Msg(s, 1, "Configuration Selection Screen");
        gvn::SetScheme(s.ui, 1);
        At(5, 8, "There are " + host::NumItem(s.count) + " configurations in the Configuration file");
        At(7, 8, "Configurations can be numbers one through " + host::NumText(s.count) +
                     " OR + 1 to Configure");
        host::PrintLine();
        host::PrintLine();
        for (int i = 1; i <= s.count; ++i) {
            const gvn::ConfigRecord r = gvn::ReadConfig(s.cfg_path, i);
            At(8 + i, 10, host::NumItem(i) + ".  Colours * From " + host::RTrim(r.SourceDir) +
                              " output to " + host::RTrim(r.DestDir));
        }
        gvn::SetScheme(s.ui, 1);
        At(s.count + 10, 8, "Number to DISPLAY within the range shown only");
        const std::string k = host::WaitKey();
        s.ui.key = host::UpperKey(k);
        if (k == host::key::Esc || k == host::key::Enter) {
            s.current = 0;
            s.new_allowed = 0;
            return;
        }
        // A choice is a single key, so 9 is the highest number that can be picked. Letters and
        // keys with longer codes give 0 and are refused below.
        const int n = k.size() == 1 ? static_cast<int>(host::Val(k)) : 0;
        if (n < 1 || (n > s.count && s.new_allowed == 0)) {
            refusal = "NUMBER TOO HIGH OR TOO LOW ** SELECT FROM LIST BELOW:";
            continue;
        }
        // With 3 configurations and new ones allowed, 4 passes as the new one and 5 is refused
        // here.
        if (s.new_allowed == 1 && n > s.count + 1) {
            refusal = "Number selected was out of acceptable range for this function.";
            continue;
        }
        s.current = n;
        s.new_allowed = 0;
        if (n == s.count + 1) {
            // A new configuration starts from record 1 (colours, spare
            // bytes) with the loaded configuration's fields.
            s.rec = gvn::ReadConfig(s.cfg_path, 1);
            StoreRecordVars(s, true);
            WriteCurrent(s, n);
            ++s.count;
        } else {
            s.rec = gvn::ReadConfig(s.cfg_path, n);
            ApplyConfigPalette(s.rec.Colors);
            gvn::SetScheme(s.ui, 1);
            LoadRecordVars(s);
        }
        return;
    }
}

// Lists the configurations and removes one. A number above the count beeps and shows the list
// again; after a removal the fresh main menu step follows, as the record in use may have changed.
Next PackConfig(Setup& s) {
    for (;;) {
        OpenConfigFile(s);
        gvn::DrawFrame(s.ui);
        Msg(s, 1, "Select configuration to DELETE by NUMBER");
        Msg(s, 5, "SELECT ZERO TO EXIT NO CHANGES!");
        gvn::SetScheme(s.ui, 1);
        for (int i = 1; i <= s.count; ++i) {
            const gvn::ConfigRecord r = gvn::ReadConfig(s.cfg_path, i);
            At(7 + i, 10, host::NumItem(i) + ".  Index file from " + host::RTrim(r.DestDir));
        }
        gvn::SetScheme(s.ui, 1);
        host::PrintLine();
        host::PrintLine();
        AtCol(8, "Select Configuration Number to DELETE");
        const std::string k = GetKey(s);
        const int n = k.size() == 1 ? static_cast<int>(host::Val(k)) : 0;
        // Leaves on 0, and also on Enter, letters and other keys that are not a digit.
        if (n <= 0) return Next::kMainMenu;
        if (n > s.count) {
            host::Beep();
            continue;
        }
        host::Print(host::NumItem(n));
        // RemoveConfig works on the file directly and does not pass through WriteCurrent, so the
        // damage test is repeated here.
        if (s.damaged) {
            ShowError(s, "GVN_CFG.CFG is damaged (length not a whole number of records) - not changed");
            return Next::kMainMenu;
        }
        if (gvn::FileExists(s.old_path) == -1) host::Beep();
        host::PrintLine();
        host::Locate(host::CursorRow(), 28);
        // Caught here so that the file is opened again in either case, and the error does not add
        // to the count kept by Run.
        try {
            gvn::RemoveConfig(s.cfg_path, s.old_path, n);
        } catch (const host::RuntimeError& e) {
            ShowError(s, "Configuration NOT removed - error " + std::to_string(e.number()) +
                             ": " + e.what());
        }
        // The old number may lie past the end once a record is gone, so record 1 is loaded.
        s.current = 1;
        OpenConfigFile(s);
        return Next::kMainMenuFresh;
    }
}

// With 'D', "C:\MAIL" becomes "D:\MAIL": the letter is replaced and the rest kept from the colon
// on. "\MAIL" and an empty text come back unchanged.
std::string ChangeDrive(const std::string& dir, char d) {
    // Only a directory that names its drive gets the new one; a path on
    // the current drive ("\MAIL") keeps following the current drive.
    if (dir.size() >= 2 && dir[1] == ':') return std::string(1, d) + dir.substr(1);
    return dir;
}

// Puts all configurations on one new drive. The five directories are changed, the browse program
// is not.
Next DriveChange(Setup& s) {
    gvn::DrawFrame(s.ui);
    Msg(s, 1, "Select new default input/output drive");
    At(2, 15, "Select new drive or Enter to exit!");
    const std::string k = GetKey(s);
    // Accepts the letters A to H and needs at least two configurations; anything else, Enter
    // included, beeps and changes nothing.
    if (k.size() != 1 || k[0] < 'A' || k[0] > 'H' || s.count < 2) {
        host::Beep();
        return Next::kConfigMenu;
    }
    // Tested before the loop because the records are written with WriteConfig directly, without
    // the check in WriteCurrent.
    if (s.damaged) {
        ShowError(s, "GVN_CFG.CFG is damaged (length not a whole number of records) - not changed");
        return Next::kConfigMenu;
    }
    const char d = k[0];
    Msg(s, 3, std::string("Re assigning all configs to NEW DRIVE =") + d + ":");
    for (int i = 1; i <= s.count; ++i) {
        host::Locate(i + 4, 10);
        s.rec = gvn::ReadConfig(s.cfg_path, i);
        LoadRecordVars(s);
        s.rec.SourceDir = ChangeDrive(s.vars.SourceDir, d);
        s.rec.DestDir = ChangeDrive(s.vars.DestDir, d);
        s.rec.WorkDir = ChangeDrive(s.vars.WorkDir, d);
        s.rec.QBookDir = ChangeDrive(s.vars.QBookDir, d);
        s.rec.MealMasterDir = ChangeDrive(s.vars.MealMasterDir, d);
        s.rec.ColorFlag = 1;
        // Brings the variables in line with the changed record, so they do not keep the old drive.
        LoadRecordVars(s);
        host::Print("Cfg# " + host::NumItem(i) + ".  From " + s.rec.SourceDir + " output to " +
                    s.rec.DestDir);
        gvn::WriteConfig(s.cfg_path, i, s.rec);
    }
    At(s.count + 6, 10, std::string("New Drive ") + d + ": configured now");
    Delay(s, 5);
    return Next::kConfigMenu;
}

}  // namespace gvsetup
