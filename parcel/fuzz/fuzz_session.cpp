// GVPARCEL over arbitrary mail and old pieces: a whole session headless,
// from the mode menu, the picker and the disk menu through the piece
// series and its zips to the end of the job, with the picker, the archiver
// and the error-text printer standing in. Built as a libFuzzer target
// under clang, and replayed over its kept corpus by an ordinary test.
//
// Input (tests/fuzz/session.h): the flags and keys, then the files of
// kLayout: the configuration, the list, two input files, two pieces of an
// earlier session, a volume file, the log and an archive. Flag bit 2: the archiver
// fails and makes no archive; bit 3: see Prepare.
//
// What holds beside not crashing: the run changes nothing outside the
// split directories; every piece, zipped or left, holds what it held
// before followed by whole lines, and those lines, piece after piece, are
// the listed files' lines in turn.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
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
     "WORK/SPLIT/WORK/mail_Vol.001", "WORK/SPLIT/WORK/LOGFILE.LOG", "WORK/SPLIT/ZIP/NMail001.ZIP"},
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

// The archive, as the stand-ins make and read it: for each file its name,
// its size and its bytes, each of the first two ended by a line feed.
std::string Packed(const std::vector<std::string>& dos_paths) {
    std::string archive;
    for (const std::string& path : dos_paths) {
        const std::string bytes = host::ReadFile(path);
        archive += path.substr(path.rfind('\\') + 1) + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
    }
    return archive;
}
std::vector<std::string> Words(const std::string& tail) {
    std::vector<std::string> words;
    for (size_t at = 0; (at = tail.find_first_not_of(' ', at)) != std::string::npos;) {
        size_t end = std::min(tail.find(' ', at), tail.size());
        words.push_back(tail.substr(at, end - at));
        at = end;
    }
    return words;
}

// "pkzip " + archive + " " + volume + " " + piece.
int Archiver(const std::string& tail) {
    const std::vector<std::string> words = Words(tail);
    if (g_archiver_fails || words.size() != 3) return 1;
    try {
        host::WriteFileAtomic(words[0], Packed({words[1], words[2]}));
        std::string rel = words[2].substr(words[2].find('\\') + 1);
        std::replace(rel.begin(), rel.end(), '\\', '/');
        g_zipped.push_back({rel, host::ReadFile(words[2])});
    } catch (const host::RuntimeError&) {
        return 1;
    }
    return 0;
}

// "pkunzip " + archive + " " + directory: 1 for an archive it cannot read.
int Unarchiver(const std::string& tail) {
    const std::vector<std::string> words = Words(tail);
    if (words.size() != 2) return 1;
    try {
        const std::string archive = host::ReadFile(words[0]);
        for (size_t at = 0; at < archive.size();) {
            const size_t name_end = archive.find('\n', at);
            const size_t size_end = name_end == std::string::npos ? name_end : archive.find('\n', name_end + 1);
            if (size_end == std::string::npos) return 1;
            const std::string name = archive.substr(at, name_end - at);
            const std::string size_text = archive.substr(name_end + 1, size_end - name_end - 1);
            if (name.empty() || name.find_first_of("\\/:") != std::string::npos || size_text.empty() ||
                size_text.size() > 9 || size_text.find_first_not_of("0123456789") != std::string::npos)
                return 1;
            const size_t size = std::stoul(size_text);
            if (archive.size() - size_end - 1 < size) return 1;
            host::WriteFileAtomic(words[1] + "\\" + name, archive.substr(size_end + 1, size));
            at = size_end + 1 + size;
        }
    } catch (const host::RuntimeError&) {
        return 1;
    }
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
    host::RegisterStandIn("PKUNZIP", Unarchiver);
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

// The lines each listed file may give, in list order, up to a file that
// is not there (it ends the session): its lines without their trailing
// blanks, in recipe mode without the marks the suite leaves.
std::vector<std::vector<std::string>> Inputs(const fuzz::Outcome& o, bool recipes) {
    std::vector<std::vector<std::string>> inputs;
    for (const std::string& dos : fuzz::ListedPaths(kLayout, o)) {
        auto it = o.before.find(fuzz::PathOfDos(dos));
        if (it == o.before.end()) break;
        auto& lines = inputs.emplace_back();
        for (const std::string& line : fuzz::Lines(it->second)) {
            std::string l = host::RTrim(line);
            if (!(recipes && Upper(l).find("OPENED FOR OUTPUT BY GVN") != std::string::npos)) lines.push_back(l);
        }
    }
    return inputs;
}

// Are the lines written the listed files' lines in turn? Each file gives
// none of its lines (a file too small, or one an earlier session took
// whole) or all of them from some line on (the file an earlier session
// stopped in goes on from there); the last one given may stop short,
// where this session stopped. Nothing is lost inside a file or doubled.
bool InTurn(const std::vector<std::string>& written, const std::vector<std::vector<std::string>>& inputs) {
    std::set<size_t> at = {0};  // how much of the written lines the files so far can give
    for (const auto& lines : inputs) {
        std::set<size_t> next = at;
        for (size_t p : at)
            for (size_t k = 0; k < lines.size() && p < written.size(); ++k) {
                if (lines[k] != written[p]) continue;
                size_t n = 0;
                while (k + n < lines.size() && p + n < written.size() && lines[k + n] == written[p + n]) ++n;
                if (p + n == written.size()) return true;
                if (k + n == lines.size()) next.insert(p + n);
            }
        at = std::move(next);
    }
    return at.count(written.size()) > 0;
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
    // The pieces zipped, in turn, then the ones left.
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
    fuzz::Require(InTurn(written, Inputs(o, recipes)), "the pieces do not hold the listed files' lines in turn");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Init();
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
