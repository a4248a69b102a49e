// GVNEWS: Internet news and mail saved as text, appended to inet_fix.fix in
// the chosen configuration's destination directory as QWK-style messages.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen.h"
#include "host/files.h"

namespace news {

inline constexpr const char* kVersion = "3.00.08";
inline constexpr const char* kBoard = "INTERNET ** ";
inline constexpr int kPathSearchLimit = 100;  // lines read without a path line
inline constexpr int64_t kMinFileBytes = 500;
inline constexpr size_t kHeaderLineMax = 80;

// Scheme 2 is blue on bright white here; the rest as every program has them.
extern const gvn::SchemeTable kNewsSchemes;

struct Sender {
    std::string name;     // the shown name, at most 30 characters
    std::string address;  // at most 65, as the value held it
};
// The poster's name and address from a From: or Reply-To: value (into
// `out`, its room reused).
void SenderName(std::string_view value, Sender& out);
Sender SenderName(std::string_view value);

// Does the line hold the article separator (50 "=") anywhere?
bool HoldsSeparator(std::string_view line);

// One input line at a time, form feeds as blanks. The line is a view,
// valid until the next read.
struct Reader {
    host::TextIn* in = nullptr;
    std::string_view line;
    bool separator = false;  // the line holds 50 "=" (before form feeds went)
    bool failed = false;     // a read failed: the rest of the file is lost
    bool Next();
    // The read-ahead bytes (empty at the end, or when a read failed).
    std::string_view Run();
    std::string fixed;  // a line that held form feeds
};

// Header values of the message being converted; each message starts them
// empty, so a value a message lacks is never taken from the one before.
struct MessageHeader {
    std::string date, subject, conference;
    Sender sender;
    bool from_taken = false;
    bool skip = false;
    void Clear() {
        date.clear();
        subject.clear();
        conference.clear();
        sender.name.clear();
        sender.address.clear();
        from_taken = skip = false;
    }
};

struct NewsState {
    gvn::Ui ui;
    int message_scheme = 0;  // the next CenterMsg only
    int config = 0;
    std::string source_dir, dest_dir;
    std::string list_path, out_path;
    std::vector<std::string> files;
    std::unique_ptr<host::TextOut> out;
    // The file being converted.
    std::string path;
    Reader reader;
    long long number = 0;  // per file; any count, no 16-bit wrap
    MessageHeader header;
    std::vector<std::string> buffer;  // the header block of the message
    std::string processing;           // row 12 while the file is converted
    std::string shown, upper;  // reused for each message's texts
};

// Blanks the row, prints the text centred in the message scheme when one is
// set (then cleared), and returns to the main scheme.
void CenterMsg(NewsState& st, int row, std::string_view text);
void ErrorBanner(NewsState& st);

// Converts the messages of the open file to the output.
void ConvertFile(NewsState& st);

}  // namespace news
