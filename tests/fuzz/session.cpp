/*
 * Runs a program once per fuzz input on an emptied drive C: and judges it by the files it leaves.
 * RunSession splits the input into keys and files, lays the files out, and takes a snapshot on
 * either side of the run; the Require functions then compare the two and abort on a broken rule,
 * which a fuzzer reports as a crash. The drive's root and the picker's list are shared by the
 * whole process, so sessions must run one at a time, and StartSession has to come first.
 */
#include "tests/fuzz/session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "clipper/fuzz/fuzz_host.h"
#include "common/config.h"
#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/lock.h"
#include "host/program.h"
#include "host/program_internal.h"
#include "host/shell.h"

namespace fuzz {
namespace {

// The host directory that stands for C:, without a closing slash. Empty means the host has not
// been started.
std::string g_root;

// One key per input byte: the answers the programs ask for, the keys that
// leave their screens, typed numbers, and Ctrl-C before a later poll.
constexpr const char* kKeys[] = {
    "Enter", "Esc",   "Space",  "Y",       "N",         "1",          "2",         "3",
    "4",     "R",     "L",      "Q",       "0",         "9",          "Bksp",      "Ctrl-C",
    "Up",    "Down",  "F10",    "Pause:3", "\"100\"",   "\"151\"",    "\"1e9\"",   "Poll:2 Ctrl-C",
    "Poll:40 Ctrl-C", "5",     "x",       "y",         "n",          "r",         "Tab",       "-"};

}  // namespace

Input SplitInput(std::string_view in, size_t count) {
    Input r;
    std::vector<std::optional<std::string>> all;
    // Takes at most count + 1 pieces and drops the rest. Nothing between two separators is an
    // empty file, but nothing after the last one is a file not given.
    for (size_t i = 0; i <= count && !in.empty(); ++i) {
        size_t end = in.find(kSeparator);
        all.emplace_back(std::string(in.substr(0, end)));
        in = end == std::string_view::npos ? std::string_view() : in.substr(end + kSeparator.size());
    }
    all.resize(count + 1);
    if (all[0] && !all[0]->empty()) {
        // The first byte holds switches and is no key: bit 1 fixes the directories in the
        // configuration, bit 2 replaces the picker's list.
        r.flags = static_cast<unsigned char>((*all[0])[0]);
        for (size_t i = 1; i < all[0]->size(); ++i) {
            if (!r.keys.empty()) r.keys += ' ';
            // The cast keeps bytes above 127 from giving a negative index. With 32 entries, byte
            // 65 picks entry 1, Esc.
            r.keys += kKeys[static_cast<unsigned char>((*all[0])[i]) % std::size(kKeys)];
        }
    }
    r.parts.assign(all.begin() + 1, all.end());
    return r;
}

void StartSession(const char* name) {
    if (!g_root.empty()) return;
    g_root = fuzz::StartHost(name);
    host::detail::EndThrows(true);
    // Beside the root, not in it, so FreshDrive does not delete it and Snapshot does not see it.
    std::filesystem::create_directory(g_root + "-bin");
    host::UseSuiteBinDir(g_root + "-bin");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_root + "-bin", ec);
    });
}

const std::string& Root() { return g_root; }

std::string HostPath(const std::string& rel) { return g_root + "/" + rel; }

void FreshDrive(const std::vector<std::string>& dirs) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(g_root, ec)) fs::remove_all(e.path(), ec);
    for (const auto& d : dirs) fs::create_directories(HostPath(d), ec);
}

std::string Bytes(const std::string& rel) {
    std::error_code ec;
    // A missing file thus differs from an empty one.
    if (!std::filesystem::is_regular_file(HostPath(rel), ec)) return "(none)";
    std::ifstream f(HostPath(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Opening a file creates no directories, so the layout must name the parent directory for
// FreshDrive to make.
void Put(const std::string& rel, const std::string& bytes) {
    std::ofstream f(HostPath(rel), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string WithDirs(const std::optional<std::string>& cfg) {
    std::string bytes = cfg ? *cfg : "";
    // A missing or short configuration gives way to a default record. Bytes after a full record
    // are kept, since only the record's own length is replaced below.
    if (bytes.size() < size_t(gvn::kConfigRecordLen)) bytes = gvn::ConfigRecord().Write();
    gvn::ConfigRecord c = gvn::ConfigRecord::Read(std::string_view(bytes).substr(0, gvn::kConfigRecordLen));
    c.SourceDir = "C:\\M";
    c.DestDir = "C:\\REC";
    c.WorkDir = "C:\\WORK";
    bytes.replace(0, gvn::kConfigRecordLen, c.Write());
    return bytes;
}

std::string ListOf(const std::vector<std::string>& paths) {
    std::string bytes;
    // Each path fills a record of 76 bytes: one of 10 characters gets 66 blanks. A path over 76
    // would wrap the subtraction.
    for (const auto& p : paths) bytes += p + std::string(76 - p.size(), ' ');
    return bytes;
}

int RunProgram(const char* name, const std::string& keys) {
    // The current drive and directory outlast a run, so each starts from C:\GVN, which must exist
    // by now.
    host::ChDrive('C');
    host::ChDir("\\GVN");
    host::detail::RestartKeyScript(keys.c_str());
    std::string program = name;
    char* argv[] = {program.data(), nullptr};
    try {
        // A program may return, end through the host, which throws its status, or stop on a
        // run-time error, which counts as 1. Other exceptions pass through to the fuzzer.
        return ProgramMain(1, argv);
    } catch (const host::detail::ProgramEnded& e) {
        return e.status;
    } catch (const host::RuntimeError&) {
        return 1;
    }
}

std::vector<std::string> Lines(const std::string& bytes) {
    Put("LINES.TMP", bytes);
    std::vector<std::string> lines;
    {
        // Reads through the host's own text reader, so lines split as it splits them. The inner
        // block closes the file before it is removed.
        host::TextIn in("C:\\LINES.TMP");
        for (std::string line; in.ReadLine(line);) lines.push_back(line);
    }
    std::filesystem::remove(HostPath("LINES.TMP"));
    return lines;
}

Files Snapshot() {
    namespace fs = std::filesystem;
    Files files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(g_root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The session lock a program leaves in a directory it changed is no file of the user's.
        if (!it->is_regular_file(ec) || it->path().filename() == host::DirectoryLock::kFileName) continue;
        // Names are relative to the root so that they compare directly with the layout's paths.
        std::string rel = fs::relative(it->path(), g_root, ec).string();
        files[rel] = Bytes(rel);
    }
    return files;
}

std::vector<std::string> Changed(const Files& before, const Files& after) {
    std::vector<std::string> changed;
    // This pass finds changed and deleted files, the next one new files, so no path is listed
    // twice.
    for (const auto& [path, bytes] : before)
        if (auto it = after.find(path); it == after.end() || it->second != bytes) changed.push_back(path);
    for (const auto& [path, bytes] : after)
        if (!before.count(path)) changed.push_back(path);
    return changed;
}

namespace {
std::string g_list;  // what the picker leaves, when it leaves one
bool g_have_list = false;
std::string g_list_path;
}  // namespace

Outcome RunSession(const Layout& layout, std::string_view data) {
    static bool picker = false;
    if (!picker) {
        picker = true;
        // Registered once per process, so it reads the current run's list from the variables above
        // instead of capturing it.
        host::RegisterStandIn("GVPICK", [](const std::string&) {
            if (g_have_list) Put(g_list_path, g_list);
            return 0;
        });
    }
    Outcome o;
    o.in = SplitInput(data, layout.parts.size());
    std::vector<std::string> dirs = layout.dirs;
    dirs.push_back("GVN");
    FreshDrive(dirs);
    auto& parts = o.in.parts;
    // Part 0 must be the configuration when this bit is used. It is settled before `prepare`,
    // which sees the final parts and can still alter them.
    if (o.in.flags & 1) parts[0] = WithDirs(parts[0]);
    if (layout.prepare) layout.prepare(o.in);
    std::optional<std::string> list;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        if (layout.parts[i].empty()) list = parts[i];
        else Put(layout.parts[i], *parts[i]);
    }
    if (o.in.flags & 2) list = ListOf(layout.listed);
    g_have_list = list.has_value();
    g_list = list.value_or("");
    g_list_path = layout.list;
    o.before = Snapshot();
    RunProgram(layout.program, o.in.keys);
    o.after = Snapshot();
    return o;
}

bool WholeLines(std::string_view bytes, std::vector<std::string>& lines) {
    lines.clear();
    while (!bytes.empty()) {
        size_t end = bytes.find("\r\n");
        // An unfinished last line fails, with the lines before it already stored; empty input
        // passes with none.
        if (end == std::string_view::npos) return false;
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
    }
    return true;
}

bool QwkHeaderAt(const std::vector<std::string>& lines, size_t i) {
    static const char* const kStarts[] = {" BBS: ", "Date: ", "From: ", "  To: ", "Subj: "};
    // A header is eight lines: a rule of 75 equals signs, five labelled lines, a rule of 75
    // hyphens and an empty line. The length test comes first to keep every index in range.
    if (i + 8 > lines.size() || lines[i] != std::string(75, '=')) return false;
    for (size_t k = 0; k < std::size(kStarts); ++k)
        if (!lines[i + 1 + k].starts_with(kStarts[k])) return false;
    return lines[i + 6] == std::string(75, '-') && lines[i + 7].empty();
}

std::vector<std::string> ListedPaths(const Layout& layout, const Outcome& o) {
    if (o.in.flags & 2) return layout.listed;
    std::vector<std::string> paths;
    for (size_t i = 0; i < layout.parts.size(); ++i) {
        if (!layout.parts[i].empty() || !o.in.parts[i]) continue;
        const std::string& list = *o.in.parts[i];
        // A piece shorter than a record is ignored: 160 bytes give two paths.
        for (size_t at = 0; at + 76 <= list.size(); at += 76) paths.push_back(host::RTrim(list.substr(at, 76)));
    }
    return paths;
}

std::string PathOfDos(const std::string& dos) {
    std::string path;
    try {
        host::ChDrive('C');
        host::ChDir("\\GVN");
        path = host::HostPath(dos);
    } catch (const host::RuntimeError&) {
        return "";
    }
    std::error_code ec;
    // The slash matters: without it the sibling directory ending in -bin would pass as part of the
    // drive.
    if (!path.starts_with(g_root + "/") || !std::filesystem::is_regular_file(path, ec)) return "";
    return path.substr(g_root.size() + 1);
}

void RequireQwkBlocks(const std::string& added, bool (*ends_at)(const TextLines& lines, size_t at),
                      bool (*whole)(const TextLines& lines, size_t begin, size_t last)) {
    TextLines lines;
    Require(WholeLines(added, lines), "the output ends inside a line");
    for (size_t i = 0; i < lines.size();) {
        Require(QwkHeaderAt(lines, i), "the output holds no message header where a block begins");
        size_t last = i + 8;
        while (last < lines.size() && !ends_at(lines, last)) ++last;
        Require(last < lines.size() && whole(lines, i, last), "a message block does not end as a message ends");
        i = last + 1;
    }
}

void RequireConverted(const Layout& layout, std::string_view data, const std::string& output,
                      bool (*ends_at)(const TextLines& lines, size_t at),
                      bool (*whole)(const TextLines& lines, size_t begin, size_t last)) {
    const Outcome o = RunSession(layout, data);
    RequireOnlyChanged(layout, o, {output});
    RequireQwkBlocks(RequireAppended(o, output), ends_at, whole);
}

void RequireOnlyChanged(const Layout& layout, const Outcome& o, const std::vector<std::string>& outputs) {
    for (const std::string& path : Changed(o.before, o.after))
        Require(path == layout.list || std::find(outputs.begin(), outputs.end(), path) != outputs.end(),
                "the run changed " + path);
}

std::string RequireAppended(const Outcome& o, const std::string& path) {
    auto was = o.before.find(path), is = o.after.find(path);
    const std::string none;
    const std::string& before = was == o.before.end() ? none : was->second;
    const std::string& after = is == o.after.end() ? none : is->second;
    // A deleted file is tested for by itself, since an empty one would otherwise pass as kept. A
    // new file counts as grown from nothing, and AB grown to ABCD returns CD.
    Require(!(is == o.after.end() && was != o.before.end()) && after.starts_with(before),
            "the run did not keep what " + path + " held");
    return after.substr(before.size());
}

void Require(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
