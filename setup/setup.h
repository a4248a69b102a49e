// GVSETUP: the configuration and title-index utility. One state struct is
// the program's memory; every function ends by naming the menu to enter.
#pragma once
#include <string>
#include <vector>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/editfield.h"
#include "common/screen.h"
#include "host/lock.h"

namespace gvsetup {

enum class Next {
    kMainMenu,        // reopen the file, current = 1, main menu
    kMainMenuFresh,   // palette and paths built again first
    kConfigMenu,
    kConfigFlow,
    kTitlesMenu,      // the titles menu on the chosen configuration
    kChooseTitles,    // choose the configuration, then the titles menu
    kQuit,
};

struct Setup {
    gvn::Ui ui;
    gvn::FieldEditState field;

    int current = 1;          // configuration in work
    int count = 0;            // records of GVN_CFG.CFG as last opened
    bool damaged = false;     // file length is not a whole number of records
    gvn::ConfigRecord rec;    // the record area
    gvn::ConfigRecord vars;   // the field variables
    int new_allowed = 0;

    std::string start_dir, cfg_path, old_path;
    gvn::HomeDir home;
    std::string title_text = " GVN Utilities  3.03.28 ";
    std::string arrows;       // right, up, down, left

    // Titles of the chosen configuration.
    int titles_config = 0;
    std::string titles_idx, imported_idx, imported_srt, imported_txt;
    std::string search_text;  // kept upper-cased between searches

    host::DirectoryLock session_lock;  // the directory of GVN_CFG.CFG
    // The chosen destination's, held while the titles menu may write its
    // IMPORTED.IDX, so a running clipper's index is never replaced.
    host::DirectoryLock titles_lock;
};

// The whole program: start-up and the menu loop; returns the exit status.
int Run(Setup& s);

// Shared small screen helpers.
void Msg(Setup& s, int row, const std::string& text);
void At(int row, int col, const std::string& text);
void AtCol(int col, const std::string& text);  // on the cursor's row
std::string GetKey(Setup& s);                  // waits; s.ui.key upper-cased
void Delay(Setup& s, int seconds);
void ApplyConfigPalette(const gvn::ColorSet& c);
void ShowError(Setup& s, const std::string& what);

// Records, selection, removal, drive change.
void BuildPaths(Setup& s);
void OpenConfigFile(Setup& s);
void LoadRecordVars(Setup& s);
void StoreRecordVars(Setup& s, bool new_record);
void NewConfigDefaults(Setup& s);
bool WriteCurrent(Setup& s, int n);
void ConfigSelection(Setup& s);
Next PackConfig(Setup& s);
Next DriveChange(Setup& s);
std::string ChangeDrive(const std::string& dir, char d);

// Menus.
Next MainMenu(Setup& s);
Next ConfigMenu(Setup& s);
Next ListDestination(Setup& s);
Next MakeOutputDirs(Setup& s);
Next Quit(Setup& s);

// Configuration flow, editor and view.
Next ConfigureFlow(Setup& s);
void ConfigEditor(Setup& s);
void ConfigView(Setup& s);
Next ViewSelectively(Setup& s);
void EditHeader(Setup& s, bool help);

// Colours.
void ColorSetup(Setup& s);
void ColorSample(Setup& s, const std::string& sample_title);

// Titles.
Next ChooseIndexConfig(Setup& s);
Next TitlesMenu(Setup& s);
Next MakeTitleIndex(Setup& s);
Next SortTitles(Setup& s);
bool WriteTitlesIdx(Setup& s);
bool WriteImportedTxt(Setup& s);
void TitleViewer(Setup& s, bool t_mode);

// Pure helpers of the title files.
std::string SqueezeBlanks(const std::string& t);
std::string DisplayCase(const std::string& title, bool upper);
std::string ListingTrailer(double count);

}  // namespace gvsetup
