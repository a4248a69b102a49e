// GVPARCEL: cuts the tagged mail or recipe files into numbered pieces that,
// zipped, fit the chosen floppy disk, never inside a message or a recipe;
// zips each full piece with its volume file and logs the work; the next
// session continues the last, unfilled piece.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/config.h"
#include "common/screen.h"
#include "host/files.h"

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

struct Parcel {
    gvn::Ui ui;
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
    int64_t bytes = 0;        // the piece's text bytes
    int64_t whole_bytes = 0;  // its length at its last whole message or recipe
    int64_t piece_lines = 0;
    bool zip_pending = false, next_file = false;
    bool zip_failed = false;
    // This session's archives.
    int archives = 0;
    std::string first_archive, last_archive;

    // The input file.
    std::unique_ptr<host::RandomFile> list;
    int64_t file_index = 0;
    std::unique_ptr<host::TextIn> in;
    std::string in_path;
    int64_t in_size = 0, in_read = 0;
    int64_t line_no = 0, whole_line = 1;  // lines read; first line after the last whole unit
    bool small_file = false;              // recipe mode: under 500 bytes, passed over
};

// Screens (screens.cpp).
void SetScheme(Parcel& st, int n);
void CenterMsg(Parcel& st, int row, const std::string& text);
void WaitOrKey(Parcel& st, int seconds);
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
// Leaves the open piece ending at its last whole message or recipe; the
// log says from which line the input was not copied.
void CutBackPiece(Parcel& st, const std::string& why);

}  // namespace gvparcel
