// GVPICK: lets the user tag input files in a directory listing and writes
// their paths, in tagging order, to the list file the caller reads.
#pragma once
#include <string>
#include <vector>

#include "common/config.h"
#include "common/dirlist.h"
#include "common/screen.h"

namespace gvpick {

inline constexpr const char* kVersion = "1.00.40";
inline constexpr const char* kDefaultLine = " /120   /1  /I";
inline constexpr int kTopRow = 5;       // first row of the listing window
inline constexpr int kBottomRow = 21;   // last row of the listing window
inline constexpr int kWindowRows = 17;
inline constexpr size_t kMaxListPath = 76;  // a FileList record
inline constexpr int kMaxShown = 36;        // widest entry shown in the box

enum class DirField { kNone, kSource, kDest, kWork, kQBook, kMealMaster };

// One mode switch of the command line, tested in table order.
struct ModeSwitch {
    const char* text;        // "/IS"
    const char* mode;        // working mode
    DirField list_base;      // directory of the list file
    const char* list_name;   // appended to it
    DirField first_dir;      // directory listed first
};
extern const ModeSwitch kModeSwitches[11];

struct CommandLine {
    std::string line;                  // upper-cased, trimmed (or the default)
    long long limit = 120;
    long long config = 1;              // 0 already made 1
    const ModeSwitch* mode = nullptr;  // nullptr: no switch (mode T)
};
CommandLine ReadCommandLine(const std::string& tail);

struct PickState {
    gvn::Ui ui;
    CommandLine cmd;
    std::string mode = "T";
    std::string list_file;       // "" in mode T
    std::string first_dir;
    std::string dir;             // the directory listed
    std::string filter = "*.*";
    gvn::ConfigRecord cfg;

    std::vector<gvn::ListingEntry> listing;
    std::vector<char> marks;           // one per listing entry
    std::vector<std::string> tagged;   // in tagging order
    int top = 1, row = kTopRow;
    int width = kMaxShown;             // columns an entry takes in the box
    bool highlighted_tagged = false;
    bool limit_reached = false;
    bool done = false;
    bool quit = false;
    int frame_scheme = 1;              // the colours the frame was drawn in
    std::string notice;                // shown once in place of the hint
    int notice_scheme = 6;

    long long limit() const { return cmd.limit; }
    int count() const { return static_cast<int>(tagged.size()); }
    bool erase() const { return mode == "E"; }
    int entries() const { return static_cast<int>(listing.size()); }
    int current() const { return row - kTopRow + top; }  // 1-based
};

// The whole program; returns the exit status. Run-time errors propagate
// as host::RuntimeError to the caller's error handler.
int RunPicker(PickState& s, const std::string& tail);
// Starts the error-text printer with the error number and ends.
[[noreturn]] void ErrorHandler(int number);

// The picker's own builds of the screen helpers: the frame is drawn in
// the current colours, and a centred message first redraws its frame row
// in those colours.
void CenterMsg(PickState& s, int row, std::string text);
void DrawFrame(PickState& s, const std::string& title);

void ListingScreen(PickState& s);
void UntagDirectory(PickState& s);
void TagDirectory(PickState& s);
bool UntagIfTagged(PickState& s, int entry);
void ShowHelpPage(PickState& s);

// The directory an entry leads to (for a directory entry).
std::string ChangeDirectory(const gvn::ListingEntry& entry);

}  // namespace gvpick
