// GVPARCEL: cuts the tagged mail or recipe files into numbered pieces that,
// zipped, fit the chosen floppy disk, never inside a message or a recipe;
// zips each full piece with its volume file and logs the work; the next
// session continues the last, unfilled piece.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "common/screen.h"
#include "host/files.h"
#include "host/lock.h"

namespace gvparcel {

// The names that the mode fixes.
struct ModeNames {
    const char* piece;   // "NMail000"
    const char* volume;  // "mail_Vol.000"
    const char* word;    // on the processing screen
};
inline constexpr ModeNames kNetMail{"NMail000", "mail_Vol.000", "NetMail"};
inline constexpr ModeNames kRecipes{"RECIP000", "REC_Vol.000", "Recipes"};

inline constexpr int kMaxPiece = 999;

// A place in the piece where a whole message or recipe of the input ends:
// the piece's length there and the input's next line.
struct Whole {
    int64_t bytes = 0, line = 1;
};

// An input file as a session's log names it.
struct InputFile {
    std::string path;
    int64_t size = -1;  // -1: not known
};

// What the last session of the mode left of its tagged input when it
// stopped early: the files wholly in the series, and the one it stopped
// in with its first line not copied.
struct EarlierStop {
    std::vector<InputFile> done;
    InputFile stopped;
    int64_t line = 0;  // 0: no file stopped in
};

struct Parcel {
    gvn::Ui ui;
    host::DirectoryLock lock;  // on SPLIT\WORK for the whole session
    gvn::ConfigRecord cfg;
    std::string home, work, split_work, split_zip, list_path, browse;
    std::string title;  // set once record 1 is read
    bool recipe_mode = false;
    const ModeNames* mode = &kNetMail;
    int disk = 0;
    int64_t target = 0;
    int64_t file_count = 0, total = 0;
    double clock_at = -10;  // the last time the clock was drawn
    bool clock_on = false;

    // The piece series.
    int piece = 0;
    std::string piece_path, volume_path;
    std::unique_ptr<host::TextOut> piece_out, volume, log;
    int64_t bytes = 0;      // the piece's text bytes
    int64_t file_base = 0;  // of them, those before the input's first line in it
    // Where the input's whole messages or recipes end in the piece, in
    // order: a piece cut short is cut back to the last one on disk.
    std::vector<Whole> wholes;
    int64_t piece_lines = 0;
    bool next_file = false;
    // Set when the series stopped before the end of its input.
    bool stopping = false;
    std::string stop_why, stop_place;
    EarlierStop earlier;
    // This session's archives.
    int archives = 0;
    std::string first_archive, last_archive;

    // The input file.
    std::unique_ptr<host::RandomFile> list;
    int64_t file_index = 0;
    std::unique_ptr<host::TextIn> in;
    std::string in_path;
    int64_t in_size = 0, in_read = 0;
    int64_t line_no = 0;
    int64_t skip_to = 1;       // the lines before it went into the series in an earlier session
    bool passed_over = false;  // not read: a small recipe file, or one wholly in the series
    bool in_ended = false;     // its last line is taken
};

// Screens (screens.cpp).
void SetScheme(Parcel& st, int n);
void CenterMsg(Parcel& st, int row, const std::string& text);
// True when Ctrl-C ended the delay.
bool WaitOrKey(Parcel& st, int seconds);
void TitleBanner(Parcel& st);
std::string TimeText(int hour, int minute);
// Draws the date and time on row 1 when 3 seconds have passed (or `now`).
void ClockTick(Parcel& st, bool now = false);
std::string DiskLabel(int disk);
void ShowDiskLabel(Parcel& st);
void DrawProcessing(Parcel& st);
void ShowCounts(Parcel& st);

// The piece series and the zipping (pieces.cpp). Returns at the end of
// the series, at Ctrl-C, or when the piece number would pass 999.
void PieceSplitter(Parcel& st);
// Ends the series before the end of its input: the open piece is left
// ending at its last whole message or recipe as it stands on disk, and the
// log and the screen say from which line the input was not copied.
void StopSeries(Parcel& st, const std::string& why, const std::string& kept = "");

}  // namespace gvparcel
