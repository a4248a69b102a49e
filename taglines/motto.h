// GVMOTTO: the tagline and origin-line utility. It gathers taglines and
// origin lines (poster, network address, origin text) from saved mail into
// two record bases under WorkDir\TAG_ORG, lets the user view, search, tag,
// delete, edit, purge and sort them, and writes them out as text listings
// and as the Blue Wave reader's tagline files and address books.
//
// One state struct is the program's memory; every menu function names the
// step that follows it (the main menu, the restart path, the end).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/fieldeditor.h"
#include "common/screen.h"
#include "common/textviewer.h"
#include "host/lock.h"

namespace gvmotto {

inline constexpr int kTagLen = 79;
inline constexpr int kOriginLen = 129;
inline constexpr int kAdrBookLen = 90;

// ORIGIN.IDX record: every field kept as stored, blank-padded (a field of
// a pending record may hold NULs until a sender line has filled it).
struct OriginRecord {
    std::string text = std::string(79, ' ');     // origin text before the address
    std::string address = std::string(20, ' ');  // between the parentheses
    std::string first = std::string(15, ' ');
    std::string last = std::string(15, ' ');
    static OriginRecord Read(std::string_view bytes129);
    std::string Write() const;  // 129 bytes
    bool Blank() const;         // all four fields blank: a deleted record
    void Clear();               // all four fields blank
};

// The purge's origin rules: complete records only.
bool KeepOrigin(const OriginRecord& r);

// ADR_BOOK.CFG record 1: the two Blue Wave directories (30 each, then 30
// unused bytes, NULs when the file is made).
struct AddressBook {
    std::string dir212 = "c:\\wave";
    std::string dir220 = "c:\\wave";
    static AddressBook Read(std::string_view bytes90);
    std::string Write() const;
};

enum class Next { kMainMenu, kRestart, kExit, kEnd };

// The record viewers' shared state and their key reader's command.
enum class Command { kNone, kEsc, kEdit, kAgain, kSearch, kDeleteOne, kDeleteTagged };

struct Viewer {
    int count = 0;
    int top = 0;
    int row = 1;
    int left = 1;
    std::vector<bool> tags;
    Command command = Command::kNone;
    bool repaint = false;
    bool search_mode = false;
    std::string search_text;
    bool first_last = true;  // origin viewer's name order
    char search_kind = 'N';
};

struct Motto {
    gvn::Ui ui;
    std::string arrows;  // codes 26, 24, 25, 27 separated by blanks
    std::string title = " GVN Tag/Origin(s) Utility ";
    std::string version = " 3.00.55 ";
    std::string window_title;
    std::string work_dir;  // the data directory
    host::DirectoryLock tag_org_lock;  // the bases' directory, for the session
    gvn::ColorSet colors;
    gvn::HomeDir home;
    std::string home_drive, home_path;
    AddressBook book;
    std::string dir212, dir220;  // trailing blanks removed

    std::string tag_idx, origin_idx, tag_bak, origin_bak, temfile_bak, origin_txt, files_lst;
    std::string tag_bw, default_tag, names_bw, default_adr;
    std::string view_path;  // the text viewer's file

    // Carried across files of one gathering (and the whole run).
    OriginRecord pending;
    std::string recip_first, recip_last;

    Viewer v;
    gvn::FieldEditorState field_editor;  // Ctrl-Y's texts outlive one edit
    bool from_b = false;  // the origin menu was entered for the Blue Wave menu
};

// Start-up, main menu, exit, helpers (startup.cpp).
int Run(Motto& m);
Next StartUp(Motto& m);
Next StartUpFromBook(Motto& m);  // from ADR_BOOK.CFG on (steps 4 to 9)
Next MainMenu(Motto& m);
Next ExitUtility(Motto& m);
int ShellAndRestore(Motto& m, const std::string& command);  // the command's status
void Msg(Motto& m, int row, const std::string& text);  // the utility's CenterMsg
void At(int row, int col, const std::string& text);
void FramedScreen(Motto& m);  // the frame with the window title
void MainTitle(Motto& m);     // window title = title + version, framed screen
std::string GetKey(Motto& m);  // one key, upper-cased into ui.key
// Waits up to `seconds` unless Space, Enter, Esc or Q comes; true when one did.
bool WaitOrKey(Motto& m, int seconds);
void Item(Motto& m, int row, int col, const std::string& key, const std::string& text);
std::string ReadTypedLine();  // echoed, ended by Enter
std::string NumText(double v);
bool ShowTextFile(Motto& m, const std::string& path);  // false: no such file

// Bases (bases.cpp).
std::vector<std::string> ReadTaglines(const std::string& path);
std::vector<OriginRecord> ReadOrigins(const std::string& path);
int RecordCount(const std::string& path, int len);
void ReadAddressBook(Motto& m);
void WriteAddressBook(Motto& m);
bool TaglinePurge(Motto& m);
bool OriginPurge(Motto& m);
std::string TearTextCut(const std::string& text);  // " ___ Blue Wave" and after dropped
Next SortCommand(Motto& m, const std::string& batch);
Next SortBases(Motto& m);
// Copies `from` to `to` through the command interpreter and checks the copy
// whole: false unless `to` is a file holding exactly the bytes of `from`.
bool CopyChecked(const std::string& verb, const std::string& from, const std::string& to);

// Gathering (gather.cpp) and its pure helpers (names.cpp).
Next GatherLines(Motto& m);
std::string ProperCaseName(const std::string& name);
struct NameParts { std::string first, last; };
NameParts SplitName(const std::string& proper);
struct OriginParts { bool has_address = false; std::string address, text; };
OriginParts SplitOriginAddress(const std::string& text);
std::string PlaceRecipient(const std::string& text, const std::string& first,
                           const std::string& last);
struct Keys { bool ok = false; std::string full, key212, key220; };
Keys QuickKeys(const std::string& last_comma_first, const std::string& first,
               const std::string& last);
// A count right-aligned in `width` with commas between groups of three
// digits ("#,###" is 5 wide, "##,###,###" 10); a wider one is shown whole.
std::string CountText(int64_t v, size_t width);

// Menus and viewers (tagmenu.cpp, originmenu.cpp, viewerkeys.cpp).
Next TaglineMenu(Motto& m);
Next OriginMenu(Motto& m);
void ViewerKeys(Motto& m);
std::string ShownOriginLine(const OriginRecord& r, int n, bool first_last);

// Blue Wave menu, setup and outputs (bluewave.cpp).
Next BlueWaveMenu(Motto& m);
void AddressBookSetup(Motto& m);
Next TaglineExport(Motto& m);
Next OriginExport(Motto& m, bool bluewave);
// Replaces `path` by `bytes`, the old file kept as <name>.BAK beside it, or
// as <name>.BWK where that would replace a purge's backup.
void WriteWithBackup(const Motto& m, const std::string& path, const std::string& bytes);

}  // namespace gvmotto
