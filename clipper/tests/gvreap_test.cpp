// End-to-end tests of gvreap through its binary and the real gvpick.
#include "clipper/tests/gvreap_fixture.h"

using namespace reap_test;

namespace {

std::vector<std::string> OneRecipeMail(const std::string& title = "ZWEI-BOHNENSUPPE (two bean soup)") {
    return Cat(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), {"Here is one.", ""}), MealMaster(title)),
               Cat({"", "Enjoy."}, kOrigin));
}

TEST_F(Clipper, MealMasterMessageWithDefaultOptions) {
    kit::WriteBytes(t / "M/MAIL.TXT", Text(OneRecipeMail()));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(Out("MM__1225.26"),
              Text({"Opened for Append by GVN3.04.87  12-25-2026 10:00:00",
                    "MMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN ", "",
                    "      Title: Zwei-Bohnensuppe (Two Bean Soup)",
                    " Categories: Soups, Main_dish", "   Servings: 4", "", "      2 c  Water",
                    "      1 lb Beans; dry", "", "  Soak the beans.", "  Cook until tender.", "  ",
                    ": Posted: COOKING on 05-12-97 10:11 by Ann Baker", "", "MMMMM"}));
    std::string idx = gvn::TitleIndexRecord{"-G", "VN DUPLICATES CHECKER TITLES DATA BASE"}.Write() +
                      gvn::TitleIndexRecord{"MM", "ZWEI-BOHNENSUPPE (TWO BEAN SOUP)"}.Write();
    EXPECT_EQ(Out("IMPORTED.IDX"), idx);
    EXPECT_EQ(Out("ER__1225.26"), Text({"******************* Appending Error FILE *******************"}));
    EXPECT_EQ(Out("CTD_1225.26"), Text({"************* Appending CONTINUED NEXT FILE ****************"}));
    EXPECT_EQ(Out("QB__1225.26"), Text({"Opening the QBOOK NATIVE file for output 12-25-2026 10:00:00"}));
    EXPECT_EQ(Out("MMC_1225.26"),
              Text({"Converted to MealMaster Opened to Append by GVN3.04.87  on 12-25-2026"}));

    std::string log = Out("LOG_1225.26");
    auto lines = Lines(log);
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13),
              (std::vector<std::string>{"", "", "=Gorvane/Recipe Converter=3.04.87 ",
                                        "*=======================*", "*==========Open=========*",
                                        "*=======================*", "",
                                        " Session Started 12-25-2026 at 10:00:00", "",
                                        " Processing from InPut file(s) >",
                                        "C:\\M\\MAIL.TXT with        711 In        711  this file",
                                        "", "Normal completion  STATS"}));
    for (const char* l : {"Processed  1  of a Total of  1  selected INPUT file(s) ======",
                          "**Total line count -->=         29 Lines processed this session",
                          "Total of  2  Titles in IMPORT.IDX dupcheck base",
                          "Total Recipes Clipped WERE!  1    ",
                          "** Meal-Master= 1 ** QuikBook= 0 ** Compu - Chef =  0 ",
                          "Total Duplicates  0 ", "Total errors this batch  0 ",
                          "See file  C:\\REC\\ER__1225.26 for ERROR recipe's",
                          "================= **** Fini **** ====================="})
        EXPECT_EQ(Count(log, std::string(l) + "\r\n"), 1) << l;

    // The end screen has removed the work files and tells where the log is.
    EXPECT_FALSE(Has("FILES.LST"));
    EXPECT_FALSE(Has("MSGTEMP.TMP"));
    EXPECT_FALSE(Has("CRASHED"));
    EXPECT_EQ(r.Row(17), " ║             **** PRESS ANY KEY to RESTART THE MAIN MENU ****               ║");
    EXPECT_NE(r.Row(23).find("See file C:\\REC\\LOG_1225.26 for ALL Session STATISTICS"),
              std::string::npos);
    EXPECT_NE(r.Row(20).find("Configuration #  1 Used this session"), std::string::npos);
}

}  // namespace
