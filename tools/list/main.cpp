// LIST: the file viewer started on a directory. It shows the directory's
// listing in the user's pager ($PAGER, else less); headless, or when no
// pager can be started, in a paged view of its own on the text screen.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "host/basic.h"
#include "host/cp437.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace {

// Rows 1 to 23 hold the listing; rows 24 and 25 are the two bars.
constexpr int kPageRows = 23;

// The pager shows the terminal's text: names may hold CP437 bytes.
std::string Utf8Line(const std::string& bytes) {
    std::string out;
    for (unsigned char b : bytes) host::AppendUtf8(out, host::Cp437ToUnicode(b));
    return out;
}

std::string DateOf(int64_t mtime) {
    if (mtime <= 0) return "";  // "." and ".." carry no time
    const std::time_t t = static_cast<std::time_t>(mtime);
    std::tm tm{};
    // localtime may return null; the zeroed tm is then formatted instead.
    if (const std::tm* p = std::localtime(&t)) tm = *p;
    char buf[32];
    std::strftime(buf, sizeof buf, "%m-%d-%Y  %H:%M", &tm);
    return buf;
}

std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> lines;
    lines.push_back(" Directory of " + dir);
    lines.emplace_back();
    std::string pattern = dir;
    // "C:\REC" becomes "C:\REC\*.*". A name ending in a backslash or colon gets no extra
    // backslash, so "C:" becomes "C:*.*" and stays relative to that drive's current directory.
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != ':') pattern += "\\";
    pattern += "*.*";
    int64_t bytes = 0;
    int files = 0;
    for (const host::DirEntry& e : host::FindFiles(pattern, host::kAttrAll)) {
        const bool is_dir = (e.attr & host::kAttrDirectory) != 0;
        // Both forms are ten columns wide, which keeps the dates aligned under each other.
        const std::string size = is_dir ? "<DIR>     " : host::Using("##,###,###", e.size);
        lines.push_back(host::Pad(e.name, 14) + size + "  " + DateOf(e.mtime));
        if (!is_dir) {
            ++files;
            bytes += e.size;
        }
    }
    lines.emplace_back();
    lines.push_back(std::to_string(files) + " file(s) " + host::Trim(host::Using("#,###,###,###", bytes)) +
                    " bytes");
    return lines;
}

void PagedView(const std::string& dir, const std::vector<std::string>& lines) {
    const int count = static_cast<int>(lines.size());
    const int last_top = std::max(0, count - kPageRows);
    int top = 0;
    for (;;) {
        host::Color(7, 0);
        host::Cls();
        for (int r = 1; r <= kPageRows && top + r <= count; ++r)
            host::PutText(r, 1, lines[top + r - 1]);
        host::Color(0, 7);
        host::PutText(24, 1, host::Pad(" LIST " + dir, 80));
        host::PutText(25, 1, host::Pad(" PgDn/Space next page * PgUp back * Home * End * Esc or Q to return", 80));
        host::Color(7, 0);
        host::ShowCursor(false);
        const std::string k = host::UpperKey(host::WaitKey());
        if (k == host::key::Esc || k == "Q" || k == host::key::Enter) return;
        // Paging down is clamped to last_top: with 50 lines top goes 0, 23, 27. Paging back from
        // 27 gives 4, then 0.
        if (k == host::key::PgDn || k == " " || k == host::key::Down) top = std::min(top + kPageRows, last_top);
        else if (k == host::key::PgUp || k == host::key::Up) top = std::max(0, top - kPageRows);
        else if (k == host::key::Home) top = 0;
        else if (k == host::key::End) top = last_top;
    }
}

// Splits at spaces only, with no shell involved, so quotes have no special meaning. "less -R"
// gives two words, and a string of spaces gives none.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// less shows the DOS name and how to leave as its prompt, never the
// temporary file's host path, and draws from the top row down.
void AddPagerOptions(std::vector<std::string>& argv, const std::string& dir) {
    const std::string& prog = argv.front();
    const size_t slash = prog.rfind('/');
    // Compares the last path component, so "/usr/bin/less" matches too. Any other pager keeps its
    // arguments unchanged, as it may not know these options.
    if (prog.substr(slash == std::string::npos ? 0 : slash + 1) != "less") return;
    std::string prompt;
    for (char c : " LIST " + dir + " - Space next page, b back, q to return ") {
        // These characters are special in a less prompt, and a backslash makes them literal:
        // "C:\REC" is passed as "C\:\\REC".
        if (c == '?' || c == '%' || c == '\\' || c == ':' || c == '.') prompt += '\\';
        prompt += c;
    }
    // Placed ahead of the user's own options from $PAGER. The insertion may move the vector's
    // storage, so prog must not be used after it.
    argv.insert(argv.begin() + 1, {"-c", "-~", "-P" + prompt});
}

// Runs a pager on the listing file; false when none could be started.
bool InPager(const std::string& dir, const std::vector<std::string>& lines) {
    namespace fs = std::filesystem;
    std::mt19937_64 rng(std::random_device{}() ^
                        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::error_code ec;
    const fs::path file = fs::temp_directory_path(ec) / ("gvn-list-" + std::to_string(rng()) + ".txt");
    // Tested before the file is opened, since without a temporary directory the path would be a
    // bare relative name.
    if (ec) return false;
    {
        // The enclosing block closes the stream, so the whole listing is flushed before a pager
        // opens the file.
        std::ofstream out(file, std::ios::binary);
        for (const std::string& l : lines) out << Utf8Line(l) << '\n';
        if (!out) return false;
    }
    std::vector<std::vector<std::string>> tries;
    if (const char* pager = std::getenv("PAGER"); pager && *pager) tries.push_back(Words(pager));
    tries.push_back({"less"});
    bool shown = false;
    // Each attempt is a copy, because options and the file name are added to it. A $PAGER of
    // spaces only yields an empty one, which is skipped before AddPagerOptions calls front().
    for (auto argv : tries) {
        if (argv.empty()) continue;
        AddPagerOptions(argv, dir);
        argv.push_back(file.string());
        const int status = host::RunHostProgram(argv);
        // By shell convention 127 means not found and 126 not executable. Any other status from 0
        // up counts as shown, even a pager's own failure, so the listing does not appear a second
        // time.
        if (status >= 0 && status != 127 && status != 126) {
            shown = true;
            break;
        }
    }
    // Runs whether or not a pager started; a failed removal does not change the result.
    fs::remove(file, ec);
    return shown;
}

int RunList(const std::string& tail) {
    const std::string dir = host::Trim(tail);
    if (dir.empty()) {
        host::PrintLine("LIST: no directory given");
        return 1;
    }
    if (!host::IsDirectory(dir)) {
        host::PrintLine("LIST: directory not found - " + dir);
        host::WaitKeyFor(3);
        return 1;
    }
    const std::vector<std::string> lines = Listing(dir);
    // InPager is not tried when headless. When it returns false, the same lines go to PagedView.
    if (!host::Headless() && InPager(dir, lines)) return 0;
    PagedView(dir, lines);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tail = host::Start(argc, argv);
    // Stays 1 when RunList throws, so a runtime error ends the program with a failure status after
    // its message.
    int status = 1;
    try {
        status = RunList(tail);
    } catch (const host::RuntimeError& e) {
        host::PrintLine(std::string("LIST: ") + e.what());
    }
    host::End(status);
}
