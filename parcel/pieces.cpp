#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/dirlist.h"
#include "common/dosutil.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"
#include "lines.h"
#include "parcel.h"

namespace gvparcel {
namespace {

constexpr int kBatchLines = 600;
constexpr int kClockLines = 1024;  // lines between looks at the clock
constexpr int64_t kSmallRecipeFile = 500;

std::string Stamp() { return host::DateText() + " @ " + host::TimeText(); }

// A template with the number laid over its last digits: NMail007.
std::string NumberedName(const char* tmpl, int n) {
    std::string name = tmpl;
    const std::string digits = std::to_string(n);
    name.replace(name.size() - digits.size(), digits.size(), digits);
    return name;
}

void Log(Parcel& st, const std::string& line) { st.log->Print(line); }

// "NMail" of "NMail000": what the names of the mode's pieces begin with.
std::string Prefix(const Parcel& st) { return std::string(st.mode->piece).substr(0, 5); }

// The number in characters 6-8 of a piece or archive name; -1 for none.
int NumberOf(const std::string& name) {
    if (name.size() < 8) return -1;
    for (int i = 5; i < 8; ++i)
        if (name[i] < '0' || name[i] > '9') return -1;
    return std::stoi(name.substr(5, 3));
}

// Highest number among the names of the pattern; -1 when none is there.
int Highest(const std::string& pattern) {
    std::vector<std::string> names;
    gvn::ListFiles(pattern, names, 32);
    int best = -1;
    for (const std::string& n : names) best = std::max(best, NumberOf(n));
    return best;
}

std::string ArchivePath(const Parcel& st) {
    return st.split_zip + "\\" + NumberedName(st.mode->piece, st.piece) + ".ZIP";
}

// The piece is written in large blocks: fewer, larger writes.
constexpr size_t kPieceBuffer = 1024 * 1024;

std::unique_ptr<host::TextOut> OpenPiece(const Parcel& st) {
    return std::make_unique<host::TextOut>(st.piece_path, host::TextOut::kAppend, kPieceBuffer);
}

void SetNames(Parcel& st) {
    st.piece_path = st.split_work + "\\" + NumberedName(st.mode->piece, st.piece);
    st.volume_path = st.split_work + "\\" + NumberedName(st.mode->volume, st.piece);
}

int64_t Remaining(const Parcel& st) { return st.in_size - st.in_read; }

// The last line of a volume file, "" when it has none.
std::string LastLine(const std::string& path) {
    if (!host::Exists(path)) return "";
    host::TextIn in(path);
    std::string line, last;
    while (in.ReadLine(line)) last = line;
    return last;
}

[[noreturn]] void TooBig(Parcel& st) {
    host::Beep();
    host::Beep();
    SetScheme(st, 1);
    host::Cls();
    CenterMsg(st, 12, "The OUT file was TOO large to ZIP to ");
    CenterMsg(st, 20, "From an earlier run - Too big to zip to " + host::NumText(st.disk));
    ShowDiskLabel(st);
    CenterMsg(st, 22, "PLEASE CLEAN UP THE WORK DIRECTORY IF YOU MUST CHANGE DISK SIZE");
    WaitOrKey(st, 15);
    host::End(0);
}

// The lines before `line` went into the series; what stands in the log
// before the archiver runs, so that a session ended while it ran leaves
// the place where its input goes on.
std::string GoesOnText(const std::string& path, int64_t line) {
    return path + " goes on from line" + host::NumText(double(line)) + " in the next piece";
}
constexpr std::string_view kEndsHere = " ends in this piece";
constexpr std::string_view kInSeries = " already in the series - passed over";
constexpr std::string_view kNotCopied = " was not copied from line";

// Whether the archive, unzipped, holds the piece and its volume file byte
// for byte (the archiver tests it whole as it unzips).
bool ArchiveHolds(Parcel& st, const std::string& archive) {
    const std::string dir = st.split_work + "\\ZIPTEST.TMP";
    auto clear = [&] {
        if (!host::Exists(dir)) return;
        for (const host::DirEntry& f : host::FindFiles(dir + "\\*.*", host::kAttrArchive))
            host::KillFile(dir + "\\" + f.name);
        host::RmDir(dir);
    };
    clear();
    host::MkDir(dir);
    bool same = false;
    if (host::Shell("pkunzip " + archive + " " + dir) == 0) {
        try {
            const std::string piece = NumberedName(st.mode->piece, st.piece);
            const std::string volume = NumberedName(st.mode->volume, st.piece);
            same = host::ReadFile(dir + "\\" + piece) == host::ReadFile(st.piece_path) &&
                   host::ReadFile(dir + "\\" + volume) == host::ReadFile(st.volume_path);
        } catch (const host::RuntimeError&) {
            same = false;  // a file missing from it
        }
    }
    clear();
    return same;
}

enum class Zipped { kMade, kFailed, kCtrlC };

// Zips the piece with its volume file. The piece and the volume file go
// only when the archiver made and tested the archive; otherwise both stay.
// An archive already there (a session ended while its archiver ran) is
// taken when it holds the piece whole, else replaced. `closed`: the
// volume file has its close line already (from an earlier session).
Zipped PieceZipper(Parcel& st, bool closed = false) {
    const std::string archive = ArchivePath(st);
    const std::string cmd = "pkzip " + archive + " " + st.volume_path + " " + st.piece_path;
    CenterMsg(st, 6, "Zipping Archive(s)");
    CenterMsg(st, 8, cmd);
    if (!closed) {
        Log(st, st.in_path + " with " + host::NumText(double(Remaining(st))) + " BYTES remaining ");
        Log(st, "Zipping FILES TO " + st.piece_path + " size " + host::NumText(double(st.bytes)));
        Log(st, st.in_ended ? st.in_path + std::string(kEndsHere) : GoesOnText(st.in_path, st.wholes.back().line));
        st.volume->Print("CLOSE ZipFile " + archive + " on " + Stamp());
    }
    if (st.volume) st.volume->Close();
    if (st.piece_out) st.piece_out->Close();
    st.volume.reset();
    st.piece_out.reset();
    Log(st, "**** to ZipFile " + archive + " on " + Stamp());
    st.log->Flush();

    host::SetPages(1, 1);
    host::Color(7, 0);
    host::Cls();
    host::PaletteReset();
    bool ok = false;
    int status = 0;
    if (host::Exists(archive)) {
        ok = ArchiveHolds(st, archive);
        Log(st, ok ? archive + " from an earlier session holds " + st.piece_path + " whole - kept"
                   : archive + " from an earlier session is damaged - replaced");
        if (!ok) host::KillFile(archive);
    }
    if (!ok) {
        status = host::Shell(cmd);
        ok = status == 0 && host::Exists(archive);
    }
    if (ok) {
        host::KillFile(st.piece_path);
        host::KillFile(st.volume_path);
        if (st.archives++ == 0) st.first_archive = NumberedName(st.mode->piece, st.piece) + ".ZIP";
        st.last_archive = archive;
    } else {
        const std::string why = "**** ZIP FAILED " + archive + " - archiver status" + host::NumText(status) +
                                " - " + st.piece_path + " and " + st.volume_path + " kept";
        Log(st, why);
        st.log->Flush();
        host::PrintLine();
        host::PrintLine(why.substr(0, 79));
    }
    const bool ctrl_c = WaitOrKey(st, 1);
    host::Cls();
    host::SetPages(0, 0);
    gvn::ApplyPalette(st.cfg.Colors);
    SetScheme(st, 1);
    if (!ok) return Zipped::kFailed;
    return ctrl_c ? Zipped::kCtrlC : Zipped::kMade;
}

// Zips the piece; false when the series stopped there.
bool ZipPiece(Parcel& st, bool closed = false) {
    switch (PieceZipper(st, closed)) {
        case Zipped::kMade:
            return true;
        case Zipped::kCtrlC:
            StopSeries(st, "Ctrl-C");
            return false;
        case Zipped::kFailed:
            break;
    }
    StopSeries(st, "ZIP FAILED", st.piece_path + " kept whole for the next session to zip");
    return false;
}

bool SameInput(const InputFile& a, const std::string& path, int64_t size) {
    return a.path == path && (a.size < 0 || a.size == size);
}

// The line of the input from which it is to be read: 0 when it went
// wholly into the series in the earlier session that stopped.
int64_t FirstLineToCopy(const Parcel& st, const std::string& path, int64_t size) {
    for (const InputFile& f : st.earlier.done)
        if (SameInput(f, path, size)) return 0;
    if (st.earlier.line > 0 && SameInput(st.earlier.stopped, path, size)) return st.earlier.line;
    return 1;
}

void OpenNextFile(Parcel& st) {
    st.next_file = false;
    ++st.file_index;
    st.in_path = host::RTrim(st.list->Get(st.file_index));
    st.line_no = 0;
    st.skip_to = 1;
    st.in_ended = false;
    st.file_base = st.bytes;
    st.wholes.assign(1, Whole{st.bytes, 1});  // the last file ended whole
    st.in = std::make_unique<host::TextIn>(st.in_path);
    st.in_size = st.in->Size();
    st.in_read = 0;
    const std::string opened = st.in_path + " size " + host::NumText(double(st.in_size));
    st.skip_to = FirstLineToCopy(st, st.in_path, st.in_size);
    st.passed_over = st.skip_to == 0 || (st.recipe_mode && st.in_size < kSmallRecipeFile);
    st.in_ended = st.passed_over;  // nothing of it is to be copied
    if (st.skip_to == 0) {
        Log(st, opened + std::string(kInSeries));
    } else if (st.passed_over) {
        Log(st, opened + " passed over - under" + host::NumText(double(kSmallRecipeFile)) + " bytes");
    } else {
        st.volume->Print(opened);
        Log(st, opened);
        if (st.skip_to > 1) {
            st.wholes.back().line = st.skip_to;
            Log(st, st.in_path + " taken from line" + host::NumText(double(st.skip_to)) +
                        " on: the lines before it went into the series in an earlier session");
        }
    }
}

// Opens the piece for appending; false when the series must end.
bool ContinuePiece(Parcel& st) {
    SetNames(st);
    if (LastLine(st.volume_path).starts_with("CLOSE ZipFile ")) {
        // Its zip failed in an earlier session: zip it now, then go on anew.
        st.bytes = host::FileLen(st.piece_path);
        ZipPiece(st, true);
        return false;  // the caller starts the next piece, unless the series stopped
    }
    const int64_t length = host::FileLen(st.piece_path);
    if (length >= st.target) TooBig(st);
    st.piece_out = OpenPiece(st);
    st.volume = std::make_unique<host::TextOut>(st.volume_path, host::TextOut::kAppend);
    st.bytes = st.file_base = length;
    st.wholes.assign(1, Whole{length, st.wholes.empty() ? 1 : st.wholes.back().line});
    return true;
}

// Starts the next piece; false when the series must end.
bool StartNewPiece(Parcel& st) {
    for (;;) {
        // Never the number of an archive already made.
        st.piece = std::max(st.piece + 1, Highest(st.split_zip + "\\" + Prefix(st) + "*.ZIP") + 1);
        st.piece = std::max(st.piece, 1);
        if (st.piece > kMaxPiece) {
            Log(st, "OutPut File(s) count over 999 - no piece after " + NumberedName(st.mode->piece, kMaxPiece));
            StopSeries(st, "OutPut File(s) count over 999");
            return false;
        }
        SetNames(st);
        st.piece_lines = 0;
        if (!host::Exists(st.piece_path)) {
            host::TextOut(st.piece_path, host::TextOut::kOutput).Close();
            st.piece_out = OpenPiece(st);
            st.volume = std::make_unique<host::TextOut>(st.volume_path, host::TextOut::kAppend);
            st.bytes = st.file_base = 0;
            st.wholes.assign(1, Whole{0, st.wholes.empty() ? 1 : st.wholes.back().line});
            Log(st, "Opened " + st.piece_path + " for output.");
            Log(st, "Opened " + st.volume_path + " for output.");
            break;
        }
        if (ContinuePiece(st)) break;
        if (st.stopping) return false;
    }
    if (st.next_file) OpenNextFile(st);
    DrawProcessing(st);
    return true;
}

// The first whole-unit steps of a piece end and a file end.
void WriteOut(Parcel& st) {
    st.piece_out->Flush();
    TitleBanner(st);
    st.in_read += st.bytes - st.file_base;  // this input's own bytes only
    st.file_base = st.bytes;
}

void CloseSeries(Parcel& st, bool just_zipped) {
    if (just_zipped) {
        // The piece went into its archive with the last line: there is
        // nothing left to resume.
        Log(st, " Closing " + st.last_archive + " size " + host::NumText(double(st.bytes)));
        Log(st, "Normal EOF ** next GVPARCEL session starts a new piece after " + st.last_archive);
    } else {
        st.piece_out->Close();
        Log(st, " Closing " + st.piece_path + " size " + host::NumText(double(host::FileLen(st.piece_path))));
        Log(st, "Normal EOF ** next GVPARCEL session to resume with " + st.piece_path);
        st.volume->Print(st.in_path + " size remaining " + host::NumText(double(Remaining(st))));
        st.volume->Close();
    }
    st.in.reset();
    st.log->Close();
    st.log.reset();  // the series is over
}

// At the end of an input file; false when the series has ended.
bool EndOfInputFile(Parcel& st) {
    st.wholes.push_back(Whole{st.bytes, st.line_no + 1});  // a file's end is a whole unit's end
    st.in_ended = true;
    WriteOut(st);
    // A full piece is zipped now: it can be continued by no later input.
    const bool zipped = st.bytes >= st.target;
    if (zipped && !ZipPiece(st)) return false;
    if (st.file_index >= st.file_count) {
        CloseSeries(st, zipped);
        return false;
    }
    st.in.reset();
    st.next_file = true;
    if (zipped) return StartNewPiece(st);
    OpenNextFile(st);
    DrawProcessing(st);
    return true;
}

bool HasAny(std::string_view line, std::string_view what) { return line.find(what) != std::string_view::npos; }

// Whether `lead` then `tail` stand in the line, looked for from the rarer
// `tail` on (a search led by blanks or dashes stops at each of them).
bool HasLedBy(std::string_view line, std::string_view lead, std::string_view tail) {
    for (size_t i = line.find(tail); i != std::string_view::npos; i = line.find(tail, i + 1))
        if (i >= lead.size() && line.substr(i - lead.size(), lead.size()) == lead) return true;
    return false;
}

bool IsRecipeEnd(std::string_view line) {
    if (line.starts_with("MMMMM") && !HasAny(line, "MMMMM-") && host::Trimmed(line) == "MMMMM") return true;
    if (line.find('*') == std::string_view::npos && line.find('-') == std::string_view::npos) return false;
    return HasLedBy(line, "    ", "*** Recipe Via Compu-Chef") || HasLedBy(line, "-", "End Recipe Export") ||
           HasAny(line, "***End");
}

inline bool IsOriginLine(std::string_view line) {
    if (line.size() < 10 || (line[3] | 0x20) != 'o') return false;
    char cols[7];
    host::UpperCopy(cols, line.data() + 3, 7);
    return std::memcmp(cols, "ORIGIN:", 7) == 0;
}

// Looked for in any case, at each 'O' of the line: no copy of the line.
bool HoldsOpenedMark(std::string_view line) {
    constexpr std::string_view kMark = "OPENED FOR OUTPUT BY GVN";
    for (size_t i = 0; i + kMark.size() <= line.size(); ++i) {
        if ((line[i] & 0xDF) != 'O') continue;
        char upper[kMark.size()];
        host::UpperCopy(upper, line.data() + i, kMark.size());
        if (std::memcmp(upper, kMark.data(), kMark.size()) == 0) return true;
    }
    return false;
}

// Whether Ctrl-C comes in the next `polls` polls (other keys are passed over).
bool CtrlCWithin(int64_t polls) {
    while (polls > 0) {
        int64_t made = polls;
        if (host::PollKeys(made) == "\x03") return true;
        polls -= made;
    }
    return false;
}

// Nothing of the input file is left after the line just read.
bool AtFileEnd(Parcel& st, LineSource& src) {
    return !src.spilled && src.at >= src.block.size() && st.in->Eof();
}

}  // namespace


namespace {

// Cuts the open piece back to the last whole message or recipe that stands
// in it on disk (a write that failed leaves the file where it was); the
// input's next line is then the first not copied.
int64_t CutBackPiece(Parcel& st) {
    try {
        st.piece_out->Close();
    } catch (const host::RuntimeError&) {
        // what did not reach the disk is not in the piece
    }
    st.piece_out.reset();
    const int64_t on_disk = host::FileLen(st.piece_path);
    Whole cut = st.wholes.front();
    for (const Whole& w : st.wholes)
        if (w.bytes <= on_disk) cut = w;
    if (on_disk > cut.bytes) host::RandomFile(st.piece_path, 1).Truncate(cut.bytes);
    if (st.volume) {
        try {
            st.volume->Close();
        } catch (const host::RuntimeError&) {
        }
    }
    st.volume.reset();
    return cut.line;
}

// The first tagged file not wholly in the series and its first line not
// copied, the input file open aside: "" when every line is in.
std::string NextNotCopied(Parcel& st) {
    for (int64_t i = st.file_index + 1; i <= st.file_count; ++i) {
        const std::string path = host::RTrim(st.list->Get(i));
        int64_t size = -1;
        try {
            size = host::FileLen(path);
        } catch (const host::RuntimeError&) {
        }
        const int64_t line = size < 0 ? 1 : FirstLineToCopy(st, path, size);
        // Named as the series' log names an input, for the next session.
        const std::string opened = path + " size " + host::NumText(double(size));
        if (line == 0) {
            Log(st, opened + std::string(kInSeries));
            continue;
        }
        if (size >= 0) Log(st, opened);
        return path + std::string(kNotCopied) + host::NumText(double(line)) + " on";
    }
    return "";
}

}  // namespace

void StopSeries(Parcel& st, const std::string& why, const std::string& kept) {
    if (st.stopping || !st.log) return;  // no series under way
    st.stopping = true;
    std::string ends = kept;
    const int64_t end_line = st.wholes.empty() ? 1 : st.wholes.back().line;
    int64_t line = end_line;
    if (st.piece_out) {
        line = CutBackPiece(st);
        ends = st.piece_path + " ends whole";
    } else if (ends.empty() && !st.last_archive.empty()) {
        ends = st.last_archive + " ends whole";
    }
    st.stop_why = why;
    // An input whose last line is in the piece on disk is wholly copied.
    const bool whole_input = st.in_path.empty() || (st.in_ended && line == end_line);
    st.stop_place = whole_input ? NextNotCopied(st)
                                : st.in_path + std::string(kNotCopied) + host::NumText(double(line)) + " on";
    if (st.stop_place.empty()) st.stop_place = "every tagged line went into the series";
    const std::string text = why + ": " + st.stop_place + (ends.empty() ? "" : "; " + ends);
    SetScheme(st, 6);
    CenterMsg(st, 21, text);  // above the rows a fault's message takes
    SetScheme(st, 1);
    Log(st, text);
    st.log->Close();
    st.log.reset();
}

namespace {

// A log line naming an input opened: path + " size " + size, with what
// followed when it was passed over; false for any other line.
bool OpenedLine(const std::string& line, InputFile& f, bool& done) {
    if (line.starts_with(" Closing ") || line.starts_with("Zipping FILES TO ")) return false;
    std::string rest = line;
    done = rest.ends_with(kInSeries) || rest.ends_with(" bytes");
    if (rest.ends_with(kInSeries)) rest.resize(rest.size() - kInSeries.size());
    const size_t small = rest.rfind(" passed over - under");
    if (done && small != std::string::npos) rest.resize(small);
    const size_t at = rest.rfind(" size  ");
    if (at == std::string::npos || at == 0 || at + 7 >= rest.size()) return false;
    for (size_t i = at + 7; i < rest.size(); ++i)
        if (rest[i] < '0' || rest[i] > '9') return false;
    f.path = rest.substr(0, at);
    f.size = std::stoll(rest.substr(at + 7));
    return true;
}

// The number after `lead` at `at` in the line, 0 when there is none.
int64_t NumberAfter(const std::string& line, size_t at, std::string_view lead) {
    size_t i = at + lead.size();
    while (i < line.size() && line[i] == ' ') ++i;
    int64_t n = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && n < (int64_t(1) << 40); ++i) n = n * 10 + (line[i] - '0');
    return n;
}

// What the last session in the log left of its input, when it was of this
// mode and stopped before its end: read so that the same input tagged again
// goes into the series once. Any session that may have ended inside a
// message (killed while splitting) leaves nothing to go by.
EarlierStop ReadEarlierStop(const Parcel& st, const std::string& log_path) {
    if (!host::Exists(log_path)) return {};
    EarlierStop e;
    bool known = false;     // e holds a place the input goes on from
    std::string mode;       // the prefix of the pieces the session named
    auto name_piece = [&](const std::string& line) {
        for (const char* p : {kNetMail.piece, kRecipes.piece}) {
            const std::string prefix = std::string(p).substr(0, 5);
            if (line.find("\\" + prefix) != std::string::npos) mode = prefix;
        }
    };
    auto begin = [&] {
        e = {};
        known = false;
        mode.clear();
    };
    host::TextIn in(log_path);
    std::string line;
    while (in.ReadLine(line)) {
        InputFile f;
        bool done = false;
        size_t at;
        if (line.starts_with("Open LOG ") || line.starts_with("***** Re Open LOG ")) {
            begin();
        } else if (line.starts_with("Normal EOF ")) {
            begin();
            mode = "-";  // every input went in
        } else if (line.starts_with("Opened ")) {
            name_piece(line);
            known = false;  // splitting again
        } else if ((at = line.find(kNotCopied)) != std::string::npos && line.find(": ") < at) {
            name_piece(line.substr(at));
            const std::string path = line.substr(line.find(": ") + 2, at - line.find(": ") - 2);
            if (path != e.stopped.path) {
                if (!e.stopped.path.empty()) e.done.push_back(e.stopped);  // it ended whole
                e.stopped = {path, -1};
            }
            e.line = NumberAfter(line, at, kNotCopied);
            known = true;
        } else if (line.find(": every tagged line went into the series") != std::string::npos) {
            name_piece(line);
            known = true;
        } else if ((at = line.find(" goes on from line")) != std::string::npos && line.ends_with(" in the next piece")) {
            e.line = NumberAfter(line, at, " goes on from line");
            known = e.line > 0 && line.substr(0, at) == e.stopped.path;
        } else if (line.ends_with(kEndsHere)) {
            if (line.substr(0, line.size() - kEndsHere.size()) == e.stopped.path) {
                e.done.push_back(e.stopped);
                e.stopped = {};
                e.line = 0;
                known = true;
            }
        } else if (line.starts_with("Zipping FILES TO ") || line.starts_with(" Closing ")) {
            name_piece(line);
        } else if (OpenedLine(line, f, done)) {
            if (!e.stopped.path.empty()) e.done.push_back(e.stopped);
            e.stopped = {};
            e.line = 0;
            known = false;
            if (done) e.done.push_back(f);
            else e.stopped = f;
        }
    }
    if (!known || mode != Prefix(st)) return {};
    if (e.line == 0 && !e.stopped.path.empty()) e.done.push_back(e.stopped);
    return e;
}

}  // namespace

void PieceSplitter(Parcel& st) {
    st.piece = 0;
    st.file_index = 0;
    st.bytes = 0;
    const std::string log_path = st.split_work + "\\LOGFILE.LOG";
    st.earlier = ReadEarlierStop(st, log_path);
    st.log = std::make_unique<host::TextOut>(log_path, host::TextOut::kAppend);
    std::vector<std::string> names;
    gvn::ListFiles(st.split_work + "\\" + Prefix(st) + "*.", names, 32);
    st.next_file = true;
    bool open = false;
    if (names.empty()) {
        Log(st, "Open LOG " + Stamp());
        Log(st, "Files into larger file named below.. see entry");
        open = StartNewPiece(st);
    } else {
        int highest = 0;
        for (const std::string& n : names) highest = std::max(highest, NumberOf(n));
        if (names.size() == 1)
            CenterMsg(st, 18, "One file named " + names[0] + " # " + host::NumText(highest));
        Log(st, "***** Re Open LOG " + Stamp() + " *****");
        if (highest <= 0) {
            open = StartNewPiece(st);
        } else {
            st.piece = highest;
            if (ContinuePiece(st)) {
                open = true;
                st.piece_lines = 0;
                OpenNextFile(st);
                DrawProcessing(st);
            } else if (!st.stopping) {
                open = StartNewPiece(st);
            }
        }
    }
    if (!open) return;

    LineSource src;
    LineSource::Line ln;
    int64_t batch = 0, clock_lines = 0;
    // Lines copied through as they stand, not yet handed to the piece.
    const char* run_begin = nullptr;
    const char* run_end = nullptr;
    auto flush_run = [&] {
        if (run_begin != run_end) st.piece_out->Write(std::string_view(run_begin, size_t(run_end - run_begin)));
        run_begin = run_end = nullptr;
    };
    for (;;) {
        if (!st.recipe_mode && !st.passed_over && st.line_no + 1 >= st.skip_to) {
            // A run of lines that go to the piece as they stand is taken
            // at once, short of the next clock and screen updates; the line
            // after it goes the common way.
            size_t span = 0;
            const char* from = src.block.data() + src.at;
            const int64_t n = int64_t(src.PlainLines(size_t(std::min(kClockLines - 1 - clock_lines, kBatchLines - 1 - batch)), span));
            if (n > 0) {
                if (CtrlCWithin(n)) {
                    flush_run();
                    StopSeries(st, "Ctrl-C");
                    return;
                }
                clock_lines += n;
                batch += n;
                st.line_no += n;
                st.piece_lines += n;
                st.bytes += int64_t(span);
                if (run_end != from) {
                    flush_run();
                    run_begin = from;
                }
                run_end = from + span;
            }
        }
        bool have = false;
        if (!st.passed_over) {
            while (!(have = src.Next(ln))) {
                flush_run();
                if (!src.Refill(*st.in)) {
                    have = src.TakeSpill(ln);  // a last line without a line end
                    break;
                }
            }
        }
        if (CtrlCWithin(1)) {
            flush_run();
            StopSeries(st, "Ctrl-C");
            return;
        }
        if (++clock_lines == kClockLines) {
            clock_lines = 0;
            ClockTick(st);
            ShowCounts(st);
        }
        if (!have) {
            src.Reset();
            if (!EndOfInputFile(st)) return;
            continue;
        }
        if (++st.line_no < st.skip_to) {
            flush_run();
            continue;
        }
        const std::string_view line = host::RTrimmed(ln.text);
        if (st.recipe_mode && HoldsOpenedMark(line)) {
            flush_run();
            continue;
        }
        st.bytes += int64_t(line.size()) + 2;
        ++st.piece_lines;
        if (!st.recipe_mode && ln.colon && ln.colon < line.data() + line.size()) {
            const int packet = PacketMark(line, ln.colon);
            if (packet == 1) CenterMsg(st, 12, "BlueWave Mail Packet");
            else if (packet == 2) CenterMsg(st, 12, "QWK Mail Packet");
        }
        if (ln.through && line.size() == ln.text.size()) {
            if (run_end != line.data()) {
                flush_run();
                run_begin = line.data();
            }
            run_end = ln.through;
        } else {
            flush_run();
            st.piece_out->Print(line);
        }
        const bool end_line = st.recipe_mode ? IsRecipeEnd(line) : IsOriginLine(line);
        if (end_line) st.wholes.push_back(Whole{st.bytes, st.line_no + 1});
        if (end_line && st.bytes >= st.target) {
            flush_run();
            ShowCounts(st);
            if (AtFileEnd(st, src)) continue;  // the file's end zips it
            WriteOut(st);
            if (!ZipPiece(st)) return;
            if (!StartNewPiece(st)) return;
            continue;
        }
        if (++batch == kBatchLines) {
            batch = 0;
            host::PutText(22, 1, std::string(80, ' '));
            SetScheme(st, 5);
            host::PutText(22, 1, "Writing records to output file");
            host::PutText(22, 1, std::string(80, ' '));
            SetScheme(st, 1);
            host::PutText(22, 1, "Writing records to Memory buffer");
        }
    }
}

}  // namespace gvparcel
