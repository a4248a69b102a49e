// GVCHOP: copies what follows a typed line count, moved on to the next
// recipe or message end, from the first listed file into a .SPL file beside
// it. The input is only ever read.
#pragma once
#include <cstdint>
#include <string>

#include "common/config.h"
#include "common/screen.h"

namespace gvchop {

inline constexpr const char* kVersion = " 3.00.08 ";
inline constexpr const char* kConfigFile = "GVN_CFG.CFG";
// Lines tested for a boundary from the target line on before the copy
// starts anyway.
inline constexpr int64_t kBoundaryReach = 51;

struct ChopState {
    gvn::Ui ui;
    gvn::ConfigRecord cfg;
    std::string list_path;  // WorkDir\FILES.LST
    std::string input;      // entry 1, trimmed
    std::string output;     // the .SPL beside it
    double target = 0;
    int64_t lines = 0;      // lines read so far
};

// Screens (screens.cpp).
void BoxLine(ChopState& s, int row);
void FramedTitle(ChopState& s);
void CenterMsg(ChopState& s, int row, std::string text);
// A line typed at the cursor, ended by Enter.
std::string TypedLine();
// "Reading line N" on `row`, drawn every so many lines and when `now`.
void ShowLineCount(ChopState& s, int row, bool now);
// A message that stays a few seconds (or until a key), after a beep.
void Complain(ChopState& s, const std::string& text);

// The boundary tests and the copy (split.cpp).
bool IsBoundary(const std::string& line);
std::string BaseName(const std::string& input);
// Skips to the boundary and copies the rest; false when it could not be
// done (said on the screen), the input untouched and an old .SPL kept.
bool SplitFile(ChopState& s);

}  // namespace gvchop
