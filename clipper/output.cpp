// The dated output files, their first lines, the session log and the
// crash-recovery file.
#include <string>

#include "clipper/reap.h"
#include "common/records.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/video.h"

namespace gvn::reap {

using host::NumItem;
using host::NumText;
using host::TextOut;
using host::Using;

// Joins with exactly one backslash, whether or not dest_dir already ends in one. With an empty
// `name` the result is the bare directory prefix, which IsOwnOutput compares against.
std::string InDest(const Session& s, std::string_view name) {
    std::string d = s.dest_dir;
    if (d.empty() || d.back() != '\\') d += '\\';
    return d + std::string(name);
}

namespace {

// The dated output files: file-name table entry and name prefix.
struct DatedEntry { int n; const char* prefix; };
// `n` is the index into s.names that the openers below use, so a changed number must change there
// too. Each prefix has to stay four characters long, as IsOwnOutput compares just the first four
// of a name.
constexpr DatedEntry kDated[] = {
    {2, "OT__"}, {3, "CC__"}, {4, "MM__"}, {5, "QB__"}, {6, "MMC_"}, {7, "CLP_"},
    {8, "ER__"}, {9, "DUP_"}, {10, "NAME"}, {12, "FREE"}, {13, "WEED"}, {14, "QBC_"},
    {15, "LOG_"}, {24, "CTD_"},
};

// DOS names are case-blind.
bool SameName(std::string_view a, std::string_view b) {
    // The lengths are compared first, so names of different length cost no upper-case copies.
    return a.size() == b.size() && host::Upper(a) == host::Upper(b);
}

}  // namespace

// Tells by spelling alone, without touching the disk, whether `path` is one of the session's
// outputs. The path has to begin with dest_dir as it is written there, in either case. A name in a
// subdirectory does not match, as no position of an accepted name can hold a backslash.
bool IsOwnOutput(const Session& s, std::string_view path) {
    std::string dir = InDest(s, "");
    // A path no longer than the prefix has no file name after it. This test also keeps the substr
    // calls within the path.
    if (path.size() <= dir.size() || !SameName(path.substr(0, dir.size()), dir)) return false;
    std::string_view name = path.substr(dir.size());
    if (SameName(name, "IMPORTED.IDX")) return true;
    // A dated name of any day: the stopped session may have begun before
    // midnight.
    if (name.size() != 11 || name[8] != '.') return false;
    // Position 8 is the dot tested above, the rest after the prefix are digits: MM__0131.97
    // passes, MM__01A1.97 does not. The length test before this makes index 10 valid.
    for (size_t i : {4, 5, 6, 7, 9, 10})
        if (name[i] < '0' || name[i] > '9') return false;
    for (const DatedEntry& e : kDated)
        if (SameName(name.substr(0, 4), e.prefix)) return true;
    return false;
}

// Has to run before the openers, which take their paths from s.names. It needs dest_dir, start_dir
// and date set; the dated names keep the date of this call, so a session running past midnight
// goes on with the same files.
void BuildFileNames(Session& s) {
    for (const DatedEntry& e : kDated) s.names[e.n] = InDest(s, DatedName(e.prefix, s.date));
    s.names[11] = InDest(s, "MSGTEMP.TMP");
    s.names[16] = InDest(s, "IMPORTED.IDX");
    s.names[18] = InDest(s, "CRASHED");
    s.names[20] = InDest(s, "FILES.LST");
    // The three weed indexes lie under the directory the program was started in, not under
    // dest_dir.
    std::string weeds = s.start_dir;
    if (weeds.empty() || weeds.back() != '\\') weeds += '\\';
    weeds += "WEEDS\\";
    s.names[21] = weeds + "BODY_OUT.IDX";
    s.names[22] = weeds + "Keys_Out.IDX";
    s.names[23] = weeds + "Titl_Out.IDX";
}

static std::string FileOpenBanner() {
    return std::string("Opened for Append by GVN") + kVersion + " " + host::DateText() + " " +
           host::TimeText();
}

static std::unique_ptr<TextOut> Append(const std::string& path) {
    return std::make_unique<TextOut>(path, TextOut::kAppend);
}

// Leaves no stream open, unlike Append, whose stream stays with the caller. It serves the files
// for which the session holds no TextOut here.
void AppendBanner(const std::string& path, std::string_view line) {
    TextOut f(path, TextOut::kAppend);
    f.Print(line);
    f.Close();
}

// A conversion that is switched off opens nothing here; FlushAll passes over a stream that is
// null.
void OpenConversionFiles(Session& s) {
    if (s.opt_convert_mm) {
        s.mmc = Append(s.names[6]);
        s.mmc->Print(std::string("Converted to MealMaster Opened to Append by GVN") + kVersion +
                     " on " + host::DateText());
    }
    if (s.opt_convert_qb) {
        s.qbc = Append(s.names[14]);
        s.qbc->Print("Open CONVERT MealMaster/Generic-Others/Vantoni-Others to QBOOK");
        s.qbc->Print(std::string(" Recipes FILE by ") + kProgramTitle + kVersion + " " +
                     host::DateText() + " " + host::TimeText());
    }
}

// Opens the streams that the options ask for and writes their first lines. Append mode lets a
// second session on the same date add to the files of the first.
void OpenOutputFiles(Session& s) {
    if (s.opt_save_source) {
        s.qb = Append(s.names[5]);
        s.qb->Print("Opening the QBOOK NATIVE file for output " + host::DateText() + " " +
                    host::TimeText());
        s.cc = Append(s.names[3]);
        s.cc->Print(FileOpenBanner());
        s.mm = Append(s.names[4]);
        s.mm->Print(FileOpenBanner());
        s.ot = Append(s.names[2]);
        s.ot->Print(FileOpenBanner());
    }
    // These two get their banner whatever the options are, so the error file the closing
    // statistics point to exists even when no recipe failed.
    AppendBanner(s.names[8], "******************* Appending Error FILE *******************");
    AppendBanner(s.names[24], "************* Appending CONTINUED NEXT FILE ****************");
    if (s.opt_free_form)
        AppendBanner(s.names[12], "Open FreeForm recipe's file for append on " +
                                      host::DateText() + " @ " + host::TimeText());
    if (s.opt_names)
        AppendBanner(s.names[10], "Open Names file for append on " + host::DateText() +
                                      " @ " + host::TimeText());
    s.log = Append(s.names[15]);
    TextOut& log = *s.log;
    log.Print("");
    log.Print("");
    log.Print(std::string(kProgramTitle) + kVersion);
    log.Print("*=======================*");
    log.Print("*==========Open=========*");
    log.Print("*=======================*");
    log.Print("");
    log.Print(" Session Started " + host::DateText() + " at " + host::TimeText());
    log.Print("");
    log.Print(" Processing from InPut file(s) >");
    // The heading is flushed before the remaining files are opened, so it is already out if one of
    // those opens throws.
    log.Flush();
    if (s.opt_save_dups) {
        s.dup = Append(s.names[9]);
        s.dup->Print("Opening Duplicates file " + host::DateText() + " @ " + host::TimeText());
    }
    if (s.opt_save_stripped) s.clp = std::make_unique<TextOut>(s.names[7], TextOut::kOutput);
    FlushAll(s);
    s.journal = std::make_unique<host::RandomFile>(JournalPath(s), 4096);
}

// CommitRecords comes first so that anything it writes to these streams is flushed by the loop
// after it. A failing flush may throw; CrashFileWriter catches that and carries on.
void FlushAll(Session& s) {
    CommitRecords(s);
    // The list holds addresses of the session's owning pointers, so nothing is copied or moved.
    // Streams never opened, or closed since, are skipped.
    for (auto* f : {&s.ot, &s.cc, &s.mm, &s.qb, &s.mmc, &s.clp, &s.dup, &s.weed, &s.qbc,
                    &s.log}) {
        if (*f && (*f)->IsOpen()) (*f)->Flush();
    }
}

// Without a log there is nowhere to report to, and nothing is counted or committed. The figures
// are read from the session's counters as they stand at the call.
void SessionStatistics(Session& s) {
    if (!s.log) return;
    CommitRecords(s);
    TextOut& log = *s.log;
    // The title count comes from the index length, in whole records: a partial record at the end
    // would not count. Without duplicate checking idx_count keeps the value it had.
    if (s.dup_checking && s.idx) s.idx_count = s.idx->Length() / kTitleRecordLen;
    const std::string eq54(54, '=');
    const std::string stars =
        R"(**********\/-*\/-*\/-*\/-*\/-*\/-*\/-*\/-*\/-*\/-/-/-*\/-*\/-**************)";
    double errors = s.errors.sum();
    log.Print("*************** ");
    log.Print("Processed " + NumItem(s.file_index) + " of a Total of " + NumItem(s.file_count) +
              " selected INPUT file(s) ======");
    log.Print("*************** ");
    log.Print("");
    // Megabytes are decimal here: 2,500,000 bytes show as 2.500.
    log.Print("With A Total DOS Bytes of" + Using("#,###.###", s.total_file_bytes / 1000000.0) +
              " Mega BYTES" + " Processed This SESSION");
    log.Print("");
    log.Print("**Total line count -->= " +
              Using("##,###,###", double(s.line_count + s.total_lines)) +
              " Lines processed this session");
    log.Print("");
    log.Print("Total of " + NumItem(double(s.idx_count)) + " Titles in IMPORT.IDX dupcheck base");
    log.Print("");
    log.Print("***************  ( Recipes Clipped )  *****************");
    log.Print("Total Recipes Clipped WERE! " + NumItem(s.clipped.sum()) + "   ");
    log.Print("");
    log.Print("******************************");
    log.Print("** Meal-Master=" + NumItem(s.clipped.mm) + "** QuikBook=" + NumItem(s.clipped.qb) +
              "** Compu - Chef = " + NumItem(s.clipped.cc));
    log.Print("***************");
    // The three layouts listed next are part of this count, so their own counters are not added to
    // the total above.
    log.Print("Generic = " + NumItem(s.clipped.ot) + " including the following titles ");
    log.Print("");
    log.Print("** MasterCook II = " + NumItem(s.clipped_mc));
    log.Print("** From Scratch =" + NumItem(s.clipped_fs));
    log.Print("** Marco Vantoni =" + NumItem(s.clipped_vn));
    log.Print("******************************");
    log.Print("***************  ( Recipes CONVERTED )  *****************");
    log.Print("Recipes Converted  = " + NumItem(s.converted_qb + s.converted_mm) + "  ");
    log.Print("*****");
    log.Print("Recipes Converted to Qbook! " + NumItem(s.converted_qb) + "  ");
    log.Print("Recipes Converted to MealMaster! " + NumItem(s.converted_mm) + "  ");
    log.Print("*****");
    log.Print("***************  ( Recipes Duplicates )  *****************");
    log.Print("Total Duplicates " + NumItem(s.dups.sum()));
    log.Print("*****");
    log.Print("***************  (From Freeform & list of names)  ************");
    log.Print("CLIPPED Names Messages = " + NumItem(s.names_count));
    log.Print("CLIPPED FreeForm recipes =" + NumItem(s.free_count));
    log.Print("");
    log.Print(stars);
    log.Print("");
    log.Print("Total errors this batch " + NumItem(errors));
    log.Print("See file  " + s.names[8] + " for ERROR recipe's");
    log.Print(stars);
    log.Print(eq54);
    log.Print("");
    log.Print(eq54);
    log.Print("The Process was completed " + host::DateText() + " " + host::TimeText());
    log.Print(eq54);
    log.Print("");
    log.Print(eq54);
    log.Print("Message OverRun Errors =" + NumItem(errors) + " See " + s.names[8]);
    log.Print("Closed on " + host::DateText() + " @ " + host::TimeText());
    log.Print(eq54);
    log.Print("================= **** Fini **** =====================");
    log.Print(eq54);
    // The log is flushed but stays open, so lines can still follow.
    log.Flush();
}

// Saves what a later run needs to resume: a heading, the files still to read, the line to resume
// from and the configuration number. crash_flag is set at once, crash_saved only when the recovery
// file has been written; an error from that write goes to the caller.
void CrashFileWriter(Session& s) {
    SetScheme(s.ui, 1);
    ClearScreen(s);
    s.crash_flag = true;
    SetScheme(s.ui, 8);
    Center(s, 23, "Corwick SWITCH ** CRASHING REQUESTED** SAVING RECOVERY INFO & FILENAMES ");
    try {
        FlushAll(s);
    } catch (const host::RuntimeError&) {
        // A full disk: the recovery file below matters more than the log.
    }
    // The files still to read: the current one first. Before the first file
    // is opened the current one is the first listed.
    std::vector<std::string> list;
    // A missing list file leaves `list` empty; the test below then fails and no recovery file is
    // written.
    if (host::Exists(s.names[20])) list = ReadFileList(s.names[20]);
    int from = s.file_index < 1 ? 1 : s.file_index;
    if (from <= int(list.size())) {
        // file_index counts from 1 and the file in hand is included: with 5 files and file_index
        // 3, 5 - 3 + 1 = 3 remain, list[2] to list[4].
        int remaining = int(list.size()) - from + 1;
        std::string text = "CRASH RECOVERING " + NumText(remaining) + " FILE from >> " +
                           host::DateText() + " " + host::TimeText() + "\r\n";
        for (int i = from; i <= int(list.size()); ++i) text += list[i - 1] + "\r\n";
        int64_t line = s.file_index < 1 ? 0 : s.line_count;
        int64_t resume = line - 10;
        // After a run-time error the recipe in hand may have begun long
        // before the line reached: resume after the last complete record.
        if (s.error_state > 1 && s.saved_line < resume) resume = s.saved_line;
        text += "LINES " + NumText(double(resume)) + "\r\n";
        text += "SelectedConfig " + NumItem(s.config) + "\r\n";
        text += "\r\nEND\r\n\r\n";
        host::WriteFileAtomic(s.names[18], text);
        // Reached only when the write returned without throwing, so the flag stands for a finished
        // recovery file.
        s.crash_saved = true;
    }
    SetScheme(s.ui, 1);
}

}  // namespace gvn::reap
