// GVAMEND through its binary: start-up and its refusals, the groups and
// their save files, the record loop's saves and skips, the quit, the
// recovery file and the resume, the error handler, the help pages, the
// scrolling keys and the end of a run.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "editor/tests/amend_fixture.h"

using namespace amend_test;

namespace {

// The ER__ start of this name selects the group that saves to ER_SAVE.GVN, and its stem gives the
// recovery file ER__1225.RCV. Expectations below spell out both names, so changing this constant
// means changing them too.
const std::string kErr = "ER__1225.26";

// Three Others records with a few lines between them.
std::vector<std::string> ThreeOthers() {
    return Cat(Cat(Cat({"Some mail text", ""}, OthersRecord("Stew")), Cat({"between", "", "", ""}, OthersRecord("Soup"))),
               Cat({"more"}, OthersRecord("Pie")));
}

// These records stand back to back, with no filler between them, so a resume line that is off by
// even one line would land inside a neighbouring record.
std::vector<std::string> FourOthers() {
    return Cat(Cat(OthersRecord("One"), OthersRecord("Two")), Cat(OthersRecord("Three"), OthersRecord("Four")));
}

// The save file expected once the four records are saved in input order, whether by one session or
// by a killed one and its successor. A repeated or lost record breaks the byte comparison.
std::vector<std::string> SavedFour() {
    return Cat(Cat(SavedOthers("One"), SavedOthers("Two")), Cat(SavedOthers("Three"), SavedOthers("Four")));
}

// A session held in a conversion (F9 writes its work file first), on the
// real clock, until a SIGKILL once `when` exists.
kit::RunOptions HeldAtF9(kit::RunOptions o, const std::string& when) {
    // The keys are appended to what the caller gave, so that string must be empty or end in a
    // space. Without the space, F9 would fuse with the last key name.
    o.keys += "F9 Pause:60";
    // The pause has to last in real time, because the signal comes from outside while the program
    // waits.
    o.clock.clear();
    o.signal_when = when;
    // SIGKILL cannot be caught, so the program gets no chance to tidy up or write recovery data on
    // the way out. Whatever a later run finds was on disk before the kill.
    o.signal = SIGKILL;
    return o;
}

}  // namespace

TEST_F(Amend, ErrorAndOthersRecordsSavedByteExact) {
    // This record is spelled out because its untidy parts matter: the blanks after "Title: Stew"
    // are dropped on saving, and the run of three empty lines comes out as one.
    std::vector<std::string> others = {"***START OF RECIPE", "Title: Stew   ", "", "", "", "2 cups flour",
                                       "Mix well.", "***END OF RECIPE"};
    Input(kErr, Cat(Cat(Cat({"header text"}, ErrorRecord("One")), ErrorRecord("Two")), Cat({""}, others)));
    // One Alt-S for each of the three records, then N to answer the question about deleting the
    // input.
    auto r = Run(Pick(kErr) + "Alt-S Alt-S Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(Cat(Cat(SavedError("One"), SavedError("Two")),
                                               {"FOOTER:***END", "***START OF RECIPE", "Title: Stew", "",
                                                "2 cups flour", "Mix well.", "***END OF RECIPE",
                                                " Generic recipe edit/convert ", "", "***END SOURCE RECORD"})));
    // The edit screen's rows.
    std::string edit = DumpWith(r.screen_log, "Title: One");
    EXPECT_EQ(kit::ScreenRow(edit, 1), "                - GVNED ** NetMail Editor Converter -  3.02.56");
    EXPECT_EQ(kit::ScreenRow(edit, 2), "              With Fixing Errors  WATCH for Missing footers ETC.");
    EXPECT_EQ(kit::ScreenRow(edit, 3), "FOOTER:-@-END ERROR");
    EXPECT_EQ(kit::ScreenRow(edit, 23), "                VideoPages  1 *** Processing Page  1 of  1 ***");
    EXPECT_EQ(kit::ScreenRow(edit, 24), "  Col  1  Line  1            -  F1 key for HELP -");
    // A normal end: no recovery file, the list gone, the input kept after N.
    EXPECT_FALSE(Has("REC/ER__1225.RCV"));
    EXPECT_FALSE(Has("WORK/ED_Files.lst"));
    EXPECT_TRUE(Has("REC/" + kErr));
}

// Skipping records still leads to the end of the input, so the question about deleting it is asked
// although no save file was created.
TEST_F(Amend, AltNWritesNothing) {
    Input(kErr, ThreeOthers());
    auto r = Run(Pick(kErr) + "Alt-N Alt-N Alt-N N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(Has("REC/ER_SAVE.GVN"));
    EXPECT_NE(r.screen_log.find("KILL INPUT FILE??? C:\\REC\\ER__1225.26"), std::string::npos);
}

TEST_F(Amend, KillQuestion) {
    struct Case {
        const char* key;
        bool kept;
        bool rows;
    };
    // The three answers differ in two ways. Only y deletes the input; N keeps it and shows the
    // closing advice to examine the file; another key, here x, keeps the file but shows no advice.
    // The farewell line appears in all three cases, and none of them counts as a quit.
    for (const Case& c : {Case{"y", false, false}, Case{"N", true, true}, Case{"x", true, false}}) {
        SCOPED_TRACE(c.key);
        Input(kErr, OthersRecord("Stew"));
        auto r = Run(Pick(kErr) + "Alt-N " + c.key);
        EXPECT_EQ(Has("REC/" + kErr), c.kept);
        EXPECT_EQ(r.screen_log.find("Were done with this file - Please Examine the") != std::string::npos, c.rows);
        EXPECT_NE(r.screen.find("****** NOW LEAVING WONDERLAND ******"), std::string::npos);
        EXPECT_EQ(r.screen.find("Quitting as requested"), std::string::npos);
    }
}

TEST_F(Amend, GroupsChooseTheSaveFile) {
    struct Case {
        const char* name;
        const char* save;
    };
    // Letter case matters differently by group: lower-case name1225.26 still reaches NAMESAVE.GVN,
    // while ot__1225.26 is treated as an ordinary file and gets its own stem with .SAV. QB inside
    // a longer name leads to QBCONVRT.SAV, not to the QBCONVRT.GVN used for QB__1225.26. Names
    // without an extension, or with a one-letter stem, simply gain .SAV.
    const Case cases[] = {
        {"ER__1225.26", "ER_SAVE.GVN"}, {"CVER1225.26", "ER_SAVE.GVN"},   {"name1225.26", "NAMESAVE.GVN"},
        {"WEED1225.26", "WEEDSAVE.GVN"}, {"FREE1225.26", "FREESAVE.GVN"}, {"OT__1225.26", "OTCONVRT.GVN"},
        {"ot__1225.26", "ot__1225.SAV"}, {"MYFILE.TXT", "MYFILE.SAV"},     {"MYQBFILE.TXT", "QBCONVRT.SAV"},
        {"A.TXT", "A.SAV"},              {"AB", "AB.SAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the directory keeps one case from passing on the files of the one before: two
        // cases share ER_SAVE.GVN, and IMPORTED.IDX is expected after each run.
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        Input(c.name, OthersRecord("Stew"));
        auto r = Run(Pick(c.name) + "Alt-S N");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Out("REC/" + std::string(c.save)), Text(SavedOthers("Stew")));
        EXPECT_TRUE(Has("REC/IMPORTED.IDX"));
        // Nothing lands beside C:\REC.
        EXPECT_EQ(kit::ListDir(t.path()), (std::vector<std::string>{"GVN_CFG.CFG", "M", "REC", "WORK"}));
    }
}

TEST_F(Amend, MailMessagesOnlyInTheGroupsThatTakeThem) {
    std::vector<std::string> mail = {std::string(75, '='), " BBS: The Kitchen Table",
                                     "Date: 05-12-97 10:11                Number: 1",
                                     "From: JOHN DOE                      Refer#: 0000",
                                     "Subj: Chili                          Conf: COOKING",
                                     "Some text of the message", "", " * Origin: The Kitchen (1:2/3)"};
    for (const char* name : {"name1225.26", "ER__1225.26"}) {
        SCOPED_TRACE(name);
        Input(name, Cat({"before"}, mail));
        // The name1225.26 run is offered the message and needs Alt-S. In the ER__ run the message
        // is passed over, so the first key after picking already answers the deletion question.
        // The line "before" is outside the message and must not be saved.
        bool taken = name[0] == 'n';
        auto r = Run(Pick(name) + (taken ? "Alt-S N" : "N"));
        EXPECT_EQ(r.status, 0) << r.err;
        if (taken)
            EXPECT_EQ(Out("REC/NAMESAVE.GVN"), Text(Cat(Cat({"FOOTER: * ORIGIN:"}, mail), {"", "***END SOURCE RECORD"})));
        else
            EXPECT_FALSE(Has("REC/ER_SAVE.GVN"));
    }
}

TEST_F(Amend, LengthsOutsideTheRangeAskBothQuestionsAgain) {
    Input(kErr, OthersRecord("Stew"));
    // Round one takes Enter, then 54, just under the lower limit of 55. Round two takes 3, then
    // 79, just over the upper limit of 78. Round three takes x, then an empty length, which stands
    // for 78. That makes 4 + 4 + 2 key waits, the ten counted below. The Down keys and the Enter
    // after them work the file list, which appears only once a length is accepted.
    std::string keys = "Enter \"54\" Enter 3 \"79\" Enter x \"\" Enter Down Down Enter Alt-S N";
    auto r = Run(keys);
    EXPECT_EQ(r.status, 0) << r.err;
    // Three rounds; the question shows at each of their ten key waits.
    EXPECT_EQ(Count(r.screen_log, "OffSet value for the left margin from 1 to 9 - [ENTER = 0 (NO OFFSET)]"), 10);
    EXPECT_NE(r.screen_log.find("Please enter line length 55 - 78, >> ENTER = 78 columns54"), std::string::npos);
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(SavedOthers("Stew")));
}

TEST_F(Amend, StartUpRefusals) {
    struct Case {
        const char* what;
        const char* source;
        const char* work;
        const char* keys;
        const char* message;
    };
    // The first three cases end before the file list opens, so two Enters for the margin and
    // length questions are enough. The last one has valid directories and leaves the list with
    // Esc.
    const Case cases[] = {
        {"no source", "", "C:\\WORK", "Enter Enter", "Check specified root in your config file for config #1"},
        {"no work", "C:\\M", "", "Enter Enter", "Check specified root in your config file for config #1"},
        {"missing source", "C:\\NOWHERE", "C:\\WORK", "Enter Enter",
         "Check specified root in your config file for config #1"},
        {"nothing picked", "C:\\M", "C:\\WORK", "Enter Enter Esc",
         "Nothing to do - Zero files to process - Ending PROGRAM"},
    };
    Input(kErr, OthersRecord("Stew"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cfg.SourceDir = c.source;
        cfg.WorkDir = c.work;
        WriteConfig();
        auto r = Run(c.keys);
        // A refusal is still an orderly end with status 0, so the message on row 1 is what tells
        // these cases from a successful run.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.Row(1), c.message);
        // The input must be the only file in the directory: a refused start leaves behind no save
        // file, index or recovery file.
        EXPECT_EQ(kit::ListDir(t / "REC"), std::vector<std::string>{kErr});
    }
    // From here on no keys are supplied, since the program must stop before asking anything. A
    // configuration file of nothing but blanks is reported just like an absent one.
    std::remove((t / "GVN_CFG.CFG").c_str());
    auto r = Run("");
    EXPECT_EQ(r.Row(12), "                         No Configuration file found!");
    kit::WriteBytes(t / "GVN_CFG.CFG", std::string(100, ' '));
    r = Run("");
    EXPECT_EQ(r.Row(12), "                         No Configuration file found!");
}

// Saves two records, quits on the third, then starts again on the same input. The second run must
// take up the recovery file by itself, append to the existing save file instead of replacing it,
// and delete the recovery file once it reaches a normal end.
TEST_F(Amend, QuitOnTheThirdRecordAndResume) {
    Input(kErr, ThreeOthers());
    auto r = Run(Pick(kErr) + "Alt-S Alt-S Alt-Q");
    EXPECT_EQ(r.status, 0) << r.err;
    // "Pie" starts on line 20: ten lines before it would reach into "Soup",
    // which ends on line 18.
    EXPECT_EQ(Out("REC/ER__1225.RCV"), "C:\\REC\\ER__1225.26\r\n 18\r\nOtherConvert\r\n");
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(Cat(SavedOthers("Stew"), SavedOthers("Soup"))));
    EXPECT_EQ(r.Row(6), "                             Quitting as requested");
    EXPECT_EQ(r.Row(8), "                         C:\\REC\\ER__1225.26 Edited &");
    EXPECT_EQ(r.Row(10), "                 C:\\REC\\ER__1225.RCV has recovery information");
    EXPECT_EQ(r.Row(16), "                     ****** NOW LEAVING WONDERLAND ******");

    // A single Alt-S is enough if the resume works. Had the run started from the top, Stew would
    // be on screen first, which the two searches below rule out.
    r = Run(Pick(kErr) + "Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.screen_log.find("Title: Stew"), std::string::npos);
    EXPECT_EQ(r.screen_log.find("Title: Soup"), std::string::npos);
    EXPECT_NE(DumpWith(r.screen_log, "Title: Pie").find("Line  1 "), std::string::npos);
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(Cat(Cat(SavedOthers("Stew"), SavedOthers("Soup")), SavedOthers("Pie"))));
    EXPECT_FALSE(Has("REC/ER__1225.RCV"));
}

TEST_F(Amend, AKillBetweenTwoSavesResumesAtTheNextRecord) {
    Input(kErr, FourOthers());
    auto killed = kit::Run(HeldAtF9(Options(Pick(kErr) + "Alt-S Alt-S "), t / "WORK/SOURCE.TMP"));
    // 128 plus the signal number is the usual way to report a death by signal, here 137. It shows
    // that the session was cut off and did not finish by itself.
    EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.err;
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(Cat(SavedOthers("One"), SavedOthers("Two"))));
    auto r = Run(Pick(kErr) + "Alt-S Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(DumpWith(r.screen_log, "Title: Three").find("Line  1 "), std::string::npos);
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(SavedFour()));
    EXPECT_FALSE(Has("REC/ER__1225.RCV"));
}

TEST_F(Amend, ASecondSessionOnTheDirectoryIsRefusedAndTouchesNothing) {
    Input(kErr, FourOthers());
    std::atomic<bool> ended{false};
    // The first session needs its own thread because running it blocks until the program ends. It
    // sits in the F9 pause until the file END appears, which the main thread creates when it is
    // finished. END lies outside REC, so it does not disturb the listings compared below.
    std::thread first([&] {
        kit::Run(HeldAtF9(Options(Pick(kErr)), t / "END"));
        ended = true;
    });
    while (!ended && !Has("WORK/SOURCE.TMP")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Taken before the second session starts. If the first had already ended, nothing would hold
    // the directory and the refusal below would prove nothing. The flag is atomic because one
    // thread sets it while the other polls it.
    bool held = !ended;
    // Joins each file name with its contents, so that comparing two snapshots reveals changed
    // bytes as well as added or removed files.
    auto files = [&] {
        std::vector<std::string> out;
        for (const auto& f : kit::ListDir(t / "REC")) out.push_back(f + ":" + Out("REC/" + f));
        return out;
    };
    auto before = files();
    auto second = Run(Pick(kErr) + "x");
    auto after = files();
    // Creating END triggers the SIGKILL that releases the first session. Nothing that can return
    // early may come before the join: destroying a thread that is still joinable ends the whole
    // test program. That is why the assertion on held waits until after it.
    kit::WriteBytes(t / "END", "");
    first.join();
    ASSERT_TRUE(held) << "the first session ended before the second began";
    // Unlike the start-up refusals above, which end with 0, a directory in use gives status 1.
    EXPECT_EQ(second.status, 1) << second.err;
    EXPECT_NE(second.screen.find("Another session is using C:\\REC - end it first"), std::string::npos)
        << second.screen;
    EXPECT_EQ(after, before);
    // Once the first has gone, the directory is free again.
    auto third = Run(Pick(kErr) + "Alt-S Alt-S Alt-S Alt-S N");
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(SavedFour()));
}

TEST_F(Amend, AnInputNamedAsARecoveryFileKeepsItsBytes) {
    const std::string input = Text(Cat(ErrorRecord("One"), ErrorRecord("Two")));
    // The usual recovery name for this input would be RECIPES.RCV, the input itself, and writing
    // it would destroy the recipes. The program has to fall back on RECIPES.RC2.
    kit::WriteBytes(t / "REC/RECIPES.RCV", input);
    auto r = Run(Pick("RECIPES.RCV") + "Alt-S Alt-Q");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/RECIPES.RCV"), input);
    EXPECT_EQ(Out("REC/RECIPES.RC2"), "C:\\REC\\RECIPES.RCV\r\n 7\r\nFixErr\r\n");
    // Picked in its turn, the recovery file takes the input for a damaged
    // recovery file of its own, and leaves it as it is.
    r = Run(Pick("RECIPES.RC2") + "x N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("The recovery file C:\\REC\\RECIPES.RCV could not be used"), std::string::npos);
    EXPECT_EQ(Out("REC/RECIPES.RCV"), input);
    // This run finds its position in RECIPES.RC2, so one Alt-S covers the second record alone. The
    // normal end then removes RECIPES.RC2 but must leave the .RCV file, which is the input.
    r = Run(Pick("RECIPES.RCV") + "Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/RECIPES.RCV"), input);
    EXPECT_EQ(Out("REC/RECIPES.SAV"), Text(Cat(SavedError("One"), SavedError("Two"))));
    EXPECT_FALSE(Has("REC/RECIPES.RC2"));
}

TEST_F(Amend, ResumeLineNeverFallsInsideOrBeforeWhatIsDone) {
    // A record whose left-out lines and empty runs made the buffered count
    // short of what was read, then two short records back to back.
    std::vector<std::string> err = {"-@-Start Error", "      Title: Long"};
    for (int i = 0; i < 15; ++i) err.push_back("-!- error line");
    for (int i = 0; i < 5; ++i) err.insert(err.end(), {"text", "", "", ""});
    err.push_back("-@-End Error");
    Input(kErr, Cat(Cat(Cat(OthersRecord("Stew"), err), OthersRecord("A")), OthersRecord("B")));
    auto first = Run(Pick(kErr) + "Alt-S Alt-Q");
    EXPECT_NE(first.screen_log.find("Title: Long"), std::string::npos);
    auto again = Run(Pick(kErr) + "Alt-S Alt-S Alt-Q");
    EXPECT_NE(DumpWith(again.screen_log, "Title: Long").find("Line  1 "), std::string::npos);
    auto last = Run(Pick(kErr) + "Alt-S Alt-S N");
    EXPECT_EQ(last.status, 0) << last.err;
    std::string saved = Out("REC/ER_SAVE.GVN");
    // Exactly one copy of each title shows both faults at once: a resume line too early would save
    // a record twice, one too late would lose it.
    EXPECT_EQ(Count(saved, "Title: Stew"), 1);
    EXPECT_EQ(Count(saved, "Title: Long"), 1);
    EXPECT_EQ(Count(saved, "Title: A\r\n"), 1);
    EXPECT_EQ(Count(saved, "Title: B\r\n"), 1);
    EXPECT_LT(saved.find("Title: A\r\n"), saved.find("Title: B\r\n"));
}

TEST_F(Amend, DamagedRecoveryFilesResumeFromTheTop) {
    // Opening a FIFO for reading normally blocks until somebody writes to it. A program that
    // opened this path without checking its type would hang instead of reporting the damage.
    ASSERT_EQ(::mkfifo((t / "WORK/PIPE").c_str(), 0600), 0);
    // A marker, not file contents: the loop compares against it and creates a FIFO in place of the
    // recovery file.
    const char* const kFifo = "(the recovery file is a FIFO)";
    const std::string cases[] = {
        "C:\\REC\\ER__1225.26\r\n",
        "C:\\REC\\ER__1225.26\r\nabc\r\nFixErr\r\n",
        "C:\\REC\\GONE.TXT\r\n 9\r\nFixErr\r\n",
        "",
        // Paths that name no plain file (a pattern, a directory, a FIFO)
        // or the recovery file itself.
        "C:\\REC\\ER_*1225.26\r\n 9\r\nFixErr\r\n",
        "C:\\REC\\ER_?1225.26\r\n 9\r\nFixErr\r\n",
        "C:\\REC\\ER__1225.26\\\r\n 9\r\nFixErr\r\n",
        "C:\\WORK\\PIPE\r\n 9\r\nFixErr\r\n",
        kFifo,
        "C:\\REC\\ER__1225.RCV\r\n 9\r\nFixErr\r\n",
    };
    for (const std::string& rcv : cases) {
        SCOPED_TRACE(rcv);
        // Save files are appended to, and the previous round leaves a valid recovery file behind.
        // Without these removals, later rounds would resume from that file or find Stew saved
        // twice.
        std::remove((t / "REC/ER_SAVE.GVN").c_str());
        std::remove((t / "REC/ER__1225.RCV").c_str());
        Input(kErr, ThreeOthers());
        if (rcv == kFifo) ASSERT_EQ(::mkfifo((t / "REC/ER__1225.RCV").c_str(), 0600), 0);
        else kit::WriteBytes(t / "REC/ER__1225.RCV", rcv);
        // The x dismisses the message about the unusable file. Alt-S then saves Stew, which proves
        // that editing began at the top.
        auto r = Run(Pick(kErr) + "x Alt-S Alt-Q");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.screen_log.find("The recovery file C:\\REC\\ER__1225.RCV could not be used - starting from the top"),
                  std::string::npos);
        EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(SavedOthers("Stew")));
        EXPECT_EQ(Out("REC/ER__1225.RCV"), "C:\\REC\\ER__1225.26\r\n 8\r\nOtherConvert\r\n");
    }
}

TEST_F(Amend, ResumeLinePastTheEndStopsThere) {
    Input(kErr, ThreeOthers());
    kit::WriteBytes(t / "REC/ER__1225.RCV", "C:\\REC\\ER__1225.26\r\n 99999\r\nFixErr\r\n");
    // The input has 25 lines, so a resume at 99999 leaves no record to offer. The one key answers
    // the deletion question straight away.
    auto r = Run(Pick(kErr) + "N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("KILL INPUT FILE???"), std::string::npos);
    EXPECT_FALSE(Has("REC/ER_SAVE.GVN"));
}

TEST_F(Amend, RecoveryFileNamingAnotherInputEditsThatOne) {
    // A line number below the first, however far, is the top.
    for (const char* line : {" -4", " -99999999999999999999"}) {
        SCOPED_TRACE(line);
        std::remove((t / "REC/NAMESAVE.GVN").c_str());
        Input(kErr, OthersRecord("Stew"));
        Input("name1225.26", OthersRecord("Other"));
        // The blanks around the path must be trimmed before it is used. The path names a different
        // input from the one picked, and the save file follows the input edited: the result goes
        // to NAMESAVE.GVN, not ER_SAVE.GVN.
        kit::WriteBytes(t / "REC/ER__1225.RCV",
                        "  C:\\REC\\name1225.26  \r\n" + std::string(line) + "\r\nFixErr\r\n");
        auto r = Run(Pick(kErr) + "Alt-S N");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Out("REC/NAMESAVE.GVN"), Text(SavedOthers("Other")));
        // The recovery file belongs to the name that was picked, yet it must go when the other
        // input is finished, or the next pick of ER__1225.26 would be redirected again.
        EXPECT_FALSE(Has("REC/ER__1225.RCV"));
        EXPECT_EQ(r.screen_log.find("Recovery in process"), std::string::npos);
    }
}

TEST_F(Amend, RecordTooLongForTheBufferIsCopiedUnchanged) {
    std::vector<std::string> big = {"***START BIG", "Title: Big  "};
    // With its two opening and three closing lines the record comes to 315 lines, above the limit
    // of 300. The blanks after the title and the double empty line are there because an ordinary
    // save would tidy them away; the copy must keep them and add no FOOTER line.
    for (int i = 0; i < 310; ++i) big.push_back("line " + std::to_string(i));
    big.insert(big.end(), {"", "", "***END"});
    Input(kErr, Cat(big, OthersRecord("Stew")));
    // The x dismisses the message about the copied record, which is not opened for editing. Alt-S
    // then belongs to Stew, so the loop goes on with the next record.
    auto r = Run(Pick(kErr) + "x Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Record of over 300 lines copied unchanged to C:\\REC\\ER_SAVE.GVN"),
              std::string::npos);
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(big) + Text(SavedOthers("Stew")));
}

TEST_F(Amend, EndOfInputInsideARecordKeepsWhatWasSaved) {
    // The second record has a start line but no end line. It is neither offered nor saved in part,
    // and since the input is used up, no recovery file remains to lead a later run back to it.
    Input(kErr, Cat(OthersRecord("Stew"), {"***START OF RECIPE", "Title: Cut", "no end"}));
    auto r = Run(Pick(kErr) + "Alt-S x");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(4), "                   End of input file - No restart data saved");
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(SavedOthers("Stew")));
    EXPECT_FALSE(Has("REC/ER__1225.RCV"));
}

TEST_F(Amend, LongLinesAreSplitAtLoadAnywhereInTheRecord) {
    std::vector<std::string> rec = {"***START OF RECIPE", "Title: Long"};
    for (int i = 0; i < 25; ++i) rec.push_back("line " + std::to_string(i));
    std::string hard(200, 'x');
    std::string words;
    for (int i = 0; i < 20; ++i) words += "word" + std::to_string(i % 10) + " ";
    rec.push_back(hard);
    rec.push_back(words);
    rec.push_back("***END");
    Input(kErr, rec);
    auto r = Run(Pick(kErr) + "PgDn PgDn Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    // The first 27 lines, the start, the title and 25 short ones, must come through untouched.
    // Only what follows is split.
    std::vector<std::string> saved(rec.begin(), rec.begin() + 27);
    saved.insert(saved.begin(), "FOOTER:***END");
    // A line without blanks is cut at 80, 80 and 40 characters. The other has twenty six-character
    // pieces, 120 in all: thirteen fill 78 characters, so the break drops the blank at offset 77,
    // and the remaining seven give 41 without their final blank.
    saved.insert(saved.end(), {std::string(80, 'x'), std::string(80, 'x'), std::string(40, 'x'),
                               words.substr(0, 77), words.substr(78, 41), "***END",
                               " Generic recipe edit/convert ", "", "***END SOURCE RECORD"});
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(saved));
    // The window shows no line past column 80.
    std::string edit = DumpWith(r.screen_log, "Col ");
    EXPECT_NE(edit.find(std::string(80, 'x') + "\n" + std::string(80, 'x') + "\n"), std::string::npos);
}

// A line of megabytes (a damaged file) is cut up as fast as a short one:
// the record of that many lines goes to the save file as it stood.
TEST_F(Amend, ALineOfMegabytesIsLoadedAtOnceAndKeptWhole) {
    const std::string huge(20'000'000, 'x');
    // At 80 characters a piece, the huge line becomes 250,000 lines, far over the 300-line limit.
    // The record therefore takes the path of a copy unchanged and the line is saved unsplit.
    const std::vector<std::string> rec = {"***START OF RECIPE", "Title: Huge", huge, "***END"};
    Input(kErr, rec);
    kit::RunOptions o = Options(Pick(kErr) + "Alt-S N");
    // The time limit is part of the test: splitting that copies the remaining text for each piece
    // would take time growing with the square of the length.
    o.timeout_seconds = 30;
    auto r = kit::Run(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(rec));
}

// A file of the OT group saves to OTCONVRT.GVN, which here is the input itself. Reading must stop
// where the file ended at the start, or the records appended by each save would be offered again
// and the run would not finish. Saving twice also shows that a record already in saved form gains
// no second footer or trailer.
TEST_F(Amend, AnInputThatIsItsOwnOutputIsReadToItsOldEnd) {
    std::string before = Text(Cat(SavedOthers("Stew"), SavedOthers("Soup")));
    kit::WriteBytes(t / "REC/OTCONVRT.GVN", before);
    auto r = Run(Pick("OTCONVRT.GVN") + "Alt-S Alt-S");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/OTCONVRT.GVN"), before + before);
    // Never offered for deletion: it holds what was saved.
    EXPECT_EQ(r.screen_log.find("KILL INPUT FILE???"), std::string::npos);
    EXPECT_NE(r.screen_log.find("Were done with this file - Please Examine the"), std::string::npos);
}

TEST_F(Amend, SmallInputIsSavedToo) {
    Input(kErr, {"***START", "Title: A", "***END"});
    // Guards the premise of the test: if the sample ever grew past 200 bytes, it would no longer
    // count as a small input.
    ASSERT_LE(Out("REC/" + kErr).size(), 200u);
    auto r = Run(Pick(kErr) + "Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"),
              Text({"FOOTER:***END", "***START", "Title: A", "***END", " Generic recipe edit/convert ", "",
                    "***END SOURCE RECORD"}));
}

TEST_F(Amend, QuikBookRecordsGoToTheConversionFileAndTheIndex) {
    auto qb = [](const std::string& title) {
        return std::vector<std::string>{"-Begin Recipe Export- QuikBook 1.00", "Title: " + title,
                                        "Keywords: Soups", "", "Yield: 4 Servings", "", "2 c water", "",
                                        "Boil.", "-End Recipe Export-"};
    };
    Input("QB__1225.26", Cat(Cat(qb("Hot Soup"), {"", "x"}), qb("Cold Soup")));
    auto r = Run(Pick("QB__1225.26") + "Alt-S Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/QBCONVRT.GVN"), Text(Cat(qb("Hot Soup"), qb("Cold Soup"))));
    // Index entries follow one another without line ends, each padded to 61 characters: 10 of text
    // plus 51 blanks, then 11 plus 50. The title is stored in capitals after the letters QB.
    EXPECT_EQ(Out("REC/IMPORTED.IDX"),
              "QBHOT SOUP" + std::string(51, ' ') + "QBCOLD SOUP" + std::string(50, ' '));
    EXPECT_FALSE(Has("REC/QBCONVRT.SAV"));
    std::string edit = DumpWith(r.screen_log, "Hot Soup");
    EXPECT_EQ(kit::ScreenRow(edit, 2), "                           Editing Convert QuikBook");
}

TEST_F(Amend, ErrorThroughTheHandler) {
    // A directory of that name makes opening the save file fail, whoever runs the test. Removing
    // write permission instead would not stop a privileged user.
    kit::MakeDirs(t / "REC/ER_SAVE.GVN");  // the save file cannot be written
    // The last record of the input meets the error as any other does.
    for (const auto& records : {ThreeOthers(), OthersRecord("Stew")}) {
        SCOPED_TRACE(records.size());
        // The first round leaves a recovery file behind, which the second must not resume from.
        std::remove((t / "REC/ER__1225.RCV").c_str());
        Input(kErr, records);
        auto r = Run(Pick(kErr) + "Alt-S x y");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.screen_log.find("Path/file access error"), std::string::npos);  // GVFAULT's text
        EXPECT_EQ(r.Row(8), "                   Save info put in file C:\\REC\\ER__1225.RCV");
        EXPECT_EQ(r.Row(12), "                           An Error  75 occured **");
        EXPECT_EQ(r.Row(14), "                             At recovery line #  0");
        // Nothing was saved before the error, and going ten lines back from the first record
        // passes the top, so the position is 0 and the next run offers that record again.
        EXPECT_EQ(Out("REC/ER__1225.RCV"), "C:\\REC\\ER__1225.26\r\n 0\r\nOtherConvert\r\n");
    }
}

TEST_F(Amend, F1ShowsTheThreeHelpPages) {
    Input(kErr, OthersRecord("Stew"));
    // One key turns each page: a, F2 and Ins. The last two show that editing keys only turn the
    // page while help is on screen, so the record is intact when Alt-S saves it.
    auto r = Run(Pick(kErr) + "F1 a F2 Ins Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string p1 = DumpWith(r.screen_log, "Press ANY KEY for page 2");
    EXPECT_EQ(kit::ScreenRow(p1, 1), "      - GVNED ** NetMail Editor Converter -  **** Edit Help Screen ****");
    EXPECT_EQ(kit::ScreenRow(p1, 3), " Alt-D & F10 KEYS Delete whole line begining at column one");
    EXPECT_EQ(kit::ScreenRow(p1, 24), "                      >>>==Press ANY KEY for page 2==<<<");
    std::string p2 = DumpWith(r.screen_log, "Press ANY KEY for page three");
    EXPECT_EQ(kit::ScreenRow(p2, 11), "                   Control+ & Alt+ /  Paragraph(\xC2\xB6) Functions");
    EXPECT_EQ(kit::ScreenRow(p2, 20), "F9  Convert OTHERS 2 Qbook AND/OR to MealMaster single column format ****");
    EXPECT_EQ(kit::ScreenRow(p2, 23), "                     ********** End Help Screen **********");
    std::string p3 = DumpWith(r.screen_log, "Press ANY KEY to return to the EDIT screen");
    EXPECT_EQ(kit::ScreenRow(p3, 4), "                           GENERAL FILE INFORMATION");
    EXPECT_EQ(kit::ScreenRow(p3, 21), "                              C:\\WORK\\QBMore.Tmp");
    // Back on the edit screen as it was.
    std::string edit = DumpWith(r.screen_log, "Col ");
    EXPECT_EQ(kit::ScreenRow(edit, 5), "Title: Stew");
}

TEST_F(Amend, MovementKeysAndScrolling) {
    std::vector<std::string> rec = {"***START OF RECIPE"};
    for (int i = 2; i <= 45; ++i) rec.push_back("line " + std::to_string(i) + " text");
    rec.push_back("***END");
    Input(kErr, rec);
    // Buffer: 1 footer, 2 start, 3-46 lines, 47 end, 48 status, 49 empty,
    // 50 end of source record.
    struct Case {
        const char* keys;
        const char* row24;  // "Col  c  Line  n"
        const char* row3;   // the window's first row
    };
    const Case cases[] = {
        {"Down Down Down", "Col  1  Line  4", "FOOTER:***END"},
        {"PgDn", "Col  1  Line  21", "***START OF RECIPE"},
        {"PgDn Down", "Col  1  Line  22", "line 2 text"},
        {"PgDn Down Up Up", "Col  1  Line  20", "line 2 text"},
        {"PgDn PgDn PgUp", "Col  1  Line  21", "line 20 text"},
        {"PgDn Down PgUp PgUp", "Col  1  Line  1", "FOOTER:***END"},
        {"Up", "Col  1  Line  1", "FOOTER:***END"},
        {"PgDn PgDn PgDn PgDn Down", "Col  1  Line  50", "line 30 text"},
        {"Ctrl-End", "Col  1  Line  20", "FOOTER:***END"},
        {"Ctrl-End Ctrl-End", "Col  1  Line  50", "line 30 text"},
        {"Down End", "Col  19  Line  2", "FOOTER:***END"},
        {"Down End Right", "Col  1  Line  3", "FOOTER:***END"},
        {"Down Left", "Col  14  Line  1", "FOOTER:***END"},
        {"Ctrl-End End Right", "Col  1  Line  21", "***START OF RECIPE"},
        {"PgDn Down Ctrl-Home", "Col  1  Line  3", "line 2 text"},
        {"PgDn Down Ctrl-Home Ctrl-Home", "Col  1  Line  1", "FOOTER:***END"},
        {"Down Ctrl-Right", "Col  19  Line  2", "FOOTER:***END"},
        {"Down End Ctrl-Left", "Col  1  Line  2", "FOOTER:***END"},
        {"Down Ctrl-X Alt-O Ctrl-D Ctrl-S", "Col  1  Line  4", "FOOTER:***END"},
        {"PgDn Down Home Left", "Col  13  Line  21", "line 2 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Alt-N leaves the record without saving, so the same input and keys serve the next case
        // with no recovery file or save file to clear away.
        auto r = Run(Pick(kErr) + c.keys + " Alt-N N");
        EXPECT_EQ(r.status, 0) << r.err;
        std::string edit = DumpWith(r.screen_log, "Col ");
        EXPECT_EQ(kit::ScreenRow(edit, 24).substr(0, 2 + std::string(c.row24).size()), std::string("  ") + c.row24);
        EXPECT_EQ(kit::ScreenRow(edit, 3), c.row3);
    }
}

TEST_F(Amend, HangUpOrTerminateWhileEditingQuitsWithARecoveryFile) {
    std::vector<std::string> many;
    // The mass of records, 24,000 lines with 4000 skips, is there to keep the program busy, so
    // that the signal arrives while records are still being worked through.
    for (int i = 0; i < 4000; ++i)
        for (auto& l : OthersRecord("Dish " + std::to_string(i))) many.push_back(l);
    Input(kErr, many);
    std::string keys = Pick(kErr);
    for (int i = 0; i < 4000; ++i) keys += "Alt-N ";
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        std::remove((t / "REC/ER__1225.RCV").c_str());
        kit::RunOptions o;
        o.program = "gvamend";
        o.keys = keys + "N";
        o.drives = "C=" + t.path();
        o.cwd = t.path();
        o.signal_when = t / "WORK/ED_FILES.LST";  // the picker has chosen
        o.signal = sig;
        auto r = kit::Run(o);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.Row(6), "                             Quitting as requested");
        std::string rcv = Out("REC/ER__1225.RCV");
        // Where the signal lands varies from run to run, so only the text around the line number
        // is compared, not the number itself.
        EXPECT_EQ(rcv.rfind("C:\\REC\\ER__1225.26\r\n ", 0), 0u) << rcv;
        EXPECT_NE(rcv.find("\r\nOtherConvert\r\n"), std::string::npos) << rcv;
    }
}

TEST_F(Amend, AFullDiskLeavesWholeRecordsAndARecoveryFile) {
    // Records of some 20 KB: the save file has room for two of them.
    auto big = [](const std::string& title) {
        std::vector<std::string> r = {"***START OF RECIPE", "Title: " + title};
        for (int i = 0; i < 250; ++i) r.push_back(std::string(70, 'a' + i % 26) + " " + std::to_string(i));
        r.push_back("***END OF RECIPE");
        return r;
    };
    Input(kErr, Cat(Cat(big("One"), big("Two")), big("Three")));
    kit::RunOptions o = Options(Pick(kErr) + "Alt-S Alt-S Alt-S x");
    // Each record takes about 19 KB, so two need some 38 KB and fit under 50,000, while the third
    // would bring the file to about 57 KB and fails part of the way through.
    o.file_limit = 50000;
    auto r = kit::Run(o);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(12), "            The Disk is FULL **** press a key to exit this screen");
    // One message, true to what was saved.
    EXPECT_EQ(r.Row(14), "                   Save info put in file C:\\REC\\ER__1225.RCV");
    EXPECT_EQ(r.screen.find("There is no place to put the save info."), std::string::npos);
    std::string saved = Out("REC/ER_SAVE.GVN");
    EXPECT_EQ(Count(saved, "FOOTER:***END\r\n"), 2);
    // The last 22 characters are the 20 of the closing line and its line end. Finding them there
    // shows that the part of the third record already written was taken back.
    EXPECT_EQ(saved.substr(saved.size() - 22), "***END SOURCE RECORD\r\n");
    // The recovery file still fits: the next run offers the record that failed.
    EXPECT_EQ(Out("REC/ER__1225.RCV"), "C:\\REC\\ER__1225.26\r\n 506\r\nOtherConvert\r\n");
    // This run has no size limit. It saves only the third record, which brings the count to three
    // with one Title: Three.
    auto again = Run(Pick(kErr) + "Alt-S N");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Count(Out("REC/ER_SAVE.GVN"), "FOOTER:***END\r\n"), 3);
    EXPECT_EQ(Count(Out("REC/ER_SAVE.GVN"), "Title: Three"), 1);
}
