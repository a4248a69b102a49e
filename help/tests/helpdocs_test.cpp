// The suite's help documents: installed by the demo maker where GVGUIDE
// looks, every name from index.doc resolving, every file in the layout the
// viewer reads, every program with its page, each page opened in gvguide.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "help/helpdocs.h"
#include "tests/kit/kit.h"

namespace {

TEST(DocsDir, LiesBesideTheHome) {
    struct Case { const char* root; const char* dir; const char* docs; };
    const Case cases[] = {
        {"C:\\", "GVN", "C:\\DOCS\\"},
        {"C:\\", "GVN\\SUB", "C:\\DOCS\\"},
        {"C:\\", "", "C:\\DOCS\\"},
        {"C:\\", "APPS\\GVN", "C:\\APPS\\DOCS\\"},
        {"C:\\", "APPS\\GVN\\SUB", "C:\\APPS\\DOCS\\"},
        {"D:\\", "apps\\gvn", "D:\\apps\\DOCS\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(gvn::help::DocsDirOf(c.root, c.dir), c.docs) << c.dir;
}

// The eighteen names are checked twice: each must have a page that some menu lists, and each page
// must open from gvguide. The key script below counts to 18 on its own, so a name added here needs
// that bound and the menu order changed with it.
const char* const kPrograms[] = {"GVREAP", "GVSETUP", "GVPICK",  "GVAMEND", "GVWORDS",  "GVPATHS",
                                 "GVSLOTS", "GVFAULT", "GVTITLE", "GVUNARC", "GVMOTTO",  "GVPARCEL",
                                 "GVMEND",  "GVSCRUB", "GVCHOP",  "GVNEWS",  "GVPKT",    "GVGUIDE"};

// Splits on CR LF pairs and drops the pair. The checks are EXPECTs, so a bad file is reported and
// the caller still gets the lines found so far; a tail without CR LF is left out. Empty input
// gives no lines, which the callers turn into a failure of their own.
std::vector<std::string> CrLfLines(const std::string& bytes, const std::string& name) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << name << ": the last line has no CR LF";
        if (end == std::string::npos) break;
        std::string line = bytes.substr(at, end - at);
        // The search stops at the first full pair, so a CR or LF still inside the line stands
        // alone: "A\r\r\n" gives "A\r" and fails here.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << name << ": a bare CR or LF";
        lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

// Strips blanks only, not tabs or form feeds. A string of nothing but blanks becomes empty, which
// lets the tests treat a blank field as a missing one.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Gives each test its own temporary directory as drive C, with a GVN home in which gvndemo has
// already run. The ASSERT in SetUp keeps a test body from running on a failed installation.
class HelpDocs : public ::testing::Test {
protected:
    kit::TempDir c;
    void SetUp() override {
        kit::MakeDirs(c / "GVN");
        kit::RunOptions o;
        o.program = "gvndemo";
        o.drives = "C=" + c.path();
        o.cwd = c / "GVN";
        auto r = kit::Run(o);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    std::string Docs(const std::string& rel) { return c / ("DOCS/" + rel); }
};

TEST_F(HelpDocs, TheDemoInstallsThemBesideTheHome) {
    // Without this an empty list would let the loop below pass with nothing compared.
    ASSERT_FALSE(gvn::help::HelpDocs().empty());
    for (const auto& d : gvn::help::HelpDocs())
        EXPECT_EQ(kit::ReadBytes(Docs(std::string(d.path))), d.bytes) << d.path;
    EXPECT_FALSE(kit::PathExists(c / "GVN/DOCS"));
    // A document that differs from the build's is brought up to date.
    kit::WriteBytes(Docs("DATA/GVREAP.DOC"), "stale");
    kit::RunOptions o;
    o.program = "gvndemo";
    o.drives = "C=" + c.path();
    o.cwd = c / "GVN";
    ASSERT_EQ(kit::Run(o).status, 0);
    EXPECT_NE(kit::ReadBytes(Docs("DATA/GVREAP.DOC")), "stale");
}

TEST_F(HelpDocs, EveryNameFromTheIndexResolves) {
    std::set<std::string> menus_seen, texts;
    // Menus still to read, taken from the back. A menu may name one already read, such as its
    // parent, so menus_seen keeps the walk from going round for ever.
    std::vector<std::string> todo = {"index.doc"};
    while (!todo.empty()) {
        std::string menu = todo.back();
        todo.pop_back();
        if (!menus_seen.insert(menu).second) continue;
        SCOPED_TRACE(menu);
        ASSERT_TRUE(kit::PathExists(Docs(menu)));
        std::string bytes = kit::ReadBytes(Docs(menu));
        EXPECT_GE(bytes.size(), 100u);
        auto lines = CrLfLines(bytes, menu);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(Trim(lines[0]), "");
        bool has_quit = false;
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            std::string keyword = Trim(l.substr(0, 5));
            // A menu line has fixed fields: the keyword in the first 5 columns, the file name in
            // 30 columns from offset 75. That gives the limit of 105 below. The size test also
            // keeps substr from throwing on a short line.
            std::string file = l.size() > 75 ? Trim(l.substr(75, 30)) : "";
            EXPECT_TRUE(keyword == "" || keyword == "MENU" || keyword == "VIEW" || keyword == "QUIT") << l;
            EXPECT_LE(l.size(), keyword.empty() ? 79u : 105u) << l;
            if (keyword == "MENU") todo.push_back(file);
            if (keyword == "VIEW") texts.insert(file);
            if (keyword == "MENU" || keyword == "VIEW") {
                EXPECT_NE(file, "") << l;
            }
            if (keyword == "QUIT") has_quit = true;
        }
        EXPECT_TRUE(has_quit) << "a menu without QUIT";
    }
    // Added by hand, so the front page gets the same layout checks and counts as reached even if
    // no menu names it.
    texts.insert("FRNTPAGE.DOC");
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(kit::PathExists(Docs("DATA/" + t)));
        std::string bytes = kit::ReadBytes(Docs("DATA/" + t));
        EXPECT_GE(bytes.size(), 100u);
        auto lines = CrLfLines(bytes, t);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(Trim(lines[0]), "");
        // Pages of at most 23 lines between form-feed lines; no line wider
        // than the screen.
        int run = 0;
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 80u) << lines[i];
            run = lines[i] == "\f" ? 0 : run + 1;
            EXPECT_LE(run, 23) << "a page too long for the screen at line " << i + 1;
        }
    }
    for (const char* p : kPrograms) EXPECT_TRUE(texts.count(std::string(p) + ".DOC")) << p << " has no page";
    // Nothing installed that no menu reaches.
    for (const auto& d : gvn::help::HelpDocs()) {
        std::string path(d.path);
        // VIEW entries hold bare names, so DATA\GVREAP.DOC is looked up as GVREAP.DOC. Any other
        // path must equal a menu name exactly, letter case included.
        bool reached = path.rfind("DATA\\", 0) == 0 ? texts.count(path.substr(5)) > 0 : menus_seen.count(path) > 0;
        EXPECT_TRUE(reached) << path;
    }
}

// Every page of the list of all programs, opened in gvguide started from the
// control centre.
TEST_F(HelpDocs, EachProgramPageOpensFromTheControlCentre) {
    // Main menu: the list of all programs is its 8th item; in it program k
    // is item k. Each text is left with Esc, which comes back to the main
    // menu.
    std::string keys = "R Space";
    for (int k = 0; k < 18; ++k) {
        // Seven steps down from the first item reach the 8th.
        keys += " Down Down Down Down Down Down Down Enter";
        // k counts from 0, so k steps down from the first item reach program k: none for GVREAP,
        // two for GVPICK.
        for (int i = 0; i < k; ++i) keys += " Down";
        keys += " Enter End Esc";
    }
    keys += " Esc Enter Esc";
    kit::RunOptions o;
    o.program = "gvn";
    o.drives = "C=" + c.path();
    o.cwd = c / "GVN";
    o.keys = keys;
    o.screen_log = true;
    auto r = kit::Run(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // The line start and the 19 blanks are part of the search, so the same words at another place
    // on a screen do not count.
    EXPECT_EQ(r.screen_log.find("\n" + std::string(19, ' ') + "File zero Length"), std::string::npos);
    EXPECT_EQ(r.screen_log.find("The file & or path was not found for"), std::string::npos);
    EXPECT_NE(r.screen_log.find("GVN HELP MENU - GVN Recipe Suite help"), std::string::npos);
    EXPECT_NE(r.screen_log.find("GVN HELP MENU - All eighteen programs"), std::string::npos);
    for (const char* p : kPrograms) {
        std::string doc = kit::ReadBytes(Docs(std::string("DATA/") + p + ".DOC"));
        // The viewer's heading shows the first line of the document, so finding it in the log
        // proves that this very page was opened.
        std::string title = doc.substr(0, doc.find("\r\n"));
        EXPECT_NE(r.screen_log.find("GVN HELP Viewing - " + title), std::string::npos) << p;
    }
}

}  // namespace
