// GVPARCEL end to end: the binary runs headless on a temporary drive,
// drives the real gvpick, zips with pkzip (Info-ZIP zip); the archives are
// read back with unzip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <csignal>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/config.h"
#include "tests/kit/kit.h"

namespace fs = std::filesystem;

namespace {

// Each test lays out a temporary directory as drive C, runs the program there with a script of
// keys and a set clock, and judges it by the screen, the log, the pieces in WORK and the archives
// in ZIP. The wanted text is computed from the input itself: Trimmed gives what all pieces joined
// must hold, and kTarget360 is the byte count from which a piece is full when disk size 1 is
// chosen. Sessions hand their state on through those directories, so tests of a stop run a second
// session on the same ones, and loops over cases clear them first.
constexpr int64_t kTarget360 = 1125000;

std::string Text(const std::vector<std::string>& lines) { return kit::CrLfText(lines); }

// Splits at LF and drops one CR before it. A last line without LF still counts, while a closing LF
// adds no empty line: "a\r\nb" gives a and b, "a\r\n" gives just a.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t e = bytes.find('\n', at);
        if (e == std::string::npos) e = bytes.size();
        std::string l = bytes.substr(at, e - at);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
        // With no LF left, e is the size of the text, so this steps past the end and stops the
        // loop.
        at = e + 1;
    }
    return out;
}

// What the pieces together must hold: the input's lines, right-trimmed, CR LF.
std::string Trimmed(const std::string& bytes, bool recipe_mode = false) {
    // Works line by line so that line numbers keep their meaning: a mail input has as many lines
    // after trimming as before. Recipe mode alone drops lines, those of the header searched for
    // below.
    std::string out;
    for (std::string l : Lines(bytes)) {
        // On an all-blank line the search gives npos, and npos + 1 wraps to 0, so the whole line
        // is erased and an empty line still goes out.
        l.erase(l.find_last_not_of(' ') + 1);
        std::string up = l;
        // The cast matters for bytes above 127: toupper is undefined for a negative char.
        for (char& ch : up) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        if (recipe_mode && up.find("OPENED FOR OUTPUT BY GVN") != std::string::npos) continue;
        out += l + "\r\n";
    }
    return out;
}

// Looks at offsets 3 to 9 alone, in any case, and ignores what the first three characters are. " *
// Origin: x" matches; "* Origin: x" has its O at offset 2 and does not.
bool IsOrigin(const std::string& l) {
    // Ten characters are the least that can hold the three leading ones and the seven compared;
    // the check also keeps substr from starting past the end of a short line.
    if (l.size() < 10) return false;
    std::string c = l.substr(3, 7);
    for (char& ch : c) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return c == "ORIGIN:";
}

// Two kinds of test: the bare MMMMM must start in the first column with nothing but blanks after
// it, while the other three marks count anywhere in the line. All are case-sensitive, unlike
// IsOrigin.
bool IsRecipeEnd(const std::string& l) {
    std::string t = l;
    // On a blank line both searches give npos; the first erase then clears the string and the
    // second erases from 0, so t ends up empty rather than throwing.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    // The column is tested on the untrimmed l and the content on the trimmed t. So "MMMMM   " is
    // an end line and "  MMMMM" is not.
    return (l.rfind("MMMMM", 0) == 0 && l.find("MMMMM-") == std::string::npos && t == "MMMMM") ||
           l.find("    *** Recipe Via Compu-Chef") != std::string::npos ||
           l.find("-End Recipe Export") != std::string::npos || l.find("***End") != std::string::npos;
}

// A zipped piece ends at the first end line at or after the target, or,
// with none there, where an input ended once it was full.
void ExpectEndsAtFirstEndLine(const std::string& piece, bool recipe_mode, const std::string& what) {
    // Counts the bytes up to and including each line, so an end line whose own bytes bring the
    // piece to the target already ends it. End lines before that point are passed over.
    int64_t bytes = 0;
    const auto lines = Lines(piece);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The 2 stands for the CR LF that Lines took off.
        bytes += int64_t(lines[i].size()) + 2;
        const bool end = recipe_mode ? IsRecipeEnd(lines[i]) : IsOrigin(lines[i]);
        if (end && bytes >= kTarget360) {
            EXPECT_EQ(i + 1, lines.size()) << what << " goes on past its end line " << lines[i];
            return;
        }
    }
    // Reached when no end line lies at or past the target. Such a piece is accepted if it is full,
    // as it then ended with an input.
    EXPECT_GE(bytes, kTarget360) << what << " was zipped before it was full";
}

// Byte equality of big texts, reported by size and first difference.
::testing::AssertionResult Same(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    // If one text is the start of the other, i stops at the shorter length. The excerpts begin at
    // most 40 characters earlier, so neither substr can start past the end of its text.
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    return ::testing::AssertionFailure() << "sizes " << got.size() << " and " << want.size()
                                         << ", first difference at " << i << ": \""
                                         << got.substr(i > 40 ? i - 40 : 0, 80) << "\" vs \""
                                         << want.substr(i > 40 ? i - 40 : 0, 80) << "\"";
}

// Fresh for each test, so sessions share a drive within one test but not between tests.
class GvParcel : public ::testing::Test {
protected:
    // Must stay first: members are initialised in order of declaration, and the paths below are
    // built from it.
    kit::TempDir tmp;
    std::string c = tmp / "c";
    // These two are what the program makes of WorkDir "C:\WORK" seen from the host: the log names
    // the same places as C:\WORK\SPLIT\WORK and C:\WORK\SPLIT\ZIP.
    std::string work = c + "/WORK/SPLIT/WORK";
    std::string zips = c + "/WORK/SPLIT/ZIP";
    gvn::ConfigRecord cfg;

    // Makes the whole tree and the configuration before any session. Mail is picked from SourceDir
    // (M) and recipes from DestDir (REC), so a test has to put its input where its mode looks.
    void SetUp() override {
        for (const std::string& d : {c + "/GVN", c + "/M", c + "/REC", work, zips}) kit::MakeDirs(d);
        cfg.SourceDir = "C:\\M";
        cfg.DestDir = "C:\\REC";
        cfg.WorkDir = "C:\\WORK";
        // The configuration goes into GVN, which is also the directory Options starts the program
        // in.
        kit::WriteBytes(c + "/GVN/GVN_CFG.CFG", cfg.Write());
    }
    // The clock is set so that stamped log lines can be compared exactly. The screen log is on
    // because some texts tested for are gone from the screen by the end of the session; r.screen
    // holds the last screen, r.screen_log the earlier ones too.
    kit::RunOptions Options(const std::string& keys, const std::string& clock = "2026-12-31 10:00:00") {
        kit::RunOptions o;
        o.program = "gvparcel";
        o.keys = keys;
        o.drives = "C=" + c;
        o.cwd = c + "/GVN";
        o.clock = clock;
        o.screen_log = true;
        return o;
    }
    // `file_limit` > 0: no file grows past it (a full disk).
    kit::RunResult Run(const std::string& keys, const std::string& clock = "2026-12-31 10:00:00",
                       const std::map<std::string, std::string>& env = {}, long long file_limit = 0) {
        // Starts from the common options, so the overrides here (environment, file limit) are all
        // that sets a run apart. Tests that need other programs or a signal call Options
        // themselves.
        kit::RunOptions o = Options(keys, clock);
        o.file_limit = file_limit;
        o.env = env;
        return kit::Run(o);
    }
    // A bin directory of the test's own: the programs a session starts, and
    // a stand-in `pkzip`, a script of `body` (its $1 the DOS command tail).
    std::string StandInBin(const std::string& body) {
        const std::string bin = tmp / "BIN";
        // A test may build this directory more than once with different bodies; starting empty
        // keeps the links below from meeting names that exist.
        fs::remove_all(bin);
        kit::MakeDirs(bin);
        for (const char* p : {"gvparcel", "gvpick", "gvfault", "pkunzip"}) {
            std::error_code e;
            // A hard link cannot cross file systems, so a failed link falls back to a copy. The
            // copy uses the throwing overload, so a program that cannot be had ends the test
            // there.
            fs::create_hard_link(kit::BinDir() + "/" + p, bin + "/" + p, e);
            if (e) fs::copy_file(kit::BinDir() + "/" + p, bin + "/" + p);
        }
        kit::WriteBytes(bin + "/pkzip", "#!/bin/sh\n" + body + "\n");
        // The script needs the execute permission to be started as a program.
        fs::permissions(bin + "/pkzip", fs::perms::owner_all);
        return bin;
    }
    // A stand-in body that waits (at most a minute) for `file` to exist.
    static std::string WaitFor(const std::string& file) {
        // 1200 rounds of 0.05 s make the minute. The loop also ends when the file does not come,
        // and the rest of the body then runs, so a broken test cannot leave a script waiting for
        // good.
        return "i=0; while [ ! -e '" + file + "' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done";
    }
    // Waits, at most a minute, for a file the stand-in makes.
    static bool Appears(const std::string& file) {
        for (int i = 0; i < 1200 && !kit::PathExists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Asks once more instead of returning the loop's outcome, so a file that comes during the
        // last sleep still counts.
        return kit::PathExists(file);
    }
    // The series as it stands, in number order: each piece in WORK, else
    // the piece in its archive.
    std::string Series(const std::string& prefix = "NMail") {
        // A set, because after a stop a piece can be in WORK and in its archive at once and must
        // be counted once. With three digits in each name, its string order is the number order.
        std::set<std::string> names;
        // The lengths pick the names out: NMail001 has 8 characters and NMail001.ZIP has 12, which
        // leaves out the volume files, the log and the lock.
        for (const std::string& n : kit::ListDir(work))
            if (n.size() == 8 && n.rfind(prefix, 0) == 0) names.insert(n);
        for (const std::string& n : kit::ListDir(zips))
            if (n.size() == 12 && n.rfind(prefix, 0) == 0) names.insert(n.substr(0, 8));
        std::string out;
        // WORK goes first on purpose: while the piece is still there its archive may be damaged,
        // and is then not opened at all.
        for (const std::string& n : names)
            out += kit::PathExists(work + "/" + n) ? kit::ReadBytes(work + "/" + n) : Unzip(n + ".ZIP")[n];
        return out;
    }
    // The first line of `path` not copied, as the log's last stop names it
    // (0 when it names none).
    int64_t NamedLine(const std::string& path = "C:\\M\\MAIL.TXT") {
        const std::string log = Read(work + "/LOGFILE.LOG");
        const std::string what = path + " was not copied from line ";
        const size_t at = log.rfind(what);
        // stoll reads the digits and stops at the blank before "on", so the rest of the log behind
        // the number does no harm.
        return at == std::string::npos ? 0 : std::stoll(log.substr(at + what.size()));
    }
    // The input's lines from `line` on, as the pieces take them.
    static std::string From(const std::string& input, int64_t line) {
        // `line` counts from 1, so From(input, 1) is the whole input. A number past the end is cut
        // to the line count and gives no lines; 0 would start before the first line, so callers
        // check for it first.
        const auto lines = Lines(input);
        return Trimmed(kit::CrLfText({lines.begin() + std::min<int64_t>(line - 1, int64_t(lines.size())), lines.end()}));
    }
    // After a session that stopped: the series, then the input from the
    // line the log and the screen name, is the input, every line once.
    void ExpectSeriesThenTheRest(const std::string& input, const kit::RunResult& r) {
        const int64_t line = NamedLine();
        // Has to be fatal: a 0 here would send From before the start of the lines.
        ASSERT_GT(line, 0) << Read(work + "/LOGFILE.LOG");
        EXPECT_NE(r.screen.find("C:\\M\\MAIL.TXT was not copied from line " + std::to_string(line) + " on"),
                  std::string::npos) << r.screen;
        EXPECT_EQ(r.screen.find("Normal END"), std::string::npos) << r.screen;
        // One comparison covers both ways to go wrong: a line lost at the stop leaves a gap, and a
        // line copied beyond the one named shows up twice.
        EXPECT_TRUE(Same(Series() + From(input, line), Trimmed(input)));
    }
    // Mail of at least `bytes` bytes without ../shared: short messages
    // (trailing blanks, colons, packet marks here and there), each ending
    // with an origin line.
    static std::string SmallMail(size_t bytes) {
        // Depends on nothing but the size asked for, so each run of a test cuts at the same lines.
        // The length check comes between messages, so the text passes `bytes` by less than one
        // message and still ends with an origin line.
        std::string out;
        for (int m = 1; out.size() < bytes; ++m) {
            out += "Area: COOKING\r\nFrom: Poster " + std::to_string(m % 37) + "   \r\n";
            for (int i = 0; i < 3 + m % 11; ++i)
                out += "Line " + std::to_string(i) + " of message " + std::to_string(m) + (i % 4 ? "\r\n" : ": notes  \r\n");
            // One blank, a star and one blank put Origin at offset 3, where IsOrigin looks.
            out += " * Origin: Board " + std::to_string(m) + " (1:2/" + std::to_string(m % 90) + ")\r\n";
        }
        return out;
    }
    // The files of an archive, by name.
    std::map<std::string, std::string> Unzip(const std::string& name) {
        // One directory per archive name, emptied first, so files of an earlier case under the
        // same name cannot pass for files of this one.
        const std::string dir = tmp / ("unzip_" + name);
        fs::remove_all(dir);
        kit::MakeDirs(dir);
        // Not fatal: a damaged or missing archive fails the test here, and the caller's lookup by
        // name then yields an empty text instead of ending the test.
        EXPECT_EQ(std::system(("unzip -qq -o '" + zips + "/" + name + "' -d '" + dir + "'").c_str()), 0) << name;
        std::map<std::string, std::string> out;
        for (const std::string& n : kit::ListDir(dir)) out[n] = kit::ReadBytes(dir + "/" + n);
        return out;
    }
    // The marker tells a missing file from an empty one, in comparisons as well as in failure
    // messages.
    std::string Read(const std::string& path) { return kit::PathExists(path) ? kit::ReadBytes(path) : "<none>"; }
    // The generator lies in the shared directory, so a test calls GVN_NEED_SHARED before this. The
    // seed is part of the file name, which keeps two mails of one test apart.
    std::string Mail(double mb, int seed = 1) {
        const std::string out = tmp / ("mail" + std::to_string(seed) + ".txt");
        const std::string cmd = "python3 '" + kit::SharedDir() + "/tools/mkmail.py' --out '" + out + "' --mb " +
                                std::to_string(mb) + " --seed " + std::to_string(seed) + " > /dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return kit::ReadBytes(out);
    }
};

TEST_F(GvParcel, NetMailFreshSeriesZipsFullPiecesAndASecondSessionContinuesTheLast) {
    GVN_NEED_SHARED();
    // Three megabytes make two full pieces and a third that stays open, so one session shows both
    // the zipping and the hand-over to the next.
    const std::string mail = Mail(3);
    kit::WriteBytes(c + "/M/MAIL.TXT", mail);
    // N picks mail, Ctrl-T tags the files, End leaves the picker and 1 is the disk size. Each of
    // the two zips is followed by a delay, which takes one Pause:1; x leaves the end screen.
    auto r = Run("N Ctrl-T End 1 Pause:1 Pause:1 x");
    ASSERT_EQ(r.status, 0) << r.err << r.screen;
    const std::string size = std::to_string(mail.size());

    auto a1 = Unzip("NMail001.ZIP");
    auto a2 = Unzip("NMail002.ZIP");
    ASSERT_EQ(a1.size(), 2u);
    // The size line stands in the volume file of the piece where an input starts. NMail002 holds
    // nothing but a middle part, so its volume file has the CLOSE line alone.
    EXPECT_EQ(a1["mail_Vol.001"], Text({"C:\\M\\MAIL.TXT size  " + size,
                                        "CLOSE ZipFile C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP on 12-31-2026 @ 10:00:00"}));
    EXPECT_EQ(a2["mail_Vol.002"], Text({"CLOSE ZipFile C:\\WORK\\SPLIT\\ZIP\\NMail002.ZIP on 12-31-2026 @ 10:00:01"}));
    ExpectEndsAtFirstEndLine(a1["NMail001"], false, "NMail001");
    ExpectEndsAtFirstEndLine(a2["NMail002"], false, "NMail002");
    const std::string last = Read(work + "/NMail003");
    // Joining the pieces without anything between them also shows that each one ends with a
    // complete line.
    EXPECT_TRUE(Same(a1["NMail001"] + a2["NMail002"] + last, Trimmed(mail)));
    // Once its archive is made, a piece and its volume file leave WORK.
    EXPECT_FALSE(kit::PathExists(work + "/NMail001"));
    EXPECT_FALSE(kit::PathExists(work + "/mail_Vol.002"));

    const int64_t p1 = int64_t(a1["NMail001"].size()), p2 = int64_t(a2["NMail002"].size());
    const size_t lines1 = Lines(a1["NMail001"]).size(), lines2 = Lines(a2["NMail002"]).size();
    const int64_t n = int64_t(mail.size());
    // Numbers in most of these lines carry a leading blank in the place of a sign, which is why
    // "size " followed by num(5) shows two blanks.
    auto num = [](int64_t v) { return (v < 0 ? "" : " ") + std::to_string(v); };
    // Remaining bytes are the raw input size less the trimmed bytes written, so blanks cut from
    // line ends stay in the count and it need not reach 0 at the end of the file. Line numbers are
    // those of the input: the line counts of the pieces add up to them because trimming removes no
    // mail line.
    const std::vector<std::string> fresh = {
        "Open LOG 12-31-2026 @ 10:00:00",
        "Files into larger file named below.. see entry",
        "Opened C:\\WORK\\SPLIT\\WORK\\NMail001 for output.",
        "Opened C:\\WORK\\SPLIT\\WORK\\mail_Vol.001 for output.",
        "C:\\M\\MAIL.TXT size " + num(n),
        "C:\\M\\MAIL.TXT with " + num(n - p1) + " BYTES remaining ",
        "Zipping FILES TO C:\\WORK\\SPLIT\\WORK\\NMail001 size " + num(p1),
        "C:\\M\\MAIL.TXT goes on from line " + std::to_string(lines1 + 1) + " in the next piece",
        "**** to ZipFile C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP on 12-31-2026 @ 10:00:00",
        "Opened C:\\WORK\\SPLIT\\WORK\\NMail002 for output.",
        "Opened C:\\WORK\\SPLIT\\WORK\\mail_Vol.002 for output.",
        "C:\\M\\MAIL.TXT with " + num(n - p1 - p2) + " BYTES remaining ",
        "Zipping FILES TO C:\\WORK\\SPLIT\\WORK\\NMail002 size " + num(p2),
        "C:\\M\\MAIL.TXT goes on from line " + std::to_string(lines1 + lines2 + 1) + " in the next piece",
        "**** to ZipFile C:\\WORK\\SPLIT\\ZIP\\NMail002.ZIP on 12-31-2026 @ 10:00:01",
        "Opened C:\\WORK\\SPLIT\\WORK\\NMail003 for output.",
        "Opened C:\\WORK\\SPLIT\\WORK\\mail_Vol.003 for output.",
        " Closing C:\\WORK\\SPLIT\\WORK\\NMail003 size " + num(int64_t(last.size())),
        "Normal EOF ** next GVPARCEL session to resume with C:\\WORK\\SPLIT\\WORK\\NMail003",
    };
    // Compares the whole log, so a missing, extra or misplaced line fails too.
    EXPECT_EQ(Read(work + "/LOGFILE.LOG"), Text(fresh));
    EXPECT_EQ(Read(work + "/mail_Vol.003"),
              Text({"C:\\M\\MAIL.TXT size remaining " + num(n - p1 - p2 - int64_t(last.size()))}));
    EXPECT_NE(r.screen.find("There is/are  2 Zip file(s) from this run"), std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find("Names  NMail001.ZIP through C:\\WORK\\SPLIT\\ZIP\\NMail002.ZIP"), std::string::npos);
    // The picker's list of tagged files is gone once the session has ended.
    EXPECT_FALSE(kit::PathExists(c + "/WORK/SPLIT/FILES.LST"));

    // The next session continues NMail003 with a new file (no origin lines:
    // it goes whole into the piece).
    fs::remove(c + "/M/MAIL.TXT");
    // Three blanks at the end of the first line make raw and trimmed size differ: 14 + 19 = 33
    // bytes raw, 30 trimmed, so the volume file must report 3 remaining.
    const std::string more = Text({"More text   ", "without an origin"});
    kit::WriteBytes(c + "/M/MORE.TXT", more);
    r = Run("N Ctrl-T End 1 x", "2026-12-31 11:00:00");
    ASSERT_EQ(r.status, 0) << r.err;
    // The piece is added to, not written anew: what the first session left must come first and
    // unchanged.
    EXPECT_TRUE(Same(Read(work + "/NMail003"), last + Trimmed(more)));
    EXPECT_EQ(Read(work + "/mail_Vol.003"),
              Text({"C:\\M\\MAIL.TXT size remaining " + num(n - p1 - p2 - int64_t(last.size())),
                    "C:\\M\\MORE.TXT size  " + std::to_string(more.size()),
                    // Its own bytes only, not those the piece held before it.
                    "C:\\M\\MORE.TXT size remaining " + num(int64_t(more.size()) - int64_t(Trimmed(more).size()))}));
    const std::string log = Read(work + "/LOGFILE.LOG");
    // The second session appends to the log as well; the earlier text stays as its beginning.
    EXPECT_EQ(log.substr(0, Text(fresh).size()), Text(fresh));
    EXPECT_EQ(log.substr(Text(fresh).size()),
              Text({"***** Re Open LOG 12-31-2026 @ 11:00:00 *****", "C:\\M\\MORE.TXT size  " + std::to_string(more.size()),
                    " Closing C:\\WORK\\SPLIT\\WORK\\NMail003 size " + num(int64_t((last + Trimmed(more)).size())),
                    "Normal EOF ** next GVPARCEL session to resume with C:\\WORK\\SPLIT\\WORK\\NMail003"}));
}

// Filler past the target, then lines that are no end lines, then the end
// line: the piece ends exactly there.
TEST_F(GvParcel, EndLineRules) {
    // not_end holds near misses that lie past the target and must not end the piece; end is the
    // line that must.
    struct Case {
        bool recipe;
        std::vector<std::string> not_end;
        std::string end;
    };
    // The near misses differ from a real end line by one thing: an indent, a dash or letter after
    // MMMMM, three blanks instead of four, a letter short, two stars instead of three, Origin one
    // column off. The real ones show what is allowed: trailing blanks, text around the mark, small
    // letters in origin.
    const Case cases[] = {
        {true, {"MMMMM----- Recipe via Meal-Master", "  MMMMM", "MMMMM-", "MMMMMx"}, "MMMMM   "},
        {true, {"   *** Recipe Via Compu-Chef"}, "    *** Recipe Via Compu-Chef 2.0"},
        {true, {"-End Recipe Expor"}, "x -End Recipe Export-"},
        {true, {"** End"}, "tail ***End of it"},
        {false, {"* Origin: too far left", "    * Origin: too far right", "MMMMM"}, " * origin: The Board (1:2/3)"},
    };
    std::string filler;
    // `trimmed` counts what the piece will hold, without the padding, so the filler alone reaches
    // the target and the next end line has to count.
    for (size_t i = 0, trimmed = 0; trimmed < size_t(kTarget360); ++i) {
        const std::string l = "A filler line of text number " + std::to_string(i);
        filler += l + (i % 7 ? "   \r\n" : "\r\n");
        trimmed += l.size() + 2;
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.end);
        fs::remove_all(work);
        fs::remove_all(zips);
        kit::MakeDirs(work);
        kit::MakeDirs(zips);
        std::vector<std::string> tail = k.not_end;
        tail.push_back(k.end);
        // The first line is one that recipe mode leaves out of the piece, which is why the wanted
        // text below is trimmed in recipe mode.
        const std::string head = (k.recipe ? Text({"* OPENED FOR OUTPUT BY GVN 3 *"}) : "") + filler + Text(tail);
        // The picker starts recipe mode in the destination directory.
        fs::remove_all(c + "/M/IN.TXT");
        fs::remove_all(c + "/REC/IN.TXT");
        // The two lines after the end line must open the second piece; a cut made too late would
        // pull them into the first.
        kit::WriteBytes(c + (k.recipe ? "/REC/IN.TXT" : "/M/IN.TXT"), head + Text({"after one", "after two"}));
        auto r = Run(std::string(k.recipe ? "R" : "N") + " Ctrl-T End 1 Pause:1 x");
        ASSERT_EQ(r.status, 0) << r.err << r.screen;
        const char* name = k.recipe ? "RECIP001" : "NMail001";
        auto a = Unzip(std::string(name) + ".ZIP");
        EXPECT_TRUE(Same(a[name], Trimmed(head, k.recipe)));
        EXPECT_EQ(Read(work + "/" + (k.recipe ? "RECIP002" : "NMail002")), Text({"after one", "after two"}));
    }
    // NetMail without origin lines: the whole file in one piece, zipped at
    // the file's end as it is full.
    fs::remove_all(work);
    fs::remove_all(zips);
    kit::MakeDirs(work);
    kit::MakeDirs(zips);
    // More than twice the target and still one piece: mail is cut at origin lines, and without one
    // the session goes on to the end of the file.
    kit::WriteBytes(c + "/M/IN.TXT", filler + filler);
    auto r = Run("N Ctrl-T End 1 Pause:1 x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Same(Unzip("NMail001.ZIP")["NMail001"], Trimmed(filler + filler)));
    EXPECT_EQ(kit::ListDir(zips), std::vector<std::string>{"NMail001.ZIP"});
    EXPECT_NE(r.screen.find("There is/are  1 Zip file(s) from this run"), std::string::npos);
}

TEST_F(GvParcel, RecipeFileUnder500BytesIsPassedOverAndLeftOutOfTheVolumeFile) {
    // "tiny" with CR LF is 6 bytes, under the limit of 500; B.TXT with 600 letters and CR LF is
    // 602. Those are the sizes looked for below.
    kit::WriteBytes(c + "/REC/A.TXT", Text({"tiny"}));
    const std::string b = Text({std::string(600, 'b')});
    kit::WriteBytes(c + "/REC/B.TXT", b);
    auto r = Run("R Ctrl-T End 1 x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(work + "/RECIP001"), b);
    const std::string vol = Read(work + "/REC_Vol.001");
    EXPECT_EQ(vol.find("A.TXT"), std::string::npos) << vol;
    EXPECT_NE(vol.find("C:\\REC\\B.TXT size  602\r\n"), std::string::npos) << vol;
    EXPECT_NE(Read(work + "/LOGFILE.LOG").find("C:\\REC\\A.TXT size  6 passed over - under 500 bytes"), std::string::npos);
}

TEST_F(GvParcel, ExistingPiecesAndArchivesAreNeverOverwritten) {
    struct Case {
        // These are written as plain text, not as real archives, so any change to them is visible
        // byte by byte.
        std::vector<std::string> archives;  // in SPLIT\ZIP
        std::string piece;                  // expected new piece, "" for none
        const char* shown;
    };
    // A new piece takes the number after the highest in use, not the first gap: with 001 and 007
    // present it is 008. After 999 there is none to take, and the session has to say so without
    // making a piece.
    const Case cases[] = {
        {{"NMail001.ZIP"}, "NMail002", "There is/are  0 Zip file(s)"},
        {{"NMail001.ZIP", "NMail007.ZIP"}, "NMail008", "There is/are  0 Zip file(s)"},
        {{"NMail999.ZIP"}, "", "OutPut File(s) count over 999 - no piece after NMail999"},
    };
    kit::WriteBytes(c + "/M/IN.TXT", Text({"one line"}));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.piece);
        fs::remove_all(work);
        fs::remove_all(zips);
        kit::MakeDirs(work);
        kit::MakeDirs(zips);
        for (const auto& a : k.archives) kit::WriteBytes(zips + "/" + a, "old " + a);
        auto r = Run("N Ctrl-T End 1 x");
        ASSERT_EQ(r.status, 0) << r.err;
        // Screen and log are searched as one text, so a case passes whichever of the two shows the
        // message.
        EXPECT_NE((r.screen + Read(work + "/LOGFILE.LOG")).find(k.shown), std::string::npos) << r.screen;
        for (const auto& a : k.archives) EXPECT_EQ(Read(zips + "/" + a), "old " + a);
        if (!k.piece.empty()) EXPECT_EQ(Read(work + "/" + k.piece), Text({"one line"}));
        else EXPECT_FALSE(kit::PathExists(work + "/NMail1000"));
    }
}

TEST_F(GvParcel, AContinuedPieceAtTheTargetGivesTheTooBigScreenAndTouchesNothing) {
    // Exactly at the target, the smallest size that counts as full for a continued piece.
    const std::string big(size_t(kTarget360), 'x');
    kit::WriteBytes(work + "/RECIP004", big);
    kit::WriteBytes(work + "/REC_Vol.004", "vol\r\n");
    kit::WriteBytes(c + "/REC/IN.TXT", Text({std::string(600, 'b')}));
    auto r = Run("R Ctrl-T End 1 Space");
    EXPECT_EQ(r.status, 0) << r.err;
    // Looked for in the screen log, as the message has been dismissed with Space by the end.
    EXPECT_NE(r.screen_log.find("The OUT file was TOO large to ZIP to"), std::string::npos) << r.screen_log;
    EXPECT_NE(r.screen_log.find("From an earlier run - Too big to zip to  1"), std::string::npos);
    EXPECT_EQ(Read(work + "/RECIP004"), big);
    EXPECT_EQ(Read(work + "/REC_Vol.004"), "vol\r\n");
}

// Ctrl-C in the middle of a message: the piece ends at its last whole one.
TEST_F(GvParcel, CtrlCLeavesThePieceEndingWithAWholeMessage) {
    std::vector<std::string> lines;
    for (int m = 1; m <= 5; ++m) {
        lines.push_back("Message " + std::to_string(m));
        lines.push_back("body   ");
        lines.push_back(" * Origin: Board " + std::to_string(m) + " (1:2/3)");
    }
    kit::WriteBytes(c + "/M/IN.TXT", Text(lines));
    auto r = Run("N Ctrl-T End 1 Poll:8 Ctrl-C x");  // before line 8, inside message 3
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(work + "/NMail001"), Trimmed(Text({lines.begin(), lines.begin() + 6})));
    EXPECT_NE(Read(work + "/LOGFILE.LOG").find("Ctrl-C: C:\\M\\IN.TXT was not copied from line 7 on; "
                                               "C:\\WORK\\SPLIT\\WORK\\NMail001 ends whole"),
              std::string::npos) << Read(work + "/LOGFILE.LOG");
}

// Runs of plain lines are taken at once; Ctrl-C anywhere in one still
// cuts the piece back to the last whole message before it.
TEST_F(GvParcel, CtrlCInsideLongMessagesLeavesTheWholeOnesBeforeIt) {
    std::vector<std::string> lines;
    for (int m = 1; m <= 6; ++m) {
        lines.push_back("Message " + std::to_string(m));
        for (int i = 0; i < 400; ++i) lines.push_back("plain body line " + std::to_string(i));
        lines.push_back(" * Origin: Board " + std::to_string(m) + " (1:2/3)");
    }
    kit::WriteBytes(c + "/M/IN.TXT", Text(lines));
    // poll is the line before which Ctrl-C comes, counted from 1; whole_messages is how many
    // complete messages the piece may keep.
    struct Case { int poll, whole_messages; };
    for (const Case& k : {Case{3, 0}, Case{402, 0}, Case{403, 1}, Case{700, 1}, Case{1300, 3}, Case{2000, 4}}) {
        SCOPED_TRACE(k.poll);
        // Clears WORK between cases, as a session would otherwise go on with the piece left there.
        // ZIP needs no clearing: this input is far below the target.
        for (const auto& f : kit::ListDir(work)) std::filesystem::remove(work + "/" + f);
        auto r = Run("N Ctrl-T End 1 Poll:" + std::to_string(k.poll) + " Ctrl-C x");
        ASSERT_EQ(r.status, 0) << r.err;
        const size_t whole = size_t(k.whole_messages) * 402;
        EXPECT_EQ(Read(work + "/NMail001"), Text({lines.begin(), lines.begin() + long(whole)}));
        EXPECT_NE(Read(work + "/LOGFILE.LOG").find("Ctrl-C: C:\\M\\IN.TXT was not copied from line " +
                                                   std::to_string(whole + 1) + " on; "),
                  std::string::npos) << Read(work + "/LOGFILE.LOG");
    }
}

TEST_F(GvParcel, AFailedZipKeepsThePieceAndTheNextSessionZipsIt) {
    GVN_NEED_SHARED();
    const std::string mail = Mail(1.5, 2);
    kit::WriteBytes(c + "/M/MAIL.TXT", mail);
    // With a PATH that leads nowhere the archiver run ends with 127, the shell's status for a
    // command not found, and the log must show that number.
    auto r = Run("N Ctrl-T End 1 Pause:1 x", "2026-12-31 10:00:00", {{"PATH", "/nonexistent"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ListDir(zips), std::vector<std::string>{});
    const std::string piece = Read(work + "/NMail001");
    ExpectEndsAtFirstEndLine(piece, false, "NMail001");
    // The CLOSE line belongs to the volume file that goes into the archive, so it is there even
    // though the zip failed.
    EXPECT_NE(Read(work + "/mail_Vol.001").find("CLOSE ZipFile C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP on"), std::string::npos);
    EXPECT_NE(Read(work + "/LOGFILE.LOG").find("**** ZIP FAILED C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP - archiver status 127"),
              std::string::npos);
    EXPECT_FALSE(kit::PathExists(work + "/NMail002"));  // the series ended

    // With the first input gone, the second session has just MORE.TXT to tag, and whatever
    // NMail001.ZIP holds must come from the piece kept in WORK.
    fs::remove(c + "/M/MAIL.TXT");
    kit::WriteBytes(c + "/M/MORE.TXT", Text({"next"}));
    r = Run("N Ctrl-T End 1 Pause:1 x");
    ASSERT_EQ(r.status, 0) << r.err;
    auto a = Unzip("NMail001.ZIP");
    EXPECT_TRUE(Same(a["NMail001"], piece));
    EXPECT_FALSE(kit::PathExists(work + "/NMail001"));
    // The kept piece was full, so the new text starts the next number instead of being added to
    // it.
    EXPECT_EQ(Read(work + "/NMail002"), Text({"next"}));
}

TEST_F(GvParcel, MenusRetryTheClockAndTheBrowseProgram) {
    kit::WriteBytes(c + "/M/IN.TXT", Text({"one line"}));
    // No file tagged, R: the picker again; the disk menu refuses 0, 4 and letters.
    auto r = Run("x N Esc R Ctrl-T End 0 4 a 2 L Esc", "2026-12-31 11:59:00");
    ASSERT_EQ(r.status, 0) << r.err;
    // Caused by the first x, which is no choice in the opening menu.
    EXPECT_NE(r.screen_log.find("Choose a displayed item please"), std::string::npos);
    EXPECT_NE(r.screen_log.find("There were no files selected! - choose space to exit or (R)etry"), std::string::npos);
    // Shown once for each of the refused keys 0, 4 and a, and once more for the 2 that is taken.
    EXPECT_EQ(kit::CountOf(r.screen_log, "Select a Disk Size from the following"), 4);
    EXPECT_EQ(Read(work + "/NMail001"), Text({"one line"}));
    // L: the browse program on the work directory.
    EXPECT_NE(r.screen_log.find("----- list wait"), std::string::npos);
    EXPECT_NE(r.screen_log.find("LOGFILE.LOG"), std::string::npos);

    struct Clock {
        const char* at;
        const char* shown;
    };
    // The two edges of a 12-hour clock: noon is 12 pm, and the hour after midnight is shown as 12
    // am, not 0.
    for (const Clock& k : {Clock{"2026-12-31 11:59:00", "11:59am"}, Clock{"2026-12-31 12:00:00", "12:00pm"},
                           Clock{"2026-12-31 00:30:00", "12:30am"}}) {
        r = Run("N Ctrl-T End 1 x", k.at);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.screen_log.find(std::string(" ") + k.shown), std::string::npos) << k.at;
    }
}

// The title lines of every recipe the clipper takes from these files,
// clipped in one run on a drive of their own, duplicate checking off.
std::vector<std::string> ClippedTitles(const std::vector<std::string>& files) {
    // A drive of its own for each call keeps the recipes of one piece from mixing with those of
    // another.
    kit::TempDir d;
    for (const char* dir : {"M", "REC", "WEEDS"}) kit::MakeDirs(d / dir);
    gvn::ConfigRecord cfg;
    cfg.SourceDir = "C:\\M";
    cfg.DestDir = "C:\\REC";
    cfg.WorkDir = "C:\\WORK";
    kit::WriteBytes(d / "GVN_CFG.CFG", cfg.Write());
    // One record of 40 bytes, 14 letters and 26 blanks.
    kit::WriteBytes(d / "WEEDS/Keys_Out.IDX", "NOSUCHCATEGORY" + std::string(26, ' '));
    for (size_t i = 0; i < files.size(); ++i) kit::WriteBytes(d / ("M/IN" + std::to_string(i) + ".TXT"), files[i]);
    kit::RunOptions o;
    o.program = "gvreap";
    o.keys = "1 Ctrl-T End N Enter";
    o.drives = "C=" + d.path();
    o.cwd = d.path();
    o.clock = "2026-12-25 10:00:00";
    auto r = kit::Run(o);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> titles;
    for (const std::string& n : kit::ListDir(d / "REC")) {
        // The clipper's logs lie among its output; they are skipped so that a title mentioned
        // there is not counted as a recipe.
        if (n.rfind("LOG_", 0) == 0) continue;
        for (const std::string& l : Lines(kit::ReadBytes(d / ("REC/" + n))))
            if (l.find("Title:") != std::string::npos) titles.push_back(l);
    }
    // Sorted, since the order depends on how the recipes fell into files. Repeated titles are
    // kept, so a recipe lost or doubled changes the list even when its title occurs elsewhere.
    std::sort(titles.begin(), titles.end());
    return titles;
}

TEST_F(GvParcel, AnInputEndingWithThePiecesEndLineNamesTheArchiveInTheClosingLines) {
    std::string text;
    // The filler stops as soon as it reaches the target, so the origin line added next is both the
    // first end line that counts and the last line of the input. No line ends in blanks, so the
    // text can be compared without trimming.
    for (int i = 0; text.size() < size_t(kTarget360); ++i) text += "Line of a long message " + std::to_string(i) + "\r\n";
    text += " * Origin: The Last Board (1:2/3)\r\n";
    kit::WriteBytes(c + "/M/IN.TXT", text);
    auto r = Run("N Ctrl-T End 1 Pause:1 x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Same(Unzip("NMail001.ZIP")["NMail001"], text));
    const std::string log = Read(work + "/LOGFILE.LOG");
    // No piece is open at this point, so the closing lines must name the archive just made instead
    // of a file in WORK.
    EXPECT_NE(log.find(" Closing C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP size  " + std::to_string(text.size()) + "\r\n"
                       "Normal EOF ** next GVPARCEL session starts a new piece after C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP\r\n"),
              std::string::npos) << log;
    // The lock file stays after a normal end, as does the log; no empty NMail002 may be opened for
    // an input that has ended.
    EXPECT_EQ(kit::ListDir(work), (std::vector<std::string>{"GVNLOCK.LCK", "LOGFILE.LOG"}));
    EXPECT_NE(r.screen.find("Names  NMail001.ZIP through C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP"), std::string::npos);
}

TEST_F(GvParcel, ARunTimeErrorLeavesThePieceWholeAndStartsGvfault) {
    // A listed entry that cannot be read as a file: a directory, listed by a
    // picker stand-in beside copies of the programs.
    const std::string bin = tmp / "BIN";
    kit::MakeDirs(bin);
    // StandInBin does not fit here, as it brings the real picker and replaces the archiver; this
    // test needs the reverse.
    for (const char* p : {"gvparcel", "gvfault"}) fs::copy_file(kit::BinDir() + "/" + p, bin + "/" + p);
    kit::MakeDirs(c + "/M/DIR");
    kit::WriteBytes(c + "/M/A.TXT", Text({"Message 1", " * Origin: Board (1:2/3)"}));
    // Pads a path with blanks to a record of 76 bytes; records follow each other without a
    // separator. The path must not be longer, or the count of blanks would wrap around.
    auto record = [](const std::string& p) { return p + std::string(76 - p.size(), ' '); };
    kit::WriteBytes(tmp / "list.bin", record("C:\\M\\A.TXT") + record("C:\\M\\DIR"));
    // Does what the session expects of the picker: leaves the list of chosen files as FILES.LST in
    // the SPLIT directory.
    kit::WriteBytes(bin + "/gvpick", "#!/bin/sh\ncp '" + (tmp / "list.bin") + "' '" + c + "/WORK/SPLIT/FILES.LST'\n");
    fs::permissions(bin + "/gvpick", fs::perms::owner_all);
    kit::RunOptions o;
    o.program = "gvparcel";
    o.bin = bin;
    o.keys = "N 1 x x";
    o.drives = "C=" + c;
    o.cwd = c + "/GVN";
    o.screen_log = true;
    auto r = kit::Run(o);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(Read(work + "/NMail001"), Text({"Message 1", " * Origin: Board (1:2/3)"}));
    EXPECT_NE(Read(work + "/LOGFILE.LOG").find("Error 75: C:\\M\\DIR was not copied from line 1 on; "
                                               "C:\\WORK\\SPLIT\\WORK\\NMail001 ends whole"),
              std::string::npos) << Read(work + "/LOGFILE.LOG");
    EXPECT_NE(r.screen_log.find("----- gvfault wait"), std::string::npos);
}

TEST_F(GvParcel, AStartDirectoryWithoutTheHomeSaysSoAndEnds) {
    kit::MakeDirs(c + "/ELSEWHERE");
    kit::RunOptions o;
    o.program = "gvparcel";
    o.keys = "";
    o.drives = "C=" + c;
    o.cwd = c + "/ELSEWHERE";
    auto r = kit::Run(o);
    // Status 0 although nothing could be done: the message on the screen is the only sign. The key
    // script is empty, so the program has to end without waiting for a key.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("The suite's home directory (\\GVN) was not found in C:\\ELSEWHERE"), std::string::npos)
        << r.screen;
}

// Real data on a 360 KB disk: the pieces, each clipped on its own, give the
// recipes of the whole input clipped in one run.
TEST_F(GvParcel, PiecesOfRealDataClipToTheSameRecipesAsTheWhole) {
    GVN_NEED_SHARED();
    if (!kit::PathExists(kit::BinDir() + "/gvreap")) GTEST_SKIP() << "gvreap is not built";
    struct Case {
        bool recipe;
        std::vector<std::string> inputs;
    };
    const std::string mmf = kit::ReadBytes(kit::RecipeFile("31000.mmf"));
    // Files that pass the target with no end line fill their pieces.
    const std::vector<std::string> full = {kit::ReadBytes(kit::RecipeFile("BBQ-ARC1.MXP")),
                                           kit::ReadBytes(kit::RecipeFile("ffts1024.txt"))};
    // Twenty copies of one recipe file pass the target by number. Their titles repeat, which is
    // why the clipper runs with duplicate checking off.
    const Case cases[] = {{true, std::vector<std::string>(20, mmf)}, {true, full}, {false, {Mail(3, 5)}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.recipe ? "recipes" : "mail");
        for (const std::string& d : {work, zips, c + "/M", c + "/REC"}) {
            fs::remove_all(d);
            kit::MakeDirs(d);
        }
        for (size_t i = 0; i < k.inputs.size(); ++i) {
            char name[32];
            // Two digits keep the names in the order of the inputs; without them IN10 would sort
            // before IN2.
            std::snprintf(name, sizeof name, "IN%02u.TXT", unsigned(i));
            kit::WriteBytes(c + (k.recipe ? "/REC/" : "/M/") + name, k.inputs[i]);
        }
        std::string keys = std::string(k.recipe ? "R" : "N") + " Ctrl-T End 1";
        // How many archives the real data makes is not fixed here, so the script holds pauses for
        // several delays.
        for (int i = 0; i < 5; ++i) keys += " Pause:1";
        auto r = Run(keys + " x");
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> pieces;
        const char* prefix = k.recipe ? "RECIP" : "NMail";
        for (const std::string& a : kit::ListDir(zips)) {
            auto files = Unzip(a);
            const std::string name = a.substr(0, a.size() - 4);
            ExpectEndsAtFirstEndLine(files[name], k.recipe, name);
            pieces.push_back(files[name]);
        }
        // At least two archives, so that the comparison below covers a cut between pieces.
        ASSERT_GE(pieces.size(), 2u);
        int unzipped = 0;
        for (const std::string& n : kit::ListDir(work))
            if (n.rfind(prefix, 0) == 0) {
                pieces.push_back(kit::ReadBytes(work + "/" + n));
                ++unzipped;
            }
        EXPECT_LE(unzipped, 1) << "only the last piece stays unzipped";
        std::vector<std::string> from_pieces;
        for (const std::string& p : pieces) {
            // Each piece goes through the clipper alone, so a recipe cut in two cannot be joined
            // again by its neighbour and would show as a difference.
            auto t = ClippedTitles({p});
            from_pieces.insert(from_pieces.end(), t.begin(), t.end());
        }
        std::sort(from_pieces.begin(), from_pieces.end());
        const auto whole = ClippedTitles(k.inputs);
        // Guards the next check: two empty lists would be equal as well.
        EXPECT_GT(whole.size(), 50u);
        EXPECT_EQ(from_pieces, whole);
    }
}

// A full disk: the fault's message and the line not copied both readable;
// the line named is the first one not in the piece as it stands on disk,
// and the same input tagged again goes into the series once.
TEST_F(GvParcel, AFullDiskShowsTheFaultBesideTheLineNotCopied) {
    struct Case {
        long long limit;  // bytes a file may hold
        const char* disk;
        size_t mail;
    };
    // The first write refused; one write in and the next refused; two in.
    for (const Case& k : {Case{1000000, "1", 1500000}, Case{1100000, "1", 1500000}, Case{2500000, "2", 3200000}}) {
        SCOPED_TRACE(k.limit);
        for (const std::string& d : {work, zips}) {
            fs::remove_all(d);
            kit::MakeDirs(d);
        }
        const std::string mail = SmallMail(k.mail);
        kit::WriteBytes(c + "/M/MAIL.TXT", mail);
        auto r = Run(std::string("N Ctrl-T End ") + k.disk + " x", "2026-12-31 10:00:00", {}, k.limit);
        // A fault ends the session with status 1, unlike the stops by Ctrl-C or a failed zip,
        // which end with 0.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.Row(23), "    A Tarnic ERROR occured. Error #  61  is A Disk Full") << r.screen;
        EXPECT_EQ(r.Row(24), "                                  Press any key to continue") << r.screen;
        EXPECT_NE(r.Row(21).find("Error 61: C:\\M\\MAIL.TXT was not copied from line"), std::string::npos) << r.screen;
        EXPECT_LE(Read(work + "/NMail001").size(), size_t(k.limit));
        // The line named must match what reached the disk. Had the session counted lines that were
        // still waiting to be written, they would be missing here.
        ExpectSeriesThenTheRest(mail, r);

        // The same input, now without the limit: the session has to find its place from what the
        // first one left.
        r = Run(std::string("N Ctrl-T End ") + k.disk + " Pause:1 x");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(Same(Series(), Trimmed(mail)));
    }
}

// A session killed while its archiver runs: the next session takes the
// archive the orphaned archiver finished when it holds the piece whole, and
// replaces one it left damaged; the same input tagged again then goes on
// from where the log says, every line once.
TEST_F(GvParcel, AKillWhileTheArchiverRunsLeavesTheSeriesToTheNextSession) {
    const std::string zipping = tmp / "zipping", go = tmp / "go", zipped = tmp / "zipped";
    const std::string real = kit::BinDir() + "/pkzip";
    struct Case {
        bool finishes;  // the orphaned archiver makes the archive, else leaves it damaged
        const char* logged;
    };
    const Case cases[] = {
        {true, "NMail001.ZIP from an earlier session holds C:\\WORK\\SPLIT\\WORK\\NMail001 whole - kept"},
        {false, "NMail001.ZIP from an earlier session is damaged - replaced"},
    };
    const std::string mail = SmallMail(2500000);
    const auto mail_lines = Lines(mail);
    kit::WriteBytes(c + "/M/MAIL.TXT", mail);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.logged);
        for (const std::string& d : {work, zips}) {
            fs::remove_all(d);
            kit::MakeDirs(d);
        }
        // Left from the first case, `go` would let the second archiver run on at once, and
        // `zipping` would set off the kill too early.
        for (const std::string& f : {zipping, go, zipped}) fs::remove(f);
        const std::string then = k.finishes ? "'" + real + "' \"$1\"" : "printf 'PK broken' > '" + zips + "/NMail001.ZIP'";
        kit::RunOptions o = Options("N Ctrl-T End 1 Pause:1 x");
        o.bin = StandInBin("touch '" + zipping + "'\n" + WaitFor(go) + "\n" + then + "\ntouch '" + zipped + "'");
        // The kill comes when `zipping` appears, while the archiver is held waiting for `go`, so
        // it strikes in the middle of a zip each time.
        o.signal_when = zipping;
        o.signal = SIGKILL;
        auto r = kit::Run(o);
        // 128 plus the signal number, the shell's way to report a process ended by a signal;
        // SIGKILL is 9, so 137.
        EXPECT_EQ(r.status, 128 + SIGKILL) << r.err;
        // Given after the session is dead, so whatever the archiver now does, it does as an
        // orphan. The wait below keeps the second session from starting before it has finished.
        kit::WriteBytes(go, "");
        ASSERT_TRUE(Appears(zipped));
        const std::string log = Read(work + "/LOGFILE.LOG");
        const std::string goes = "C:\\M\\MAIL.TXT goes on from line ";
        ASSERT_NE(log.rfind(goes), std::string::npos) << log;
        // A killed session can log no stop, so NamedLine has nothing to find. The line comes from
        // the "goes on from line" entry, which is written before the archiver starts.
        const int64_t line = std::stoll(log.substr(log.rfind(goes) + goes.size()));
        // The piece is still in WORK, and Series reads it there, so this holds for the damaged
        // archive as well.
        EXPECT_TRUE(Same(Series() + From(mail, line), Trimmed(mail)));

        r = Run("N Ctrl-T End 1 Pause:1 Pause:1 x");
        ASSERT_EQ(r.status, 0) << r.err << r.screen << Read(work + "/LOGFILE.LOG");
        EXPECT_NE(Read(work + "/LOGFILE.LOG").find(std::string("C:\\WORK\\SPLIT\\ZIP\\") + k.logged), std::string::npos);
        EXPECT_NE(r.screen.find("Normal END OF input FILE detected"), std::string::npos) << r.screen;
        EXPECT_FALSE(kit::PathExists(work + "/NMail001"));
        // The archive must hold exactly the lines before `line`, whether the orphan's was kept or
        // a new one was made.
        EXPECT_TRUE(Same(Unzip("NMail001.ZIP")["NMail001"], Trimmed(kit::CrLfText({mail_lines.begin(), mail_lines.begin() + line - 1}))));
        EXPECT_TRUE(Same(Series(), Trimmed(mail)));
    }
}

// A failing archiver: the end screen and the log say so and name the first
// line not copied; tagging the same input again, with the archiver working,
// puts every line into the series once (a damaged archive left behind is
// replaced).
TEST_F(GvParcel, AFailedZipIsShownAsAFailureAndTheRetryCopiesEveryLineOnce) {
    const std::string mail = SmallMail(2500000);
    kit::WriteBytes(c + "/M/MAIL.TXT", mail);
    // Two ways to fail: no archive and status 127, or a broken archive left behind and status 1.
    for (const std::string& fails : {std::string("exit 127"), "printf 'PK broken' > '" + zips + "/NMail001.ZIP'; exit 1"}) {
        SCOPED_TRACE(fails);
        for (const std::string& d : {work, zips}) {
            fs::remove_all(d);
            kit::MakeDirs(d);
        }
        kit::RunOptions o = Options("N Ctrl-T End 1 Pause:1 x");
        o.bin = StandInBin(fails);
        auto r = kit::Run(o);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.Row(23).find("ZIP FAILED - stopped early, see LOGFILE.LOG"), std::string::npos) << r.screen;
        EXPECT_NE(Read(work + "/LOGFILE.LOG").find("**** ZIP FAILED C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP"), std::string::npos);
        EXPECT_NE(Read(work + "/LOGFILE.LOG").find(" on; C:\\WORK\\SPLIT\\WORK\\NMail001 kept whole for the next session to zip"),
                  std::string::npos);
        // Holds with the broken archive in ZIP too, since the piece was kept in WORK and is read
        // from there.
        ExpectSeriesThenTheRest(mail, r);

        r = Run("N Ctrl-T End 1 Pause:1 Pause:1 x");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.screen.find("Normal END OF input FILE detected"), std::string::npos) << r.screen;
        EXPECT_TRUE(Same(Series(), Trimmed(mail)));
    }
}

// Piece 999 zipped, no number left: the stop reaches the log with the first
// line not copied, and the end screen shows it.
TEST_F(GvParcel, ThePieceNumberPast999StopsTheSeriesAndSaysWhere) {
    // Ends with an origin line and is far below the target, so the session continues NMail999 with
    // the new mail instead of zipping it at once.
    const std::string before = Text({"Message of an earlier session", " * Origin: Earlier (1:2/3)"});
    kit::WriteBytes(work + "/NMail999", before);
    kit::WriteBytes(work + "/mail_Vol.999", Text({"C:\\M\\OLD.TXT size  100"}));
    const std::string mail = SmallMail(1500000);
    kit::WriteBytes(c + "/M/MAIL.TXT", mail);
    auto r = Run("N Ctrl-T End 1 Pause:1 x");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = Read(work + "/LOGFILE.LOG");
    // The two messages must follow each other directly: first that the numbers are used up, then
    // where the input stopped.
    EXPECT_NE(log.find("OutPut File(s) count over 999 - no piece after NMail999\r\n"
                       "OutPut File(s) count over 999: C:\\M\\MAIL.TXT was not copied from line "),
              std::string::npos) << log;
    EXPECT_NE(log.find(" on; C:\\WORK\\SPLIT\\ZIP\\NMail999.ZIP ends whole\r\n"), std::string::npos) << log;
    EXPECT_NE(r.Row(23).find("OutPut File(s) count over 999 - stopped early, see LOGFILE.LOG"), std::string::npos)
        << r.screen;
    const int64_t line = NamedLine();
    ASSERT_GT(line, 0);
    EXPECT_NE(r.screen.find("C:\\M\\MAIL.TXT was not copied from line " + std::to_string(line) + " on"), std::string::npos);
    EXPECT_EQ(kit::ListDir(zips), std::vector<std::string>{"NMail999.ZIP"});
    const std::string series = Series();
    // What the earlier session put into the piece must stay in front; the rest is then checked as
    // the new mail alone.
    EXPECT_EQ(series.substr(0, before.size()), before);
    EXPECT_TRUE(Same(series.substr(before.size()) + From(mail, line), Trimmed(mail)));
}

// Ctrl-C in the delay after a zip ends the series there, as it does between
// lines; the same input tagged again goes on from the line named.
TEST_F(GvParcel, CtrlCInTheDelayAfterAZipEndsTheSeries) {
    const std::string mail = SmallMail(2500000);
    kit::WriteBytes(c + "/M/MAIL.TXT", mail);
    // Ctrl-C stands where the other scripts have Pause:1, so it arrives in the delay after the
    // first zip.
    auto r = Run("N Ctrl-T End 1 Ctrl-C x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ListDir(zips), std::vector<std::string>{"NMail001.ZIP"});
    EXPECT_FALSE(kit::PathExists(work + "/NMail002"));
    EXPECT_NE(r.Row(23).find("Ctrl-C - stopped early, see LOGFILE.LOG"), std::string::npos) << r.screen;
    // The piece is already in its archive, so the line names the archive as the file that ends
    // whole, not a piece in WORK.
    EXPECT_NE(Read(work + "/LOGFILE.LOG").find(" on; C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP ends whole"), std::string::npos);
    ExpectSeriesThenTheRest(mail, r);

    r = Run("N Ctrl-T End 1 Pause:1 x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Same(Series(), Trimmed(mail)));
}

// A second session on the work directory while the first zips is refused
// before it touches anything; the first then ends its series whole.
TEST_F(GvParcel, ASecondSessionOnTheWorkDirectoryIsRefusedAndTouchesNothing) {
    const std::string zipping = tmp / "zipping", go = tmp / "go";
    const std::string mail = SmallMail(1500000);
    kit::WriteBytes(c + "/M/MAIL.TXT", mail);
    kit::RunOptions o = Options("N Ctrl-T End 1 Pause:1 x");
    // Holds the first session inside its zip until `go` exists, then hands over to the real
    // archiver, so that session can still end normally.
    o.bin = StandInBin("touch '" + zipping + "'\n" + WaitFor(go) + "\nexec '" + kit::BinDir() + "/pkzip' \"$1\"");
    kit::RunResult first;
    // The first session blocks its caller, so it runs on a thread. `first` is written there and
    // must not be read before the join.
    std::thread session([&] { first = kit::Run(o); });
    // Kept for later instead of asserted here: leaving the test with the thread unjoined would end
    // the whole test program.
    const bool zips_now = Appears(zipping);
    auto files = [&] {
        std::map<std::string, std::string> out;
        // SPLIT is listed too, to catch a file list left by the second session. Directories are
        // skipped, as WORK and ZIP lie in it.
        for (const std::string& d : {work, zips, c + "/WORK/SPLIT"})
            for (const std::string& n : kit::ListDir(d))
                if (!fs::is_directory(d + "/" + n)) out[d + "/" + n] = kit::ReadBytes(d + "/" + n);
        return out;
    };
    const auto before = files();
    auto second = Run("N Ctrl-T End 1 x");
    const auto after = files();
    kit::WriteBytes(go, "");
    session.join();
    ASSERT_TRUE(zips_now) << first.err << first.screen;
    EXPECT_EQ(second.status, 1) << second.err;
    EXPECT_NE(second.screen.find("Another session is using C:\\WORK\\SPLIT\\WORK - end it first"), std::string::npos)
        << second.screen;
    // Compared inside the macro as a plain truth value, so a failure does not print the contents
    // of the mail files.
    EXPECT_TRUE(before == after);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(Same(Series(), Trimmed(mail)));
}

// An input with no end line fills its piece: at or past the target the
// piece is zipped before the next input starts a new one (and at the end of
// the last input, as no later session could continue it).
TEST_F(GvParcel, AnInputThatFillsThePieceWithoutAnEndLineIsZippedBeforeTheNext) {
    struct Case {
        int64_t bytes;
        bool full;
    };
    const std::string next = Text({"next"});
    // One byte below, at and above the target, so an off-by-one in the comparison shows in one of
    // them.
    for (const Case& k : {Case{kTarget360 - 1, false}, Case{kTarget360, true}, Case{kTarget360 + 1, true}}) {
        SCOPED_TRACE(k.bytes);
        for (const std::string& d : {work, zips}) {
            fs::remove_all(d);
            kit::MakeDirs(d);
        }
        // Lines of 100 bytes, then one that fills up exactly. For 1125000 the loop stops at
        // 1124800, leaving 198 letters and CR LF. Stopping 200 bytes early leaves room for that
        // last line in all three cases.
        std::string a;
        while (int64_t(a.size()) + 200 < k.bytes) a += std::string(98, 'a') + "\r\n";
        a += std::string(size_t(k.bytes - int64_t(a.size()) - 2), 'z') + "\r\n";
        ASSERT_EQ(int64_t(a.size()), k.bytes);
        kit::WriteBytes(c + "/M/A.TXT", a);
        kit::WriteBytes(c + "/M/B.TXT", next);
        auto r = Run("N Ctrl-T End 1 Pause:1 x");
        ASSERT_EQ(r.status, 0) << r.err;
        if (k.full) {
            EXPECT_TRUE(Same(Unzip("NMail001.ZIP")["NMail001"], a));
            EXPECT_EQ(Read(work + "/NMail002"), next);
            EXPECT_NE(r.screen.find("There is/are  1 Zip file(s) from this run"), std::string::npos) << r.screen;
        } else {  // the next input goes on in it, and fills it
            // The 6 bytes of the second input take the piece from 1124999 to 1125005. It is full
            // when the last input ends, so it is zipped and no second piece is opened.
            EXPECT_TRUE(Same(Unzip("NMail001.ZIP")["NMail001"], a + next));
            EXPECT_FALSE(kit::PathExists(work + "/NMail002"));
        }
    }
}

// Files tagged again after a stop: one wholly in the series is passed
// over, the one stopped in goes on from its first line not copied.
TEST_F(GvParcel, TheSameFilesTaggedAgainAfterAStopGoOnWhereItStopped) {
    // Two lines for each message, the first with trailing blanks, so the number of a message's
    // first line is easy to work out: 2m - 1.
    auto messages = [](const std::string& who, int n) {
        std::vector<std::string> lines;
        for (int m = 1; m <= n; ++m) {
            lines.push_back(who + " message " + std::to_string(m) + "   ");
            lines.push_back(" * Origin: " + who + " (1:2/" + std::to_string(m) + ")");
        }
        return Text(lines);
    };
    const std::string a = messages("A", 3), b = messages("B", 4);
    kit::WriteBytes(c + "/M/A.TXT", a);
    kit::WriteBytes(c + "/M/MAIL.TXT", b);
    auto r = Run("N Ctrl-T End 1 Poll:10 Ctrl-C x");  // inside B's second message
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(NamedLine(), 3);
    EXPECT_TRUE(Same(Series(), Trimmed(a) + From(b, 1).substr(0, From(b, 1).size() - From(b, 3).size())));

    r = Run("N Ctrl-T End 1 x");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = Read(work + "/LOGFILE.LOG");
    EXPECT_NE(log.find("C:\\M\\A.TXT size  " + std::to_string(a.size()) + " already in the series - passed over"),
              std::string::npos) << log;
    EXPECT_NE(log.find("C:\\M\\MAIL.TXT taken from line 3 on"), std::string::npos) << log;
    // Both files were tagged again in full, so a file not recognised as copied would appear twice
    // here.
    EXPECT_TRUE(Same(Series(), Trimmed(a + b)));
}

}  // namespace
