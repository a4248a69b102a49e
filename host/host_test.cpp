/*
 * Checks the host layer at two levels: most tests call its functions in this process, while others
 * start the hostprobe program and compare its output, status and screen. Tests that use DOS paths
 * first put a temporary directory into GVN_DRIVES, change into the place they need and then call
 * InitDos, in that order. Environment, current directory, drive map and screen belong to the whole
 * process, so a test must set up what it relies on and go back to "/" when done. The probe tests
 * instead pass keys, clock and drives as options of a run.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "host/ansi.h"
#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/keynames.h"
#include "host/shell.h"
#include "tests/kit/kit.h"

namespace host::detail {
// Has to run again after each change of GVN_DRIVES or of the current directory: the drive letter
// and current DOS directory that the tests read back come from both.
void InitDos();
}

namespace {

using host::detail::KeyParser;

// Feeds a new parser, so no half-read sequence carries over from one case to the next. With
// `timeout`, one Timeout() follows the last byte and stands for a terminal that sends nothing
// more, which settles what an open sequence was.
std::vector<std::string> Parse(const std::string& bytes, bool timeout = false) {
    KeyParser p;
    std::vector<std::string> out;
    // Unsigned, so that bytes from 0x80 up, such as the two of a UTF-8 letter, reach Feed as 128
    // to 255 and not as negative numbers.
    for (unsigned char b : bytes) p.Feed(b, out);
    if (timeout) p.Timeout(out);
    return out;
}

TEST(KeyParser, TerminalSequencesBecomePcCodes) {
    // Some literals are split, as in "\x1b" "c": a hex escape takes in every hex digit that
    // follows, so an unsplit \x1bc would be one escape. The two UTF-8 bytes C3 A9 must come out as
    // the single CP437 byte 82.
    struct Case { std::string bytes; std::string key; } cases[] = {
        {"\x1b[A", host::key::Up},          {"\x1bOB", host::key::Down},
        {"\x1b[1;5D", host::key::CtrlLeft}, {"\x1b[5;5~", host::key::CtrlPgUp},
        {"\x1b[21~", host::key::F10},       {"\x1bOP", host::key::F1},
        {"\x1b[1;2P", host::ShiftF(1)},     {"\x1b[15;5~", host::CtrlF(5)},
        {"\x1b[24;3~", host::AltF(12)},     {"\x1b[3~", host::key::Del},
        {"\x1b[2~", host::key::Ins},        {"\x1b[H", host::key::Home},
        {"\x1b[4~", host::key::End},        {"\x1b[Z", host::key::ShiftTab},
        {"\x1bs", host::Alt('S')},          {"\x1b" "c", host::Alt('C')},
        {"\x14", host::Ctrl('T')},          {"\x7f", host::key::Bksp},
        {"\r", host::key::Enter},           {"\xc3\xa9", "\x82"},  // é
        {"\x1b[[E", host::key::F5},
    };
    for (const auto& c : cases) {
        auto keys = Parse(c.bytes);
        // Must be an ASSERT, as keys[0] is read next. The message drops the first byte, so a
        // failing case does not send a live ESC to the terminal; a case of one byte gives an empty
        // text.
        ASSERT_EQ(keys.size(), 1u) << c.bytes.substr(1);
        EXPECT_EQ(keys[0], c.key) << c.bytes.substr(1);
    }
}

TEST(KeyParser, LoneEscNeedsTheTimeout) {
    // ESC alone may be the key or the start of a sequence, so it stays pending until the timeout
    // or the next byte decides. A second ESC decides too: the first becomes the Esc key and the
    // second opens the Down sequence.
    EXPECT_TRUE(Parse("\x1b").empty());
    EXPECT_EQ(Parse("\x1b", true), std::vector<std::string>{host::key::Esc});
    EXPECT_EQ(Parse("\x1b\x1b[B"), (std::vector<std::string>{host::key::Esc, host::key::Down}));
    // An unknown sequence is dropped, never typed.
    EXPECT_TRUE(Parse("\x1b[99x").empty());
}

// Each case ends with an ordinary key, which must be the only result: that proves both that the
// report was swallowed and that the parser found its end. An ESC inside a string ends it only when
// a backslash follows, so ESC q is still part of the report.
TEST(KeyParser, TerminalReportsAreNeverTyped) {
    // What a terminal sends on its own (titles, status strings, long
    // parameter lists) must not reach a program as keys.
    struct Case { const char* name; std::string bytes; std::vector<std::string> keys; } cases[] = {
        {"CSI of 40 parameter bytes", "\x1b[" + std::string(40, '9') + "C" + "x", {"x"}},
        {"CSI of 300 parameter bytes", "\x1b[" + std::string(300, ';') + "~" + "y", {"y"}},
        {"OSC ended by BEL", "\x1b]0;q\x07" "a", {"a"}},
        {"OSC ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\" "b", {"b"}},
        {"DCS ended by ST", "\x1bPL\x1b\\" "c", {"c"}},
        {"APC", "\x1b_Gi=1;OK\x1b\\" "d", {"d"}},
        {"PM", "\x1b^private\x07" "e", {"e"}},
        {"long OSC", "\x1b]" + std::string(5000, 'z') + "\x07" "f", {"f"}},
        {"ESC inside a string", "\x1b]x\x1bq\x07" "g", {"g"}},
        {"key after a string", "\x1b]0;t\x07\x1b[A", {host::key::Up}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.bytes), c.keys) << c.name;
    // An introducer with nothing after it is the Alt key it also is.
    EXPECT_EQ(Parse("\x1bP", true), std::vector<std::string>{host::Alt('P')});
    // Once text has followed the introducer it is a report and no Alt key, so the timeout drops it
    // without giving any key.
    EXPECT_TRUE(Parse("\x1b]0;unfinished", true).empty());
}

// An extended key is two bytes, a NUL and then its code. F10 is 0,68, and 68 is also the letter D,
// so without the leading NUL a program could not tell the two apart.
TEST(KeyParser, ExtendedCodesNeverEqualCharacters) {
    EXPECT_NE(host::key::F10, std::string("D"));
    EXPECT_EQ(host::key::F10.size(), 2u);
    EXPECT_EQ(host::key::F10[0], '\0');
}

TEST(KeyScript, Tokens) {
    // Quotes keep a blank inside one item, a single character stands for itself, and a longer bare
    // word has to be a known key name. Pause and Poll fill `seconds` and `polls` in place of text.
    // An unknown word or an open quote throws, so a misspelt script cannot pass as typed text.
    auto items = host::detail::ParseKeyScript("\"a b\" Enter Alt-S Ctrl-T Ctrl-PgUp Shift-F2 x Pause:2 Poll:25 F10");
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].kind, host::detail::ScriptItem::kText);
    EXPECT_EQ(items[0].text, "a b");
    EXPECT_EQ(items[1].text, "\r");
    EXPECT_EQ(items[2].text, host::Alt('S'));
    EXPECT_EQ(items[3].text, "\x14");
    EXPECT_EQ(items[4].text, host::key::CtrlPgUp);
    EXPECT_EQ(items[5].text, host::ShiftF(2));
    EXPECT_EQ(items[6].text, "x");
    EXPECT_EQ(items[7].seconds, 2);
    EXPECT_EQ(items[8].polls, 25);
    EXPECT_THROW(host::detail::ParseKeyScript("Bogus"), std::invalid_argument);
    EXPECT_THROW(host::detail::ParseKeyScript("\"open"), std::invalid_argument);
}

// AppendNumText writes whole numbers itself: the same texts as NumText.
TEST(Basic, AppendNumTextIsNumText) {
    for (double v : {0.0, -0.0, 7.0, -2.0, 1980.0, 9999999.0, 1e7, 123456789.0, 2.5, -0.1, 1e-9}) {
        // Starts with a character already there, so a function that replaced the text and did not
        // append to it would fail. The values mix whole numbers, where the two functions take
        // different ways, with fractions and a negative zero.
        std::string out = "=";
        host::AppendNumText(out, v);
        EXPECT_EQ(out, "=" + host::NumText(v)) << v;
    }
}

// A number that is not negative carries a blank in the place of its sign, and a fraction below one
// has no zero before the point: 0.1 gives " .1". NumItem adds a blank behind, so 53 gives " 53 ".
TEST(Basic, NumberTexts) {
    EXPECT_EQ(host::NumText(5), " 5");
    EXPECT_EQ(host::NumText(-2), "-2");
    EXPECT_EQ(host::NumText(2.5), " 2.5");
    EXPECT_EQ(host::NumText(0.1), " .1");
    EXPECT_EQ(host::NumItem(53), " 53 ");
    // The result is as wide as the mask, with unused places blank: ten places hold " 1,234,567". A
    // number too large for its mask is written in full behind a percent sign, as with 12345 in
    // three places.
    EXPECT_EQ(host::Using("##,###,###", 1234567), " 1,234,567");
    EXPECT_EQ(host::Using("#,###,###,###", 0), "            0");
    EXPECT_EQ(host::Using("#,###.###", 12.3456), "   12.346");
    EXPECT_EQ(host::Using("###", 12345), "%12345");
    EXPECT_EQ(host::CenterColumn(25), 28);  // 27.5 -> 28
    EXPECT_EQ(host::CenterColumn(27), 26);  // 26.5 -> 26
    // Lengths past 80 and below 0 are included because halves then lie near or under zero. Length
    // 81 gives -0.5, which rounds to 0, and 83 gives -1.5, which rounds to -2; cutting or rounding
    // half up would differ here.
    for (int len : {0, 1, 2, 3, 70, 71, 79, 80, 81, 82, 83, 160, 161, -1, -2, -3})
        EXPECT_EQ(host::CenterColumn(len), host::RoundEven(40.0 - len / 2.0)) << len;
    // A half goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. A NaN, which has
    // no nearest integer, gives 0.
    EXPECT_EQ(host::RoundEven(2.5), 2);
    EXPECT_EQ(host::RoundEven(3.5), 4);
    EXPECT_EQ(host::RoundEven(std::nan("")), 0);
    EXPECT_EQ(host::Val("  53"), 53);
    // Reading stops at the first character that cannot belong to the number, so the x is ignored;
    // a text with no number in front counts as 0 and is no error.
    EXPECT_EQ(host::Val("2.5x"), 2.5);
    EXPECT_EQ(host::Val("abc"), 0);
    EXPECT_EQ(host::Val("-1"), -1);
}

TEST(UpperCopy, ChangesOnlyTheLettersAToZ) {
    // Every byte value, at every place of the sixteen- and eight-byte steps.
    std::string in;
    // Since 256 is a multiple of 16, repeating the values leaves each at the same place within a
    // step. It is the shift by start % 24 below that moves every value through all the places.
    for (int round = 0; round < 3; ++round)
        for (int c = 0; c < 256; ++c) in.push_back(char(c));
    for (size_t start = 0; start < 24 * 42; ++start) {
        // Every tail after the steps, and the short lines under sixteen.
        std::string_view part = std::string_view(in).substr(start % 24);
        // From 24 on, start / 24 sets both a new offset and a length from 0 to 40. For start 100
        // the view is first shifted by 4, then cut at offset 20 to 3 bytes, so it covers bytes 24
        // to 26 of `in`.
        if (start >= 24) part = part.substr(start / 24 * 5 % 256, start / 24 - 1);
        std::string out(part.size(), '\0');
        host::UpperCopy(out.data(), part.data(), part.size());
        for (size_t i = 0; i < part.size(); ++i) {
            char c = part[i];
            // Bytes from 0x80 up lie outside a to z whether char is signed or not, so the CP437
            // letters must come through unchanged.
            ASSERT_EQ(out[i], c >= 'a' && c <= 'z' ? char(c - 32) : c) << start << " " << i;
        }
    }
}

TEST(Dos, WildcardsMatchAsDosDoes) {
    struct Case { const char* pattern; const char* name; bool match; } cases[] = {
        {"*.*", "readme", true},        {"LOG_????.???", "log_1231.26", true},
        {"LOG_????.???", "LOG_12.26", true}, {"LOG_????.???", "LOG_123456.26", false},
        {"*.TXT", "mail.txt", true},    {"*.TXT", "mail.txt.bak", false},
        {"MM__*.*", "MM__1231.26", true}, {"CRASHED", "crashed", true},
    };
    for (const auto& c : cases) EXPECT_EQ(host::WildMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Dos, APatternOfManyStarsIsMatchedInOnePass) {
    // Tried split by split, this would take longer than the universe has.
    const std::string stars = "**********\\/-*\\/-*\\/-*\\/-*\\/-*\\/-*\\/-**************x";
    // The final x is missing from the name, so a matcher that backtracks finds out only after
    // trying every way to share the letters among the stars. The last check ends the name in x,
    // which shows that the same pattern can match.
    EXPECT_FALSE(host::WildMatch(std::string(60, '*') + "x", std::string(200, 'a')));
    EXPECT_FALSE(host::WildMatch(stars, std::string(200, '*')));
    EXPECT_TRUE(host::WildMatch(std::string(60, '*') + "x", std::string(200, 'a') + "x"));
}

TEST(Dos, CaseBlindLookupThroughTheDriveMap) {
    kit::TempDir c, d;
    kit::MakeDirs(c / "GVN/Mail");
    kit::WriteBytes(c / "GVN/Mail/Recipes.TXT", "x\r\n");
    kit::MakeDirs(d / "out");
    ::setenv("GVN_DRIVES", ("C=" + c.path() + ";D=" + d.path()).c_str(), 1);
    // Has to come before InitDos: the relative names below, such as MAIL\RECIPES.TXT, are looked
    // up from GVN as the current directory of C.
    std::filesystem::current_path(c / "GVN");
    host::detail::InitDos();
    EXPECT_EQ(host::CurrentDriveLetter(), 'C');
    EXPECT_EQ(host::CurrentDirOf(), "GVN");
    EXPECT_EQ(host::HostPath("c:\\gvn\\mail\\recipes.txt"), c / "GVN/Mail/Recipes.TXT");
    EXPECT_EQ(host::HostPath("MAIL\\RECIPES.TXT"), c / "GVN/Mail/Recipes.TXT");
    EXPECT_EQ(host::HostPath("D:\\OUT\\New.Txt"), d / "out/New.Txt");  // created as spelled
    EXPECT_EQ(host::HostPath("C:\\..\\..\\GVN"), c / "GVN");            // never above the root
    // Taken from C:\GVN, the two dots lead to the root, so the result is C:\X. No such file
    // exists; the path is worked out from the names alone.
    EXPECT_EQ(host::AbsoluteDos("..\\X"), "C:\\X");
    try {
        // Only the last part of a path may be missing, as with New.Txt above. A missing directory
        // on the way throws, and so does a drive letter that GVN_DRIVES does not map, with 68.
        host::HostPath("C:\\NOPE\\FILE");
        FAIL();
    } catch (const host::RuntimeError& e) {
        EXPECT_EQ(e.number(), host::kErrPathNotFound);
    }
    try {
        host::HostPath("E:\\X");
        FAIL();
    } catch (const host::RuntimeError& e) {
        EXPECT_EQ(e.number(), 68);
    }
    EXPECT_TRUE(host::Exists("C:\\GVN\\MAIL\\*.TXT"));
    EXPECT_FALSE(host::Exists("C:\\GVN\\MAIL\\*.DOC"));
    auto entries = host::FindFiles("C:\\GVN\\*.*", host::kAttrAll);
    // The size is asserted first, since the three entries are then read by index. The dot entries
    // come before the real names.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, ".");
    EXPECT_EQ(entries[1].name, "..");
    EXPECT_EQ(entries[2].name, "Mail");

    // Text lines: CR LF, CR and LF all end a line; the last line may lack one.
    kit::WriteBytes(d / "out/lines.txt", std::string("one\r\ntwo\rthree\nfour\r\n\r\nlast\x1a"));
    host::TextIn in("D:\\OUT\\LINES.TXT");
    std::vector<std::string> lines;
    std::string l;
    while (in.ReadLine(l)) lines.push_back(l);
    // CR LF counts as one end, so the empty line comes from the second pair in a row. The final 1A
    // byte is kept as part of the last line and does not end the file early.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "last\x1a"}));
    EXPECT_TRUE(in.Eof());
    EXPECT_THROW(in.LineInput(), host::RuntimeError);

    {
        // A file written anew holds only the new text, none of the old tail.
        kit::WriteBytes(d / "out/AGAIN.TXT", "an older and longer text\r\n");
        host::TextOut out("D:\\OUT\\AGAIN.TXT", host::TextOut::kOutput);
        out.Print("new");
        out.Close();
        EXPECT_EQ(kit::ReadBytes(d / "out/AGAIN.TXT"), "new\r\n");
    }
    {
        host::TextOut out("D:\\OUT\\NEW.TXT", host::TextOut::kAppend);
        out.Print("a");
        out.Close();
        // Left without Close() on purpose of the check after the block: the destructor at the
        // closing brace has to flush "b". Reading the file inside the block could miss it, as the
        // line may still lie in the buffer.
        host::TextOut again("D:\\OUT\\NEW.TXT", host::TextOut::kAppend);
        again.Print("b");
    }
    EXPECT_EQ(kit::ReadBytes(d / "out/NEW.TXT"), "a\r\nb\r\n");

    try {
        host::TextIn missing("D:\\OUT\\MISSING.TXT");
        FAIL();
    } catch (const host::RuntimeError& e) {
        EXPECT_EQ(e.number(), host::kErrFileNotFound);
    }
    EXPECT_FALSE(kit::PathExists(d / "out/MISSING.TXT"));  // input never creates

    // Kill matches wildcards against names; a name holding '*' is not a pattern to KillFile.
    kit::WriteBytes(d / "out/a.tmp", "1");
    kit::WriteBytes(d / "out/b.tmp", "2");
    host::Kill("D:\\OUT\\*.TMP");
    EXPECT_FALSE(kit::PathExists(d / "out/a.tmp"));
    EXPECT_FALSE(kit::PathExists(d / "out/b.tmp"));
    // The first Kill removed both files, so the pattern now matches nothing, and that is an error
    // and not a quiet success.
    EXPECT_THROW(host::Kill("D:\\OUT\\*.TMP"), host::RuntimeError);
    std::filesystem::current_path("/");
}

TEST(Dos, WholeFileWritesNeverGoThroughAPlantedLink) {
    kit::TempDir c, outside;
    kit::MakeDirs(c / "REC");
    kit::WriteBytes(outside / "victim.txt", "keep me\r\n");
    // A link where the list lies, and links under the temporary names once used.
    std::filesystem::create_symlink(outside / "victim.txt", c / "REC/FILES.LST");
    // If the temporary were opened under this fixed name, the write would follow the link and
    // overwrite the file outside. If the list itself were opened and not replaced, the first link
    // would lead there too.
    std::filesystem::create_symlink(outside / "victim.txt", c / "REC/FILES.LST.gvn-tmp");
    ::setenv("GVN_DRIVES", ("C=" + c.path()).c_str(), 1);
    std::filesystem::current_path(c.path());
    host::detail::InitDos();
    host::WriteFileAtomic("C:\\REC\\FILES.LST", "new list\r\n");
    EXPECT_EQ(kit::ReadBytes(outside / "victim.txt"), "keep me\r\n");
    // The rename replaces the link itself, so the name becomes a regular file and the link's old
    // target keeps its bytes.
    EXPECT_FALSE(std::filesystem::is_symlink(c / "REC/FILES.LST"));
    EXPECT_EQ(kit::ReadBytes(c / "REC/FILES.LST"), "new list\r\n");
    {
        host::FileBeside f("C:\\REC\\OUT.TXT", false);
        f.Print("line");
        f.Commit();
    }
    EXPECT_EQ(kit::ReadBytes(c / "REC/OUT.TXT"), "line\r\n");
    {
        // Never replacing: a file there by the commit is refused and kept.
        host::FileBeside f("C:\\REC\\OUT.TXT", false);
        f.Print("other");
        try {
            f.Commit();
            // Reached only when Commit() returns normally. On the expected path the destructor
            // removes the temporary, which the directory listing at the end confirms.
            ADD_FAILURE() << "an existing file was replaced";
        } catch (const host::RuntimeError& e) {
            EXPECT_EQ(e.number(), 58);
        }
    }
    EXPECT_EQ(kit::ReadBytes(c / "REC/OUT.TXT"), "line\r\n");
    // An append is never taken back through a link, even one whose target
    // has just the length the undo looks for.
    std::filesystem::create_symlink(outside / "victim.txt", c / "REC/MM__1225.26");
    // The outside file is nine bytes long, "keep me" and CR LF, so its length lies in the range 2
    // to 9 and the length check alone would cut it to two bytes. Only the refusal of the link
    // gives 0.
    EXPECT_EQ(host::TakeBackAppend("C:\\REC\\MM__1225.26", 2, 9), 0);
    EXPECT_EQ(kit::ReadBytes(outside / "victim.txt"), "keep me\r\n");
    std::filesystem::remove(c / "REC/MM__1225.26");
    // Nothing left behind but what was there and what was written.
    EXPECT_EQ(kit::ListDir(c / "REC"), (std::vector<std::string>{"FILES.LST", "FILES.LST.gvn-tmp", "OUT.TXT"}));
    std::filesystem::current_path("/");
}

// Every open for writing refuses a link and anything but a regular file
// with 75, and a FIFO nobody reads never holds it up; so does every open of
// a kept file for reading. A mail input may still be a FIFO.
TEST(Dos, WritesAndKeptReadsTakeOnlyRegularFiles) {
    kit::TempDir c, outside;
    kit::MakeDirs(c / "REC");
    kit::WriteBytes(outside / "victim.txt", "keep me\r\n");
    std::filesystem::create_symlink(outside / "victim.txt", c / "REC/LINK.TXT");
    // Nobody holds the other end, so a plain blocking open would wait here, for a reader or a
    // writer alike.
    ASSERT_EQ(::mkfifo((c / "REC/FIFO.TXT").c_str(), 0666), 0);
    ::alarm(20);  // an open that waits on the FIFO ends the test, not hangs it
    ::setenv("GVN_DRIVES", ("C=" + c.path()).c_str(), 1);
    std::filesystem::current_path(c.path());
    host::detail::InitDos();
    // A read of a kept file may go through a link to a regular file.
    struct Open { const char* what; bool read; std::function<void(const std::string&)> open; };
    // The first four entries open for writing, the last four read a kept file. RandomFile appears
    // in both groups: it writes with its default arguments and reads with `create` false and
    // `read_only` true.
    const Open opens[] = {
        {"append", false, [](const std::string& p) { host::TextOut(p, host::TextOut::kAppend).Close(); }},
        {"output", false, [](const std::string& p) { host::TextOut(p, host::TextOut::kOutput).Close(); }},
        {"random", false, [](const std::string& p) { host::RandomFile(p, 10).Close(); }},
        {"append whole", false, [](const std::string& p) { host::AppendWhole(p, "x\r\n"); }},
        {"random read", true, [](const std::string& p) { host::RandomFile(p, 10, false, true).Close(); }},
        {"kept lines", true, [](const std::string& p) { host::TextIn(p, host::Source::kKept).Close(); }},
        {"kept file", true, [](const std::string& p) { host::ReadFile(p, host::Source::kKept); }},
        {"kept bytes", true, [](const std::string& p) { host::ByteIn(p, host::Source::kKept).Close(); }},
    };
    for (const Open& o : opens) {
        for (const std::string name : {"C:\\REC\\LINK.TXT", "C:\\REC\\FIFO.TXT", "C:\\REC"}) {
            SCOPED_TRACE(std::string(o.what) + " " + name);
            // Of all the pairs, only a read through the link may succeed. The FIFO and the
            // directory are refused for reads and writes alike.
            const bool opens_it = o.read && name == "C:\\REC\\LINK.TXT";
            try {
                o.open(name);
                EXPECT_TRUE(opens_it);
            } catch (const host::RuntimeError& e) {
                EXPECT_FALSE(opens_it);
                EXPECT_EQ(e.number(), host::kErrPathFileAccess) << e.what();
            }
        }
    }
    // A mail input may be a FIFO: opened as any input, it is read as it comes.
    if (::fork() == 0) {
        // The stream is a temporary, flushed and closed at the end of this statement, so its text
        // is out before _exit, which runs no destructors. That also keeps the child from cleaning
        // up the parent's temporary directories. Opening the FIFO waits until the parent opens it
        // to read.
        std::ofstream(c / "REC/FIFO.TXT") << "From: Ann\r\n";
        ::_exit(0);
    }
    host::TextIn mail("C:\\REC\\FIFO.TXT");
    EXPECT_EQ(mail.LineInput(), "From: Ann");
    ::wait(nullptr);
    ::alarm(0);
    EXPECT_EQ(kit::ReadBytes(outside / "victim.txt"), "keep me\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(c / "REC/LINK.TXT"));
    EXPECT_TRUE(host::IsRegularFile("C:\\REC\\LINK.TXT"));  // a link to a file reads as one
    EXPECT_FALSE(host::IsRegularFile("C:\\REC\\FIFO.TXT"));
    std::filesystem::current_path("/");
}

TEST(Start, AVanishedStartDirectoryEndsTheProgram) {
    kit::TempDir t;
    kit::MakeDirs(t / "gone");
    // Three pipes put the steps in order: `ready` tells the parent that the child stands in the
    // directory, `go` tells the child that the directory is gone, and `err` carries the child's
    // error output back.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        char b;
        // The read blocks until the parent has removed the directory. Failures before the probe
        // starts end with 99, and a failed exec with 98, so neither can pass for the status 2
        // expected below.
        if (::chdir((t / "gone").c_str()) != 0 || ::write(ready[1], "r", 1) != 1 || ::read(go[0], &b, 1) != 1)
            ::_exit(99);
        ::dup2(err[1], 2);
        ::setenv("GVN_KEYS", "", 1);
        ::unsetenv("GVN_DRIVES");
        const std::string exe = kit::ProgramPath("hostprobe");
        ::execl(exe.c_str(), "hostprobe", "paint", static_cast<char*>(nullptr));
        ::_exit(98);
    }
    ::close(err[1]);
    char b;
    // Waits for the child's chdir. If the directory were removed earlier, the child could not
    // enter it and would end with 99.
    ASSERT_EQ(::read(ready[0], &b, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    std::filesystem::remove(t / "gone");
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    char buf[512];
    // The child has ended by now, so its message already lies in the pipe. As this process closed
    // its own write end, a child that said nothing gives 0 bytes here and not a hang.
    ssize_t n = ::read(err[0], buf, sizeof buf);
    std::string text(buf, n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_EQ(WEXITSTATUS(ws), 2);
    EXPECT_NE(text.find("the start directory cannot be determined"), std::string::npos) << text;
    ::close(go[0]);
    ::close(go[1]);
    ::close(err[0]);
}

TEST(Dos, HostNamesMapToDosNamesAndBack) {
    // Characters that a DOS name cannot hold, and blanks at the end, become a percent sign and two
    // hex digits; blanks inside stay. A percent sign is escaped only where it would read as an
    // escape: 100%.txt stays as it is, but a%41 becomes a%2541, since it would otherwise come back
    // as aA.
    struct Case { const char* host; const char* dos; } cases[] = {
        {"MAIL.TXT", "MAIL.TXT"},           {"a\"b.txt", "a%22b.txt"},
        {"x<y>|z", "x%3Cy%3E%7Cz"},         {"back\\slash", "back%5Cslash"},
        {"esc\x1b[2J", "esc%1B[2J"},        {"cr\rlf\n", "cr%0Dlf%0A"},
        {"note ", "note%20"},               {"two  words  ", "two  words%20%20"},
        {"wild*?.txt", "wild%2A%3F.txt"},   {"100%.txt", "100%.txt"},
        {"a%41", "a%2541"},                 {"caf\x82", "caf\x82"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::DosName(c.host), c.dos) << c.host;
        EXPECT_EQ(host::HostName(c.dos), c.host) << c.dos;
    }
    // Escapes that stand for no host byte are plain text.
    EXPECT_EQ(host::HostName("a%2Fb%00c%zz"), "a%2Fb%00c%zz");

    kit::TempDir c;
    kit::MakeDirs(c / "M");
    const std::vector<std::string> odd = {"a\"b.txt", "esc\x1b.txt", "note ", "back\\slash", "x|y"};
    // Each file holds its own host name, so the bytes read back later tell which file a listed DOS
    // name really opened.
    for (const auto& n : odd) kit::WriteBytes(c.path() + "/M/" + n, n);
    // Three names that differ only in case, which needs a host file system that keeps them apart.
    kit::WriteBytes(c / "GVN_CFG.CFG", "upper");
    kit::WriteBytes(c / "gvn_cfg.cfg", "lower");
    kit::WriteBytes(c / "Gvn_Cfg.CFG", "mixed");
    ::setenv("GVN_DRIVES", ("C=" + c.path()).c_str(), 1);
    std::filesystem::current_path(c.path());
    host::detail::InitDos();
    // Every listed name opens the file it was listed for.
    auto entries = host::FindFiles("C:\\M\\*.*", host::kAttrArchive);
    ASSERT_EQ(entries.size(), odd.size());
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.name.find_first_of("\"<>|\\\x1b"), std::string::npos);
        EXPECT_NE(e.name.back(), ' ');
        std::string bytes = host::ReadFile("C:\\M\\" + e.name);
        EXPECT_EQ(host::DosName(bytes), e.name);
        EXPECT_TRUE(host::Exists("C:\\M\\" + host::Upper(e.name)));
    }
    // The exact spelling first, then the first in byte order, whoever asks.
    EXPECT_EQ(host::ReadFile("GVN_CFG.CFG"), "upper");
    EXPECT_EQ(host::ReadFile("gvn_cfg.cfg"), "lower");
    // No file is spelled this way, so byte order decides. Capitals sort before small letters, so
    // GVN_CFG.CFG comes first, then Gvn_Cfg.CFG, then gvn_cfg.cfg.
    EXPECT_EQ(host::ReadFile("GVN_CFG.cfg"), "upper");
    EXPECT_EQ(host::ReadFile("C:\\gvn_CFG.CFG"), "upper");
    // A name without wildcards still lists every file it matches when case is ignored, in the same
    // byte order that the lookup uses.
    auto cfgs = host::FindFiles("C:\\GVN_CFG.CFG", host::kAttrAll);
    ASSERT_EQ(cfgs.size(), 3u);
    EXPECT_EQ(cfgs[0].name, "GVN_CFG.CFG");
    EXPECT_EQ(cfgs[1].name, "Gvn_Cfg.CFG");
    EXPECT_EQ(cfgs[2].name, "gvn_cfg.cfg");
    std::filesystem::current_path("/");
}

TEST(Ansi, OnlyChangedCellsAreWritten) {
    host::detail::Shadow shadow;
    host::Cell page[host::kRows * host::kCols];
    for (auto& c : page) c = {' ', 0x17};
    uint8_t pal[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    host::detail::CursorState cur{1, 1, 0, 6, 7};
    // The shadow keeps what was last written to the terminal. It is empty here, so the first frame
    // clears the screen and paints it all; the same page again yields only the sequence that hides
    // the cursor.
    std::string first = host::detail::RenderFrame(page, pal, cur, shadow, true);
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(host::detail::RenderFrame(page, pal, cur, shadow, true), "\x1b[?25l");
    // Index 81 is row 2, column 2 on a screen 80 wide, hence the cursor move to 2;2. The attribute
    // 1F has colour 15 in front, which the palette maps to 63, full white. Byte CD is the CP437
    // double line and goes out as UTF-8.
    page[81] = {static_cast<uint8_t>('\xCD'), 0x1F};
    std::string second = host::detail::RenderFrame(page, pal, cur, shadow, true);
    EXPECT_NE(second.find("\x1b[2;2H"), std::string::npos);
    EXPECT_NE(second.find("\xE2\x95\x90"), std::string::npos);  // ═
    EXPECT_NE(second.find("38;2;255;255;255"), std::string::npos);
    pal[1] = 7;  // a palette change repaints all
    EXPECT_NE(host::detail::RenderFrame(page, pal, cur, shadow, true).find("\x1b[2J"), std::string::npos);
    // Of the six bits, the low three add AA to blue, green and red, and the high three add 55 in
    // the same order. 20 is 4 + 16: red AA and green 55. 56 is 8 + 16 + 32: 55 in all three, dark
    // grey.
    EXPECT_EQ(host::detail::EgaRgb(20), 0xAA5500u);  // brown
    EXPECT_EQ(host::detail::EgaRgb(56), 0x555555u);
}

// --- the headless contract, through the probe program ----------------------

kit::RunResult Probe(const std::string& tail, const std::string& keys, const std::string& clock = "2026-12-31 10:00:00") {
    // The tail is a list of commands for the probe, `keys` is the key script that stands in for a
    // keyboard, and `clock` is the time at which the run starts.
    kit::RunOptions o;
    o.program = "hostprobe";
    o.tail = tail;
    o.keys = keys;
    o.clock = clock;
    return kit::Run(o);
}

TEST(Headless, KeysPausesAndPolls) {
    // Pause:5 moves the clock on before Enter ends the first wait, at 10:00:05. F10 then arrives
    // at the 25th poll. With the script used up, the last wait runs its full 3 seconds and ends at
    // 10:00:08.
    auto r = Probe("key key key wait 60 poll wait 3",
                   "Alt-S Ctrl-T F10 Pause:5 Enter Poll:25 F10");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "key 0,31\nkey 20\nkey 0,68\nwait 13 10:00:05\npoll 25 0,68\nwait timeout 10:00:08\n");
}

// Polls made many at a time bring the same keys at the same polls.
TEST(Headless, PollsInBulkMatchPollsOneByOne) {
    const std::string keys = "Poll:25 F10 Poll:3 x Poll:1 y Poll:500 a";
    const auto one = Probe("poll", keys);
    ASSERT_EQ(one.status, 0) << one.err;
    // Poll counts add up over the script: 25 for F10, 3 more make 28 for x, 1 more 29 for y, and
    // 500 more 529 for a.
    EXPECT_EQ(one.out, "poll 25 0,68\npoll 28 120\npoll 29 121\npoll 529 97\n");
    // The sizes 24, 25 and 26 let a batch end just before, at and just after the first key, and
    // 1000 is more than all the polls the script needs. A batch must stop at a key, or the counts
    // would differ.
    for (const char* n : {"1", "2", "24", "25", "26", "1000"}) {
        const auto bulk = Probe(std::string("polls ") + n, keys);
        EXPECT_EQ(bulk.status, 0) << bulk.err;
        EXPECT_EQ(bulk.out, one.out) << n;
    }
}

TEST(Headless, ExhaustedScriptEndsWithStatus3) {
    // Asking for a key with none left ends the program, since it could otherwise wait for ever;
    // the output made before that is kept. A timed wait on an empty script simply times out.
    auto r = Probe("key key", "x");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "key 120\n");
    EXPECT_NE(r.err.find("key script exhausted"), std::string::npos);
}

TEST(Headless, TimedWaitsSpanMidnight) {
    // Five seconds from 23:59:58 cross midnight. An end time compared as plain seconds of the day
    // would be past 86400 and could not be reached once the clock starts again at zero.
    auto r = Probe("wait 5", "", "2026-12-31 23:59:58");
    EXPECT_EQ(r.out, "wait timeout 00:00:03\n");
}

TEST(Headless, OneScriptForAProgramAndTheProgramItStarts) {
    // Everything after `run` is the command line of the started program, so these runs nest: the
    // first probe takes a, its child b and the grandchild c. Both status lines therefore come
    // last, as each run returns.
    auto r = Probe("key run hostprobe key run hostprobe key", "a b c");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "key 97\nkey 98\nkey 99\nrun status 0\nrun status 0\n");
}

TEST(Headless, ScreenOutlivesTheChild) {
    auto r = Probe("paint run hostprobe paint", "");
    // The probe paints one letter a row, from A in row 1 to Y in row 25. Rows at both ends must
    // still be there after the inner probe has painted and returned.
    EXPECT_EQ(r.Row(1), std::string(80, 'A'));
    EXPECT_EQ(r.Row(25), std::string(80, 'Y'));
}

TEST(Shell, UnknownCommandsAreNotRun) {
    // The program exists on the host, but a host path is no command here, so the status is -1 and
    // nothing is started.
    auto r = Probe("run /bin/true", "");
    EXPECT_EQ(r.out, "run status -1\n");
    // "gvfault;" is no program, and nothing reaches a shell: x is still there.
    kit::TempDir c;
    kit::MakeDirs(c / "x");
    kit::WriteBytes(c / "x/KEEP.TXT", "kept\r\n");
    kit::RunOptions o;
    o.program = "hostprobe";
    o.tail = "run gvfault; rm -rf x";
    o.drives = "C=" + c.path();
    // The current directory is the one that holds x, so if the tail did reach a shell, the file
    // would be gone and the last check would fail.
    o.cwd = c.path();
    r = kit::Run(o);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "run status -1\n");
    EXPECT_EQ(kit::ReadBytes(c / "x/KEEP.TXT"), "kept\r\n");
}

}  // namespace

namespace {

// Only the suite's programs are started by name, whatever else lies in
// the bin directory.
TEST(Shell, OnlyTheSuitesProgramsRunByName) {
    kit::TempDir bin, c;
    // Both names hold the same working program, so a refusal of gvtests can come only from its
    // name and not from a file that is missing or cannot run.
    for (const char* name : {"hostprobe", "gvtests"})
        std::filesystem::copy_file(kit::ProgramPath("hostprobe"), bin / name);
    kit::RunOptions o;
    o.program = bin / "hostprobe";
    o.tail = "run gvtests key";
    o.keys = "x";
    o.drives = "C=" + c.path();
    o.cwd = c.path();
    auto r = kit::Run(o);
    EXPECT_NE(r.out.find("run status -1"), std::string::npos) << r.out;
    EXPECT_NE(r.screen.find("Bad command or file name"), std::string::npos);
    o.tail = "run hostprobe key";  // the probe lets itself be started
    // The counterpart with the same bin directory: hostprobe starts and reads the x, which rules
    // out that the first run failed because of the directory.
    r = kit::Run(o);
    EXPECT_NE(r.out.find("key 120"), std::string::npos) << r.out;
}

TEST(Video, FullBottomRowDoesNotScroll) {
    host::Color(7, 0);
    host::Cls();
    host::PutText(1, 1, "top");
    host::Locate(25, 1);
    // Fills the last cell of the screen. If the cursor then moved on to a new line at once, the
    // screen would scroll and "top" would leave row 1.
    host::Print(std::string(80, '#'));
    EXPECT_EQ(host::GetCell(0, 1, 1).ch, 't');
    EXPECT_EQ(host::GetCell(0, 25, 80).ch, '#');
    host::Locate(24, 1);
    host::PrintLine("line");  // a line end on row 24 scrolls rows 1-24 only
    // The text was printed on row 24 and moved up by one with the scroll, while row 25 stays in
    // place.
    EXPECT_EQ(host::GetCell(0, 23, 1).ch, 'l');
    EXPECT_EQ(host::GetCell(0, 25, 1).ch, '#');
}

}  // namespace

namespace {

TEST(TextIn, LongLinesWithEveryLineEnd) {
    kit::TempDir d;
    ::setenv("GVN_DRIVES", ("C=" + d.path()).c_str(), 1);
    std::filesystem::current_path(d.path());
    host::detail::InitDos();
    const char* ends[] = {"\r\n", "\r", "\n"};
    std::string bytes;
    std::vector<std::string> want;
    for (int len = 0; len < 70; ++len) {
        std::string line;
        // The first letter depends on the length, so neighbouring lines differ and a line cut or
        // joined at the wrong place is noticed. Lengths from 0 to 69 put the line end at every
        // place of NextLineEnd's sixteen-byte steps.
        for (int i = 0; i < len; ++i) line += static_cast<char>('a' + (len + i) % 26);
        want.push_back(line);
        bytes += line + ends[len % 3];
    }
    kit::WriteBytes(d / "L.TXT", bytes);
    host::TextIn in("C:\\L.TXT");
    std::vector<std::string> got;
    std::string l;
    while (in.ReadLine(l)) got.push_back(l);
    EXPECT_EQ(got, want);
    std::filesystem::current_path("/");
}

TEST(TextIn, BlocksHoldWholeLinesAndTogetherTheFile) {
    kit::TempDir d;
    ::setenv("GVN_DRIVES", ("C=" + d.path()).c_str(), 1);
    std::filesystem::current_path(d.path());
    host::detail::InitDos();
    std::string bytes;
    for (int i = 0; bytes.size() < 300000; ++i) bytes += "line " + std::to_string(i) + (i % 5 ? "\r\n" : "\n");
    bytes += std::string(100000, 'x') + "\r\n";  // longer than a block
    bytes += "last line without an end";
    kit::WriteBytes(d / "B.TXT", bytes);
    host::TextIn in("C:\\B.TXT");
    std::string all;
    std::string_view block;
    int blocks = 0;
    while (in.ReadBlock(block)) {
        ++blocks;
        all.append(block);
        // A block may end at a line end, at the end of the file, or in the middle of a line only
        // when it is as large as the whole 64 KB buffer, as happens inside the run of x.
        const bool whole = block.back() == '\n' || all.size() == bytes.size() || block.size() == 64 * 1024;
        EXPECT_TRUE(whole) << "block " << blocks << " of " << block.size() << " bytes";
    }
    EXPECT_EQ(all, bytes);
    // The file is about 400,000 bytes, so blocks of at most 64 KB need at least seven reads; far
    // fewer would mean that the edges were not tested.
    EXPECT_GT(blocks, 4);
    std::filesystem::current_path("/");
}

}  // namespace

namespace {

TEST(TextIn, ViewedLinesAreTheLinesAcrossTheBuffersEnds) {
    kit::TempDir d;
    ::setenv("GVN_DRIVES", ("C=" + d.path()).c_str(), 1);
    std::filesystem::current_path(d.path());
    host::detail::InitDos();
    // Lengths and ends varied so that ends, CR LF pairs among them, fall on
    // every side of each 64 KB buffer boundary.
    const char* ends[] = {"\r\n", "\r", "\n", "\r\n"};
    std::string bytes;
    std::vector<std::string> want;
    for (int n = 0; bytes.size() < 300000; ++n) {
        // Never empty: a lone CR before an empty LF line would read as CR LF.
        std::string line(static_cast<size_t>(n * 7 % 97 + 1), static_cast<char>('a' + n % 26));
        want.push_back(line);
        bytes += line + ends[n % 4];
    }
    want.push_back("no end");
    bytes += "no end";
    kit::WriteBytes(d / "V.TXT", bytes);
    host::TextIn in("C:\\V.TXT");
    std::vector<std::string> got;
    std::string copy;
    std::string_view view;
    // Views and copies taken in turn read the same lines.
    for (size_t i = 0;; ++i) {
        if (i % 3 == 0) {
            if (!in.ReadLine(copy)) break;
            got.push_back(copy);
        } else {
            if (!in.ReadLineView(view)) break;
            // Copied at once, because the next read may overwrite the bytes that the view points
            // to.
            got.emplace_back(view);
        }
    }
    // Compared line by line first, so a failure names the first line that differs and does not
    // print thousands. The shorter size bounds the loop, and the sizes are compared afterwards.
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) ASSERT_EQ(got[i], want[i]) << i;
    EXPECT_EQ(got.size(), want.size());
    std::filesystem::current_path("/");
}

// Views give the lines ReadLine gives, across buffer edges (a CR LF split
// between two reads included) and for a line longer than the buffer.
class TextInViews : public ::testing::Test {
protected:
    // Each test gets its own fixture and so its own directory. TearDown leaves it before this
    // member is destroyed.
    kit::TempDir d;
    void SetUp() override {
        ::setenv("GVN_DRIVES", ("C=" + d.path()).c_str(), 1);
        std::filesystem::current_path(d.path());
        host::detail::InitDos();
    }
    void TearDown() override { std::filesystem::current_path("/"); }
};

TEST_F(TextInViews, MatchCopiedLines) {
    std::string bytes;
    for (int n = 0; bytes.size() < 300000; ++n) {
        size_t len = n == 900 ? 70000 : static_cast<size_t>((n * 37) % 131);
        bytes.append(len, static_cast<char>('a' + n % 26));
        bytes += n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\r" : "\n";
    }
    kit::WriteBytes(d / "V.TXT", bytes + "last");
    std::vector<std::string> want, got;
    {
        host::TextIn copied("C:\\V.TXT");
        for (std::string l; copied.ReadLine(l);) want.push_back(l);
    }
    host::TextIn in("C:\\V.TXT");
    for (std::string_view v; in.ReadLineView(v);) got.emplace_back(v);
    EXPECT_EQ(got, want);
}

TEST(Shell, HostProgramOutputIsCollectedAndItsStatusReturned) {
    std::string out;
    // The argument holds shell syntax only to make the child print; the
    // runner itself never goes through a shell: the words stay words.
    EXPECT_EQ(host::RunHostCollect({"sh", "-c", "echo out; echo err >&2; read x || echo no-input; exit 3"}, out), 3);
    // Both output streams land in one text, in the order written. The child's `read` fails because
    // it gets no input, so it cannot wait for the keyboard.
    EXPECT_EQ(out, "out\nerr\nno-input\n");
    EXPECT_EQ(host::RunHostCollect({"printf", "%s|", "a b", "$HOME;x"}, out), 0);
    // printf uses its format again for each further argument, so the bars show where the words
    // end: the blank did not split the first, and $HOME was not expanded. The text of the call
    // before is gone, so `out` starts afresh.
    EXPECT_EQ(out, "a b|$HOME;x|");
    // In a session of its own: the shell's process id is its session's.
    EXPECT_EQ(host::RunHostCollect({"sh", "-c", "read p c s pp g sid r </proc/self/stat; [ $p = $sid ] && echo own"}, out), 0);
    EXPECT_EQ(out, "own\n");
    // A program that cannot be found gives 127, the status shells use for it, with the reason in
    // the collected text and no exception.
    EXPECT_EQ(host::RunHostCollect({"no-such-program-here"}, out), 127);
    EXPECT_NE(out.find("cannot be started"), std::string::npos);
    EXPECT_EQ(host::CommandWords("  C:\\A.ZIP \tC:\\TMP  "), (std::vector<std::string>{"C:\\A.ZIP", "C:\\TMP"}));
}

// A capped child stops at the cap: the file holds exactly that much.
TEST(Shell, HostProgramFilesStopAtTheCap) {
    kit::TempDir tmp;
    const std::string file = tmp / "OUT";
    std::string said;
    const auto run = [&](int64_t cap) {
        // dd writes five blocks of 1000 bytes, so the cap of 1000 is used up by the first block
        // and the second is refused.
        return host::RunHostStream({"dd", "if=/dev/zero", "of=" + file, "bs=1000", "count=5"},
                                   [&](std::string_view piece) { said += piece; }, cap);
    };
    const int status = run(1000);
    EXPECT_TRUE(host::PassedFileMax(status)) << status << said;
    EXPECT_EQ(kit::ReadBytes(file).size(), 1000u);
    // A cap of 0 means no limit, so the same command now ends normally with all 5000 bytes.
    EXPECT_EQ(run(0), 0) << said;
    EXPECT_EQ(kit::ReadBytes(file).size(), 5000u);
}

TEST(Shell, CopyTakesASwitchGluedToANameAndAppendWholeAdds) {
    kit::TempDir d;
    ::setenv("GVN_DRIVES", ("C=" + d.path()).c_str(), 1);
    std::filesystem::current_path(d.path());
    host::detail::InitDos();
    kit::WriteBytes(d / "MORE.TMP", "recipe\r\n");
    // The switch has to be split from the name, or the copy would go to a file called
    // SOURCE.TMP/v.
    EXPECT_EQ(host::Shell("Copy C:\\MORE.TMP C:\\SOURCE.TMP/v"), 0);
    EXPECT_EQ(kit::ReadBytes(d / "SOURCE.TMP"), "recipe\r\n");
    EXPECT_EQ(host::Shell("copy C:\\MORE.TMP C:\\TWO.TMP /v"), 0);
    EXPECT_EQ(kit::ReadBytes(d / "TWO.TMP"), "recipe\r\n");
    host::AppendWhole("C:\\SOURCE.TMP", "more\r\n");
    // NEW.TMP does not exist yet: an append creates it, while the one before adds to the copied
    // file.
    host::AppendWhole("C:\\NEW.TMP", "new\r\n");
    EXPECT_EQ(kit::ReadBytes(d / "SOURCE.TMP"), "recipe\r\nmore\r\n");
    EXPECT_EQ(kit::ReadBytes(d / "NEW.TMP"), "new\r\n");
    std::filesystem::current_path("/");
}

}  // namespace
