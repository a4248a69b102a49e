// The field editor through its driver (tests/fieldprobe): fields from the
// command line, keys from the script, the result and texts printed.
#include <gtest/gtest.h>

#include <string>

#include "tests/kit/kit.h"

namespace {

kit::RunResult Probe(const std::string& tail, const std::string& keys) {
    kit::TempDir c;
    kit::RunOptions o;
    o.program = "fieldprobe";
    o.tail = tail;
    o.keys = keys;
    o.drives = "C=" + c.path();
    o.cwd = c.path();
    return kit::Run(o);
}

TEST(FieldEditor, KeysGiveTheTexts) {
    struct Case {
        std::string fields;  // the driver's tail
        std::string keys;
        std::string out;     // what the driver prints
    } cases[] = {
        // Insert pushes the last character out of a full field; overwrite replaces.
        {"5,20,5,0,0,abcde", "\"X\" Enter", "result 0\ntext 1 [Xabcd]\n"},
        {"5,20,5,0,0,abcde", "Ins \"X\" Enter", "result 0\ntext 1 [Xbcde]\n"},
        {"5,20,5,0,0,abcde", "Ins Ins \"X\" Enter", "result 0\ntext 1 [Xabcd]\n"},
        // On the last character a typed one replaces or pushes out, the cursor stays.
        {"5,20,5,0,0,abcde", "End \"X\" \"Y\" Enter", "result 0\ntext 1 [abcdY]\n"},
        {"5,20,5,0,0,abcde", "Ins Ctrl-End \"X\" Right \"Y\" Enter", "result 0\ntext 1 [abcdY]\n"},
        // Bksp on the first character does nothing; Del there removes it.
        {"5,20,5,0,0,abcde", "Bksp Enter", "result 0\ntext 1 [abcde]\n"},
        {"5,20,5,0,0,abcde", "Del Enter", "result 0\ntext 1 [bcde]\n"},
        {"5,20,5,0,0,abcde", "Right Right Bksp \"Z\" Enter", "result 0\ntext 1 [aZcde]\n"},
        {"5,20,5,0,0,abcde", "Left Ctrl-S \"X\" Enter", "result 0\ntext 1 [Xabcd]\n"},
        {"5,20,5,0,0,abcde", "Ctrl-D Ctrl-D Ctrl-S \"X\" Enter", "result 0\ntext 1 [aXbcd]\n"},
        // End after the last non-blank, or the last column of a blank field.
        {"5,20,8,0,0,ab", "End \"c\" Enter", "result 0\ntext 1 [abc]\n"},
        {"5,20,4,0,0,", "End \"x\" Enter", "result 0\ntext 1 [   x]\n"},
        // Home to the first non-blank; Ctrl-Home to the first column.
        {"5,20,8,0,0,  ab", "End Home \"x\" Enter", "result 0\ntext 1 [  xab]\n"},
        {"5,20,8,0,0,  ab", "End Ctrl-Home \"x\" Enter", "result 0\ntext 1 [x  ab]\n"},
        {"5,20,5,0,0,ab", "Ctrl-End \"x\" Enter", "result 0\ntext 1 [ab  x]\n"},
        // Ctrl-F3 blanks the field and goes to its first column.
        {"5,20,5,0,0,abcde", "End Ctrl-F3 \"x\" Enter", "result 0\ntext 1 [x]\n"},
        // Ctrl-F6 centres (the odd blank goes after) and moves on.
        {"5,20,7,0,0,ab|6,20,3,0,0,cd", "Ctrl-F6 \"z\" Enter",
         "result 0\ntext 1 [  ab]\ntext 2 [zcd]\n"},
        {"5,20,7,0,0,  ab  ", "Ctrl-F6 Enter", "result 0\ntext 1 [  ab]\n"},
        // Kinds: 1 digits and blank; 2 also "-" and "."; others anything printable.
        {"5,20,6,1,0,", "\"a\" \"-\" \"7\" Space \"8\" Enter", "result 0\ntext 1 [7 8]\n"},
        {"5,20,6,2,0,", "\"-\" \".\" \"a\" \"1\" Enter", "result 0\ntext 1 [-.1]\n"},
        {"5,20,6,0,0,", "\"H-.a\" Enter", "result 0\ntext 1 [H-.a]\n"},
        {"5,20,6,0,0,ab", "Tab Ctrl-A \"x\" Enter", "result 0\ntext 1 [xab]\n"},
        // Ctrl-Y saves and blanks; Ctrl-R recalls the last Ctrl-Y, not Ctrl-F3's text.
        {"5,20,5,0,0,abc", "Ctrl-Y Enter", "result 0\ntext 1 []\n"},
        {"5,20,5,0,0,abc", "Ctrl-Y \"x\" Ctrl-R Enter", "result 0\ntext 1 [abc]\n"},
        {"5,20,5,0,0,abc", "Ctrl-Y \"xy\" Ctrl-F3 Ctrl-R Enter", "result 0\ntext 1 [abc]\n"},
        // Ctrl-R with nothing saved leaves a blank field of full width.
        {"5,20,5,0,0,abc", "Ctrl-R End \"x\" Enter", "result 0\ntext 1 [    x]\n"},
        // Saved texts belong to field numbers and outlive a call.
        {"/N:2 5,20,5,0,0,abc|6,20,5,0,0,def", "Down Ctrl-Y Enter Down Ctrl-R Enter",
         "result 0\ntext 1 [abc]\ntext 2 []\nresult 0\ntext 1 [abc]\ntext 2 [def]\n"},
        {"/N:2 5,20,5,0,0,abc|6,20,5,0,0,def", "Down Ctrl-Y Enter Ctrl-R Ctrl-F10",
         "result 0\ntext 1 [abc]\ntext 2 []\nresult 0\ntext 1 []\ntext 2 [def]\n"},
        // The build without them ignores Ctrl-Y and Ctrl-R.
        {"/W 5,20,5,0,0,abc", "Ctrl-Y Ctrl-R \"x\" Enter", "result 0\ntext 1 [xabc]\n"},
        // Ctrl-F4 copies, Ctrl-F5 pastes cut or padded to the field.
        {"5,20,10,0,0,long text|6,20,4,0,0,ab", "Ctrl-F4 Down Ctrl-F5 End \"x\" Enter",
         "result 0\ntext 1 [long text]\ntext 2 [lonx]\n"},
        {"5,20,10,0,0,abcdefghij|6,20,3,0,0,xyz", "Down Ctrl-F4 Up Ctrl-F5 Ctrl-End \"Q\" PgDn Enter",
         "result 0\ntext 1 [xyz      Q]\ntext 2 [xyz]\n"},
        {"5,20,5,0,0,abc", "Ctrl-F5 Ctrl-End \"x\" Enter", "result 0\ntext 1 [    x]\n"},
        // Moving between fields, always to a field's first column.
        {"5,20,3,0,0,a|6,20,3,0,0,b|7,20,3,0,0,c",
         "PgDn Up \"1\" Ctrl-E \"2\" Ctrl-X \"3\" PgUp Up \"4\" Down Down Down \"5\" Enter",
         "result 0\ntext 1 [42a]\ntext 2 [31b]\ntext 3 [5c]\n"},
        // Enter moves on from field 1 of 4 and accepts in field 4; Ctrl-F10 anywhere.
        {"5,20,3,0,0,a|6,20,3,0,0,b|7,20,3,0,0,c|8,20,3,0,0,d", "Enter \"x\" Enter Enter Enter",
         "result 0\ntext 1 [a]\ntext 2 [xb]\ntext 3 [c]\ntext 4 [d]\n"},
        {"5,20,3,0,0,a|6,20,3,0,0,b|7,20,3,0,0,c|8,20,3,0,0,d", "\"q\" Ctrl-F10",
         "result 0\ntext 1 [qa]\ntext 2 [b]\ntext 3 [c]\ntext 4 [d]\n"},
        // Esc gives -1 and leaves the texts padded; a locked field refuses it.
        {"5,20,6,0,0,abc", "\"x\" Esc", "result -1\ntext 1 [xabc  ]\n"},
        {"5,20,6,0,1,abc|6,20,2,0,0,", "Esc \"x\" Down Esc", "result -1\ntext 1 [xabc  ]\ntext 2 [  ]\n"},
        // A longer text is cut to its field; NULs come back as blanks.
        {"5,20,3,0,0,abcdef", "Enter", "result 0\ntext 1 [abc]\n"},
        {"5,20,8,0,0,ab\\0cd\\0", "Enter", "result 0\ntext 1 [ab cd]\n"},
        {"5,20,8,0,0,ab\\0cd", "Esc", "result -1\ntext 1 [ab\\0cd   ]\n"},
    };
    for (const Case& c : cases) {
        const kit::RunResult r = Probe(c.fields, c.keys);
        EXPECT_EQ(r.status, 0) << c.fields << " / " << c.keys << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.fields << " / " << c.keys;
    }
}

TEST(FieldEditor, FieldsAreDrawnWhereTheyLie) {
    const kit::RunResult r = Probe("5,20,6,0,0,abc|7,3,4,0,0,wxyz", "Down \"Q\" Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(5), std::string(19, ' ') + "abc");
    EXPECT_EQ(r.Row(7), "  Qwxy");
}

}  // namespace
