// GVMEND: reads the files tagged in the picker, recognises QuikBook and
// Meal-Master recipes by their title lines and Others recipes by their start
// lines, and appends each recipe, with a new header line, its own lines and
// a proper end line, to one file per layout in the destination directory.
// It never changes what it reads.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "common/screen.h"
#include "host/files.h"

namespace gvmend {

inline constexpr const char* kVersion = "1.00.27";
inline constexpr const char* kConfigFile = "GVN_CFG.CFG";

enum Layout { kQuikBook, kMealMaster, kOthers, kLayouts };

// The fixed parts of a layout's output.
struct LayoutInfo {
    const char* output;      // under DestDir
    const char* processing;  // shown while its recipes are read
    const char* header;      // + date + " " + time; Others: the chosen start line
    const char* end_line;    // Others: the chosen end line
    int total_row;
    const char* total_text;
};
extern const LayoutInfo kLayoutInfo[kLayouts];

// An Others style as an input line shows it, and its lines in native form.
struct OthersStyle {
    const char* start_text;  // a line beginning with it, upper-cased, opens a recipe
    const char* end_text;    // a line holding it, upper-cased, closes one
    const char* start_line;  // native start line written ("***Start Others " is dated)
    const char* end_line;
    bool dated;
};
extern const OthersStyle kOthersStyles[3];

// The start and end lines the user chose for Others recipes (keys 1 to 4).
struct MarkerChoice {
    char key;
    const char* start_line;  // nullptr: as detected (native)
    const char* end_line;
    bool dated;
};
extern const MarkerChoice kMarkerChoices[4];

// A file that could not be fixed, and why: named on the totals screen.
struct Problem {
    std::string path;
    std::string why;
};

struct MendState {
    gvn::Ui ui;
    gvn::ConfigRecord cfg;
    int config = 1;
    std::string list_path;           // DestDir\FILES.LST
    std::vector<std::string> names;  // every listed file
    bool quiz = false;
    const MarkerChoice* marker = &kMarkerChoices[3];
    std::string others_start, others_end;  // the lines written for Others recipes
    std::vector<Problem> problems;
    std::array<int64_t, kLayouts> totals{};

    // The file being read.
    std::string path;
    std::unique_ptr<host::TextIn> in;
    std::array<std::unique_ptr<host::TextOut>, kLayouts> out;
    std::string_view line;                 // the current line, until the next is read
    std::array<bool, kLayouts> flag{};     // layout flags
    bool switching = false;                // a line of another layout has begun
    const OthersStyle* detected = nullptr; // the last Others style found
    std::array<std::string, kLayouts> stamp;  // date and time of each layout's start
    // The open recipe as CR LF text, and where each of its lines begins.
    std::string recipe;
    std::vector<size_t> recipe_lines;
    bool open = false;                     // lines are being added
    bool written = true;                   // nothing waits to be written
};

// Tests of a line (lines.h, layouts.cpp).
bool ClosesOthers(const MendState& s, std::string_view line);
void CleanMarkers(std::string_view& line);
std::string OutputPath(const MendState& s, Layout l);
// Date and time as header lines carry them: "mm-dd-yyyy hh:mm:ss".
std::string Stamp();

// Screens (screens.cpp).
void CenterMsg(MendState& s, int row, std::string text);
int SelectConfiguration(MendState& s, int count);
bool IntroScreen(MendState& s);
void OptionsScreen(MendState& s);
void ShowTotal(MendState& s, Layout l);
bool AskAboutName(MendState& s);
void TotalsScreen(MendState& s);

// One input file (fix.cpp).
void FixFile(MendState& s, const std::string& path);

}  // namespace gvmend
