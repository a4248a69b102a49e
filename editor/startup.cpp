// Start-up, the choice of the input file and its group, the end of a run
// and the error handler.
#include <cmath>

#include "common/dosutil.h"
#include "common/pickfiles.h"
#include "common/records.h"
#include "common/sessionlock.h"
#include "common/waitorkey.h"
#include "editor/amend.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace gvn::amend {

using host::NumText;

namespace {

// A directory field: trimmed, without a trailing "\" (the root stays "C:").
std::string DirField(const std::string& field) {
    // Paths are later built by adding "\\" and a name, which the stripped end keeps from doubling.
    // An empty field stays empty, and ChooseInputFile ends the run on it.
    std::string d = host::Trim(field);
    while (!d.empty() && d.back() == '\\') d.pop_back();
    return d;
}

// The group words, tested in this order at each position of the scan text.
struct GroupWord {
    // With case_blind set, just the piece of the file name is raised to upper case, so the word
    // itself must be written in upper case.
    const char* word;
    bool case_blind;
    Group group;
    const char* save;  // save file in the input directory
};
const GroupWord kGroupWords[] = {
    {"QB", false, Group::kQuikBook, "QBCONVRT.SAV"}, {"CVER", false, Group::kConvert, "ER_SAVE.GVN"},
    {"WEED", false, Group::kWeed, "WEEDSAVE.GVN"},   {"ER__", false, Group::kErrors, "ER_SAVE.GVN"},
    {"OT", false, Group::kOthers, "OTCONVRT.GVN"},   {"NAME", true, Group::kNames, "NAMESAVE.GVN"},
    {"FREE", true, Group::kFree, "FREESAVE.GVN"},
};

// A key as one line of typed text, echoed at the cursor; Enter ends it.
std::string ReadAnswerLine() {
    std::string text;
    for (;;) {
        std::string k = host::WaitKey();
        if (k == host::key::Enter) return text;
        // On an empty answer the key does nothing, so the cursor cannot move back into the
        // question. Otherwise the blank that wipes the character moves the cursor on again, and a
        // second step back is needed.
        if (k == host::key::Bksp) {
            if (!text.empty()) {
                text.pop_back();
                host::Locate(host::CursorRow(), host::CursorCol() - 1);
                host::Print(" ");
                host::Locate(host::CursorRow(), host::CursorCol() - 1);
            }
        } else if (k.size() == 1 && (unsigned char)k[0] >= 32 && text.size() < 20) {
            // The cast in the test lets characters above 127 through where char is signed. Keys
            // reported as longer strings and anything after 20 characters are dropped without an
            // echo.
            text += k;
            host::Print(k);
        }
    }
}

// A line length outside 55 to 78 starts the whole loop again, so the margin is asked for again
// too.
void AskSettings(Amend& s) {
    for (;;) {
        SetColorCode(s, 1);
        host::Cls();
        CenterText(s, 8, "OffSet value for the left margin from 1 to 9 - [ENTER = 0 (NO OFFSET)]");
        std::string k = host::WaitKey();
        // The condition covers both tests: Enter, or a key that is not a single character, gives
        // 0. One digit is all that is read, which bounds the margin at 9.
        s.left_margin = k == host::key::Enter || k.size() != 1 ? 0 : int(host::Val(k));
        s.margin_text.assign(size_t(s.left_margin), ' ');
        CenterText(s, 12, "Please enter line length 55 - 78, >> ENTER = 78 columns");
        std::string answer = host::Trim(ReadAnswerLine());
        double v = answer.empty() ? 78 : host::Val(answer);
        // The range is tested before the fraction is cut off: 60.7 is taken as 60, while 78.5 is
        // refused.
        if (v >= 55 && v <= 78) {
            s.line_length = int(v);
            return;
        }
    }
}

// Control does not come back from here, and callers count on that: the code after their checks
// runs just when the check passed. It is also called before any input has been opened.
[[noreturn]] void EndNow(Amend& s) {
    s.input.Close();
    s.index.reset();
    host::End(0);
}

void OpenInput(Amend& s) {
    if (FileExists(s.names.input) != -1 || host::IsDirectory(s.names.input)) {
        CenterText(s, 2, "The input file does not exist Dude!, Choose another function.");
        WaitOrAnyKey(5);
        EndNow(s);
    }
    s.input.Open(s.names.input);
    s.index = std::make_unique<host::RandomFile>(s.names.title_index, kTitleRecordLen);
    LoadIndexTitles(s);
}

// Flags are added and none cleared, so TakeInputPath resets them first. They also decide the third
// line of the recovery file through KindWord.
void SetGroupFlags(Amend& s) {
    switch (s.group) {
    case Group::kQuikBook: s.flags.quikbook = true; break;
    case Group::kConvert:
    case Group::kErrors: s.flags.fix_errors = true; break;
    case Group::kWeed:
    case Group::kNames: s.flags.names = s.flags.messages = true; break;
    case Group::kOthers: s.flags.others = s.flags.other_group = true; break;
    case Group::kFree: s.flags.free_form = s.flags.messages = true; break;
    case Group::kOther: s.flags.messages = true; break;
    }
}

// The path may come from the recovery file instead of the picker. The names beside the input
// follow it, but names.recovery is left alone and stays with the file that was picked.
void TakeInputPath(Amend& s, const std::string& input_path) {
    InputNames n = GroupScan(input_path);
    s.names.input = input_path;
    s.group = n.group;
    s.names.save = n.save;
    s.names.mm_convert = n.input_dir + "MMCONVRT.GVN";
    s.names.qb_convert = n.input_dir + "QBCONVRT.GVN";
    s.names.title_index = n.input_dir + "IMPORTED.IDX";
    s.flags = Flags{};
    SetGroupFlags(s);
    if (s.group == Group::kOther) host::Print(s.names.save);
}

// A directory of the group scan ("C:\REC\") as the lock names it.
std::string LockedDir(const std::string& dir) {
    // "C:\REC\" becomes "C:\REC", while the root "C:\", three characters long, keeps its
    // backslash. A name without a directory gives ".", the current one.
    if (dir.size() > 3 && dir.back() == '\\') return dir.substr(0, dir.size() - 1);
    return dir.empty() ? std::string(".") : dir;
}

// The order matters: the picked file gives the recovery name, its directory is locked before the
// recovery file is read, and the names are set before the input is opened. Skipping to the resume
// line comes last, as it reads from the open input.
void ChooseInputFile(Amend& s) {
    if (s.source_dir.empty() || s.work_dir.empty() || FileExists(s.source_dir) != -1) {
        host::Cls();
        host::Locate(1, 1);
        host::Print("Check specified root in your config file for config #1");
        EndNow(s);
    }
    // Of the list that comes back, the first entry alone is used.
    std::vector<std::string> list = PickFiles("GVPICK /1 /1 /ED", s.names.list_file);
    ApplyEditorPalette(s);
    SetColorCode(s, 1);
    if (list.empty()) {
        EditorBeep();
        host::Cls();
        host::Locate(1, 1);
        host::Print("Nothing to do - Zero files to process - Ending PROGRAM");
        EndNow(s);
    }
    std::string chosen = list[0];
    InputNames picked = GroupScan(chosen);
    s.names.recovery = picked.recovery;
    LockSessionOrEnd(s.lock, LockedDir(picked.input_dir));
    std::string input = chosen;
    long resume = 0;
    // A recovery file that cannot be used means a start from the top with the picked file. The
    // resume_damaged mark makes RemoveRecoveryFile leave that file in place unless this run has
    // written its own over it.
    if (host::Exists(s.names.recovery) && !ReadRecoveryFile(s, input, resume)) {
        input = chosen;
        resume = 0;
        s.resume_damaged = true;
    }
    // The recovery file can name an input in another directory, which then needs a lock of its
    // own. The comparison avoids locking one directory twice.
    std::string input_dir = GroupScan(input).input_dir;
    if (!SamePath(LockedDir(input_dir), LockedDir(picked.input_dir)))
        LockSessionOrEnd(s.input_lock, LockedDir(input_dir));
    TakeInputPath(s, input);
    s.resume_line = resume;
    OpenInput(s);
    if (s.resume_damaged) {
        SetColorCode(s, 4);
        CenterText(s, 12, "The recovery file " + s.names.recovery +
                              " could not be used - starting from the top");
        SetColorCode(s, 1);
        WaitOrAnyKey(3);
    }
    if (s.resume_line > 0) SkipToResumeLine(s);
}

void KillQuestion(Amend& s) {
    SetColorCode(s, 6);
    host::Cls();
    SetColorCode(s, 5);
    auto done_rows = [&] {
        CenterText(s, 14, "Were done with this file - Please Examine the");
        CenterText(s, 18, "Output and determine and Continued Value of ");
        CenterText(s, 20, s.names.input);
        WaitOrAnyKey(15);
    };
    // An input the run appended to holds what was saved: never offer it.
    if (s.wrote_into_input) return done_rows();
    CenterText(s, 12, "KILL INPUT FILE??? " + s.names.input);
    // A key other than Y or N keeps the input and also passes over the closing text.
    std::string k = host::UpperKey(host::WaitKey());
    if (k == "Y") {
        if (host::Exists(s.names.input)) host::KillFile(s.names.input);
    } else if (k == "N") {
        done_rows();
    }
}

// After a quit this is where the files are closed; at a normal end RunEditor has closed them
// already, so closing twice has to be harmless.
void LeavingScreen(Amend& s, bool quit) {
    s.input.Close();
    s.index.reset();
    SetColorCode(s, 1);
    host::Cls();
    if (quit) {
        SetColorCode(s, 2);
        CenterText(s, 6, "Quitting as requested");
        CenterText(s, 8, s.names.input + " Edited &");
        CenterText(s, 10, s.names.recovery + " has recovery information");
        CenterText(s, 12, "See path information for Path & FileName information ");
    }
    SetColorCode(s, 5);
    CenterText(s, 14, ", ATTENTION ");
    SetColorCode(s, 4);
    CenterText(s, 16, "****** NOW LEAVING WONDERLAND ******");
    WaitOrAnyKey(15);
    if (host::Exists(s.names.list_file)) host::KillFile(s.names.list_file);
}

}  // namespace

// Works on the text of the path alone, without looking at the disk. "C:\REC\QB__1225.94" has the
// stem "QB__1225"; the scan sees "QB__1", finds QB at its start, and gives the save file
// C:\REC\QBCONVRT.SAV and the recovery file C:\REC\QB__1225.RCV.
InputNames GroupScan(const std::string& input_path) {
    InputNames n;
    size_t slash = input_path.find_last_of("\\:");
    size_t base_at = slash == std::string::npos ? 0 : slash + 1;
    n.input_dir = input_path.substr(0, base_at);
    size_t dot = input_path.find_last_of('.');
    // A dot left of the file name belongs to a directory: in "C:\A.B\FILE" the whole path is the
    // stem.
    std::string stem_path = dot == std::string::npos || dot < base_at ? input_path : input_path.substr(0, dot);
    // An input that has the recovery file's own name never becomes its
    // recovery file.
    bool named_rcv = host::Upper(input_path.substr(stem_path.size())) == ".RCV";
    n.recovery = stem_path + (named_rcv ? ".RC2" : ".RCV");
    // The group word is looked for in the name before its last four
    // characters, nearest to the end first.
    std::string stem = stem_path.substr(base_at);
    std::string text = stem.size() > 3 ? stem.substr(0, stem.size() - 3) : std::string();
    // Position k counts from 1 and is unsigned, so the loop stops at 1 and cannot wrap below 0. It
    // starts where a word of two letters still fits. In "OTQB_123" the scan text is "OTQB_", and
    // QB wins over OT because it lies nearer the end.
    for (size_t k = text.size() > 0 ? text.size() - 1 : 0; k >= 1; --k) {
        for (const GroupWord& w : kGroupWords) {
            size_t len = std::char_traits<char>::length(w.word);
            if (k - 1 + len > text.size()) continue;
            std::string part = text.substr(k - 1, len);
            if (w.case_blind) part = host::Upper(part);
            if (part == w.word) {
                n.group = w.group;
                n.save = n.input_dir + w.save;
                return n;
            }
        }
    }
    n.group = Group::kOther;
    n.save = stem_path + ".SAV";
    return n;
}

// Case is ignored, as in DOS names. A path that cannot be resolved counts as different, so
// ChooseInputFile then asks for the second lock.
bool SamePath(const std::string& a, const std::string& b) {
    try {
        return host::Upper(host::AbsoluteDos(a)) == host::Upper(host::AbsoluteDos(b));
    } catch (const host::RuntimeError&) {
        return false;
    }
}

void RunEditor(Amend& s) {
    // The scheme table and centring style come first because the colour and text helpers work from
    // s.ui.
    s.ui.schemes = &kEditorSchemes;
    s.ui.center = CenterStyle::kEditor;
    host::Cls();
    if (FileExists("GVN_CFG.CFG") != -1 || ConfigCount("GVN_CFG.CFG") < 1) {
        CenterText(s, 12, "No Configuration file found!");
        EndNow(s);
    }
    s.cfg = ReadConfig("GVN_CFG.CFG", 1);
    s.work_dir = DirField(s.cfg.WorkDir);
    s.source_dir = DirField(s.cfg.SourceDir);
    ApplyEditorPalette(s);
    AskSettings(s);

    SetColorCode(s, 1);
    host::Cls();
    host::SetPages(0, 0);
    SetColorCode(s, 6);
    CenterText(s, 2, "GVNED [Companion Editor]");
    CenterText(s, 12, "WORKING");
    s.req = Requests{};
    SetColorCode(s, 1);
    host::Cls();
    // The list file's name must be known before ChooseInputFile, which hands it to the picker.
    s.names.list_file = s.work_dir + "\\ED_Files.lst";
    s.names.more_work = s.work_dir + "\\QBMore.Tmp";
    s.names.source_work = s.work_dir + "\\SOURCE.TMP";
    s.names.qb_recipe_work = s.work_dir + "\\QBRECIPE.TMP";
    ChooseInputFile(s);

    DrawHelpPages(s);
    host::SetPages(0, 0);
    SetColorCode(s, 1);
    host::Cls();

    LoopEnd end = RecordLoop(s);
    DeleteWorkFiles(s);
    bool quit = end == LoopEnd::kQuit;
    if (quit) {
        // Written again even if a save has done so: KeepResumePoint moves the resume line past
        // skipped records without writing the file.
        WriteRecoveryFile(s);
    } else {
        // The input is closed before KillQuestion, which may delete it.
        s.input.Close();
        s.index.reset();
        RemoveRecoveryFile(s);
        KillQuestion(s);
    }
    LeavingScreen(s, quit);
}

// The input ended before the record's end line: what was saved stays, and
// the input is done with, as at its normal end.
void EndOfInputInRecord(Amend& s) {
    s.input.Close();
    s.index.reset();
    RemoveRecoveryFile(s);
    host::Cls();
    SetColorCode(s, 6);
    CenterText(s, 24, "There was an error " + NumText(62) + " condition - press any key!");
    EditorBeep();
    CenterText(s, 4, "End of input file - No restart data saved");
    host::WaitKey();
    host::End(0);
}

// Ends the program on both of its paths. A runtime error raised in here is caught by the outer try
// in main, which ends the run as well.
void ErrorHandler(Amend& s, int number) {
    // Both states are read before the files are closed below, since closing loses them.
    bool files_open = s.input.IsOpen() || s.index != nullptr;
    // Only a session that has opened its input has a place to resume from;
    // an earlier recovery file stays as it was.
    bool resumable = s.input.IsOpen() && !s.names.recovery.empty();
    s.input.Close();
    s.index.reset();
    s.req.quit = true;
    // Work files are deleted first, which can free the room the recovery file needs on a full
    // disk. A second runtime error is turned into false, so the error screen still appears.
    auto save_info = [&] {
        if (!resumable) return false;
        try {
            DeleteWorkFiles(s);
            WriteRecoveryFile(s);
            return true;
        } catch (const host::RuntimeError&) {
            return false;
        }
    };
    host::Cls();
    SetColorCode(s, 6);
    CenterText(s, 24, "There was an error " + NumText(number) + " condition - press any key!");
    if (number == host::kErrDiskFull) {
        CenterText(s, 12, " The Disk is FULL **** press a key to exit this screen ");
        // The recovery file is small: it may still fit, and the old one
        // stays when it does not.
        CenterText(s, 14, save_info() ? "Save info put in file " + s.names.recovery
                                      : "There is no place to put the save info.");
        host::WaitKey();
        host::End(0);
    }
    if (files_open) EditorBeep();
    // The resume point is on disk before the outside program is started, so it does not depend on
    // how that program ends.
    bool saved = save_info();
    host::Shell("gvfault " + NumText(number));
    SetColorCode(s, 6);
    if (saved) CenterText(s, 8, "Save info put in file " + s.names.recovery);
    CenterText(s, 12, "An Error " + NumText(number) + " occured ** ");
    if (saved) CenterText(s, 14, "At recovery line # " + NumText(double(s.resume_line)));
    host::WaitKey();
    host::End(0);
}

}  // namespace gvn::amend
