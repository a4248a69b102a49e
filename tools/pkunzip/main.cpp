// PKUNZIP: the archiver's extract command, "PKUNZIP archive directory".
// Runs Info-ZIP unzip by argument vector, never asking anything. The
// archive is listed first, to the listing's end, and refused whole when an
// entry would land outside the directory (an absolute or drive path, a ".."
// level, a link), is encrypted, or unpacks to more than any recipe file.
// Then it is extracted, paths kept, into a directory of its own inside the
// target, every entry checked there as a plain file, and the files moved up
// into the target: each under its own name, or with "~n" before its
// extension when that name (case-blind, as DOS looks names up) is taken, so
// no two entries meet and no file already there is ever replaced. Exit
// status 0, 1 when unzip warned and still extracted every entry, 3 for a
// refused archive, 2 for a bad command line, 127 when unzip cannot be
// started, else unzip's own.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/program.h"
#include "host/shell.h"
#include "tools/archiver.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWarned = 1;
constexpr int kRefused = 3;
// Far above any recipe file: an entry larger than this is no recipe data.
// GVN_UNZIP_MAX (bytes) lowers it, for a test to reach it with small files.
int64_t EntryMax() {
    constexpr int64_t kEntryMax = int64_t(64) << 20;
    const char* v = std::getenv("GVN_UNZIP_MAX");
    const int64_t n = v ? std::strtoll(v, nullptr, 10) : 0;
    return n > 0 && n < kEntryMax ? n : kEntryMax;
}
// What of unzip's messages is kept to be shown with its outcome.
constexpr size_t kNotesMax = 40;

// An entry name that could reach outside the extraction directory.
bool UnsafeName(std::string_view name) {
    if (name.empty()) return false;
    if (name[0] == '/' || name[0] == '\\') return true;
    if (name.find(':') != std::string_view::npos) return true;  // "C:\x", "C:x"
    size_t i = 0;
    while (i <= name.size()) {
        size_t j = name.find_first_of("/\\", i);
        if (j == std::string_view::npos) j = name.size();
        if (name.substr(i, j - i) == "..") return true;
        i = j + 1;
    }
    return false;
}

// One line of "unzip -Z -s": mode, version, system, size, text/binary and
// encryption ("tx", "TX" when encrypted), method, date, time, then the
// name (control bytes shown as ^X, so one line per entry).
struct ListedEntry {
    char type = '-';  // '-' or '?' a file, 'd' a directory, 'l' a link ...
    int64_t size = 0;
    bool encrypted = false;
    std::string_view name;
};

bool ParseEntry(std::string_view line, ListedEntry& e) {
    std::string_view word[8];
    size_t at = 0;
    for (std::string_view& w : word) {
        while (at < line.size() && line[at] == ' ') ++at;
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end == at) return false;
        w = line.substr(at, end - at);
        at = end;
    }
    if (at >= line.size()) return false;
    const std::string_view mode = word[0], version = word[1], size = word[3], flags = word[4];
    if (mode.size() < 7 || version.size() < 3 || version[1] != '.' || flags.size() != 2) return false;
    if (size.find_first_not_of("0123456789") != std::string_view::npos || size.size() > 18) return false;
    e.type = mode[0];
    e.size = std::stoll(std::string(size));
    e.encrypted = flags[0] == 'T' || flags[0] == 'B';
    e.name = line.substr(at + 1);
    return true;
}

struct Unzip {
    std::string dos_archive, dos_dir;
    std::string archive, dir;  // host paths
    std::string refusal;       // the first reason the archive is refused
    std::vector<std::string> notes;  // unzip's own messages
    int64_t files = 0;         // file entries listed
    int64_t entry_max = EntryMax();
    bool warned = false;
};

void Refuse(Unzip& u, const std::string& why) {
    if (u.refusal.empty()) u.refusal = why;
}

void Note(Unzip& u, std::string_view line) {
    if (u.notes.size() < kNotesMax) u.notes.emplace_back(line);
}

void ShowNotes(Unzip& u) {
    for (const std::string& n : u.notes) archiver::Show(n);
    u.notes.clear();
}

// Reads the whole listing, however long; every entry is judged.
void List(Unzip& u) {
    int64_t expected = -1, seen = 0;
    const int status = archiver::RunLines({"unzip", "-Z", "-s", u.archive}, [&](std::string_view line, bool whole) {
        if (!whole) Refuse(u, "refused: a line of its listing is too long to be read");
        ListedEntry e;
        if (!ParseEntry(line, e)) {
            constexpr std::string_view kCount = "number of entries: ";
            if (const size_t at = line.find(kCount); line.starts_with("Zip file size:") && at != line.npos)
                expected = std::stoll("0" + std::string(line.substr(at + kCount.size())));
            else Note(u, line);
            return;
        }
        ++seen;
        const std::string name(e.name);
        if (e.type == 'l') Refuse(u, "refused: the entry " + name + " is a link");
        else if (e.type != '-' && e.type != 'd' && e.type != '?')  // a FIFO, a device ...
            Refuse(u, "refused: the entry " + name + " is no plain file");
        else if (UnsafeName(e.name)) Refuse(u, "refused: the entry " + name + " points outside " + u.dos_dir);
        else if (e.encrypted) Refuse(u, "refused: the entry " + name + " is encrypted - no password is asked for");
        else if (e.type != 'd' && !e.name.ends_with('/')) {
            if (e.size > u.entry_max)
                Refuse(u, "refused: the entry " + name + " unpacks to " + std::to_string(e.size) +
                              " bytes, far more than any recipe file");
            ++u.files;
        }
    });
    if (status != 0 && status != kWarned) {
        ShowNotes(u);
        archiver::Finish("PKUNZIP", status);
    }
    u.warned = status == kWarned;
    if (expected < 0) Refuse(u, "refused: its listing names no entries");
    else if (seen != expected)
        Refuse(u, "refused: its listing was not read whole (" + std::to_string(seen) + " of " +
                      std::to_string(expected) + " entries)");
    if (!u.refusal.empty()) {
        ShowNotes(u);
        archiver::Finish("PKUNZIP", kRefused, u.refusal);
    }
}

// A directory of our own inside the target, for this one extraction.
std::string MakeStage(const std::string& dir) {
    for (int n = 1;; ++n) {
        const std::string stage = dir + "/.PKUNZIP." + std::to_string(n);
        if (fs::create_directory(stage)) return stage;
    }
}

// A host name as DOS looks it up: case-blind, in its DOS spelling.
std::string NameKey(const std::string& host_name) { return host::Upper(host::DosName(host_name)); }

// "DUP.TXT" taken: "DUP~2.TXT", "DUP~3.TXT" ...
std::string FreeName(const std::string& name, std::set<std::string>& taken) {
    std::string pick = name;
    const size_t dot = name.rfind('.');
    const size_t cut = dot == std::string::npos || dot == 0 ? name.size() : dot;
    for (int n = 2; taken.count(NameKey(pick)); ++n)
        pick = name.substr(0, cut) + "~" + std::to_string(n) + name.substr(cut);
    taken.insert(NameKey(pick));
    return pick;
}

[[noreturn]] void Fail(Unzip& u, const std::string& stage, int status, const std::string& why = "") {
    std::error_code ec;
    fs::remove_all(stage, ec);
    ShowNotes(u);
    archiver::Finish("PKUNZIP", status, why);
}

// Did a file in the stage stop at the cap? unzip may take the refused
// write for a full disk and end with its own status.
bool StoppedAtCap(const std::string& stage, int64_t cap) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(stage, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (fs::is_regular_file(it->symlink_status()) && int64_t(it->file_size(ec)) == cap) return true;
    return false;
}

// Extracts into the stage, checks what came out, moves it up.
[[noreturn]] void Extract(Unzip& u) {
    const std::string stage = MakeStage(u.dir);
    archiver::ShowAs(stage, u.dos_dir + "\\" + fs::path(stage).filename().string());
    // -^ keeps control bytes in names, so "A\x01B" and "A\nB" stay apart;
    // -n never overwrites, so two entries of one name leave one file.
    // An entry whose listing under-reports its size is stopped at the cap,
    // before it can fill the disk.
    const int status = archiver::RunLines({"unzip", "-qq", "-^", "-n", u.archive, "-d", stage},
                                          [&](std::string_view line, bool) { Note(u, line); }, u.entry_max);
    if (status != 0 && (host::PassedFileMax(status) || StoppedAtCap(stage, u.entry_max)))
        Fail(u, stage, kRefused, "refused: an entry unpacked to more than its listing said");
    if (status != 0 && status != kWarned) Fail(u, stage, status);
    u.warned = u.warned || status == kWarned;
    std::vector<fs::path> got;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(stage, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::file_status st = it->symlink_status();
        if (fs::is_directory(st)) continue;
        if (!fs::is_regular_file(st)) Fail(u, stage, kRefused, "refused: " + it->path().string() + " is no plain file");
        if (int64_t(it->file_size()) > u.entry_max)
            Fail(u, stage, kRefused, "refused: " + it->path().string() + " unpacked to more than its listing said");
        got.push_back(it->path());
    }
    if (ec) Fail(u, stage, kRefused, "the extracted files cannot be read: " + ec.message());
    if (int64_t(got.size()) != u.files)
        Fail(u, stage, kRefused, "refused: " + std::to_string(u.files) + " files listed, " +
                                     std::to_string(got.size()) + " extracted - entries of one name");
    std::sort(got.begin(), got.end());
    std::set<std::string> taken;
    for (const auto& e : fs::directory_iterator(u.dir, ec)) taken.insert(NameKey(e.path().filename().string()));
    if (ec) Fail(u, stage, kRefused, u.dos_dir + " cannot be read: " + ec.message());
    for (const fs::path& p : got) {
        const std::string name = FreeName(p.filename().string(), taken);
        fs::rename(p, fs::path(u.dir) / name, ec);
        if (ec) Fail(u, stage, kRefused, "cannot move " + name + " into " + u.dos_dir + ": " + ec.message());
        // The archive's own modes may leave a file that its reader cannot open.
        fs::permissions(fs::path(u.dir) / name, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
        archiver::Show("  Extracting: " + host::DosName(name));
    }
    fs::remove_all(stage, ec);
    ShowNotes(u);
    if (u.warned) archiver::Finish("PKUNZIP", kWarned, "warnings, every entry extracted");
    archiver::Finish("PKUNZIP", 0);
}

[[noreturn]] void Run(const std::string& tail) {
    const auto words = host::CommandWords(tail);
    if (words.size() != 2) archiver::Finish("PKUNZIP", 2, "usage: PKUNZIP archive directory");
    Unzip u;
    u.dos_archive = words[0];
    u.dos_dir = words[1];
    try {
        u.archive = host::HostPath(words[0]);
        if (!host::Exists(words[0]) || host::IsDirectory(words[0]))
            archiver::Finish("PKUNZIP", 9, words[0] + " not found");
        if (!host::Exists(words[1])) host::MkDir(words[1]);
        const std::string full = host::AbsoluteDos(words[1]);
        const size_t up = full.find_last_of('\\');
        if (up == std::string::npos || up + 1 == full.size() ||
            !host::IsOwnSubdirectory(full, up <= 2 ? full.substr(0, up + 1) : full.substr(0, up)))
            archiver::Finish("PKUNZIP", kRefused, words[1] + " is a link or no directory - nothing extracted");
        u.dir = host::HostPath(words[1]);
    } catch (const host::RuntimeError& e) {
        archiver::Finish("PKUNZIP", 2, std::string(e.what()) + " (error " + std::to_string(e.number()) + ")");
    }
    archiver::ShowAs(u.archive, u.dos_archive);
    archiver::ShowAs(u.dir, u.dos_dir);
    archiver::Show("PKUNZIP  " + words[0] + " -> " + words[1]);
    List(u);
    Extract(u);
}

}  // namespace

int main(int argc, char** argv) {
    Run(host::Start(argc, argv));
}
