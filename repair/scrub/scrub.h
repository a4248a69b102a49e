// GVSCRUB: finds the listed files that hold a stray end-of-file character
// (byte 26) and, when the user agrees, keeps each as .BAD beside it and
// writes a copy with every byte 26 made a blank under its name. Nothing that
// exists is ever written over.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/screen.h"

namespace gvscrub {

inline constexpr char kEof = 26;
// Pieces read and written at a time.
inline constexpr size_t kPiece = 256 * 1024;
inline constexpr const char* kSizePicture = "#,###,###,###";
// Damaged paths shown on one page of the list.
inline constexpr int kPathsPerPage = 16;

// A damaged or unreadable file that was left as it is, and why.
struct LeftFile {
    std::string path;
    std::string why;
};

struct ScrubState {
    gvn::Ui ui;
    gvn::ConfigRecord cfg;
    bool have_cfg = false;
    std::string list_path;            // DestDir\FILES.LST
    std::vector<std::string> listed;  // the picker's list, trimmed
    std::vector<std::string> bad;     // damaged files, once each, in list order
    std::vector<LeftFile> left;       // not cleaned
    int64_t fixed = 0;                // files repaired
    int64_t replaced = 0;             // bytes 26 made blanks
    char start_drive = 'C';
    std::string start_dir;            // no leading '\'
};

// Screens (screens.cpp).
void ShadeRow(ScrubState& s, int row);
void ScrubberTitle(ScrubState& s, int first, int last);
// A cleared screen with the title and its shaded rows.
void TitleScreen(ScrubState& s);
void CenterMsg(ScrubState& s, int row, std::string text);
void PrintAt(int row, int col, const std::string& text);
// The damaged files, a page at a time; true when the user says Y.
bool AskToClean(ScrubState& s);
// The files left as they were, below the end screen's texts.
void ShowLeftFiles(ScrubState& s);

// Scan and repair (clean.cpp).
void ScanFiles(ScrubState& s);
void RepairFiles(ScrubState& s);
void RestoreStart(ScrubState& s);

}  // namespace gvscrub
