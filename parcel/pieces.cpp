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

// Zips the piece with its volume file. The piece and the volume file go
// only when the archiver made and tested the archive; otherwise both stay
// and the series ends. `closed`: the volume file has its close line already
// (a zip that failed in an earlier session).
bool PieceZipper(Parcel& st, bool closed = false) {
    const std::string archive = ArchivePath(st);
    const std::string cmd = "pkzip " + archive + " " + st.volume_path + " " + st.piece_path;
    CenterMsg(st, 6, "Zipping Archive(s)");
    CenterMsg(st, 8, cmd);
    if (!closed) {
        Log(st, st.in_path + " with " + host::NumText(double(Remaining(st))) + " BYTES remaining ");
        Log(st, "Zipping FILES TO " + st.piece_path + " size " + host::NumText(double(st.bytes)));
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
    const int status = host::Shell(cmd);
    const bool ok = status == 0 && host::Exists(archive);
    if (ok) {
        host::KillFile(st.piece_path);
        host::KillFile(st.volume_path);
        if (st.archives++ == 0) st.first_archive = NumberedName(st.mode->piece, st.piece) + ".ZIP";
        st.last_archive = archive;
    } else {
        st.zip_failed = true;
        const std::string why = "**** ZIP FAILED " + archive + " - archiver status" + host::NumText(status) +
                                " - " + st.piece_path + " and " + st.volume_path + " kept";
        Log(st, why);
        st.log->Flush();
        host::PrintLine();
        host::PrintLine(why.substr(0, 79));
    }
    WaitOrKey(st, 1);
    host::Cls();
    host::SetPages(0, 0);
    gvn::ApplyPalette(st.cfg.Colors);
    SetScheme(st, 1);
    return ok;
}

void OpenNextFile(Parcel& st) {
    st.next_file = false;
    ++st.file_index;
    st.in_path = host::RTrim(st.list->Get(st.file_index));
    st.line_no = 0;
    st.whole_line = 1;
    st.whole_bytes = st.bytes;  // the last file ended whole
    st.in = std::make_unique<host::TextIn>(st.in_path);
    st.in_size = st.in->Size();
    st.in_read = 0;
    st.small_file = st.recipe_mode && st.in_size < kSmallRecipeFile;
    if (st.small_file) {
        Log(st, st.in_path + " size " + host::NumText(double(st.in_size)) + " passed over - under" +
                    host::NumText(double(kSmallRecipeFile)) + " bytes");
    } else {
        st.volume->Print(st.in_path + " size " + host::NumText(double(st.in_size)));
        Log(st, st.in_path + " size " + host::NumText(double(st.in_size)));
    }
}

// Opens the piece for appending; false when the series must end.
bool ContinuePiece(Parcel& st) {
    SetNames(st);
    if (LastLine(st.volume_path).starts_with("CLOSE ZipFile ")) {
        // Its zip failed in an earlier session: zip it now, then go on anew.
        st.bytes = host::FileLen(st.piece_path);
        if (!PieceZipper(st, true)) return false;
        return false;  // the caller starts the next piece
    }
    const int64_t length = host::FileLen(st.piece_path);
    if (length >= st.target) TooBig(st);
    st.piece_out = OpenPiece(st);
    st.volume = std::make_unique<host::TextOut>(st.volume_path, host::TextOut::kAppend);
    st.bytes = st.whole_bytes = length;
    return true;
}

// Starts the next piece; false when the series must end.
bool StartNewPiece(Parcel& st) {
    for (;;) {
        // Never the number of an archive already made.
        st.piece = std::max(st.piece + 1, Highest(st.split_zip + "\\" + Prefix(st) + "*.ZIP") + 1);
        st.piece = std::max(st.piece, 1);
        if (st.piece > kMaxPiece) {
            SetScheme(st, 6);
            CenterMsg(st, 23, "OutPut File(s) count over 999 -");
            SetScheme(st, 1);
            Log(st, "OutPut File(s) count over 999 - no piece after " + NumberedName(st.mode->piece, kMaxPiece));
            return false;
        }
        SetNames(st);
        st.piece_lines = 0;
        if (!host::Exists(st.piece_path)) {
            host::TextOut(st.piece_path, host::TextOut::kOutput).Close();
            st.piece_out = OpenPiece(st);
            st.volume = std::make_unique<host::TextOut>(st.volume_path, host::TextOut::kAppend);
            st.bytes = st.whole_bytes = 0;
            Log(st, "Opened " + st.piece_path + " for output.");
            Log(st, "Opened " + st.volume_path + " for output.");
            break;
        }
        if (ContinuePiece(st)) break;
        if (st.zip_failed) return false;
    }
    if (st.next_file) OpenNextFile(st);
    DrawProcessing(st);
    return true;
}

// The first whole-unit steps of a piece end and a file end.
void WriteOut(Parcel& st) {
    st.piece_out->Flush();
    TitleBanner(st);
    st.in_read += st.bytes;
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
}

// At the end of an input file; false when the series has ended.
bool EndOfInputFile(Parcel& st) {
    if (st.piece_out) WriteOut(st);
    bool zipped = false;
    if (st.zip_pending) {
        if (!PieceZipper(st)) return false;
        zipped = true;
    }
    if (st.file_index >= st.file_count) {
        CloseSeries(st, zipped);
        return false;
    }
    st.zip_pending = false;
    st.in.reset();
    st.next_file = true;
    if (zipped || st.bytes > st.target) {
        if (!zipped) {
            st.piece_out->Close();
            st.volume->Close();
        }
        return StartNewPiece(st);
    }
    st.whole_bytes = st.bytes;  // a file's end is a whole unit's end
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


void CutBackPiece(Parcel& st, const std::string& why) {
    if (!st.piece_out) return;
    st.piece_out->Close();
    st.piece_out.reset();
    if (host::FileLen(st.piece_path) > st.whole_bytes) host::RandomFile(st.piece_path, 1).Truncate(st.whole_bytes);
    if (st.volume) st.volume->Close();
    st.volume.reset();
    if (!st.log) return;
    const std::string line = why + ": " + st.in_path + " was not copied from line" +
                             host::NumText(double(st.whole_line)) + " on; " + st.piece_path + " ends whole";
    Log(st, line);
    st.log->Close();
    SetScheme(st, 6);
    CenterMsg(st, 21, line);  // above the rows a fault's message takes
    SetScheme(st, 1);
}

void PieceSplitter(Parcel& st) {
    st.piece = 0;
    st.file_index = 0;
    st.bytes = 0;
    st.log = std::make_unique<host::TextOut>(st.split_work + "\\LOGFILE.LOG", host::TextOut::kAppend);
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
            } else if (!st.zip_failed) {
                open = StartNewPiece(st);
            }
        }
    }
    if (!open) {
        if (st.log) st.log->Close();
        return;
    }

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
        if (!st.recipe_mode && !st.small_file) {
            // A run of lines that go to the piece as they stand is taken
            // at once, short of the next clock and screen updates; the line
            // after it goes the common way.
            size_t span = 0;
            const char* from = src.block.data() + src.at;
            const int64_t n = int64_t(src.PlainLines(size_t(std::min(kClockLines - 1 - clock_lines, kBatchLines - 1 - batch)), span));
            if (n > 0) {
                if (CtrlCWithin(n)) {
                    flush_run();
                    CutBackPiece(st, "Ctrl-C");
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
        if (!st.small_file) {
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
            CutBackPiece(st, "Ctrl-C");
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
        ++st.line_no;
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
        if (end_line) {
            st.whole_bytes = st.bytes;
            st.whole_line = st.line_no + 1;
        }
        if (end_line && st.bytes >= st.target) {
            flush_run();
            st.zip_pending = true;
            ShowCounts(st);
            if (AtFileEnd(st, src)) continue;  // the file's end zips it
            WriteOut(st);
            if (!PieceZipper(st)) return;
            st.zip_pending = false;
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
