/*
 * Puts a mail of two messages through gvreap with the Meal-Master conversion off and prints the
 * run's status and errors, then the QB, ER and CTD outputs, for reading by eye.
 */
#include "clipper/tests/gvreap_fixture.h"
using namespace reap_test;
TEST_F(Clipper, Scratch2) {
    cfg.OptConvertMealMaster = 0; WriteConfig();
    const auto mm_head = std::vector<std::string>{"MMMMM----- Recipe via Meal-Master (tm) v8.05",
                                                  "", "      Title: Cut Soup", " Categories: Soups",
                                                  "   Servings: 4", "", "  1 c  water"};
    // The first export runs into a second Title line with no end line between them. The
    // Meal-Master recipe after them breaks off at CONTINUED IN NEXT MESSAGE.
    auto body = Cat(Cat({"-Begin Recipe Export- QuikBook 1.00", "Title: First Pie",
                       "Keywords: Pies", "", "  1 ea crust"},
                      {"Title: Second Pie", "Keywords: Pies", "", "  2 ea crusts",
                       "-End Recipe Export-", ""}), Cat(mm_head, {"CONTINUED IN NEXT MESSAGE", "  more text"}));
    auto mail = Cat(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), body), {"The end."}), kOrigin);
    mail = Cat(mail, Cat(QwkHeader("BOB", "COOKING", 2), Cat(mm_head, kOrigin)));
    kit::WriteBytes(t / "M/MAIL.TXT", Text(mail));
    auto r = Reap(Keys());
    std::cout << r.status << r.err << "\n";
    std::cout << "== QB\n" << Out("QB__1225.26") << "== ER\n" << Out("ER__1225.26") << "== CTD\n" << Out("CTD_1225.26") << "\n";
}
