// The Blue Wave menu, the address-book setup screen and the four outputs:
// the tagline listing and list, the origin listing, the two address books.
#include "common/extname.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/files.h"
#include "host/video.h"
#include "taglines/editor.h"

namespace gvmotto {
namespace {

const char kCrLf[] = "\r\n";

std::string ClosingLine(const std::string& date, const std::string& time) {
    return " GVN Tag/Origin(s) Utility  3.00.55 Session completed on " + date + " @ " + time;
}

// Scheme 1 is put back after the wait, so the screen drawn next starts from the normal colours.
void PathNotFound(Motto& m) {
    host::Beep();
    gvn::SetScheme(m.ui, 7);
    Msg(m, 12, "Path in configuration for BlueWave not found - please correct");
    WaitOrKey(m, 12);
    gvn::SetScheme(m.ui, 1);
}

// The setup screen, then the start-up from ADR_BOOK.CFG on.
Next Reconfigure(Motto& m) {
    // The book is read first because the setup screen offers the directories in m.book as its
    // defaults and then writes that record back.
    ReadAddressBook(m);
    AddressBookSetup(m);
    return StartUpFromBook(m);
}

// One directory field: what the user leaves in it, upper-cased, becomes
// the directory; an empty field or Esc keeps the one stored.
void EditDirectory(Motto& m, int number, const std::string& label, int width, std::string& dir) {
    // Fields stand two rows apart: number 1 goes to row 10 and number 2 to row 12.
    const int row = 8 + 2 * number;
    At(row, 6, host::NumItem(number) + label);
    // The field starts where the cursor stopped after the label, so a longer label moves the field
    // to the right and leaves it less room on the row.
    std::vector<gvn::EditorField> f{{row, host::CursorCol(), width, host::RTrim(dir)}};
    gvn::SetScheme(m.ui, 2);
    const bool accepted = EditFields(m, f);
    const std::string edited = host::Upper(host::Trim(f[0].text));
    // The full width is blanked before the result is shown, since a shorter directory would leave
    // the tail of the typed text standing behind it.
    host::PutText(row, f[0].col, std::string(static_cast<size_t>(width), ' '));
    At(row, f[0].col, accepted && !edited.empty() ? edited : host::RTrim(dir));
    // This is the same condition as for the text shown above, so the screen and the stored
    // directory agree.
    if (accepted && !edited.empty()) dir = edited;
    gvn::SetScheme(m.ui, 1);
}

}  // namespace

// Replaces the file at path and first copies the one already there to a name with the same stem.
// With no earlier file there is nothing to copy and the write goes ahead alone.
void WriteWithBackup(const Motto& m, const std::string& path, const std::string& bytes) {
    if (host::Exists(path)) {
        // The dot counts as the start of an extension only behind the last backslash or colon.
        // C:\WAVE.DIR\NAMES has its dot in a directory name, so the stem is the whole path and the
        // backup is C:\WAVE.DIR\NAMES.BAK, not C:\WAVE.BAK.
        const size_t slash = path.find_last_of("\\:");
        const size_t dot = path.rfind('.');
        const std::string stem =
            dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot)
                                                                                    : path;
        // A purge's backup is the only copy of the records it took out.
        std::string backup = stem + ".BAK";
        // A path ending in TAGLINES.BW gives TAGLINES.BAK; if that is one of the two purge
        // backups, the copy goes to TAGLINES.BWK instead.
        if (gvn::SameFile(backup, m.tag_bak) || gvn::SameFile(backup, m.origin_bak)) backup = stem + ".BWK";
        host::CopyFile(path, backup);
    }
    host::WriteFileAtomic(path, bytes);
}

// Works on m.book in place, so the caller must have read the book before.
void AddressBookSetup(Motto& m) {
    MainTitle(m);
    Msg(m, 2, " Blue Wave Mailers address book(s) directories configuration screen");
    Msg(m, 3, "Example using Telemate 4.20 so the defaults are for TM");
    Msg(m, 6, "PLEASE SELECT THE FOLLOWING ENVIRONMENT by");
    At(8, 6, " <ENTER> to accept displayed option <OR> MAKE the changes, then <ENTER>");
    EditDirectory(m, 1, ". Drive:\\DIRECTORY BlueWave 2.12 addresses -> ", 24, m.book.dir212);
    EditDirectory(m, 2, ". Drive:\\Directory -= BlueWave 2.20 _DEFAULT.ADR > ", 19, m.book.dir220);
    // The record is written even when both fields were left with Esc; it then holds the
    // directories it had.
    WriteAddressBook(m);
}

// Builds both files in memory and writes them after the loop, so a missing directory leaves the
// old ones as they were. The listing gets a heading and a closing count, the list nothing but the
// taglines.
Next TaglineExport(Motto& m) {
    const std::vector<std::string> recs = ReadTaglines(m.tag_idx);
    const int count = static_cast<int>(recs.size());
    host::Cls();
    At(12, 30, "Writing " + NumText(count) + " records to Taglines.TXT file");
    if (!host::IsDirectory(m.dir212)) {
        PathNotFound(m);
        return Next::kRestart;
    }
    const std::string date = host::DateText(), time = host::TimeText();
    std::string bw = "TAGLINES.BW  - Opened for output " + date + " at " + time + kCrLf;
    bw += std::string("... iMA tAG, UraTag ---  Tag Me with GVN") + " 3.00.55 " + kCrLf;
    std::string tag;
    for (int n = 1; n <= count; ++n) {
        At(14, 40, "Record # " + NumText(n));
        // Records are counted from 1 on the screen and from 0 in the vector. A blank record still
        // gives an empty line in both files.
        const std::string line = host::Trim(recs[static_cast<size_t>(n - 1)]) + kCrLf;
        bw += line;
        tag += line;
    }
    // Date and time are asked for again here, so the closing line tells when the work ended and
    // the heading when it began.
    bw += kCrLf + ClosingLine(host::DateText(), host::TimeText()) + kCrLf;
    bw += "************" + host::NumItem(count) + "*****Taglines written********" + kCrLf;
    WriteWithBackup(m, m.tag_bw, bw);
    WriteWithBackup(m, m.default_tag, tag);
    return Next::kRestart;
}

// With bluewave false the plain listing is written at once and without a backup; with true the
// user first picks the format. An empty base ends in a message before either, so no output file is
// replaced by an empty one.
Next OriginExport(Motto& m, bool bluewave) {
    MainTitle(m);
    const std::vector<OriginRecord> recs = ReadOrigins(m.origin_idx);
    const int count = static_cast<int>(recs.size());
    if (count == 0) {
        Msg(m, 12, "There are " + NumText(count) + " names in the OriginLines");
        WaitOrKey(m, 3);
        return Next::kRestart;
    }
    if (!bluewave) {
        At(8, 12, "Writing Origin.txt file");
        At(12, 30, "Writing " + NumText(count) + " Records to file ORIGIN.TXT");
        std::string out = "Origins Text - Opened for output on " + host::DateText() + " at " +
                          host::TimeText() + kCrLf + kCrLf;
        for (int n = 1; n <= count; ++n) {
            const OriginRecord& r = recs[static_cast<size_t>(n - 1)];
            At(14, 40, "Record # " + NumText(n));
            // A blank record adds just its line end, so lines and record numbers stay in step and
            // the count at the foot includes it. The address loses its leading blanks only; those
            // behind it keep it apart from the text.
            if (!r.Blank())
                out += host::Pad(host::Trim(r.first) + " " + host::Trim(r.last), 30) +
                       host::LTrim(r.address.substr(0, 15)) + host::Trim(r.text);
            out += kCrLf;
        }
        out += kCrLf + ClosingLine(host::DateText(), host::TimeText()) + kCrLf;
        out += "************" + host::NumItem(count) + "*****Origin lines written********" + kCrLf;
        host::WriteFileAtomic(m.origin_txt, out);
        return Next::kRestart;
    }
    Msg(m, 12, "Choose BlueWave format 2.12 or 2.20");
    Msg(m, 14, "If you type 1 then it is 2.12 or 2 for 2.20 OR 3=BOTH.");
    const std::string k = GetKey(m);
    // Any other key goes back without writing.
    if (k != "1" && k != "2" && k != "3") return Next::kRestart;
    // Each flag is off only for the other format's key: 1 gives 2.12 alone, 2 gives 2.20 alone,
    // and 3 sets both.
    const bool b212 = k != "2", b220 = k != "1";
    gvn::SetScheme(m.ui, 6);
    Msg(m, 18, "OutPut Records to selected files");
    std::string names, adr;
    for (int n = 1; n <= count; ++n) {
        const OriginRecord& r = recs[static_cast<size_t>(n - 1)];
        At(22, 35, "Record # " + NumText(n));
        // A record for which no quick keys can be made is announced with three beeps and left out
        // of both books; the loop goes on with the next.
        const Keys q = QuickKeys(host::Trim(r.last) + ", " + host::Trim(r.first), r.first, r.last);
        if (!q.ok) {
            for (int i = 0; i < 3; ++i) host::Beep();
            continue;
        }
        // Both texts are built whatever was chosen, and the flags matter only at the writes below.
        // Address and text go in untrimmed.
        names += q.key212 + ", " + q.full + ", " + r.address + ", " + r.text + kCrLf;
        // The three line ends after the comment close its line and leave two empty lines before
        // the next entry.
        adr += std::string("[%Address Book Entry%]") + kCrLf + "QuickKey = " + q.key220 + kCrLf +
               "ToField = " + q.full + kCrLf + "FidoAddr = " + r.address + kCrLf +
               "SubjectField = " + kCrLf + "Comment = " + r.text + kCrLf + kCrLf + kCrLf;
    }
    if (b212) WriteWithBackup(m, m.names_bw, names);
    if (b220) WriteWithBackup(m, m.default_adr, adr);
    gvn::SetScheme(m.ui, 1);
    return Next::kRestart;
}

// Redraws the menu after an unknown key or when the viewer reports false; the other choices return
// to the caller.
Next BlueWaveMenu(Motto& m) {
    for (;;) {
        MainTitle(m);
        Msg(m, 4, "Blue Wave Options and output MENU");
        Item(m, 8, 20, "(B)", "lue Wave compatable NAMES.BW FILE ");
        Item(m, 10, 20, "(C)", "onfigure address book ");
        Item(m, 12, 20, "(W)", "ave 2.12- Text file viewer or NAMES.BW");
        Item(m, 14, 20, "(V)", "iew BlueWave 2.20 - Text file viewer or _DEFAULT.ADR");
        Item(m, 16, 20, "(Q)", "uit to Tag/Origin/Recipe Selection MENU ");
        gvn::SetScheme(m.ui, 2);
        At(18, 20, "Current paths for (B) option are ");
        gvn::SetScheme(m.ui, 6);
        At(19, 25, "For 2.12 " + m.dir212);
        At(20, 25, "For 2.20 " + m.dir220);
        const std::string k = GetKey(m);
        gvn::SetScheme(m.ui, 1);
        MainTitle(m);
        if (k == "B") {
            Msg(m, 4, "Bad records Should be pruged. Purge Blank records? (y/n) ");
            // The purge runs before the export, which reads the origin base afresh and so no
            // longer meets the records taken out.
            if (GetKey(m) == "Y") OriginPurge(m);
            // An empty directory is a directory all the same.
            if (host::IsDirectory(m.dir212) && host::IsDirectory(m.dir220))
                return OriginExport(m, true);
            // Both directories are needed here, even if the user would go on to choose one format;
            // if either is missing, the setup screen follows the message.
            PathNotFound(m);
            return Reconfigure(m);
        }
        if (k == "C") return Reconfigure(m);
        if (k == "W" || k == "V") {
            if (ShowTextFile(m, k == "W" ? m.names_bw : m.default_adr)) return Next::kRestart;
            continue;
        }
        if (k == "Q") return Next::kRestart;
    }
}

}  // namespace gvmotto
