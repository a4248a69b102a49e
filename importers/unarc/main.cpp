// GVUNARC: start-up, the screens and the run over the archives.
#include <set>
#include <string>
#include <vector>

#include "common/dirlist.h"
#include "common/dosutil.h"
#include "common/editfield.h"
#include "common/extname.h"
#include "common/sessionlock.h"
#include "common/waitorkey.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"
#include "unarc.h"

namespace gvunarc {

// Appends the recipes held in a directory of ZIP archives to one export text, archive by archive.
// Run drives it: the paths are settled, the user names the directory, and the archives are listed
// in a record file. For each record the archiver then unpacks into TMP, ConvertFile turns the new
// files into export blocks, and those files are deleted. One Unarc is shared throughout; StartUp
// must fill in its paths first, and its log and export files are open only after ListArchives has
// returned. A failed archive is logged, counted and passed by, while EndWith stops the whole run.
void CenterMsg(Unarc& st, int row, const std::string& text) { gvn::CenterMsg(st.ui, row, text); }

namespace {

constexpr int kListRecordLen = 61;
constexpr int kArchiverPage = 1;
constexpr const char* kVersion = "3.01.02";

// Shown long enough to be read before the program ends.
[[noreturn]] void EndWith(Unarc& st, int row, const std::string& text) {
    // The start-up and the listing can end here before Run has opened the export and the log, so
    // both pointers may still be null.
    CenterMsg(st, row, text);
    if (st.out) st.out->Close();
    if (st.log) st.log->Close();
    gvn::WaitOrKey(st.ui, 5);
    host::End(0);
}

// Needs an open log, so nothing called before Run opens it may use this. The flush after each line
// means that the line naming an archive is handed on before the archiver starts on it.
void Log(Unarc& st, const std::string& line) {
    st.log->Print(line);
    st.log->Flush();
}

// WorkDir\TMP is where the archiver puts what it extracts. What lies there
// before an archive is no part of it: only the files the archive's own
// extraction added are listed, exported and then deleted.
std::set<std::string> TmpNames(Unarc& st) {
    std::set<std::string> names;
    for (const host::DirEntry& e : host::FindFiles(st.tmp + "\\*.*", host::kAttrArchive)) names.insert(e.name);
    return names;
}

// Names are compared exactly. With dup.txt in TMP beforehand and dup.txt and RECIP001.TXT there
// afterwards, only RECIP001.TXT is returned, so dup.txt is neither exported nor deleted. The order
// ListFiles gives is kept and becomes the order of the export.
std::vector<std::string> Extracted(Unarc& st, const std::set<std::string>& before) {
    std::vector<std::string> names, added;
    gvn::ListFiles(st.tmp + "\\*.*", names, 32);
    for (const std::string& n : names)
        if (!before.count(n)) added.push_back(n);
    return added;
}

void RemoveExtracted(Unarc& st, const std::vector<std::string>& names) {
    for (const std::string& n : names) host::KillFile(st.tmp + "\\" + n);
}

// A path that cannot stand whole in a list record, or in the archiver's
// command line, is never cut: the caller passes its archive over.
bool FitsList(const std::string& path) { return path.size() <= size_t(kListRecordLen); }

void StartUp(Unarc& st) {
    {
        host::RandomFile cfg("GVN_CFG.CFG", gvn::kConfigRecordLen);
        // With no record there are no colours or paths to work with, so the program ends without a
        // screen of its own.
        if (cfg.Count() < 1) {
            cfg.Close();
            host::End(0);
        }
        st.cfg = gvn::ConfigRecord::Read(cfg.Get(1));
    }
    gvn::ApplyPalette(st.cfg.Colors);
    st.work = host::RTrim(st.cfg.WorkDir);
    gvn::SetScheme(st.ui, 1);
    host::Cls();
    CenterMsg(st, 12, "ENTER TO CONTINUE - any other key will EXIT!");
    if (host::WaitKey() != host::key::Enter) {
        host::Cls();
        CenterMsg(st, 12, "EARLY EXIT REQUESTED!!!");
        host::Beep();
        gvn::WaitOrKey(st.ui, 5);
        host::End(0);
    }
    // The work directory goes unquoted into the archiver's command line as part of TMP, where a
    // blank would split it into two arguments.
    if (st.work.empty() || st.work.find(' ') != std::string::npos) {
        host::Cls();
        host::Beep();
        EndWith(st, 12, "Configuration 1 names no usable work directory - nothing was done");
    }
    st.zips_lst = st.work + "\\ZIPS.lst";
    st.files_lst = st.work + "\\Files.lst";
    st.tmp = st.work + "\\TMP";
    st.export_path = st.work + "\\DATA\\QBEXPORT.TXT";
    st.log_path = st.work + "\\DATA\\LOGFILE.LOG";
}

void AskArchiveDir(Unarc& st) {
    host::Cls();
    CenterMsg(st, 2, "GVN QBOOK archive to QBEXPORT.TXT Utility");
    CenterMsg(st, 6, "Now time to show the directory for ARCHIVES (ZIP) files");
    const std::string def = host::RTrim(st.cfg.QBookDir) + "\\archive";
    host::Locate(9, 10);
    host::Print("As DEFAULT: " + def);
    host::Locate(11, 10);
    host::Print("Enter to accept above as default / ELSE key new name as above example");
    host::Locate(14, 10);
    host::Print(" What is the directory where those files were ZIPPED to!");
    gvn::FieldEditState field;
    std::string typed;
    int row = 0, col = 0, len = 0;
    gvn::EditField(st.ui, field, typed, row, col, len);
    // An answer of nothing but blanks counts as empty and takes the default. A blank inside the
    // answer stays, and ListArchives then passes over each archive below that directory.
    typed = host::Trim(typed);
    st.archive_dir = typed.empty() ? def : typed;
}

// One session at a time works in WorkDir. Its TMP must be a directory of
// its own there: through a link the archives would be extracted, and
// their files deleted, somewhere else.
void TakeWorkDir(Unarc& st) {
    // The lock comes before TMP is made or an old list is deleted, so a session that is turned
    // away has changed nothing of the one at work.
    gvn::LockSessionOrEnd(st.lock, st.work);
    if (gvn::SameFile(st.archive_dir, st.tmp))
        EndWith(st, 12, st.tmp + " is where the archives are extracted - keep them elsewhere");
    if (!host::Exists(st.tmp)) {
        try {
            // A failure is not reported here, because the check that follows decides whether TMP
            // can be used, whatever the cause.
            host::MkDir(st.tmp);
        } catch (const host::RuntimeError&) {
        }
    }
    if (!host::IsOwnSubdirectory(st.tmp, st.work))
        EndWith(st, 12, st.tmp + " is a link or no directory of " + st.work + " - nothing was exported");
}

// An archive of which nothing is exported: logged, shown on the archiver's
// page, counted.
void Failed(Unarc& st, int64_t k, const std::string& archive, const std::string& why) {
    Log(st, "#  " + host::NumItem(double(k)) + " FAILED " + archive + " - " + why + " - nothing exported");
    // Run adds the archives passed over for their path to the same count, so the closing message
    // covers both kinds.
    ++st.failed;
    // Extract calls this with the archiver's page in view, ExportArchive from page 0. Choosing the
    // page here puts the message below the archiver's own lines in both cases.
    host::SetPages(kArchiverPage, kArchiverPage);
    host::PrintLine();
    host::PrintLine("The archive " + archive + " failed - nothing of it is exported");
    gvn::WaitOrKey(st.ui, 5);
    host::Cls();
    host::SetPages(0, 0);
}

// Lists the archives into ZIPS.lst; returns how many are to be processed.
int64_t ListArchives(Unarc& st, std::vector<std::string>& passed_over) {
    // Tested before the work directory is taken, so a wrong or empty archive directory leaves
    // WorkDir untouched.
    if (gvn::FileExists(st.archive_dir + "\\*.ZIP") == 0)
        EndWith(st, 12, "Data Base does not exist OR " + host::NumText(0) + " OR  No files in the QBOOK DATA BASE");
    TakeWorkDir(st);
    // Records are added at Count() + 1, so a list left by an earlier run would otherwise stay in
    // front of the new one.
    if (host::Exists(st.zips_lst)) host::KillFile(st.zips_lst);
    host::RandomFile zips(st.zips_lst, kListRecordLen);
    CenterMsg(st, 14, "Now we make a ZIPfiles list to process from");
    std::vector<std::string> names;
    gvn::ListFiles(st.archive_dir + "\\*.ZIP", names, 32);
    for (const std::string& n : names) {
        const std::string path = st.archive_dir + "\\" + n;
        // The log is not open yet; the paths are handed back for Run to log and count.
        if (!FitsList(path) || path.find(' ') != std::string::npos) passed_over.push_back(path);
        else zips.Put(zips.Count() + 1, path);
    }
    const int64_t count = zips.Count();
    zips.Close();
    // Reached when each archive found was passed over.
    if (count < 1) EndWith(st, 12, host::NumText(double(count)) + " OR  No files in the QBOOK DATA BASE");
    return count;
}

// The archiver's status 1: it warned, and still extracted every entry.
constexpr int kArchiverWarned = 1;

// Runs the archiver on page 1; false when it failed.
bool Extract(Unarc& st, int64_t k, const std::string& archive) {
    host::SetPages(kArchiverPage, kArchiverPage);
    host::Color(7, 0);
    host::Cls();
    host::SetPages(0, kArchiverPage);
    // Neither path is quoted, which is why StartUp and ListArchives keep out paths with a blank.
    const int status = host::Shell("pkunzip  " + archive + " " + st.tmp);
    if (status == kArchiverWarned)
        Log(st, "#  " + host::NumItem(double(k)) + " WARNED " + archive + " - archiver status" +
                    host::NumText(status) + " - every entry extracted");
    const bool ok = status == 0 || status == kArchiverWarned;
    // Called before the pages are switched back, while the archiver's output still stands. Success
    // and failure then both go through the lines below, which restore page 0 and its colours.
    if (!ok) Failed(st, k, archive, "archiver status" + host::NumText(status));
    host::SetPages(0, 0);
    gvn::ApplyPalette(st.cfg.Colors);
    gvn::SetScheme(st.ui, 1);
    host::Cls();
    return ok;
}

void ExportArchive(Unarc& st, int64_t k, int64_t archives, const std::string& archive,
                   const std::set<std::string>& before) {
    CenterMsg(st, 2, "This could take a little while - relax");
    if (host::Exists(st.files_lst)) host::KillFile(st.files_lst);
    host::RandomFile files(st.files_lst, kListRecordLen);
    CenterMsg(st, 12, "Now we make a file list to process from");
    const std::vector<std::string> names = Extracted(st, before);
    for (const std::string& n : names) {
        const std::string path = st.tmp + "\\" + n;
        if (FitsList(path)) continue;
        // Every entry goes out, or none: the archive is not exported.
        files.Close();
        RemoveExtracted(st, names);
        Failed(st, k, archive, "the path " + path + " is too long for the file list");
        return;
    }
    for (const std::string& n : names) files.Put(files.Count() + 1, st.tmp + "\\" + n);
    const int64_t count = files.Count();
    // Fewer than ten files end the whole run, not just this archive. EndWith does not return, so
    // the extracted files must be removed first.
    if (count < 10) {
        files.Close();
        RemoveExtracted(st, names);
        host::Cls();
        EndWith(st, 12, host::NumText(double(count)) + " OR  No files in the input directory");
    }
    gvn::SetScheme(st.ui, 1);
    host::Cls();
    gvn::SetScheme(st.ui, 2);
    CenterMsg(st, 4, " Takes extracted qbook zip data and converts ");
    CenterMsg(st, 8, " Zip ARCHIVE file # " + host::NumText(double(k)) + " of " + host::NumText(double(archives)));
    CenterMsg(st, 22, " Exporting Recipe to QBEXPORT.TXT file ");
    gvn::SetScheme(st.ui, 5);
    CenterMsg(st, 3, std::string(" Version ") + kVersion);
    gvn::SetScheme(st.ui, 1);
    for (int64_t j = 1; j <= count; ++j) {
        const std::string path = host::Upper(host::Trim(files.Get(j)));
        // Blanks the row first, or a shorter path would leave the end of the previous one
        // standing.
        host::PutText(10, 1, std::string(79, ' '));
        host::Locate(10, 1);
        host::Print("Importing " + path + " processing " + host::NumItem(double(count)) + " with " +
                    host::NumItem(double(count - j)) + " remaining");
        ConvertFile(st, path);
    }
    // The export text is flushed before its source files are deleted, and while Run's
    // archive_start is still set, so an error in the flush takes this archive's text back.
    st.out->Flush();
    CenterMsg(st, 19, "Killing input files which were extracted from the zip file");
    CenterMsg(st, 20, "This will take a while!!");
    RemoveExtracted(st, names);
    files.Close();
    host::PutText(12, 20, std::string(44, ' '));
}

void Finish(Unarc& st, int64_t archives) {
    st.out->Close();
    st.log->Close();
    if (host::Exists(st.zips_lst)) host::KillFile(st.zips_lst);
    if (host::Exists(st.files_lst)) host::KillFile(st.files_lst);
    for (int i = 0; i < 3; ++i) host::Beep();
    host::Cls();
    if (st.failed == 0)
        CenterMsg(st, 12, "The whole QBook data base has been exported to ");
    else
        CenterMsg(st, 12, host::NumPlain(st.failed) + " archive(s) FAILED and were not exported - the rest went to ");
    CenterMsg(st, 14, "Output file is " + st.export_path);
    CenterMsg(st, 18, "Press any key to continue!");
    // Counts the listed archives, failed ones included, but not those passed over for their path.
    CenterMsg(st, 6, "See logfile " + st.log_path + " for names of " + host::NumText(double(archives)) +
                         " zips processed");
    host::WaitKey();
}

void Run(Unarc& st) {
    StartUp(st);
    AskArchiveDir(st);
    std::vector<std::string> passed_over;
    const int64_t archives = ListArchives(st, passed_over);
    // Must run before the two files are opened: they lie in WorkDir\DATA, which may not exist
    // until the directory maker has run.
    host::Shell("GVPATHS");
    // Both files are opened for appending, so a second run adds its blocks after those of the
    // first.
    st.log = std::make_unique<host::TextOut>(st.log_path, host::TextOut::kAppend);
    st.out = std::make_unique<host::TextOut>(st.export_path, host::TextOut::kAppend);
    for (const std::string& p : passed_over) {
        Log(st, "Passed over " + p + " - its path is too long or holds a blank");
        ++st.failed;
    }
    for (int64_t k = 1; k <= archives; ++k) {
        std::string archive;
        {
            host::RandomFile zips(st.zips_lst, kListRecordLen, false, true);
            archive = host::RTrim(zips.Get(k));
        }
        Log(st, "#  " + host::NumItem(double(k)) + " UNZIPPING " + archive);
        // Must be taken before the archiver runs, since the difference from this set is what marks
        // a file as the archive's own.
        const std::set<std::string> before = TmpNames(st);
        if (!Extract(st, k, archive)) {
            // A failed archiver may have unpacked some entries already; they must go, or the next
            // archive would count them as there before it.
            RemoveExtracted(st, Extracted(st, before));
            continue;
        }
        // Marks where the export stands before this archive. It is dropped once ExportArchive has
        // returned, so a later error cannot take back a finished archive.
        st.archive_start.emplace(st.export_path);  // each archive flushes at its end
        ExportArchive(st, k, archives, archive, before);
        st.archive_start.reset();
    }
    Finish(st, archives);
}

}  // namespace
}  // namespace gvunarc

int main(int argc, char** argv) {
    host::Start(argc, argv);
    gvunarc::Unarc st;
    st.ui.center = gvn::CenterStyle::kWholeRow;
    try {
        gvunarc::Run(st);
    } catch (const host::RuntimeError& e) {
        // No handler of its own: the run time's message. The archives
        // exported whole stay; the one cut off is taken back, so the export
        // never ends in half a recipe.
        if (st.archive_start) st.archive_start->GiveBack(st.out.get());
        else if (st.out) st.out->Flush();
        // The error may strike while the archiver's page is in view, so page 0 is brought back for
        // the message.
        host::SetPages(0, 0);
        host::PrintLine();
        host::PrintLine(std::string(e.what()) + " - error" + host::NumText(e.number()));
        host::End(1);
    }
    host::End(0);
}
