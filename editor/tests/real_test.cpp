// Real recipes: the clipper's Others and error files of the shared recipe
// files, walked record by record, quit halfway and resumed: every record
// lands in the save file once, in order, as a run without a break saves it.
#include "editor/tests/amend_fixture.h"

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
