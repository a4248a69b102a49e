// GVPKT: messages saved by the GoldEd mail editor, recognised by GoldEd's
// boxed header and appended to Gold2qwk.cvt in configuration record 1's
// work directory as QWK-style messages.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/qwktext.h"

#include "common/screen.h"
#include "host/files.h"

namespace pkt {

inline constexpr const char* kVersion = "1.00.06";
inline constexpr const char* kDefaultBoard = "GoldEd Mail Save";

struct PktState {
    gvn::Ui ui;
    std::string board = kDefaultBoard;
    std::string work_dir, list_path, out_path;
    std::unique_ptr<host::TextOut> out;
    // The file being converted.
    std::string path;
    host::TextIn* in = nullptr;
    std::string_view line;  // valid until the next read
    bool read_failed = false;  // the rest of the file is lost
    int64_t bytes = 0;
    long long count = 0;   // messages of this file; any count, no 16-bit wrap
    bool found = false;    // a header was found, its message is being written
    std::string conference;
    // Reused from message to message.
    gvn::QwkHeaderValues values;
    std::vector<std::string> block;
    std::array<std::string, 6> box;  // the lines a header test read
    size_t box_lines = 0;
    int64_t bytes_shown = -1;
};

// The frame screen with the title, and this program's centring: the row's
// frame line redrawn first.
void FrameScreen(PktState& st);
void CenterMsg(PktState& st, int row, std::string_view text);
// The byte counter, drawn when it has moved on a good way (or `now`).
void ShowBytes(PktState& st, bool now = false);
void ShowCount(PktState& st);

// The line tests of GoldEd's box, pure.
bool IsBoxTop(std::string_view line);
bool HasBoxColumns(std::string_view line);  // 15 box characters at columns 40-54
bool IsOrigin(std::string_view line);       // "ORIGIN: " at columns 4-11, any case
std::string BoxConference(std::string_view line);

// Converts the open file: every message from its header to its origin
// line, the next header or the file's end.
void ConvertFile(PktState& st);

}  // namespace pkt
