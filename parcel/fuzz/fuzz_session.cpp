// GVPARCEL over arbitrary mail and old pieces: a whole session headless,
// from the mode menu, the picker and the disk menu through the piece
// series and its zips to the end of the job, with the picker, the archiver
// and the error-text printer standing in. Built as a libFuzzer target
// under clang, and replayed over its kept corpus by an ordinary test.
//
// Input (tests/fuzz/session.h): the flags and keys, then the files of
// kLayout: the configuration, the list, two input files, two pieces of an
// earlier session, a volume file and the log. Flag bit 2: the archiver
// fails and makes no archive; bit 3: see Prepare.
//
// What holds beside not crashing: the run changes nothing outside the
// split directories; every piece, zipped or left, holds what it held
// before followed by whole lines, and those lines, piece after piece, are
// the listed files' lines in turn.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "host/basic.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/shell.h"
#include "tests/fuzz/session.h"

namespace {

void Prepare(fuzz::Input& in);

const fuzz::Layout kLayout = {
    "gvparcel",
    {"M", "WORK/SPLIT/WORK", "WORK/SPLIT/ZIP"},
    {"GVN/GVN_CFG.CFG", "", "M/A.TXT", "M/B.TXT", "WORK/SPLIT/WORK/NMail001", "WORK/SPLIT/WORK/RECIP002",
     "WORK/SPLIT/WORK/mail_Vol.001", "WORK/SPLIT/WORK/LOGFILE.LOG"},
    "WORK/SPLIT/FILES.LST",
    {"C:\\M\\A.TXT", "C:\\M\\B.TXT"},
    Prepare};
constexpr int kOldPiece = 4;  // NMail001 among the parts

struct Zipped {
    std::string piece;  // its path below C:
    std::string bytes;
};
std::vector<Zipped> g_zipped;
bool g_archiver_fails = false;

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "pkzip " + archive + " " + volume + " " + piece: the archive is the two
// files one after the other.
int Archiver(const std::string& tail) {
    std::vector<std::string> words;
    for (size_t at = 0; (at = tail.find_first_not_of(' ', at)) != std::string::npos;) {
        size_t end = std::min(tail.find(' ', at), tail.size());
        words.push_back(tail.substr(at, end - at));
        at = end;
    }
    if (g_archiver_fails || words.size() != 3) return 1;
    std::string piece;
    try {
        piece = host::ReadFile(words[2]);
        host::WriteFileAtomic(words[0], host::ReadFile(words[1]) + piece);
    } catch (const host::RuntimeError&) {
        return 1;
    }
    std::string rel = words[2].substr(words[2].find('\\') + 1);
    std::replace(rel.begin(), rel.end(), '\\', '/');
    g_zipped.push_back({rel, piece});
    return 0;
}

// Flag bit 3: the old NMail001 begins with whole lines that bring it near
// the smallest disk's target, so that this session's lines fill it.
void Prepare(fuzz::Input& in) {
    g_archiver_fails = in.flags & 4;
    auto& piece = in.parts[kOldPiece];
    if (!(in.flags & 8) || !piece) return;
    const std::string line = std::string(78, 'x') + "\r\n";
    std::string filler;
    filler.reserve(1120000);
    while (filler.size() + line.size() <= 1120000) filler += line;
    piece = filler + *piece;
}

void Init() {
    fuzz::StartSession("gvparcel-fuzz");
    host::RegisterStandIn("PKZIP", Archiver);
    host::RegisterStandIn("GVFAULT", [](const std::string&) { return 0; });
    host::RegisterStandIn("LIST", [](const std::string&) { return 0; });
}

bool IsPiece(const std::string& path) {
    const std::string dir = "WORK/SPLIT/WORK/";
    if (!path.starts_with(dir)) return false;
    const std::string name = Upper(path.substr(dir.size()));
    return name.size() == 8 && (name.starts_with("NMAIL") || name.starts_with("RECIP")) &&
           std::all_of(name.begin() + 5, name.end(), ::isdigit);
}

// The lines the session may take, in order: every listed file's lines
// without their trailing blanks; in recipe mode without the marks the suite
// leaves, and a file under 500 bytes passed over. A file not there ends
// them, as it ends the session.
std::vector<std::string> Taken(const fuzz::Outcome& o, bool recipes) {
    std::vector<std::string> taken;
    for (const std::string& dos : fuzz::ListedPaths(kLayout, o)) {
        const std::string path = fuzz::PathOfDos(dos);
        auto it = o.before.find(path);
        if (it == o.before.end()) break;
        if (recipes && it->second.size() < 500) continue;
        for (const std::string& line : fuzz::Lines(it->second)) {
            std::string l = host::RTrim(line);
            if (!(recipes && Upper(l).find("OPENED FOR OUTPUT BY GVN") != std::string::npos)) taken.push_back(l);
        }
    }
    return taken;
}

// What the session added to a piece: whole lines after what it held before
// (found case-blind).
std::vector<std::string> AddedLines(const fuzz::Outcome& o, const std::string& path, const std::string& bytes) {
    std::string before;
    for (const auto& [p, b] : o.before)
        if (Upper(p) == Upper(path)) before = b;
    fuzz::Require(bytes.starts_with(before), path + " lost what it held");
    std::vector<std::string> lines;
    fuzz::Require(fuzz::WholeLines(std::string_view(bytes).substr(before.size()), lines),
                  path + " ends inside a line");
    return lines;
}

void Pass(std::string_view data) {
    g_zipped.clear();
    fuzz::Outcome o = fuzz::RunSession(kLayout, data);
    for (const std::string& path : fuzz::Changed(o.before, o.after))
        fuzz::Require(path.starts_with("WORK/SPLIT/"), "the run changed " + path);
    // The pieces zipped, in turn, then the ones left: their lines are the
    // lines taken, none lost or doubled, up to where the session stopped.
    std::vector<std::string> written;
    bool recipes = false;
    auto add = [&](const std::string& path, const std::string& bytes) {
        std::vector<std::string> lines = AddedLines(o, path, bytes);
        recipes = recipes || (!lines.empty() && Upper(path).find("RECIP") != std::string::npos);
        written.insert(written.end(), lines.begin(), lines.end());
    };
    for (const Zipped& z : g_zipped) add(z.piece, z.bytes);
    for (const auto& [path, bytes] : o.after)
        if (IsPiece(path)) add(path, bytes);
    const std::vector<std::string> taken = Taken(o, recipes);
    fuzz::Require(written.size() <= taken.size() && std::equal(written.begin(), written.end(), taken.begin()),
                  "the pieces do not hold the listed files' lines in turn");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Init();
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
