// End-to-end tests of gvmotto: the binary runs headless on a temporary C:
// drive (home C:\GVN, data directory C:\WORK, Blue Wave in C:\WAVE) with
// the real gvpick, the sort stand-ins and a key script; the bases and the
// outputs are checked byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config.h"
#include "tests/kit/kit.h"

namespace {

std::string Pad(const std::string& s, size_t n) {
    std::string t = s.substr(0, std::min(s.size(), n));
    t.resize(n, ' ');
    return t;
}

std::string Tag(const std::string& text) { return Pad(text, 79); }

std::string Origin(const std::string& text, const std::string& address, const std::string& first,
                   const std::string& last) {
    return Pad(text, 79) + Pad(address, 20) + Pad(first, 15) + Pad(last, 15);
}

std::string Lay(const std::string& tmpl, const std::string& value) {
    const std::string v = value.substr(0, std::min<size_t>(value.size(), 28));
    return tmpl.substr(0, 6) + v + tmpl.substr(6 + v.size());
}

// A QWK-style message: header block, body lines.
std::string Qwk(const std::string& from, const std::string& to, const std::vector<std::string>& body) {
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
    for (const auto& s : l) out += s + "\r\n";
    return out;
}

// A message in the Blue Wave reader's saved form.
std::string BlueWave(const std::string& from, const std::string& to,
                     const std::vector<std::string>& body) {
    std::vector<std::string> l = {"  Area: COOKING",
                                  Pad("  From: " + from, 43) + "Read: Yes",
                                  Pad("    To: " + to, 43) + "Mark:", "  Subj: Bread",
                                  std::string(75, '-'), ""};
    l.insert(l.end(), body.begin(), body.end());
    std::string out;
    for (const auto& s : l) out += s + "\r\n";
    return out;
}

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
        kit::WriteBytes(t / "GVN/ADR_BOOK.CFG", Book("C:\\WAVE", "C:\\WAVE"));
    }

    static std::string Book(const std::string& a, const std::string& b) {
        return Pad(a, 30) + Pad(b, 30) + std::string(30, '\0');
    }

    kit::RunResult Motto_(const std::string& keys, bool log = false) {
        kit::RunOptions o;
        o.program = "gvmotto";
        o.keys = keys;
        o.drives = "C=" + t.path();
        o.cwd = t / "GVN";
        o.screen_log = log;
        return kit::Run(o);
    }

    std::string File(const std::string& rel) {
        return kit::PathExists(t / rel) ? kit::ReadBytes(t / rel) : "<none>";
    }
};

// The mail of the edge cases, in two files the picker tags at once.
std::string MailA() {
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
                " * Origin: Bill's Place (1:300/1)"});
}

std::string MailB() {
    return BlueWave("CHER", "ALL",
                    {"... Cookies rule  ___ Blue Wave/QWK v2.12",
                     "... " + std::string(85, 'x'), " * ORIGIN: Cher's (1:400/4)"}) +
           BlueWave("DORA EVANS", "ALL", {" * Origin: No address here", "... The last line"});
}

TEST_F(Motto, GathersTaglinesAndOriginsThroughThePicker) {
    kit::WriteBytes(t / "MAIL/A.TXT", MailA());
    kit::WriteBytes(t / "MAIL/B.TXT", MailB());
    const kit::RunResult r = Motto_("G Ctrl-T End Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"),
              Tag("A balanced diet is a cookie in each hand.") + Tag("THANKS  @N@  SEE YOU") +
                  Tag("Driftwood makes the best fires of all on the beach") +
                  Tag("Tagline in a message without an origin line") + Tag("Really nice") +
                  Tag("Cookies rule") + Tag(std::string(79, 'x')) + Tag("The last line"));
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
    // The fourth line read is the sender line, the sixth the first tagline.
    const kit::RunResult r = Motto_("G Ctrl-T End Poll:14 Esc");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), Tag("A balanced diet is a cookie in each hand."));
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"), Origin("Cook's Corner ", "1:234/567", "John", "Smith"));
    EXPECT_NE(r.screen.find("Quitting as requested"), std::string::npos);
}

TEST_F(Motto, NothingTaggedEndsWithItsMessage) {
    kit::WriteBytes(t / "MAIL/A.TXT", MailA());
    const kit::RunResult r = Motto_("G Esc");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("NOTHING TO DO - NO FILES TAGGED"), std::string::npos);
    EXPECT_EQ(File("WORK/TAG_ORG/TAGLINES.IDX"), "<none>");
}

TEST_F(Motto, AFileThatCannotBeOpenedIsNamedAndPassedOver) {
    kit::WriteBytes(t / "MAIL/B.TXT", MailB());
    // A host name holding a backslash: listed as C:\MAIL\A\B.TXT, which
    // names a directory that is not there.
    kit::WriteBytes(t.path() + "/MAIL/A\\B.TXT", MailA());
    const kit::RunResult r = Motto_("G Ctrl-T End Enter", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Can't open C:\\MAIL\\A\\B.TXT - skipped"), std::string::npos);
    EXPECT_EQ(File("WORK/TAG_ORG/ORIGIN.IDX"), Origin("Cher's ", "1:400/4", "Cher", ""));
}

}  // namespace
