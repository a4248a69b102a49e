// The one-line field editor, driven through the first field of the
// configuration editor (the source directory, stored as "C:\M").
#include <gtest/gtest.h>

#include "setup/tests/gvsetup_fixture.h"

namespace gvsetup_test {
namespace {

class EditFieldTest : public Gvsetup {
protected:
    void SetUp() override {
        Gvsetup::SetUp();
        WriteConfigs({gvn::ConfigRecord{}});
    }
    // Main menu C, configuration menu C, configuration 1, no colours.
    static std::string ToSourceField(const std::string& keys) { return "C C 1 N " + keys; }
};

TEST_F(EditFieldTest, KeysGiveTheStoredText) {
    const std::string long_text = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI";
    struct Case {
        std::string keys;
        std::string stored;
    } cases[] = {
        {"Ctrl-Y \"abc\" Enter", "ABC"},
        {"Ctrl-Y Ctrl-R Enter", "C:\\M"},
        {"Space \"x:\\y\" Enter", "X:\\Y"},           // a blank on the first column clears
        {"End Space \"n\" Enter", "C:\\M N"},          // elsewhere it is typed
        {"Ins Home \"D\" Enter", "D:\\M"},             // type-over
        {"Ins End \"Z\" Space Enter", "C:\\M"},        // type-over at the end is refused
        {"End Del Enter", "C:\\M"},
        {"End Bksp \"N\" Enter", "C:\\N"},
        {"Bksp Left Enter", "C:\\M"},
        {"Right Right Right Right Right Right \"Q\" Enter", "C:\\MQ"},  // no gaps
        {"Ctrl-Y \"" + long_text + "\" Enter", "ABCDEFGHIJKLMNOPQRST"},
        {"\"x\" Esc", "XC:\\M"},                       // Esc keeps the edit
    };
    for (const Case& c : cases) {
        WriteConfigs({gvn::ConfigRecord{}});
        const kit::RunResult r = Run(ToSourceField(c.keys) + AcceptFrom(2));
        ASSERT_EQ(r.status, 0) << c.keys << r.err;
        EXPECT_EQ(RecordField(Cfg(), 1, 0, 20), Text(c.stored, 20)) << c.keys;
    }
}

TEST_F(EditFieldTest, TypeOverAtTheEndSaysWhy) {
    const kit::RunResult r = Run(ToSourceField("Ins End \"Z\" Space Enter") + AcceptFrom(2), true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("*** TYPE-OVER MODE*** Insert key to insert Characters"),
              std::string::npos);
    EXPECT_NE(r.screen_log.find("Can't insert at END OF THE EDIT LINE"), std::string::npos);
}

TEST_F(EditFieldTest, ClearingALongTextLeavesNoRemnants) {
    // The script ends inside the field, after the text was cleared.
    const kit::RunResult r =
        Run(ToSourceField("Ctrl-Y \"" + std::string(50, 'w') + "\" Ctrl-Y"));
    const std::string row = r.Row(12);
    ASSERT_NE(row.find("Currently ="), std::string::npos) << row;
    EXPECT_EQ(row.find('w'), std::string::npos) << row;
}

}  // namespace
}  // namespace gvsetup_test
