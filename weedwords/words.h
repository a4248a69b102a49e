// GVWORDS: the editor of the three weed-word lists the clipper reads.
// One list at a time is browsed twenty words a page; every change is in
// the list file at once, and the pack rewrites the file beside itself and
// replaces it only when complete.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/fieldeditor.h"
#include "common/screen.h"
#include "host/files.h"
#include "host/lock.h"

namespace gvwords {

inline constexpr int kPageRows = 20;

struct WordListInfo {
    char key;           // menu key
    const char* file;   // under WEEDS, as this program spells it
    const char* title;  // browser title, row 1
    const char* name;   // status-line name
};
extern const WordListInfo kWordLists[3];

struct Words {
    gvn::Ui ui;
    gvn::FieldEditorState editor;
    std::string home;          // current drive and directory, ending in '\'
    std::string arrows;        // the four arrows of the status line
    std::string screen_title;  // what the framed screen centres on row 1
    host::DirectoryLock weeds_lock;  // WEEDS, for the session

    // The list being browsed.
    std::string list_path;
    std::string list_name;
    std::unique_ptr<host::RandomFile> list;
    int64_t count = 0;

    // The browser's page.
    int64_t top = 0;           // records before the first one shown
    int row = 1;               // cursor row, 1..20
    std::vector<char> tags;    // one flag per record
    bool repaint = false;
    bool message_shown = false;
    bool just_tagged = false;
};

// Screens (screens.cpp).
void FrameRowAt(Words& w, int row);  // scheme 1, the row's frame line
void FramedScreen(Words& w);
void Center(Words& w, int row, const std::string& text);
// The word editor screen over `text` (40 characters); false after Esc.
bool WordEditorScreen(Words& w, std::string& text);

// The list file (listfile.cpp).
void OpenWordList(Words& w, const WordListInfo& info);
std::string ReadWord(Words& w, int64_t n);  // the 40 bytes of record n
void WriteWord(Words& w, int64_t n, const std::string& text);
// Rewrites the list without its blank records, and without the tagged
// ones when `drop_tagged`; tags of kept records are carried otherwise.
void PackWordList(Words& w, bool drop_tagged);

// The browser (browser.cpp, editing.cpp).
void BrowseWordList(Words& w);
void AddWordRecords(Words& w);
void EditWordRecord(Words& w);
// Alt-D: true when the word was removed (the list packed).
bool DeleteOneRecord(Words& w);

}  // namespace gvwords
