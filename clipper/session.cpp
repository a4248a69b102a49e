// One clipping session: configuration choice, crash recovery, the picker,
// the word lists and the title index, the input-file loop with its progress
// screen, the end screen, F10 and the error handler.
#include <string>
#include <system_error>
#include <utility>

#include "clipper/reap.h"
#include "common/config.h"
#include "common/dosutil.h"
#include "common/pickfiles.h"
#include "common/sessionlock.h"
#include "common/records.h"
#include "common/waitorkey.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/quietthread.h"
#include "host/shell.h"
#include "host/video.h"

namespace gvn::reap {

using host::NumItem;
using host::NumPlain;
using host::NumText;
using host::RTrim;
using host::Trim;
using host::Upper;
using host::Using;

void Center(Session& s, int row, std::string_view text) {
    // Only a message over the counters' rows must come after them.
    if (row == 21 || row == 22) FlushCounters(s);
    s.msg.assign(text);
    CenterMsg(s.ui, row, s.msg);
}

void ClearScreen(Session& s) {
    FlushCounters(s);
    host::Cls();
}

void At(int row, int col, std::string_view text) { host::PutText(row, col, text); }

void Blank(int row, int col, int n) {
    static const std::string kBlanks(80, ' ');
    host::PutText(row, col, std::string_view(kBlanks).substr(0, size_t(n)));
}

namespace {

void TakeConfig(Session& s, const ConfigRecord& c) {
    s.cfg = c;
    s.have_config = true;
    s.source_dir = Trim(c.SourceDir);
    s.dest_dir = Trim(c.DestDir);
    s.opt_weeding = FlagOn(c.OptWeeding);
    s.opt_save_source = FlagOn(c.OptSaveSource);
    s.opt_save_dups = FlagOn(c.OptSaveDuplicates);
    s.opt_save_stripped = FlagOn(c.OptSaveStripped);
    s.opt_names = FlagOn(c.OptNamesFile);
    s.opt_upper = FlagOn(c.OptUpperCase);
    s.opt_free_form = FlagOn(c.OptSaveFreeForm);
    s.opt_convert_qb = FlagOn(c.OptConvertQuikBook);
    s.opt_convert_mm = FlagOn(c.OptConvertMealMaster);
    s.opt_save_errors = FlagOn(c.OptSaveErrors);
    s.opt_poster = FlagOn(c.OptPosterInfo);
    s.opt_delete_cats = FlagOn(c.OptDeleteCatsKeys);
}

void SelectConfiguration(Session& s) {
    const std::string cfg_path = "GVN_CFG.CFG";
    if (FileExists(cfg_path) != -1) return;
    int count = ConfigCount(cfg_path);
    int64_t stray = host::FileLen(cfg_path) % kConfigRecordLen;
    std::string damaged;
    if (stray != 0)
        damaged = "GVN_CFG.CFG is damaged:" + NumText(double(stray)) +
                  " bytes after the last whole configuration";
    if (count < 1) {
        if (!damaged.empty()) {
            // Nothing in it can be trusted; the file is left as it is.
            Center(s, 12, damaged);
            Center(s, 14, "No configuration to use - run the setup to mend it. Press any key");
            host::WaitKey();
            EndScreen(s);
        }
        return;
    }
    for (;;) {
        Center(s, 1, "Configuration Selection screen");
        if (!damaged.empty()) Center(s, 24, damaged);
        At(8, 12, "There are " + NumItem(count) + " configs in the Configuration file");
        int row = 9;
        for (int i = 1; i <= count; ++i, ++row) {
            ConfigRecord c = ReadConfig(cfg_path, i);
            At(row, 15, NumItem(i) + ". From " + RTrim(c.SourceDir) + " output to " +
                            RTrim(c.DestDir));
        }
        ++row;
        host::Locate(row, 15);
        host::Print("Please select your configuration number - ");
        s.ui.key = host::WaitKey();
        int n = s.ui.key.size() == 1 ? int(host::Val(s.ui.key)) : 0;
        if (n >= 1 && n <= count) {
            s.config = n;
            break;
        }
        SetScheme(s.ui, 1);
        ClearScreen(s);
        SetScheme(s.ui, 5);
        At(4, 35, "Please select again:");
        SetScheme(s.ui, 1);
    }
    TakeConfig(s, ReadConfig(cfg_path, s.config));
}

[[noreturn]] void BadPath(Session& s, const std::string& dir) {
    ClearScreen(s);
    host::Locate(1, 15);
    host::Print("Press anykey **** Bad path = " + dir);
    if (!dir.empty()) {
        host::Locate(3, 8);
        host::Print("Make it with GVSETUP's (M)ake output directories, or with GVPATHS");
    }
    host::WaitKey();
    EndScreen(s);
}

// Another session writes to the destination: its files, the journal, the
// list and the recovery file are all its own, so nothing here is touched.
[[noreturn]] void DestinationInUse(Session& s) {
    SetScheme(s.ui, 5);
    ClearScreen(s);
    Center(s, 12, SessionInUseText(s.dest_dir));
    SetScheme(s.ui, 1);
    Center(s, 14, "Press any key");
    host::WaitKey();
    host::Color(7, 0);
    host::End(0);
}

// Returns true when the session resumes.
bool RecoveryPrompt(Session& s) {
    for (;;) {
        host::Color(14, 1);
        ClearScreen(s);
        At(12, 15, "Crash Recovery FILE found for this configuration");
        At(18, 15, "Proceed with Crash Recovery routine? (Y/n)");
        host::Color(14, 4);
        At(16, 15, "ANSWERING NO WILL DESTROY THE RECOVERY FILE!");
        std::string k = host::UpperKey(host::WaitKey());
        s.ui.key = k;
        if (k == "Y" || k == host::key::Enter) return true;
        if (k == "N") {
            host::Color(14, 4);
            ClearScreen(s);
            At(10, 22, "YOU HAVE 60 SECONDS TO SAVE THIS RECOVERY FILE");
            At(14, 12, " ESC key to SAVE the CRASH recovery file NOW");
            WaitOrKey(s.ui, 60);
            if (s.ui.key == host::key::Esc) {
                host::Color(7, 0);
                host::End(0);
            }
            host::KillFile(s.names[18]);
            return false;
        }
    }
}

constexpr double kMaxResumeLine = 1e15;

// What a crash-recovery file holds for the resume.
struct CrashRecord {
    std::string crash_line;
    std::vector<std::string> paths;
    int64_t resume_line = 0;
    int config = 0;
};

// Reads the crash-recovery file; returns what makes it unusable, or "" when
// a session can resume from it.
std::string ReadCrashFile(Session& s, CrashRecord& rec) {
    const std::string& path = s.names[18];
    if (host::IsDirectory(path)) return "it is a directory, not a file";
    std::unique_ptr<host::TextIn> in;
    try {
        in = std::make_unique<host::TextIn>(path, host::Source::kKept);
    } catch (const host::RuntimeError& e) {
        return "it cannot be read (error" + NumText(e.number()) + ")";
    }
    bool have_crash = false;
    std::string line;
    while (in->ReadLine(line)) {
        if (!have_crash) {
            if (line.find("CRASH") != std::string::npos) {
                have_crash = true;
                rec.crash_line = line;
            }
            continue;
        }
        std::string t = Upper(Trim(line));
        if (t.rfind("LINES", 0) == 0 && (t.size() == 5 || t[5] == ' ' || t[5] == '-')) {
            size_t b = line.find(' ');
            double at = b == std::string::npos ? 0 : host::Val(line.substr(b + 1));
            // A count no file reaches (or no number) resumes from the start;
            // the title index keeps what was saved from being saved again.
            rec.resume_line = at > 0 && at < kMaxResumeLine ? int64_t(at) : 0;
            if (!in->ReadLine(line)) return "it ends after its LINES line";
            size_t c = line.find(' ');
            std::string number = c == std::string::npos ? "" : Trim(line.substr(c + 1));
            if (number.empty()) return "its SelectedConfig line holds no number";
            double n = host::Val(number);
            // Only a configuration the file holds can be resumed.
            int count = s.have_config ? ConfigCount("GVN_CFG.CFG") : 0;
            if (n < 1 || n > count || n != double(int(n)))
                return "its SelectedConfig " + number.substr(0, 12) +
                       " is no configuration of GVN_CFG.CFG";
            rec.config = int(n);
            return {};
        }
        std::string p = RTrim(line);
        if (p.size() > kFileListRecordLen)
            return "a listed path is longer than" + NumText(kFileListRecordLen) + " characters";
        if (!p.empty()) rec.paths.push_back(p);
    }
    return have_crash ? "it ends before its LINES line" : "it holds no CRASH RECOVERING line";
}

// Rebuilds FILES.LST from the crash-recovery file.
void ResumeFrom(Session& s, const CrashRecord& rec) {
    s.crash_line = rec.crash_line;
    s.resume_line = rec.resume_line;
    s.config = rec.config;
    if (host::Exists(s.names[20])) host::KillFile(s.names[20]);
    WriteFileList(s.names[20], rec.paths);
}

// A crash-recovery file that cannot be used: the user sees what is wrong
// with it and discards it (a fresh session follows) or leaves it as it is.
void DamagedCrashFile(Session& s, const std::string& problem) {
    const std::string& path = s.names[18];
    for (;;) {
        host::Color(14, 4);
        ClearScreen(s);
        At(8, 12, "The Crash Recovery FILE of this configuration is damaged:");
        At(10, 12, path.size() > 66 ? "..." + path.substr(path.size() - 63) : path);
        At(12, 12, problem.substr(0, 66));
        At(16, 12, "D = discard it and start a new session");
        At(18, 12, "Esc = leave now, keeping it as it is");
        std::string k = host::UpperKey(host::WaitKey());
        s.ui.key = k;
        if (k == host::key::Esc) {
            host::Color(7, 0);
            host::End(0);
        }
        if (k != "D") continue;
        try {
            if (host::IsDirectory(path))
                host::RmDir(path);
            else
                host::KillFile(path);
            return;
        } catch (const host::RuntimeError& e) {
            ClearScreen(s);
            At(10, 12, "It could not be removed (error" + NumText(e.number()) + ") - remove it by hand.");
            At(12, 12, "Press any key");
            host::WaitKey();
            host::Color(7, 0);
            host::End(0);
        }
    }
}

[[noreturn]] void WordListNotice(Session& s) {
    SetScheme(s.ui, 6);
    At(16, 15, "(");
    SetScheme(s.ui, 7);
    At(16, 16, "A");
    SetScheme(s.ui, 6);
    At(16, 17, ")dd Edit word list for TITLE * recipe BODY ** KEY/CATS");
    SetScheme(s.ui, 8);
    Center(s, 24, "Press Any Key");
    host::WaitKey();
    s.file_index = 1;
    s.line_count = 0;
    CrashFileWriter(s);
    CloseAll(s);
    host::End(0);
}

bool ListPresent(const std::string& path) {
    return host::Exists(path) && !host::IsDirectory(path) && host::FileLen(path) > 39;
}

// The words of a list's bytes, upper-cased in place.
std::vector<std::string> UpperWords(std::string_view bytes) {
    std::vector<std::string> words = WeedListWords(bytes);
    for (std::string& w : words) host::UpperCopy(w.data(), w.data(), w.size());
    return words;
}

std::vector<std::string> LoadWordList(const std::string& path) { return UpperWords(host::ReadFile(path, host::Source::kKept)); }

// A long list takes a while to take apart and build: that is done on a
// thread of its own while the start-up goes on (or here when no thread is
// to be had), from the list's bytes kept in `b`.
void StartSearchBuild(Session::SearchBuild& b, WordSearch& search, std::vector<std::string>& words,
                      std::string bytes) {
    b.bytes = std::move(bytes);
    b.started = true;
    auto build = [&b, &search, &words] {
        try {
            words = UpperWords(b.bytes);
            search.Build(words);
        } catch (...) {
            b.error = std::current_exception();
        }
    };
    try {
        b.thread = host::QuietThread(build);
    } catch (const std::system_error&) {
        build();
    }
}

// A build started early, given up: the list is as if never read.
void DropSearchBuild(Session::SearchBuild& b, WordSearch& search, std::vector<std::string>& words) {
    if (!b.started) return;
    if (b.thread.joinable()) b.thread.join();
    b = {};
    search = WordSearch();
    words.clear();
}

// The list read where the start-up reads it, so a failed read is met
// there; a build started early from the very same bytes goes on.
void BuildWordSearch(Session::SearchBuild& b, WordSearch& search, std::vector<std::string>& words,
                     const std::string& path) {
    std::string bytes = host::ReadFile(path, host::Source::kKept);
    if (b.started && bytes == b.bytes) return;  // its outcome is met in ReadyWordSearches
    DropSearchBuild(b, search, words);
    StartSearchBuild(b, search, words, std::move(bytes));
}

// The weed lists as they are before the picker runs, taken apart and built
// while it does; LoadWordLists keeps the builds only when it reads the
// same bytes. Nothing is said of a list that cannot be read here.
void PrefetchWordLists(Session& s) {
    if (!s.opt_weeding || !ListPresent(s.names[21]) || !ListPresent(s.names[23])) return;
    std::string body, title;
    try {
        body = host::ReadFile(s.names[21], host::Source::kKept);
        title = host::ReadFile(s.names[23], host::Source::kKept);
    } catch (const host::RuntimeError&) {
        return;
    }
    StartSearchBuild(s.body_build, s.body_search, s.body_words, std::move(body));
    StartSearchBuild(s.title_build, s.title_search, s.title_words, std::move(title));
}

void LoadWordLists(Session& s) {
    bool body = ListPresent(s.names[21]);
    bool cats = ListPresent(s.names[22]);
    bool title = ListPresent(s.names[23]);
    SetScheme(s.ui, 1);
    ClearScreen(s);
    Center(s, 1, "Weeding OPTION - Missing file(s) for Title/recipe body or Cats/Keys ");
    SetScheme(s.ui, 7);
    Center(s, 14, "Select the (A) OPTION Page 2 Main Menu to Add/Edit LISTS");
    SetScheme(s.ui, 1);
    if (s.opt_weeding) {
        if (body && title) {
            BuildWordSearch(s.body_build, s.body_search, s.body_words, s.names[21]);
            BuildWordSearch(s.title_build, s.title_search, s.title_words, s.names[23]);
            s.weed = std::make_unique<host::TextOut>(s.names[13], host::TextOut::kAppend);
        } else {
            DropSearchBuild(s.body_build, s.body_search, s.body_words);
            DropSearchBuild(s.title_build, s.title_search, s.title_words);
            s.error_state = 9;
            Center(s, 10, "Weeding Titles/Body OPTION selected - word file(s) missing");
        }
    }
    if (s.opt_delete_cats) {
        if (cats) {
            s.cat_words = LoadWordList(s.names[22]);
            s.cats_loaded = true;
        } else {
            s.opt_delete_cats = false;
            s.error_state = 9;
            Center(s, 12, "The Cat/Keyword delete word file is missing - ");
        }
    }
    if (s.error_state == 9) WordListNotice(s);
}

void ProgressScreen(Session& s) {
    SetScheme(s.ui, 1);
    ClearScreen(s);
    const std::string bar(1, kBoxV);
    for (int r = 2; r <= 23; ++r) {
        Blank(r, 3, 76);
        At(r, 2, bar);
        At(r, 79, bar);
    }
    const std::string h(76, kBoxH);
    At(1, 2, std::string(1, kBoxTL) + h + kBoxTR);
    At(24, 2, std::string(1, kBoxBL) + h + kBoxBR);
    At(6, 2, std::string(1, kBoxLT) + h + kBoxRT);
    At(10, 2, std::string(1, kBoxLT) + h + kBoxRT);
    Center(s, 1, kProgramTitle);
    Center(s, 5, "All Output Data going to " + s.dest_dir);
    At(20, 50, "ByteThis:");
    At(21, 50, "ByteCount:");
    At(22, 50, "LineCount:");
    At(22, 5, "F10 emergency exit");
    SetScheme(s.ui, 1);
}

void ShowFileCounts(Session& s) {
    const std::string& path = s.names[30];
    At(7, 5, " Input File: " + path + " which is # " + NumItem(s.file_index) + " of " +
                 NumItem(s.file_count));
    std::string row8 = "Processing " + Using("#,###,###,###", double(s.total_bytes));
    s.total_bytes -= s.file_bytes;
    int remaining = s.file_count - s.file_index;
    if (remaining > 0)
        row8 += " Bytes, With" + NumItem(remaining) + "File(s) Remaining";
    else
        row8 += " Bytes, With this FILE Remaining ";
    At(8, 5, row8);
    At(9, 5, Using("#,###,###,###", double(s.total_bytes)) + " Bytes remaining after this file");
    At(20, 66, Using("##,###,###", double(s.file_bytes)));
}

void ResetMessageState(Session& s) {
    s.in_message = s.header_seen = s.body = s.poster_seen = false;
    s.message_ended = 0;
    s.carry_line = false;
    s.pending.clear();
    s.eof = false;
    s.prev_empty = false;
    s.area.clear();
    s.message_date.clear();
    s.poster.clear();
    s.area_shown = "NonMail";
    StartMessage(s);
}

void NormalCompletion(Session& s) {
    if (host::Exists(s.names[18])) {
        host::Beep();
        At(17, 5, "Kill " + s.names[18]);
        host::KillFile(s.names[18]);
    }
    s.log->Print("");
    s.log->Print("Normal completion  STATS");
    s.log->Print("*****");
    s.log->Print("");
    SessionStatistics(s);
    EndScreen(s);
}

// A name as the log shows it: a control byte would break its line or
// work on the terminal that shows the log, so each is written "?".
std::string LogName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return out;
}

// Reads one listed file through the dispatcher.
void ProcessFile(Session& s) {
    ApplyPalette(s.cfg.Colors);
    s.names[30] = s.file_list[size_t(s.file_index - 1)];
    const std::string& path = s.names[30];
    if (!host::Exists(path) || host::IsDirectory(path)) {
        // A listed file that is not there is reported, not counted as read.
        s.recovering = false;
        host::Beep();
        Center(s, 13, "Input file not found: " + path);
        s.log->Print(LogName(path) + " was not found - not read");
        s.log->Flush();
        return;
    }
    ReadyWordSearches(s);
    try {
        s.in = std::make_unique<LineFeed>(path, s.opt_weeding ? &s.body_search : nullptr);
    } catch (const host::RuntimeError& e) {
        // An unreadable file is passed over like a missing one; the rest of
        // the list is still read.
        s.recovering = false;
        host::Beep();
        Center(s, 13, "Input file cannot be read: " + path);
        s.log->Print(LogName(path) + " could not be read (" + LogName(e.what()) + ") - not read");
        s.log->Flush();
        return;
    }
    s.eof = false;
    s.saved_line = 0;
    if (s.recovering) {
        std::string& raw = s.raw;
        while (s.line_count < s.resume_line && ReadMailLine(s)) (void)raw;
        s.recovering = false;
        s.saved_line = s.line_count;
    }
    s.file_bytes = s.in->Size();
    if (s.file_bytes > 0) {
        ProgressScreen(s);
        s.log->Write(LogName(path) + " with " + Using("##,###,###", double(s.file_bytes)) + " In ");
        ShowFileCounts(s);
        ResetMessageState(s);
        LineDispatcher(s);
        EndUnit(s);
        CommitRecords(s);
    }
    s.in->Close();
    s.in.reset();
    s.log->Print(Using("##,###,###", double(s.byte_count)) + "  this file");
    s.log->Flush();
    s.total_file_bytes += s.file_bytes;
}

}  // namespace

void ReadyWordSearches(Session& s) {
    for (Session::SearchBuild* b : {&s.body_build, &s.title_build}) {
        if (b->thread.joinable()) b->thread.join();
        if (b->error) std::rethrow_exception(std::exchange(b->error, nullptr));
    }
}

void CloseAll(Session& s) {
    for (Session::SearchBuild* b : {&s.body_build, &s.title_build})
        if (b->thread.joinable()) b->thread.join();
    CommitRecords(s);
    if (s.journal) {
        s.journal->Close();
        s.journal.reset();
    }
    for (auto* f : {&s.ot, &s.cc, &s.mm, &s.qb, &s.mmc, &s.clp, &s.dup, &s.weed, &s.qbc,
                    &s.log}) {
        if (*f) {
            (*f)->Close();
            f->reset();
        }
    }
    if (s.idx_out) {
        s.idx_out->Close();
        s.idx_out.reset();
    }
    if (s.idx) {
        s.idx->Close();
        s.idx.reset();
    }
    if (s.in) {
        s.in->Close();
        s.in.reset();
    }
}

void EndScreen(Session& s) {
    FlushCounters(s);
    SetScheme(s.ui, 1);
    CloseAll(s);
    if (!s.dest_dir.empty()) {
        if (host::Exists(s.names[11])) host::KillFile(s.names[11]);
        if (host::Exists(s.names[20])) host::KillFile(s.names[20]);
        if (host::Exists(JournalPath(s))) host::KillFile(JournalPath(s));
    }
    if (s.early_end) {
        SetScheme(s.ui, 5);
        Center(s, 21, " ***** Terminating as requested ***** ");
    }
    SetScheme(s.ui, 6);
    Center(s, 17, " **** PRESS ANY KEY to RESTART THE MAIN MENU **** ");
    Center(s, 23, "See file " + s.names[15] + " for ALL Session STATISTICS");
    Center(s, 20, "Configuration # " + NumText(s.config) + " Used this session");
    host::WaitKey();
    host::Color(7, 0);
    host::End(0);
}

void CrashStep(Session& s) {
    FlushCounters(s);
    CrashFileWriter(s);
    if (s.error_state != 0) {
        if (s.error_state > 1) {
            SetScheme(s.ui, 5);
            bool saved = s.crash_saved;
            Center(s, 12, "Run-time error" + NumText(s.error_state) +
                              (saved             ? " - the session is saved for recovery"
                               : s.file_count < 1 ? " - no file was read, nothing to recover"
                                                  : " - no recovery file could be written"));
            SetScheme(s.ui, 1);
        }
        try {
            CloseAll(s);
        } catch (const host::RuntimeError&) {
        }
        host::End(0);
    }
    if (s.log) {
        s.log->Print(Using("##,###,###", double(s.byte_count)) + "  this file");
        s.log->Print("");
        s.log->Print("********************CRASHING by REQUEST*********************");
        s.log->Print("Operator selected CRASH - Following are this session stats!");
        s.log->Print("");
        s.log->Print("Early Termination  STATS");
        s.log->Print("");
        SessionStatistics(s);
    }
    s.early_end = true;
    EndScreen(s);
}

void ErrorHandler(Session& s, int number) {
    FlushCounters(s);
    s.error_state = number;
    try {
        if (number > 1) {
            try {
                FlushAll(s);
            } catch (const host::RuntimeError&) {
            }
            host::Shell("Gvfault " + NumText(number));
        }
        if (s.dest_dir.empty()) {
            CloseAll(s);
            host::End(0);
        }
        CrashStep(s);
    } catch (const host::RuntimeError& e) {
        host::Color(7, 0);
        ClearScreen(s);
        host::Print(std::string("Run-time error ") + NumText(e.number()) + " - " + e.what(),
                    true);
        host::End(0);
    }
}

void RunSession(Session& s) {
    SetScheme(s.ui, 1);
    ClearScreen(s);
    SelectConfiguration(s);
    // From the chosen configuration on there is a session: a terminal
    // hang-up, a kill request or Ctrl-C takes the crash step as F10 does
    // (once the session has files to save). At the choice itself they
    // simply end the program.
    host::InterruptsAsKey(host::key::F10);

    s.date = host::DateText();
    s.start_dir = StartDir();
    BuildFileNames(s);

    // Without a destination there is nowhere to write, delete or resume.
    if (s.dest_dir.empty() || FileExists(s.dest_dir) != -1) BadPath(s, s.dest_dir);
    // One that is a file or takes no new file fails here, before the picker
    // is asked for a list it cannot write.
    if (!host::IsDirectory(s.dest_dir))
        throw host::RuntimeError(host::kErrPathNotFound, s.dest_dir + " is not a directory");
    if (!host::CanMakeFiles(s.dest_dir))
        throw host::RuntimeError(host::kErrPermissionDenied, "no file can be made in " + s.dest_dir);
    if (!s.dest_lock.TryLock(s.dest_dir)) DestinationInUse(s);
    std::string torn_note = RepairTornRecords(s);
    if (!torn_note.empty())
        Center(s, 24, torn_note.find(" - ignored") != std::string::npos
                          ? "RECORDS.JNL was ignored - see the session log"
                          : "A stopped session's last batch was taken back");

    bool resume = false;
    if (host::Exists(s.names[18])) {
        CrashRecord rec;
        std::string problem = ReadCrashFile(s, rec);
        if (!problem.empty()) {
            DamagedCrashFile(s, problem);
        } else {
            resume = RecoveryPrompt(s);
            if (resume) ResumeFrom(s, rec);
        }
        s.recovering = resume;
    }

    if (FileExists(s.source_dir) != -1) BadPath(s, s.source_dir);

    PrefetchWordLists(s);
    s.file_list = resume ? ReadFileList(s.names[20])
                         : PickFiles("GVPICK /" + NumPlain(kFileLimit) + " /" + NumPlain(s.config) + " /I",
                                     s.names[20]);

    ApplyPalette(s.cfg.Colors);
    SetScheme(s.ui, 1);
    ClearScreen(s);
    s.file_count = int(s.file_list.size());
    std::string list_note;
    if (host::Exists(s.names[20]) && host::FileLen(s.names[20]) % kFileListRecordLen != 0) {
        // A list cut short: its whole records are read, the broken tail is not.
        list_note = LogName(s.names[20]) + " ends in a broken record -" + NumText(s.file_count) +
                    " whole file name(s) taken";
        Center(s, 12, list_note);
    }
    if (s.file_count < 1) {
        host::Beep();
        At(9, 12, "Nothing to do - Zero files to process - Ending PROGRAM");
        EndScreen(s);
    }
    s.total_bytes = 0;
    for (const std::string& f : s.file_list)
        if (host::Exists(f) && !host::IsDirectory(f)) s.total_bytes += host::FileLen(f);

    OpenConversionFiles(s);
    LoadWordLists(s);

    SetScheme(s.ui, 1);
    ClearScreen(s);
    OpenOutputFiles(s);
    for (const std::string* note : {&torn_note, &list_note}) {
        if (note->empty()) continue;
        s.log->Print(*note);
        s.log->Flush();
    }

    SetScheme(s.ui, 1);
    ClearScreen(s);
    At(10, 12, "Dup check all recipe titles? }}} SKIP = N)");
    s.ui.key = host::UpperKey(host::WaitKey());
    if (s.ui.key == "N")
        s.dup_checking = false;
    else
        LoadTitleIndex(s);

    if (resume) {
        At(18, 5, s.crash_line);
        Center(s, 5, "Recovering to line # " + NumText(double(s.resume_line)));
        s.file_index = 1;
    }
    for (;;) {
        if (!resume) {
            s.total_lines += s.line_count;
            s.line_count = 0;
            s.byte_count = 0;
            ++s.file_index;
        }
        resume = false;
        ProcessFile(s);
        if (s.file_index >= s.file_count) break;
    }
    NormalCompletion(s);
}

}  // namespace gvn::reap
