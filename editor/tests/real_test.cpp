// Real recipes: the clipper's Others and error files of the shared recipe
// files, walked record by record, quit halfway and resumed: every record
// lands in the save file once, in order, as a run without a break saves it.
#include <map>
#include <set>

#include "editor/tests/amend_fixture.h"
#include "clipper/convert/convert.h"
#include "host/basic.h"

using namespace amend_test;

namespace {

class RealRecords : public Amend {
protected:
    void SetUp() override {
        Amend::SetUp();
        kit::MakeDirs(t / "WEEDS");
        kit::WriteBytes(t / "WEEDS/Keys_Out.IDX", std::string("NOSUCHCATEGORY") + std::string(26, ' '));
    }
    // The real gvreap clips the files into C:\REC.
    void Reap(const std::vector<std::string>& files) {
        for (const auto& f : files) kit::WriteBytes(t / ("M/" + f), kit::ReadBytes(kit::RecipeFile(f)));
        kit::RunOptions o;
        o.program = "gvreap";
        o.keys = "1 Ctrl-T End Y Enter";
        o.drives = "C=" + t.path();
        o.cwd = t.path();
        o.clock = "2026-12-25 10:00:00";
        ASSERT_EQ(kit::Run(o).status, 0);
    }
    static int Records(const std::string& text, const std::string& start) {
        return Count("\n" + text, "\n" + start);
    }
    static std::string Repeat(const std::string& key, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += key + " ";
        return out;
    }
    // Saves every record of `input` with one quit halfway; returns the save file.
    std::string SaveWithOneQuit(const std::string& input, const std::string& save, int records) {
        int half = records / 2;
        auto r = Run(Pick(input) + Repeat("Alt-S", half) + "Alt-Q", false);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(Has("REC/" + input.substr(0, input.find('.')) + ".RCV"));
        r = Run(Pick(input) + Repeat("Alt-S", records - half) + "N", false);
        EXPECT_EQ(r.status, 0) << r.err;
        return Out("REC/" + save);
    }
};

TEST_F(RealRecords, OthersOfABarbecueArchiveSavedOnceEachAcrossAQuit) {
    GVN_NEED_SHARED();
    Reap({"BBQ-ARC1.MXP"});
    std::string input = Out("REC/OT__1225.26");
    int n = Records(input, "***Start");
    ASSERT_GT(n, 500);
    std::string with_quit = SaveWithOneQuit("OT__1225.26", "OTCONVRT.GVN", n);
    EXPECT_EQ(Count(with_quit, "FOOTER:***END\r\n"), n);
    EXPECT_EQ(Count(with_quit, "\r\n***END SOURCE RECORD\r\n"), n);

    // The same file walked without a break gives the same bytes.
    std::remove((t / "REC/OTCONVRT.GVN").c_str());
    auto r = Run(Pick("OT__1225.26") + Repeat("Alt-S", n) + "N", false);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/OTCONVRT.GVN"), with_quit);
}

TEST_F(RealRecords, ErrorsOfTheMealMasterFilesSavedOnceEachAcrossAQuit) {
    GVN_NEED_SHARED();
    Reap({"31000.mmf", "ffts1024.txt", "0222-1.TXT", "BBQ-ARC1.MXP"});
    std::string input = Out("REC/ER__1225.26");
    int n = Records(input, "-@-Start Error");
    ASSERT_GT(n, 1);
    std::string with_quit = SaveWithOneQuit("ER__1225.26", "ER_SAVE.GVN", n);
    EXPECT_EQ(Count(with_quit, "FOOTER:-@-END ERROR\r\n"), n);
    std::remove((t / "REC/ER_SAVE.GVN").c_str());
    auto r = Run(Pick("ER__1225.26") + Repeat("Alt-S", n) + "N", false);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"), with_quit);
    // No line of the input's records is longer than the window.
    for (size_t at = 0, e; (e = with_quit.find("\r\n", at)) != std::string::npos; at = e + 2)
        EXPECT_LE(e - at, 80u);
}

}  // namespace

namespace {

// The words of a text, as reflow may leave them: case and blanks aside.
std::multiset<std::string> Words(const std::string& text) {
    std::multiset<std::string> out;
    std::string w;
    for (char c : text + " ") {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == ',') {
            if (!w.empty()) out.insert(host::Upper(w));
            w.clear();
        } else {
            w += c;
        }
    }
    return out;
}

TEST_F(RealRecords, OthersReflowedWithF6AndAltF6LoseNoWord) {
    GVN_NEED_SHARED();
    Reap({"BBQ-ARC1.MXP"});
    const int n = 40;
    for (const char* key : {"F6", "Alt-F6"}) {
        SCOPED_TRACE(key);
        std::remove((t / "REC/OTCONVRT.GVN").c_str());
        // Each record: from its title line to its end.
        std::string keys = Pick("OT__1225.26", "\"64\" Enter");
        for (int i = 0; i < n; ++i) keys += std::string("Down Down Down ") + key + " Alt-S ";
        auto r = Run(keys + "Alt-Q", false);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string reflowed = Out("REC/OTCONVRT.GVN");
        std::remove((t / "REC/OTCONVRT.GVN").c_str());
        std::remove((t / "REC/OT__1225.RCV").c_str());
        r = Run(Pick("OT__1225.26", "\"64\" Enter") + Repeat("Alt-S", n) + "Alt-Q", false);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string plain = Out("REC/OTCONVRT.GVN");
        std::remove((t / "REC/OT__1225.RCV").c_str());
        EXPECT_EQ(Count(reflowed, "***END SOURCE RECORD"), n);
        EXPECT_EQ(Words(reflowed), Words(plain));
        EXPECT_NE(reflowed, plain);
        for (const auto& l : reap_test::Lines(reflowed)) EXPECT_LE(host::RTrim(l).size(), 64u) << l;
    }
}

}  // namespace

namespace {

// Words a recipe's ingredients and directions hold: four letters or more,
// case and marks aside, unit words left out (they become codes).
std::map<std::string, int> BodyWords(const std::vector<std::string>& lines) {
    std::map<std::string, int> out;
    for (const auto& l : lines) {
        std::string w;
        for (char c : l + " ") {
            if (c == ' ' || c == '-' || c == ',' || c == ';' || c == '(' || c == ')' || c == '*' || c == '"' ||
                c == '.' || c == ':' || c == '!' || c == '?' || c == '\t') {
                if (w.size() >= 4 && gvn::convert::UnitCode(w, false).empty()) ++out[host::Upper(w)];
                w.clear();
            } else {
                w += c;
            }
        }
    }
    return out;
}

// The recipes of a file, each from its start line to its end line (a line
// that begins with `end`, or is `end` when `exact`).
std::vector<std::vector<std::string>> Recipes(const std::string& text, const std::string& start,
                                              const std::string& end, bool exact = false) {
    std::vector<std::vector<std::string>> out;
    bool in = false;
    for (const auto& l : reap_test::Lines(text)) {
        if (l.rfind(start, 0) == 0) {
            out.emplace_back();
            in = true;
        }
        if (in) out.back().push_back(l);
        if (in && out.back().size() > 1 && (exact ? l == end : l.rfind(end, 0) == 0)) in = false;
    }
    return out;
}

// Every word of a recipe's body is in its converted form as often as in
// the body: a line dropped shows even when its words come again elsewhere.
// A word cut over two lines counts as kept: blanks, line ends and dashes
// aside, the converted text holds it.
void ExpectWordsKept(const std::vector<std::string>& body, const std::vector<std::string>& converted,
                     const std::string& title) {
    std::string flat;
    for (const auto& l : converted)
        for (char c : host::Upper(l))
            if (c != ' ' && c != '-') flat += c;
    for (const auto& [w, n] : BodyWords(body)) EXPECT_GE(Count(flat, w), n) << w << " lost from " << title;
}

}  // namespace

TEST_F(RealRecords, QuikBookFormsOfTheMealMasterFilesConverted) {
    GVN_NEED_SHARED();
    cfg.OptConvertQuikBook = 1;
    WriteConfig();
    for (const char* name : {"31000.mmf", "0222-1.TXT", "ffts1024.txt"}) {
        SCOPED_TRACE(name);
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        for (const auto& f : kit::ListDir(t / "M")) std::remove((t / ("M/" + f)).c_str());
        Reap({name});
        std::string input = Out("REC/QBC_1225.26");
        int n = Records(input, "-Begin Recipe Export-");
        ASSERT_GT(n, 50);
        // Each record: F9, a key for the duplicate check or a notice, one
        // more that changes nothing on the edit screen, Alt-S.
        auto r = Run(Pick("QBC_1225.26") + Repeat("F9 Tab Tab Alt-S", n) + "N", false);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string qb = Out("REC/QBCONVRT.GVN");
        std::string mm = Out("REC/MMCONVRT.GVN");
        EXPECT_EQ(Count(qb, "-End Recipe Export-"), n);
        auto converted = Recipes(mm, "MMMMM----- Meal-Master", "MMMMM", true);
        EXPECT_GT(int(converted.size()) * 10, n * 8) << converted.size() << " of " << n;
        auto sources = Recipes(qb, "-Begin Recipe Export-", "-End Recipe Export-");
        std::map<std::string, const std::vector<std::string>*> by_title;
        for (const auto& src : sources)
            for (const auto& l : src)
                if (l.rfind("Title:", 0) == 0) by_title[host::Upper(host::Trim(l.substr(6)))] = &src;
        for (const auto& rec : converted) {
            ASSERT_GE(rec.size(), 6u);
            EXPECT_EQ(rec[4].rfind("      Yield: ", 0), 0u) << rec[2];
            std::string title = host::Upper(host::Trim(rec[2].substr(13)));
            auto it = by_title.find(title);
            if (it == by_title.end()) continue;  // a title tidied into another spelling
            ExpectWordsKept(std::vector<std::string>(it->second->begin() + 4, it->second->end() - 1), rec, title);
        }
    }
}

TEST_F(RealRecords, OthersOfABarbecueArchiveConverted) {
    GVN_NEED_SHARED();
    Reap({"BBQ-ARC1.MXP"});
    std::string input = Out("REC/OT__1225.26");
    int n = Records(input, "***Start");
    ASSERT_GT(n, 500);
    auto r = Run(Pick("OT__1225.26") + Repeat("F9 Tab Tab Alt-S", n) + "N", false);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(Out("REC/OTCONVRT.GVN"), "FOOTER:***END\r\n"), n);
    auto converted = Recipes(Out("REC/MMCONVRT.GVN"), "MMMMM----- Meal-Master", "MMMMM", true);
    auto sources = Recipes(Out("REC/QBCONVRT.GVN"), "-Begin Recipe Export- GVN/OTHERS2QB * ", "-End Recipe Export-");
    int mm = int(converted.size());
    ASSERT_EQ(int(sources.size()), mm);
    EXPECT_GT(mm * 10, n * 7) << mm << " of " << n;
    EXPECT_EQ(kit::ReadBytes(t / "REC/IMPORTED.IDX").size() % 61, 0u);
    // Each Meal-Master form (written beside the QuikBook text it was made
    // from, in the same order) keeps every line of that text.
    for (int i = 0; i < mm; ++i) {
        const auto& src = sources[size_t(i)];
        ASSERT_GE(src.size(), 5u);
        ExpectWordsKept(std::vector<std::string>(src.begin() + 4, src.end() - 1), converted[size_t(i)], src[2]);
    }
}
