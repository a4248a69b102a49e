// Screen helpers every program carries: colour schemes, the palette from
// the configuration, centred messages, the double frame, timed delays.
// The program-wide scheme number and key text live in a Ui that the
// program keeps in its state.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/config.h"

namespace gvn {

// CP437 frame bytes.
inline constexpr char kBoxTL = '\xC9', kBoxTR = '\xBB', kBoxBL = '\xC8', kBoxBR = '\xBC',
                      kBoxH = '\xCD', kBoxV = '\xBA', kBoxLT = '\xCC', kBoxRT = '\xB9',
                      kShadeLight = '\xB0';

struct SchemePair { int fore, back; };
// A table entry that leaves the colours as they are.
inline constexpr SchemePair kSchemeKeep{-1, -1};
// numbered[i] is scheme i + 1; numbers above the table take its last entry;
// 0 and below take `zero_or_below` or leave the colours unchanged.
struct SchemeTable {
    std::optional<SchemePair> zero_or_below;
    std::vector<SchemePair> numbered;
    // When set, 0 takes this entry and only below 0 takes `zero_or_below`.
    std::optional<SchemePair> zero = std::nullopt;
};
extern const SchemeTable kCommonSchemes;  // 1..8, 8 and above 14 on 1
extern const SchemeTable kSetupSchemes;   // GVSETUP's build
extern const SchemeTable kPickSchemes;    // GVPICK's build
extern const SchemeTable kEditorSchemes;  // GVAMEND's colour codes

enum class CenterStyle {
    kCommon,  // 78-char frame lines from column 2, blanks 3-78, cut 72+ to 70
    kSetup,   // 80-char frame lines from column 1, blanks 3-79, cut 78+ to 78
    kFrameRow,  // the row's whole 80-char frame line (FrameRow) first, cut 72+ to 70
    kWholeRow,  // no frame lines: the whole row blanked, cut 72+ to 70 from column 4
    kEditor,    // blanks the whole row, a text over 78 from column 1 uncut
};

struct Ui {
    const SchemeTable* schemes = &kCommonSchemes;
    CenterStyle center = CenterStyle::kCommon;
    int scheme = 0;    // the last number given to SetScheme
    std::string key;   // the program-wide key text
};

void SetScheme(Ui& ui, int n);
void ApplyPalette(const ColorSet& c);
// Centres `text` on `row` (cutting the caller's text when long).
void CenterMsg(Ui& ui, int row, std::string& text);
void CenterMsg(Ui& ui, int row, const std::string& text);
// The column a centred text starts in; a text of 72 or more characters is
// cut to 70 and starts in column 4.
int CutToCenter(std::string& text);
int CutToCenter(std::string_view& text);
void DrawFrame(Ui& ui);
void ClearRow(Ui& ui, int row);
void ClearStatusRow(Ui& ui, int row);
// Waits n seconds unless Enter, blank, Esc or Q comes; leaves the key
// (upper-cased) in ui.key.
void DelaySeconds(Ui& ui, int n);

// Frame lines as bytes.
std::string FrameTop(int width = 80);
std::string FrameBottom(int width = 80);
std::string FrameSeparator(int width = 80);

// The 80-character frame line of a screen row: the top line on row 1, the
// bottom line on row 25, a side bar, 78 blanks and a side bar elsewhere.
std::string FrameRowText(int row);
// Draws it at column 1 in the colours in effect.
void FrameRow(int row);

}  // namespace gvn
