// Gathering: the picker tags mail files; each is read line by line, its
// message headers followed, its taglines and origin lines stored once.
// Duplicates are found from keys kept in memory for the whole run, so the
// cost follows the mail, not the size of the bases.
#include <algorithm>
#include <cctype>
#include <memory>

#include "common/pickfiles.h"
#include "common/records.h"
#include "common/textviewer.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/shell.h"
#include "host/video.h"
#include "taglines/gatherkeys.h"
#include "taglines/motto.h"

namespace gvmotto {
namespace {

// Header state of one file.
struct Header {
    // Set by a header start and cleared by an origin line; names and origins are looked for only
    // while it is set.
    bool in_message = false;
    bool sender_taken = false;
    // Set together with sender_taken but cleared once the recipient is worked out, while
    // sender_taken stays set to stop the search for From lines.
    bool sender_known = false;
    bool recipient_pending = false;
    // Which kind of header came last. The kind is shown only on a change from the other one, so
    // the first header of a file shows nothing.
    bool last_qwk = false, last_bw = false;
    std::string recipient;
};

// The length is tested first because compare throws when the start lies beyond the end of the
// line.
bool StartsAt(const std::string& line, size_t at, std::string_view what) {
    return line.size() >= at + what.size() && line.compare(at, what.size(), what) == 0;
}
bool Has(const std::string& line, std::string_view what) {
    return line.find(what) != std::string::npos;
}
std::string Field28(const std::string& line, size_t at) {
    return at < line.size() ? line.substr(at, 28) : std::string();
}

// "ORIGIN:" in columns 4 to 10, in any letter case.
bool IsOriginLine(const std::string& line) {
    static constexpr std::string_view kOrigin = "ORIGIN:";
    // Column 10 must exist for the comparison, and OriginLine relies on it too when it takes the
    // text from index 10.
    if (line.size() < 10) return false;
    for (size_t i = 0; i < kOrigin.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[3 + i])) != kOrigin[i]) return false;
    return true;
}

struct FileScreen {
    Motto& m;
    int tag_count = 0, origin_count = 0;
    void Tags() { At(14, 30, CountText(tag_count, 5) + " Tag Lines"); }
    void Origins() { At(16, 30, CountText(origin_count, 5) + " Name/Origin Lines"); }
    void Kind(const char* text) {
        gvn::FrameRow(12);
        At(12, 25, text);
    }
};

void DrawFileScreen(Motto& m, FileScreen& fs, const std::string& path, const Gathering& g,
                    int64_t size) {
    MainTitle(m);
    gvn::SetScheme(m.ui, 1);
    Msg(m, 2, "TagLine & OriginLine Clipping/processing Utility");
    At(5, 22, "To QUIT type ESCAPE TO EXIT!");
    Msg(m, 8, "Processing From " + host::Upper(path) + "  # " + NumText(g.file_index) + " of " +
                  NumText(g.file_count));
    At(10, 15, "Begining number of Taglines " + NumText(fs.tag_count) + " and OriginLines " +
                   NumText(fs.origin_count));
    fs.Tags();
    fs.Origins();
    At(22, 12, "Filesize of input " + CountText(size, 10));
    At(22, 50, "Processed: ");
    gvn::SetScheme(m.ui, 6);
    // The blanks after From: are the place of the sender's name, which SenderLine writes 20 wide
    // from column 31.
    At(24, 5, " Scanning a MESSAGE From:                        for Taglines & Origins ");
    gvn::SetScheme(m.ui, 1);
}

enum class FileEnd { kDone, kQuit, kUnreadable };

// Turns a failed open into a null pointer, so that one bad file is skipped and does not end the
// run.
std::unique_ptr<host::TextIn> OpenInput(const std::string& path) {
    try {
        return std::make_unique<host::TextIn>(path);
    } catch (const host::RuntimeError&) {
        return nullptr;
    }
}

// One file's run through its lines: the steps of a line in their order.
struct FileRun {
    Motto& m;
    Gathering& g;
    FileScreen& fs;
    BaseAppender& tag_base;
    BaseAppender& origin_base;
    Header h;
    bool row19 = false;  // a duplicate search was shown on row 19

    // The order matters: a header start must set in_message before the names are looked for, and
    // the recipient must be worked out before a tagline on the same line uses it.
    void Line(const std::string& line) {
        const bool qwk_start = StartsAt(line, 0, " BBS:");
        if (qwk_start || StartsAt(line, 2, "Area:")) HeaderStart(qwk_start);
        if (h.in_message) RecipientLine(line);
        // The recipient waits until the sender is known too. If To comes first, From on a later
        // line sets sender_known, and the next line that is not empty brings the work here.
        if (h.recipient_pending && h.sender_known) WorkRecipient();
        if (!h.in_message) h.sender_taken = false;
        else if (!h.sender_taken) SenderLine(line);
        row19 = false;
        // Taglines are taken outside a message as well, origin lines only inside one.
        if (StartsAt(line, 0, "... ")) TaglineLine(line);
        if (h.in_message && IsOriginLine(line)) OriginLine(line);
        if (row19) gvn::FrameRow(19);
    }

    void HeaderStart(bool qwk) {
        // A new header ends the message before it, origin line or not; what
        // that message left pending is dropped.
        if (h.in_message) m.pending.Clear();
        h.in_message = true;
        h.sender_taken = false;
        if (qwk) {
            if (h.last_bw) fs.Kind("Processing a QWK Message");
            h.last_bw = false;
            h.last_qwk = true;
        } else {
            if (h.last_qwk) fs.Kind("Processing a BlueWave Message");
            h.last_qwk = false;
            h.last_bw = true;
        }
    }

    void RecipientLine(const std::string& line) {
        // Each layout needs a second mark on the same line, so a line of message text that merely
        // begins with To: is not taken for a header.
        if (StartsAt(line, 0, "  To: ") && Has(line, "Refer#:")) {
            h.recipient = Field28(line, 6);
            h.recipient_pending = true;
        } else if (StartsAt(line, 2, "  To: ") && Has(line, "Mark:")) {
            h.recipient = Field28(line, 8);
            h.recipient_pending = true;
        }
    }

    void WorkRecipient() {
        h.recipient_pending = false;
        const std::string r = host::Upper(host::Trim(h.recipient));
        // Names of four characters or fewer are treated like ALL: BOB is stored as ALL, and
        // TaglineLine then leaves the text as it is.
        if (r.size() > 4 && r != "ALL") {
            const NameParts p = SplitName(ProperCaseName(r));
            m.recip_first = host::Upper(p.first);
            m.recip_last = host::Upper(p.last);
        } else {
            m.recip_first = "ALL";
            m.recip_last.clear();
        }
        // Cleared so that the next recipient waits for a sender of its own.
        h.sender_known = false;
    }

    // A line that fits neither layout returns with sender_taken still false, so the following
    // lines of the message are tried as well.
    void SenderLine(const std::string& line) {
        std::string sender;
        if (StartsAt(line, 0, "From: ") && Has(line, "Refer#:")) sender = Field28(line, 6);
        else if (StartsAt(line, 2, "From: ") && Has(line, "Read:")) sender = Field28(line, 8);
        else return;
        const NameParts p = SplitName(ProperCaseName(host::Upper(sender)));
        m.pending.first = host::Pad(p.first, 15);
        m.pending.last = host::Pad(p.last, 15);
        h.sender_taken = h.sender_known = true;
        gvn::SetScheme(m.ui, 6);
        At(24, 31, host::Pad(p.first + " " + p.last, 20));
        gvn::SetScheme(m.ui, 1);
    }

    void TaglineLine(const std::string& line) {
        // The four characters dropped are the three dots and the blank that marked the line.
        std::string text = host::RTrim(std::string_view(line).substr(4));
        const size_t tear = text.find("___ Blue Wave");
        if (tear != std::string::npos) text = host::Trim(text.substr(0, tear));
        text = text.substr(0, std::min<size_t>(text.size(), kTagLen));
        // Nothing is stored for an empty text, and the recipient is kept for the next tagline
        // because the names are cleared further down.
        if (text.find_first_not_of(' ') == std::string::npos) return;
        // Placing a name can lengthen the text, so it is cut to the record length a second time.
        if ((!m.recip_first.empty() || !m.recip_last.empty()) && m.recip_first != "ALL")
            text = PlaceRecipient(text, m.recip_first, m.recip_last).substr(0, kTagLen);
        // A recipient serves one tagline, even if that turns out to be a duplicate.
        m.recip_first.clear();
        m.recip_last.clear();
        Msg(m, 19, "Checking for duplicate Tagline");
        row19 = true;
        // The test comes after the name is placed, so it compares the text in the form in which it
        // would be stored.
        if (g.tags.Has(text)) return;
        const std::string rec = host::Pad(text, kTagLen);
        tag_base.Add(rec);
        // The key is added along with the record, so the same tagline further on in this file or
        // in a later one is found.
        g.tags.Add(rec);
        ++fs.tag_count;
        fs.Tags();
    }

    void OriginLine(const std::string& line) {
        const std::string text = host::Trim(line.substr(10));
        const OriginParts p = SplitOriginAddress(text);
        // A NUL in first place means that no sender is held; an empty string gives the same
        // answer. Without a sender, a text and an address nothing is stored.
        if (!text.empty() && m.pending.first[0] != '\0' && p.has_address) {
            m.pending.address = host::Pad(p.address, 20);
            m.pending.text = host::Pad(p.text, 79);
            Msg(m, 19, "Checking for duplicate Name/Origin");
            row19 = true;
            // SYSOP is tested first, so such a record never enters the keys. Insert returns true
            // only for a new key, which makes the search and the noting of it one step.
            if (host::Upper(host::Trim(m.pending.first)) != "SYSOP" &&
                g.origins.Insert(OriginKey(m.pending))) {
                origin_base.Add(m.pending.Write());
                ++fs.origin_count;
                fs.Origins();
            }
        }
        // The message ends here whether or not its origin was stored, and a second origin line
        // before the next header is ignored.
        h.in_message = false;
        m.pending.Clear();
    }
};

// Both bases are opened before the mail file, and their record counts are where the counts on the
// screen start.
FileEnd ProcessFile(Motto& m, Gathering& g, const std::string& path) {
    BaseAppender tag_base(m.tag_idx, kTagLen);
    BaseAppender origin_base(m.origin_idx, kOriginLen);
    FileScreen fs{m, tag_base.Count(), origin_base.Count()};
    const std::unique_ptr<host::TextIn> input = OpenInput(path);
    if (!input) return FileEnd::kUnreadable;
    host::TextIn& in = *input;
    DrawFileScreen(m, fs, path, g, in.Size());
    FileRun run{m, g, fs, tag_base, origin_base, {}};
    std::string line;
    bool quit = false;
    while (!quit && in.ReadLine(line)) {
        if (line.empty()) continue;
        At(22, 65, CountText(in.Position(), 10));
        run.Line(line);
        // The key is polled after the line has been worked through, so Esc never leaves a line
        // half done.
        quit = host::PollKey() == host::key::Esc;
    }
    // The loop's end and Esc both pass here, so what was gathered before quitting is written out
    // too.
    tag_base.Close();
    origin_base.Close();
    return quit ? FileEnd::kQuit : FileEnd::kDone;
}

}  // namespace

Next GatherLines(Motto& m) {
    host::Cls();
    gvn::PickFiles(m.home.home + "\\GVPICK /80 /0 /ZI ", m.files_lst);
    // Palette, drive, directory and colours are set again after the picker has run, before
    // anything is drawn.
    gvn::ApplyPalette(m.colors);
    host::Shell(m.home_drive + ":");
    host::ChDir(m.home_path);
    gvn::SetScheme(m.ui, 1);
    host::Cls();
    MainTitle(m);
    host::RandomFile(m.files_lst, gvn::kFileListRecordLen).Close();
    const std::vector<std::string> files = gvn::ReadFileList(m.files_lst);
    if (files.empty()) {
        Msg(m, 12, "NOTHING TO DO - NO FILES TAGGED");
        WaitOrKey(m, 15);
        return Next::kEnd;
    }
    // Lives for the whole run, so a tagline stored from the first file counts as a duplicate in
    // the second.
    Gathering g;
    g.file_count = static_cast<int>(files.size());
    LoadKeys(m, g);
    for (const std::string& path : files) {
        // Raised before the file is tried, so the screen counts from 1 and unreadable files keep
        // their number.
        ++g.file_index;
        const FileEnd end = ProcessFile(m, g, path);
        if (end == FileEnd::kUnreadable) {
            // A file that cannot be read is named and passed over.
            MainTitle(m);
            gvn::SetScheme(m.ui, 4);
            Msg(m, 20, "Can't open " + path + " - skipped");
            gvn::SetScheme(m.ui, 1);
            WaitOrKey(m, 3);
        }
        host::Locate(1, 1);
        // Esc ends the whole run, not just this file; the files after it are not opened.
        if (end == FileEnd::kQuit) {
            host::Cls();
            At(12, 20, "Quitting as requested");
            WaitOrKey(m, 2);
            return Next::kExit;
        }
    }
    host::Cls();
    Msg(m, 10, "Closing this MENU - ReStarting GVN Main menu");
    Msg(m, 12, "CHOOSE THE (S)ort TagLines & Originlines from the MAIN MENU!");
    host::Beep();
    host::Beep();
    WaitOrKey(m, 5);
    return Next::kExit;
}

}  // namespace gvmotto
