// End-to-end tests of gvmotto: the binary runs headless on a temporary C:
// drive (home C:\GVN, data directory C:\WORK, Blue Wave in C:\WAVE) with
// the real gvpick, the sort stand-ins and a key script; the bases and the
// outputs are checked byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "common/config.h"
#include "tests/kit/kit.h"

namespace {

// Cuts s to n bytes or fills it with blanks, so the result has exactly n bytes. The expected
// records below rely on this: Pad("Boa", 129) is three letters and 126 blanks.
std::string Pad(const std::string& s, size_t n) {
    std::string t = s.substr(0, std::min(s.size(), n));
    t.resize(n, ' ');
    return t;
}

// A tagline record is 79 bytes with no line end or separator. A base is therefore these records
// laid end to end, and record k (from 0) starts at byte 79 * k.
std::string Tag(const std::string& text) { return Pad(text, 79); }

// An origin record is 79 + 20 + 15 + 15 = 129 bytes: text at 0, address at 79, first name at 99,
// last name at 114. The mkmail test slices records at these offsets, so a changed width has to be
// changed there too.
std::string Origin(const std::string& text, const std::string& address, const std::string& first,
                   const std::string& last) {
    return Pad(text, 79) + Pad(address, 20) + Pad(first, 15) + Pad(last, 15);
}

// Overwrites the template from column 6 with up to 28 characters instead of inserting them, so
// labels further right, such as "Refer#:", keep their column. The template must be at least 6 plus
// the value's length long, otherwise the last substr throws.
std::string Lay(const std::string& tmpl, const std::string& value) {
    const std::string v = value.substr(0, std::min<size_t>(value.size(), 28));
    return tmpl.substr(0, 6) + v + tmpl.substr(6 + v.size());
}

// A QWK-style message: header block, body lines.
std::string Qwk(const std::string& from, const std::string& to, const std::vector<std::string>& body) {
    // The header is eight lines, the last one empty. An empty `to` selects the fixed ALL line,
    // which ends in "Recvd:" where a named recipient's line has "Refer#:".
    std::vector<std::string> l = {
        std::string(75, '='), " BBS: Test Board",
        Lay("Date:                              Number: 0", "12-01-96 10:00") + "1",
        Lay("From:                              Refer#: 0000", from),
        to.empty() ? "  To: ALL                           Recvd: YES"
                   : Lay("  To:                               Refer#: 0000", to),
        Lay("Subj:                                Conf: ", "Soup") + "COOKING",
        std::string(75, '-'), ""};
    l.insert(l.end(), body.begin(), body.end());
    std::string out;
    // The last line gets its CR LF too, so messages can be joined directly. A test that wants an
    // unfinished last line has to cut two bytes off.
    for (const auto& s : l) out += s + "\r\n";
    return out;
}

// A message in the Blue Wave reader's saved form.
std::string BlueWave(const std::string& from, const std::string& to,
                     const std::vector<std::string>& body) {
    // The name starts at column 8 here, not 6 as in the other header. Padding to 43 puts "Read:"
    // and "Mark:" in the same column whatever the length of the names, up to 35 characters.
    std::vector<std::string> l = {"  Area: COOKING",
                                  Pad("  From: " + from, 43) + "Read: Yes",
                                  Pad("    To: " + to, 43) + "Mark:", "  Subj: Bread",
                                  std::string(75, '-'), ""};
    l.insert(l.end(), body.begin(), body.end());
    std::string out;
    for (const auto& s : l) out += s + "\r\n";
    return out;
}

// Each test gets a new fixture object and so a new C: drive. Several runs inside one test share
// that drive, so the files left by one run are the input of the next.
class Motto : public ::testing::Test {
protected:
    kit::TempDir t;

    void SetUp() override {
        for (const char* d : {"GVN", "MAIL", "WORK/TAG_ORG", "WAVE"}) kit::MakeDirs(t / d);
        gvn::ConfigRecord c;
        c.SourceDir = "C:\\MAIL";
        c.DestDir = "C:\\REC";
        c.WorkDir = "C:\\WORK";
        kit::WriteBytes(t / "GVN/GVN_CFG.CFG", c.Write());
        // With an address book in place the program starts at its main menu. Without one the setup
        // screen comes first and would take the opening keys of each script.
        kit::WriteBytes(t / "GVN/ADR_BOOK.CFG", Book("C:\\WAVE", "C:\\WAVE"));
    }

    // The address book is 90 bytes: two blank-padded directory fields of 30 and then 30 zero
    // bytes. The exports go to the directory in the first field.
    static std::string Book(const std::string& a, const std::string& b) {
        return Pad(a, 30) + Pad(b, 30) + std::string(30, '\0');
    }

    // Runs the program in C:\GVN with the given key script. A status of 0 means the program ended
    // by itself; 3 means the keys ran out while it was still waiting, which the viewer tests use
    // to look at the screen. Pass log = true to search for a message that later screens may have
    // replaced.
    kit::RunResult RunMotto(const std::string& keys, bool log = false) {
        kit::RunOptions o;
        o.program = "gvmotto";
        o.keys = keys;
        o.drives = "C=" + t.path();
        o.cwd = t / "GVN";
        o.screen_log = log;
        return kit::Run(o);
    }

    // Returns a marker for a missing file, so that an expectation can tell "not created" from
    // "created but empty", which is "".
    std::string File(const std::string& rel) {
        return kit::PathExists(t / rel) ? kit::ReadBytes(t / rel) : "<none>";
    }
};

// The mail of the edge cases, in two files the picker tags at once.
std::string MailA() {
    // The first message is 8 header and 5 body lines, 13 in all; the Esc test counts on that.
    // Later messages repeat a tagline in capitals, offer an empty one, name the recipient inside a
    // tagline, and give John Smith's address again with another text. Adding a message changes the
    // expected bases of several tests, and a new origin also the record count in the demo test.
    return Qwk("JOHN SMITH", "",
               {"Hello there.", "... A balanced diet is a cookie in each hand.  ", "--- Editor",
                " * Origin: Cook's Corner (1:234/567)", ""}) +
           Qwk("SYSOP", "",
               {"... A BALANCED DIET is a cookie in each hand.", "... ",
                " * Origin: The Board (1:1/1)"}) +
           Qwk("MARY JONES", "JOHN SMITH",
               {"... Thanks John Smith, see you", " * Origin: Far Away (21:100/200)"}) +
           BlueWave("JOHN SMITH", "ALL",
                    {"... Driftwood makes the best fires of all on the beach",
                     " * Origin: Another text (1:234/567)"}) +
           Qwk("ANN BAKER", "", {"... Tagline in a message without an origin line"}) +
           Qwk("BILL CARTER", "AL SMITH",
               {"... Really nice", "... DRIFTWOOD MAKES THE BEST FIRES, in winter",
                " * Origin: Bill's Place (1:300/1)"}) +
           // Four letters are too few for a name: the tagline keeps "Dora".
           Qwk("EVE ROSE", "DORA", {"... Dora is here"}) + Qwk("EVE ROSE", "AL OX", {"... Hi Al Ox there"});
}

std::string MailB() {
    // Covers a tagline with a reader's tear line after it, one of 85 characters, an origin label
    // in capitals, an origin line without an address, and a tagline that follows the origin line.
    return BlueWave("CHER", "ALL",
                    {"... Cookies rule  ___ Blue Wave/QWK v2.12",
                     "... " + std::string(85, 'x'), " * ORIGIN: Cher's (1:400/4)"}) +
           BlueWave("DORA EVANS", "ALL", {" * Origin: No address here", "... The last line"});
}

TEST_F(Motto, GathersTaglinesAndOriginsThroughThePicker) {
    kit::WriteBytes(t / "MAIL/A.TXT", MailA());
    const std::string b = MailB();
    kit::WriteBytes(t / "MAIL/B.TXT", b.substr(0, b.size() - 2));  // a last line without its end
    const kit::RunResult r = RunMotto("G Ctrl-T End Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    // Taglines are stored in order of first appearance. The second "balanced diet" differs only in
    // case and is dropped; the second "driftwood" shares its first 30 characters with the stored
    // one and is dropped although the rest differs. A recipient's name becomes " @N@" and the line
    // goes to capitals with its comma blanked: "Thanks John Smith, see you" gives "THANKS  @N@
    // SEE YOU".
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"),
              Tag("A balanced diet is a cookie in each hand.") + Tag("THANKS  @N@  SEE YOU") +
                  Tag("Driftwood makes the best fires of all on the beach") +
                  Tag("Tagline in a message without an origin line") + Tag("Really nice") +
                  Tag("Dora is here") + Tag("HI  @N@ THERE") +
                  Tag("Cookies rule") + Tag(std::string(79, 'x')) + Tag("The last line"));
    // John Smith has one record because his second origin line has the same address; the first
    // text is kept. The blank before the parenthesis stays in the text. A one-word name such as
    // CHER is stored with an empty last name. The origins of SYSOP and of 21:100/200 are expected
    // to be left out.
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"),
              Origin("Cook's Corner ", "1:234/567", "John", "Smith") +
                  Origin("Bill's Place ", "1:300/1", "Bill", "Carter") +
                  Origin("Cher's ", "1:400/4", "Cher", ""));
    // The run ends; its list goes with it.
    EXPECT_EQ(File("WORK/TAG_ORG/FILES.LST"), "<none>");
    EXPECT_NE(r.screen.find("CHOOSE THE (S)ort TagLines & Originlines from the MAIN MENU!"),
              std::string::npos);
}

TEST_F(Motto, EscMidFileKeepsWhatWasStored) {
    kit::WriteBytes(t / "MAIL/A.TXT", MailA());
    // The fourteenth line read is in the second message's header.
    const kit::RunResult r = RunMotto("G Ctrl-T End Poll:14 Esc");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), Tag("A balanced diet is a cookie in each hand."));
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"), Origin("Cook's Corner ", "1:234/567", "John", "Smith"));
    EXPECT_NE(r.screen.find("Quitting as requested"), std::string::npos);
}

TEST_F(Motto, NothingTaggedEndsWithItsMessage) {
    kit::WriteBytes(t / "MAIL/A.TXT", MailA());
    const kit::RunResult r = RunMotto("G Esc");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("NOTHING TO DO - NO FILES TAGGED"), std::string::npos);
    // The base must not even be created when the picker returns without a tagged file; an empty
    // file would fail here.
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), "<none>");
}

TEST_F(Motto, AFileThatCannotBeOpenedIsNamedAndPassedOver) {
    kit::WriteBytes(t / "MAIL/B.TXT", MailB());
    // A list naming a file that is gone by the time it is read: a copy of
    // gvmotto beside a picker stand-in that leaves exactly that list.
    const std::string bin = t / "BIN";
    kit::MakeDirs(bin);
    std::filesystem::copy_file(kit::BinDir() + "/gvmotto", bin + "/gvmotto");
    std::string list;
    // The picker's list has fixed entries of 76 bytes, blank-padded and without separators. A path
    // longer than 76 would make the unsigned subtraction wrap.
    for (std::string p : {"C:\\MAIL\\GONE.TXT", "C:\\MAIL\\B.TXT"}) list += p + std::string(76 - p.size(), ' ');
    kit::WriteBytes(t / "list.bin", list);
    kit::WriteBytes(bin + "/gvpick", "#!/bin/sh\ncp '" + (t / "list.bin") + "' '" + (t / "WORK/TAG_ORG/FILES.LST") + "'\n");
    // Without the execute permission the script could not be started in the picker's place.
    std::filesystem::permissions(bin + "/gvpick", std::filesystem::perms::owner_all);
    kit::RunOptions o;
    o.program = bin + "/gvmotto";
    o.keys = "G";
    o.drives = "C=" + t.path();
    o.cwd = t / "GVN";
    o.screen_log = true;
    const kit::RunResult r = kit::Run(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Can't open C:\\MAIL\\GONE.TXT - skipped"), std::string::npos) << r.screen_log;
    // The record from B.TXT, second in the list, shows that the run went on after the missing
    // file.
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"), Origin("Cher's ", "1:400/4", "Cher", ""));
}

// Joins texts into a tagline base. An empty text gives a record of 79 blanks, which is also what a
// deletion in the viewer leaves behind.
std::string Tags(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& x : texts) out += Tag(x);
    return out;
}

TEST_F(Motto, TaglinePurgeKeepsACheckedBackupThatStartUpLeavesAlone) {
    const std::string base = Tags({"One", "", "Two", "", "Three"});
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", base);
    // Two files that start-up must treat differently: the backup belongs to the user and has to
    // survive, while the work file is expected to be gone after the run.
    kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.BAK", "an older origin backup");
    kit::WriteBytes(t / "WORK/TAG_ORG/TemFile.BAK", "work file");
    // T opens the tagline menu and P purges. The purge comes back to the main menu, so a single Q
    // ends the program.
    kit::RunResult r = RunMotto("T P Q");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), Tags({"One", "Two", "Three"}));
    // The backup is the base as it stood before the purge, blank records included, and not a copy
    // of the result.
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.BAK"), base);
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.BAK"), "an older origin backup");
    EXPECT_EQ(File("WORK/TAG_ORG/TemFile.BAK"), "<none>");
    // A second purge: the same base, its backup replaced by the new copy.
    r = RunMotto("T P Q");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), Tags({"One", "Two", "Three"}));
    // The base was already purged, so the new backup has three records and the five-record one is
    // gone. A purge keeps one generation.
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.BAK"), Tags({"One", "Two", "Three"}));
    // Only blank records: an empty base.
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Tags({"", ""}));
    r = RunMotto("T P Q");
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), "");
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.BAK"), Tags({"", ""}));
}

TEST_F(Motto, ABaseCutShortKeepsItsLastPieceAsARecord) {
    kit::WriteBytes(t / "MAIL/B.TXT", MailB());
    // The base is 79 + 9 = 88 bytes long. Appending straight at its end would start the next
    // record at 88 instead of 158 and shift the records after it, so the piece has to be padded to
    // a full record first.
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Tag("One") + "Part of a");
    kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", Origin("Board", "1:2/3", "Ann", "Baker") + "Boa");
    ASSERT_EQ(RunMotto("G Ctrl-T End Enter").status, 0);
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"),
              Tags({"One", "Part of a", "Cookies rule", std::string(79, 'x'), "The last line"}));
    // The same rule with the other record length: three bytes are filled up to 129 before Cher's
    // record is added.
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"), Origin("Board", "1:2/3", "Ann", "Baker") +
                                                   Pad("Boa", 129) +
                                                   Origin("Cher's ", "1:400/4", "Cher", ""));
    // A purge must also treat the nine leftover bytes as a record and write them back padded, not
    // drop them.
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Tag("One") + "Part of a");
    ASSERT_EQ(RunMotto("T P Q").status, 0);
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), Tags({"One", "Part of a"}));
}

TEST_F(Motto, TornTaglinesArePurgedToTheTextBeforeTheTear) {
    // The stored text has blanks in front and a tear line behind. The purge rewrites the record as
    // well as filtering the base: both ends go and "Cookies rule" remains.
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Tags({"  Cookies rule ___ Blue Wave/QWK v2.12"}));
    ASSERT_EQ(RunMotto("T P Q").status, 0);
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), Tags({"Cookies rule"}));
}

TEST_F(Motto, OriginPurgeKeepsCompleteRecordsOnly) {
    // Eight records go in and two stay. An empty text is accepted, but a missing address, first
    // name or last name is not, nor is a last name that starts with a blank. The record with first
    // name "Terror" goes although its fields are filled. Note that Cher's record, which gathering
    // stores without a last name, does not survive a purge.
    const std::string base =
        Origin("", "1:2/3", "John", "Smith") + Origin("Text", "1:2/4", "Terror", "Smith") +
        Origin("Text", "1:2/5", "Ann", " Baker") + Origin("", "", "", "") +
        Origin("Text", "1:2/6", "", "Carter") + Origin("Text", "", "Bill", "Carter") +
        Origin("Text", "1:2/7", "Cher", "") + Origin("Kept", "1:2/8", "Dora", "Evans");
    kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", base);
    ASSERT_EQ(RunMotto("O P Q").status, 0);
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"),
              Origin("", "1:2/3", "John", "Smith") + Origin("Kept", "1:2/8", "Dora", "Evans"));
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.BAK"), base);
}

TEST_F(Motto, AFailedCopyLeavesTheBaseAsItWasAndSaysSo) {
    // Each base holds a blank record, so a purge that carried on without its backup would change
    // the bytes and be noticed. The extra Enter in the keys answers the error message.
    const struct { const char* keys; const char* base; const char* backup; std::string bytes; } cases[] = {
        {"T P Enter Q", "WORK/TAG_ORG/TAGLINES.IDX", "WORK/TAG_ORG/TAGLINES.BAK",
         Tags({"One", "", "Two"})},
        {"O P Enter Q", "WORK/TAG_ORG/ORIGIN.IDX", "WORK/TAG_ORG/ORIGIN.BAK",
         Origin("", "", "", "") + Origin("T", "1:2/3", "John", "Smith")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        kit::WriteBytes(t / c.base, c.bytes);
        // A directory where the backup belongs: the copy cannot be made.
        kit::MakeDirs(t / c.backup);
        // The log is needed because the menus drawn after the Enter replace the message.
        const kit::RunResult r = RunMotto(c.keys, true);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(File(c.base), c.bytes);
        EXPECT_NE(r.screen_log.find("ERROR - File copy did not occur as programmed!"),
                  std::string::npos);
    }
}

TEST_F(Motto, SortsGoThroughTheStandInsAndEndTheProgram) {
    // The expected order is by byte value, so capitals come before small letters: Mango, Zebra,
    // apple. The blank record sorts away.
    const std::string tags = Tags({"Zebra", "", "apple", "Mango"});
    const std::string origins = Origin("a", "1:2/1", "Zed", "Smith") +
                                Origin("b", "1:2/2", "Ann", "Smith") +
                                Origin("c", "1:2/3", "Bob", "Baker");
    // Ordered by last name, then first name: Baker, then Ann Smith before Zed Smith. Texts and
    // addresses run the opposite way, so a sort on the wrong field would give another order.
    const std::string sorted_origins = Origin("c", "1:2/3", "Bob", "Baker") +
                                       Origin("b", "1:2/2", "Ann", "Smith") +
                                       Origin("a", "1:2/1", "Zed", "Smith");
    // S inside a menu sorts that menu's base and must leave the other alone; S at the main menu
    // sorts both.
    const struct { const char* keys; std::string tags, origins; } cases[] = {
        {"T S", Tags({"Mango", "Zebra", "apple"}), origins},
        {"O S", tags, sorted_origins},
        {"S", Tags({"Mango", "Zebra", "apple"}), sorted_origins},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Both bases are written again for each case, since the case before may have left them
        // sorted.
        kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", tags);
        kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", origins);
        // The scripts have no Q: the sort itself ends the program, and a status of 0 confirms it.
        const kit::RunResult r = RunMotto(c.keys);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), c.tags);
        EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"), c.origins);
        // The sorted copy is a work file that must not stay behind once the base has been
        // replaced.
        EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.SRT"), "<none>");
        EXPECT_NE(r.screen.find("Returning to MAIN menu after DOS shell"), std::string::npos);
    }
}

TEST_F(Motto, ASortThatCannotBeMadeLeavesTheBaseAsItWas) {
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Tags({"Zebra", "apple"}));
    // The sorted copy's place is taken, so no sorted copy can be made.
    kit::MakeDirs(t / "WORK/TAG_ORG/TAGLINES.SRT");
    const kit::RunResult r = RunMotto("T S", true);
    ASSERT_EQ(r.status, 0) << r.err;
    // If the sorted copy is not made, the base must keep its old order and its full contents.
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), Tags({"Zebra", "apple"}));
    EXPECT_NE(r.screen.find("QUILLSEQ did not sort every base - those are left as they were"),
              std::string::npos) << r.screen;
}

TEST_F(Motto, TaglineOutputsByteForByteWithTheOldFilesKept) {
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Tags({"  One", "", "Two  ", ""}));
    kit::WriteBytes(t / "WAVE/TAGLINES.BW", "the reader's own tagline file");
    ASSERT_EQ(RunMotto("T O Q").status, 0);
    // Blanks on both sides are trimmed, and blank records are written as empty lines, so four
    // records give four lines. The closing count of 4 below includes the blank ones.
    const std::string lines = "One\r\n\r\nTwo\r\n\r\n";
    // The heading and the closing lines carry a fixed date and time, so the comparison holds only
    // when the program sees that clock and not the host's.
    EXPECT_EQ(File("WAVE/TAGLINES.BW"),
              "TAGLINES.BW  - Opened for output 12-31-2026 at 10:00:00\r\n"
              "... iMA tAG, UraTag ---  Tag Me with GVN 3.00.55 \r\n" + lines +
                  "\r\n GVN Tag/Origin(s) Utility  3.00.55 Session completed on 12-31-2026 @ "
                  "10:00:00\r\n************ 4 *****Taglines written********\r\n");
    // DEFAULT.TAG gets the same lines without heading or count.
    EXPECT_EQ(File("WAVE/DEFAULT.TAG"), lines);
    EXPECT_EQ(File("WAVE/TAGLINES.BAK"), "the reader's own tagline file");
    // A backup is made only of a file that was there. DEFAULT.TAG did not exist before the run, so
    // it has none.
    EXPECT_EQ(File("WAVE/DEFAULT.BAK"), "<none>");
}

TEST_F(Motto, AnExportBesideTheBasesNeverReplacesAPurgesBackup) {
    // Sends the exports into the directory of the bases, where TAGLINES.BAK would be both the
    // purge's backup and the old copy of TAGLINES.BW.
    kit::WriteBytes(t / "GVN/ADR_BOOK.CFG", Book("C:\\WORK\\TAG_ORG", "C:\\WAVE"));
    const std::string base = Tags({"One", "", "Two"});
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", base);
    // This export finds no earlier TAGLINES.BW, so the name clash can first show in the second run
    // below.
    ASSERT_EQ(RunMotto("T P T O Q").status, 0);
    // Has to be read before the next run, which moves this file to its backup name and writes a
    // new one.
    const std::string first = File("WORK/TAG_ORG/TAGLINES.BW");
    ASSERT_EQ(RunMotto("T O Q").status, 0);
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.BAK"), base);
    // The old export goes to .BWK instead of .BAK, which leaves the purge's copy of the unpurged
    // base intact. DEFAULT.TAG has no such clash and keeps the plain .BAK.
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.BWK"), first);
    EXPECT_EQ(File("WORK/TAG_ORG/DEFAULT.BAK"), "One\r\nTwo\r\n");
}

TEST_F(Motto, OriginOutputsByteForByte) {
    const std::string john = Origin("Cook's Corner ", "1:234/567", "John", "Smith");
    // The address is 14 characters long, which leaves one blank in the 15-column address field of
    // ORIGIN.TXT and so checks that the columns do not run together.
    const std::string al = Origin("Al's", "2:50/1@fidonet", "Al", "Li");
    kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", john + al);
    kit::WriteBytes(t / "WAVE/_DEFAULT.ADR", "the reader's own book");
    ASSERT_EQ(RunMotto("O O Enter Q").status, 0);  // Enter ends the wait before the purge
    // Fixed columns: 30 for the joined name, 15 for the address, then the text without the
    // trailing blank it has in the base.
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.TXT"),
              "Origins Text - Opened for output on 12-31-2026 at 10:00:00\r\n\r\n" +
                  Pad("John Smith", 30) + "1:234/567      Cook's Corner\r\n" + Pad("Al Li", 30) +
                  "2:50/1@fidonet Al's\r\n"
                  "\r\n GVN Tag/Origin(s) Utility  3.00.55 Session completed on 12-31-2026 @ "
                  "10:00:00\r\n************ 2 *****Origin lines written********\r\n");
    ASSERT_EQ(RunMotto("B B N 3 Q").status, 0);
    // A line is the lower-case initials ("js"), the name in 30, the address in 20 and the text in
    // 79, joined by ", ". With two initials that is 4 + 30 + 2 + 20 + 2 + 79 = 137 bytes, the
    // length the mkmail test checks.
    EXPECT_EQ(File("WAVE/NAMES.BW"),
              "js, " + Pad("John Smith", 30) + ", " + Pad("1:234/567", 20) + ", " +
                  Pad("Cook's Corner", 79) + "\r\nal, " + Pad("Al Li", 30) + ", " +
                  Pad("2:50/1@fidonet", 20) + ", " + Pad("Al's", 79) + "\r\n");
    // Choice 3 writes this book as well as NAMES.BW. Its quick key takes three letters from each
    // of John Smith's names: "johsmi". The subject stays empty and two blank lines close an entry.
    EXPECT_EQ(File("WAVE/_DEFAULT.ADR"),
              "[%Address Book Entry%]\r\nQuickKey = johsmi\r\nToField = " + Pad("John Smith", 30) +
                  "\r\nFidoAddr = " + Pad("1:234/567", 20) + "\r\nSubjectField = \r\nComment = " +
                  Pad("Cook's Corner", 79) + "\r\n\r\n\r\n" +
                  "[%Address Book Entry%]\r\nQuickKey = ali\r\nToField = " + Pad("Al Li", 30) +
                  "\r\nFidoAddr = " + Pad("2:50/1@fidonet", 20) + "\r\nSubjectField = \r\nComment = " +
                  Pad("Al's", 79) + "\r\n\r\n\r\n");
    EXPECT_EQ(File("WAVE/_DEFAULT.BAK"), "the reader's own book");
    // Choosing 1 writes NAMES.BW only, keeping its old copy.
    const std::string adr = File("WAVE/_DEFAULT.ADR");
    // The base shrinks to one person. NAMES.BW must follow it, while the book still lists both
    // people, which shows that choice 1 did not write it.
    kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", john);
    ASSERT_EQ(RunMotto("B B N 1 Q").status, 0);
    EXPECT_EQ(File("WAVE/NAMES.BW"), "js, " + Pad("John Smith", 30) + ", " + Pad("1:234/567", 20) +
                                         ", " + Pad("Cook's Corner", 79) + "\r\n");
    EXPECT_EQ(File("WAVE/NAMES.BAK").substr(0, 4), "js, ");
    EXPECT_EQ(File("WAVE/_DEFAULT.ADR"), adr);
}

TEST_F(Motto, AnEmptyOriginBaseWritesNothing) {
    kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", "");
    // The two Enters after O O answer what the program shows for an empty base. The count is
    // looked for in the log because it is no longer on the final screen.
    const kit::RunResult r = RunMotto("O O Enter Enter Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("There are  0 names in the OriginLines"), std::string::npos);
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.TXT"), "<none>");
}

TEST_F(Motto, AnEmptyBlueWaveDirectoryIsADirectory) {
    kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", Origin("T", "1:2/3", "John", "Smith"));
    // WAVE exists but has no file in it yet. The check for the directory must accept that and go
    // on to the export, not to the setup screen.
    ASSERT_EQ(RunMotto("B B N 1 Q").status, 0);
    EXPECT_EQ(File("WAVE/NAMES.BW").substr(0, 4), "js, ");
}

TEST_F(Motto, TheFirstSetupScreenStoresWhatEnterAccepts) {
    // Removing the address book is what makes the setup screen appear. The two Enters accept the
    // directory offered in each of its two fields.
    std::remove((t / "GVN/ADR_BOOK.CFG").c_str());
    ASSERT_EQ(RunMotto("Enter Enter Q").status, 0);
    EXPECT_EQ(File("GVN/ADR_BOOK.CFG"), Book("C:\\WAVE", "C:\\WAVE"));
}

TEST_F(Motto, WithoutAConfigurationFileItSaysSoAndEnds) {
    std::remove((t / "GVN/GVN_CFG.CFG").c_str());
    // No key is needed, because the program ends before any menu.
    const kit::RunResult r = RunMotto("");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ScreenRow(r.screen, 12), "           Can't find the configuration file");
}

TEST_F(Motto, StartedOutsideTheHomeTreeEndsWithError5) {
    kit::MakeDirs(t / "ELSE");
    // Both configuration files are copied along, so the start directory is the one difference from
    // a normal run. Without them the run would stop at the missing configuration instead.
    kit::WriteBytes(t / "ELSE/GVN_CFG.CFG", File("GVN/GVN_CFG.CFG"));
    kit::WriteBytes(t / "ELSE/ADR_BOOK.CFG", File("GVN/ADR_BOOK.CFG"));
    kit::RunOptions o;
    o.program = "gvmotto";
    o.drives = "C=" + t.path();
    o.cwd = t / "ELSE";
    const kit::RunResult r = kit::Run(o);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(kit::ScreenRow(r.screen, 25), " 5");
}

// What a record viewer's page shows: the first and last record numbers on
// rows 3 to 22 (0 for none) and the tagged ones.
struct Page {
    int first = 0, last = 0;
    std::vector<int> tagged;
    // Compares the three members in one step, so a single EXPECT_EQ checks both the page limits
    // and the tags.
    bool operator==(const Page&) const = default;
};

// Found by the test library through the argument's namespace. It makes a failed comparison print
// the page in words instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Page& p) {
    os << "first " << p.first << " last " << p.last << " tagged";
    for (int n : p.tagged) os << " " << n;
    return os;
}

Page PageOf(const std::string& screen) {
    Page p;
    for (int r = 3; r <= 22; ++r) {
        const std::string row = kit::ScreenRow(screen, r);
        const std::string bar = "\u2551";
        // The side bar is three bytes of UTF-8, so it is compared by its size and not as one
        // character. Rows without it, or with nothing behind it, are not record rows.
        if (row.compare(0, bar.size(), bar) != 0 || row.size() <= bar.size() + 1) continue;
        const char mark = row[bar.size()];
        // The mark sits right behind the bar and the number follows it. atoi skips blanks and
        // stops at the dot, so " 1. John" is read as 1; a row without a number gives 0 and is
        // skipped, which works because records count from 1.
        const int n = std::atoi(row.c_str() + bar.size() + 1);
        if (n == 0) continue;
        if (p.first == 0) p.first = n;
        p.last = n;
        if (mark == '*') p.tagged.push_back(n);
    }
    return p;
}

// The text repeats the record's own number, so a search for it shows at once whether the right
// record was reached.
std::string Numbered(int count) {
    std::string out;
    for (int i = 1; i <= count; ++i) out += Tag("Tagline number " + std::to_string(i));
    return out;
}

TEST_F(Motto, TaglineViewerKeys) {
    // A page has 20 rows. With 45 records PgDn shows 1-20, 21-40 and 41-45, and once more gives
    // the last full page, 45 - 20 + 1 = 26 to 45. Space toggles the tag and steps down: Space
    // Space tags 1 and 2, Up Up returns to 1, and the last Space untags it, leaving 2. Searches
    // ignore case and put the match on the top row; "number 3" finds 3, and A goes on to 30.
    const struct { int count; const char* keys; Page page; } cases[] = {
        {45, "Space", {1, 20, {1}}},
        {45, "Down Space", {1, 20, {2}}},
        {45, "Up Space", {1, 20, {19}}},
        {45, "PgDn", {21, 40, {}}},
        {45, "PgDn PgDn", {41, 45, {}}},
        {45, "PgDn PgDn PgDn", {26, 45, {}}},
        {45, "PgDn End Space", {26, 45, {40}}},  // Space past the page moves it
        {45, "PgDn End End Space", {26, 45, {26}}},
        {45, "PgDn Down Down Home Home Space", {1, 20, {1}}},
        {45, "End Down Space", {21, 40, {21}}},
        {45, "PgDn End Down Space", {26, 45, {45}}},
        {45, "PgDn PgUp PgUp Space", {1, 20, {1}}},
        {45, "Space Space Up Up Space", {1, 20, {2}}},  // untagged again
        {5, "Down Space", {1, 5, {5}}},
        {5, "Up Space", {1, 5, {5}}},
        {5, "End Space", {1, 5, {5}}},
        {0, "Down Up PgDn End Space", {0, 0, {}}},
        {45, "S \"NUMBER 45\" Enter", {45, 45, {}}},
        {45, "S \"number 3\" Enter A", {30, 45, {}}},
        {45, "S \"nowhere\" Enter Enter Enter", {1, 20, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Numbered(c.count));
        const kit::RunResult r = RunMotto(std::string("T V ") + c.keys);
        EXPECT_EQ(r.status, 3) << r.err;  // the script ends in the viewer
        EXPECT_EQ(PageOf(r.screen), c.page) << r.screen;
    }
}

TEST_F(Motto, TaglineViewerDeletesAndEdits) {
    // A deletion blanks the record in place, so the numbers of the others do not move; a purge
    // removes it later. Alt-D is confirmed by Space and dropped by Esc, Alt-M by Y or N. In the
    // third case Space tags 1 and steps to 2, Down jumps to 3, and the second Space tags that.
    const struct { const char* keys; std::string base; } cases[] = {
        // Down in a base shorter than a page goes to its last record.
        {"Down Alt-D Space Esc Q", Tag("Tagline number 1") + Tag("Tagline number 2") + Tag("")},
        {"Down Alt-D Esc Esc Q", Numbered(3)},
        {"Space Down Space Alt-M Y Esc Q", Tag("") + Tag("Tagline number 2") + Tag("")},
        {"Space Space Alt-M N Esc Q", Numbered(3)},
        {"E Y Ctrl-Y \"New text\" Enter Esc Q",
         Tag("New text") + Tag("Tagline number 2") + Tag("Tagline number 3")},
        {"E Y \"Changed \" Esc Esc Q", Numbered(3)},
        {"E N Esc Q", Numbered(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Numbered(3));
        const kit::RunResult r = RunMotto(std::string("T V ") + c.keys);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), c.base);
    }
}

TEST_F(Motto, AnEditKeepsAFullTaglineWhole) {
    // 79 characters, with blanks before it: accepted unchanged, the record
    // stays as it was; one character added at the end is not cut off.
    const std::string full = " " + std::string(77, 'x') + "y";
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Tag(full));
    ASSERT_EQ(RunMotto("T V E Y Enter Esc Q").status, 0);
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), Tag(full));
    // 78 characters leave room for exactly one more, so the z typed at the end must land in column
    // 79.
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", Tag(std::string(78, 'x')));
    ASSERT_EQ(RunMotto("T V E Y End z Enter Esc Q").status, 0);
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), Tag(std::string(78, 'x') + "z"));
}

// Three complete records that are in no name order. The blank after "Corner" shows whether an edit
// keeps trailing blanks, and "@fidonet" is an address the viewer shortens to "@FN".
std::string People() {
    return Origin("Cook's Corner ", "1:234/567", "John", "Smith") +
           Origin("The Bakery", "1:100/2@fidonet", "Ann", "Baker") +
           Origin("Pit Stop", "1:300/3", "Bill", "Carter");
}

TEST_F(Motto, OriginViewerShowsNamesInTheChosenOrderAndSearches) {
    // The first key answers the question about name order: N gives "Smith, John", Enter or Y gives
    // "John Smith", and another key such as x is ignored. S N searches the names and S O the
    // origin texts, ignoring case. Searching for "a" finds Ann Baker, and A goes on to Bill
    // Carter, who moves to row 3 but keeps his number. A search without a match leaves the page as
    // it was.
    const struct { const char* keys; int row; std::string text; } cases[] = {
        {"Enter", 3, "\u2551 1. John Smith                1:234/567      Cook's Corner"},
        {"N", 3, "\u2551 1. Smith, John               1:234/567      Cook's Corner"},
        {"x Y", 4, "\u2551 2. Ann Baker                 1:100/2 @FN    The Bakery"},
        {"Y S N \"carter\" Enter", 3, "\u2551 3. Bill Carter               1:300/3        Pit Stop"},
        {"Y S O \"bakery\" Enter", 3, "\u2551 2. Ann Baker                 1:100/2 @FN    The Bakery"},
        {"Y S O \"cook\" Enter", 3, "\u2551 1. John Smith                1:234/567      Cook's Corner"},
        {"Y S N \"nobody\" Enter Enter", 3, "\u2551 1. John Smith                1:234/567      Cook's Corner"},
        {"Y S N \"a\" Enter A", 3, "\u2551 3. Bill Carter               1:300/3        Pit Stop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", People());
        const kit::RunResult r = RunMotto(std::string("O V ") + c.keys);
        EXPECT_EQ(r.status, 3) << r.err;
        // Only the start of the row is compared, since blanks and the right side bar follow the
        // text.
        EXPECT_EQ(kit::ScreenRow(r.screen, c.row).substr(0, c.text.size()), c.text) << r.screen;
    }
}

TEST_F(Motto, OriginViewerEditsAndDeletes) {
    const std::string john = Origin("Cook's Corner ", "1:234/567", "John", "Smith");
    const std::string rest = Origin("The Bakery", "1:100/2@fidonet", "Ann", "Baker") +
                             Origin("Pit Stop", "1:300/3", "Bill", "Carter");
    const std::string long_text = std::string(75, 'o');
    // The edit form has four fields, which is why an unchanged edit takes four Enters. Down goes
    // from the first name to the last name, leaving three. PgDn jumps to the last field, the
    // origin text, so there a single Enter stores the record. Esc drops the changes made so far.
    const struct { std::string base; const char* keys; std::string after; } cases[] = {
        // Accepted unchanged: the record as it was, its trailing blank too.
        {People(), "Y E Y Enter Enter Enter Enter Esc Q", People()},
        {People(), "Y E Y Down Ctrl-Y \"Jones\" Enter Enter Enter Esc Q",
         Origin("Cook's Corner ", "1:234/567", "John", "Jones") + rest},
        {People(), "Y E Y \"X\" Esc Esc Q", People()},
        {People(), "Y Alt-D Space Esc Q", Origin("", "", "", "") + rest},
        {People(), "Y Alt-D Esc Esc Q", People()},
        // Search again past the last record, for a kind that searches
        // nothing: the cursor stays on the last record.
        {People(), "Y S End A A A Alt-D Space Esc Q",
         People().substr(0, 2 * 129) + Origin("", "", "", "")},
        {"", "Y Down Up End PgDn Space Alt-D Space Alt-M Y E Y Esc Q", ""},
        // A 75-character origin text stays whole through an edit.
        {Origin(long_text, "1:2/3", "Dora", "Evans"), "Y E Y PgDn End \"!\" Enter Esc Q",
         Origin(long_text + "!", "1:2/3", "Dora", "Evans")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", c.base);
        const kit::RunResult r = RunMotto(std::string("O V ") + c.keys);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"), c.after);
    }
}

TEST_F(Motto, SetupScreenKeepsTheStoredDirectoryUnlessANewOneIsTyped) {
    // Ctrl-Y empties a field. What is typed is stored in capitals, while Enter on an emptied field
    // keeps the stored directory. The two fields are independent: the second case changes one and
    // leaves the other.
    const struct { const char* keys; std::string book; } cases[] = {
        {"Ctrl-Y \"d:\\bw\\212\" Enter Enter", Book("D:\\BW\\212", "C:\\OLD")},
        {"Enter Ctrl-Y \"e:\\x\" Enter", Book("C:\\WAVE", "E:\\X")},
        {"Esc Esc", Book("C:\\WAVE", "C:\\OLD")},
        {"Ctrl-Y Enter Ctrl-Y Enter", Book("C:\\WAVE", "C:\\OLD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        kit::WriteBytes(t / "GVN/ADR_BOOK.CFG", Book("C:\\WAVE", "C:\\OLD"));
        kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", People());  // the B menu needs it
        const kit::RunResult r = RunMotto(std::string("B C ") + c.keys + " Q");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(File("GVN/ADR_BOOK.CFG"), c.book);
    }
}

TEST_F(Motto, AMissingBlueWaveDirectorySendsTheUserToTheSetupScreen) {
    kit::WriteBytes(t / "WORK/TAG_ORG/ORIGIN.IDX", People());
    kit::WriteBytes(t / "GVN/ADR_BOOK.CFG", Book("C:\\NONE", "C:\\WAVE"));
    // The first B B N stops at the missing directory and Enter leaves the message. Ctrl-Y and the
    // typed path correct the first field, Enter accepts the second, and the second B B N 1 must
    // then succeed within the same run.
    const kit::RunResult r = RunMotto("B B N Enter Ctrl-Y \"c:\\wave\" Enter Enter B B N 1 Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Path in configuration for BlueWave not found - please correct"),
              std::string::npos);
    EXPECT_EQ(File("GVN/ADR_BOOK.CFG"), Book("C:\\WAVE", "C:\\WAVE"));
    EXPECT_EQ(File("WAVE/NAMES.BW").substr(0, 4), "js, ");
}

// Numbered lines, so that the text in a screen row tells which line of the file it shows. The line
// end can be chosen, and blanks can be put before it.
std::string Lines(int count, const std::string& end = "\r\n", size_t trailing = 0) {
    std::string out;
    for (int i = 1; i <= count; ++i) out += "Line " + std::to_string(i) + std::string(trailing, ' ') + end;
    return out;
}

TEST_F(Motto, TextViewerKeys) {
    const std::string wide = std::string(30, 'a') + std::string(70, 'b') + "\r\n";
    // Rows 3 to 24 show 22 lines. Of 50 lines PgDn shows 23-44, then 45-50 with an empty last row,
    // and then the last full page, 50 - 22 + 1 = 29 to 50. End does the same with 20000 lines:
    // 19979 to 20000. A text shorter than the page does not scroll. Right shifts one column, so 30
    // of them hide the 30 a's; Left stops at the first column.
    const struct { std::string text; std::string keys; std::string row3, row24; } cases[] = {
        {Lines(50), "PgDn", "Line 23", "Line 44"},
        {Lines(50), "PgDn PgDn", "Line 45", ""},
        {Lines(50), "PgDn PgDn PgDn", "Line 29", "Line 50"},
        {Lines(50), "End", "Line 29", "Line 50"},
        {Lines(50), "End PgUp", "Line 7", "Line 28"},
        {Lines(50), "Down Down Up", "Line 2", "Line 23"},
        {Lines(50), "End Home", "Line 1", "Line 22"},
        {Lines(10, "\r\n", 10), "Down PgDn End", "Line 1", ""},
        {wide + Lines(10), std::string(30, 'R'), std::string(70, 'b'), ""},
        {wide + Lines(10), "Right Left Left", std::string(30, 'a') + std::string(48, 'b'), ""},
        // Bare LF ends and more lines than any fixed index would hold.
        {Lines(20000, "\n"), "End", "Line 19979", "Line 20000"},
        {Lines(30, "\r"), "PgDn", "Line 23", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        kit::WriteBytes(t / "WAVE/TAGLINES.BW", c.text);
        kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", "");
        std::string keys = c.keys;
        // A script made up of nothing but R stands for that many Right keys. "Right Left Left" has
        // other letters and is passed on as it is.
        if (keys.find_first_not_of('R') == std::string::npos) {  // so many Right keys
            keys.clear();
            for (size_t i = 0; i < c.keys.size(); ++i) keys += " Right";
        }
        const kit::RunResult r = RunMotto("T T " + keys);
        EXPECT_EQ(r.status, 3) << r.err;
        // Gives a row's text without its side bars and trailing blanks. The local t hides the
        // fixture's directory of that name. For a blank row find_last_not_of gives npos, and npos
        // + 1 is 0, so the result is "".
        auto inside = [&](int row) {
            std::string t = kit::ScreenRow(r.screen, row);
            t = t.substr(3);  // the side bar (3 bytes of UTF-8)
            t = t.substr(0, t.size() >= 3 ? t.size() - 3 : 0);
            return t.substr(0, t.find_last_not_of(' ') + 1);
        };
        EXPECT_EQ(inside(3), c.row3) << r.screen;
        EXPECT_EQ(inside(24), c.row24) << r.screen;
        EXPECT_EQ(kit::ScreenRow(r.screen, 25),
                  "\u255a\u2550\u2550Text File Viewer-> Move * Home * End * PgUp * PgDn  "
                  "\u2192 \u2191 \u2193 \u2190 * ESC key \u2550\u2550\u2550\u2550\u2550\u2550\u255d");
    }
}

TEST_F(Motto, TextViewerLeavesShortFilesAlone) {
    kit::WriteBytes(t / "WORK/TAG_ORG/TAGLINES.IDX", "");
    // 99 bytes is the longest file the viewer refuses and the 100 bytes below the shortest it
    // shows, so the two runs pin the limit from both sides.
    kit::WriteBytes(t / "WAVE/TAGLINES.BW", std::string(99, 'x'));
    kit::RunResult r = RunMotto("T T Enter Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("File zero Length - terminating view TEXT"), std::string::npos);
    EXPECT_EQ(File("WAVE/TAGLINES.BW"), std::string(99, 'x'));
    kit::WriteBytes(t / "WAVE/TAGLINES.BW", std::string(100, 'x'));
    r = RunMotto("T T");
    EXPECT_EQ(r.status, 3);
    // The file is one line of 100 characters without a line end; 78 of them fit between the side
    // bars.
    EXPECT_NE(kit::ScreenRow(r.screen, 3).find(std::string(78, 'x')), std::string::npos);
    // A missing file: the message, then the menu again.
    std::remove((t / "WAVE/TAGLINES.BW").c_str());
    // This script needs one Q more than the short file above, because after this message the menu
    // is shown again and has to be left too.
    r = RunMotto("T T Enter Q Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Text file not found - NEEDS creating ... Run (P) option"),
              std::string::npos);
}

// Splits at CR LF. A last piece without a line end is returned as well, and a final CR LF adds no
// empty line: "a\r\nb" and "a\r\nb\r\n" both give a and b.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for the negative values a
    // plain char can have.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimRight(std::string s) {
    // For a string of blanks find_last_not_of gives npos, and adding 1 wraps to 0, so the whole
    // string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST_F(Motto, MailFromMkmailLandsOnceEachInTheBasesAndTheOutputs) {
    GVN_NEED_SHARED();
    if (kit::RunTool({"python3", "--version"}) != 0) GTEST_SKIP() << "no python3";
    ASSERT_EQ(kit::RunTool({"python3", kit::SharedDir() + "/tools/mkmail.py", "--out", t / "MAIL/MAIL.TXT",
                            "--messages", "400", "--seed", "5", "--bluewave", "0.5"}),
              0);
    // What the mail holds, in order of first appearance: its taglines, and
    // its posters with the address of each message's origin line.
    std::vector<std::string> tags, origins;
    // Keeps the name from the last header seen, because an origin line stands further down and
    // belongs to that message.
    std::string poster;
    for (const std::string& line : SplitLines(kit::ReadBytes(t / "MAIL/MAIL.TXT"))) {
        // The second label on the line, "Refer#:" or "Read:", tells a header from body text that
        // happens to begin with "From:". The name is then taken from column 6 or 8, the two header
        // forms, with a width of 28.
        if ((line.rfind("From: ", 0) == 0 && line.find("Refer#:") != std::string::npos) ||
            (line.rfind("  From: ", 0) == 0 && line.find("Read:") != std::string::npos))
            poster = TrimRight(line.substr(line[0] == 'F' ? 6 : 8, 28));
        if (line.rfind("... ", 0) == 0) {
            const std::string tag = Tag(TrimRight(line.substr(4)));
            bool seen = false;
            // Compares whole records without regard to case, and the first spelling is the one
            // kept.
            for (const auto& x : tags) seen = seen || Upper(x) == Upper(tag);
            if (!seen) tags.push_back(tag);
        }
        if (line.rfind(" * Origin: ", 0) == 0) {
            // Searches from the right, so a parenthesis inside the origin text is not mistaken for
            // the one before the address.
            const size_t open = line.rfind('(');
            const std::string address = line.substr(open + 1, line.rfind(')') - open - 1);
            // The poster must have two names. Without a blank, npos + 1 wraps to 0 and the whole
            // name would be used as the last name too.
            const size_t blank = poster.find(' ');
            // Leaves the first letter alone and lowers the rest, so "SMITH" becomes "Smith".
            auto proper = [](std::string w) {
                for (size_t i = 1; i < w.size(); ++i)
                    w[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(w[i])));
                return w;
            };
            // The label " * Origin: " is 11 characters long. The text runs up to the parenthesis
            // and keeps the blank before it, as the stored records do.
            const std::string rec = Origin(line.substr(11, open - 11), address,
                                           proper(poster.substr(0, blank)),
                                           proper(poster.substr(blank + 1)));
            bool seen = false;
            // Address and name decide what is a duplicate; the text is left out of the comparison,
            // so the first text seen for a person stays.
            for (const auto& x : origins)
                seen = seen || (x.substr(79, 20) == rec.substr(79, 20) && x.substr(99) == rec.substr(99));
            if (!seen) origins.push_back(rec);
        }
    }
    // Without these two checks, mail with few or no taglines and origins would let the comparisons
    // below pass while testing very little.
    ASSERT_GE(tags.size(), 3u);
    ASSERT_GT(origins.size(), 300u);

    kit::RunResult r = RunMotto("G Ctrl-T End Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string all_tags, all_origins, default_tag;
    for (const auto& x : tags) {
        all_tags += x;
        default_tag += TrimRight(x) + "\r\n";
    }
    for (const auto& x : origins) all_origins += x;
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), all_tags);
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"), all_origins);

    r = RunMotto("T O B B N 3 Q");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(File("WAVE/DEFAULT.TAG"), default_tag);
    const std::vector<std::string> names = SplitLines(File("WAVE/NAMES.BW"));
    const std::string adr = File("WAVE/_DEFAULT.ADR");
    // Must be an ASSERT, since the loop indexes names by the positions in origins.
    ASSERT_EQ(names.size(), origins.size());
    size_t at = 0;
    for (size_t i = 0; i < origins.size(); ++i) {
        const std::string& o = origins[i];
        const std::string full = Pad(TrimRight(o.substr(99, 15)) + " " + TrimRight(o.substr(114)), 30);
        EXPECT_EQ(names[i].size(), 137u);
        // Skips the two initials and ", ", then compares the name, address and text columns of the
        // record.
        EXPECT_EQ(names[i].substr(4), full + ", " + o.substr(79, 20) + ", " + o.substr(0, 79));
        // Each search starts at the previous hit, so the entries must also be in the order of the
        // base. After a miss, at is npos and the remaining searches fail as well; the first name
        // reported is the one to look at.
        at = adr.find("ToField = " + full + "\r\nFidoAddr = " + o.substr(79, 20) + "\r\n", at);
        EXPECT_NE(at, std::string::npos) << full;
    }
}

TEST(MottoDemo, EveryMenuWorksOnTheDemoConfiguration) {
    kit::TempDir c;
    kit::MakeDirs(c / "GVN");
    kit::RunOptions o;
    o.drives = "C=" + c.path();
    o.cwd = c / "GVN";
    // gvndemo has to run first: it sets up the configuration the second program starts from. This
    // test does not use the Motto fixture, so nothing else prepares the drive.
    o.program = "gvndemo";
    ASSERT_EQ(kit::Run(o).status, 0);
    kit::WriteBytes(c / "MAIL/A.TXT", MailA());
    o.program = "gvmotto";
    o.keys = "Enter Enter G Ctrl-T End Enter";  // the setup screen comes first
    kit::RunResult r = kit::Run(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ReadBytes(c / "GVN/ADR_BOOK.CFG").substr(0, 7), "C:\\WAVE");
    // Two records of 129 bytes, John Smith and Bill Carter, the two people MailA gives the origin
    // base.
    EXPECT_EQ(kit::ReadBytes(c / "GVN_OUT/TAG_ORG/ORIGIN.IDX").size(), 2u * 129);
    // No Enters for the setup screen this time, because the first run stored the address book.
    o.keys = "T O B B N 3 O O Enter Q";
    r = kit::Run(o);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* f : {"WAVE/TAGLINES.BW", "WAVE/DEFAULT.TAG", "WAVE/NAMES.BW", "WAVE/_DEFAULT.ADR",
                          "GVN_OUT/TAG_ORG/ORIGIN.TXT"})
        EXPECT_TRUE(kit::PathExists(c / f)) << f;
}

}  // namespace
