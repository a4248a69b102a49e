// The tagline menu and the tagline record viewer.
#include "host/basic.h"
#include "host/dos.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "taglines/editor.h"
#include "taglines/viewer.h"

namespace gvmotto {
namespace {

// Shows the tagline base and lets the user change it. TaglineMenu leads to the export, purge, sort
// and viewers, and returns the step Run takes next. TaglineViewer reads all records into a TagBase
// and gives ViewerCycle lambdas that paint, edit, blank and search them, with the page, highlight,
// tags and search text kept in m.v. Changes go through TagBase::Put, which sets the record in
// memory and in the file together. Record numbers count from 1, so the vector is indexed with n -
// 1.
struct TagBase {
    std::string path;
    std::vector<std::string> recs;
    // Pads to 79 characters before storing, so memory holds what the file holds and the later
    // records keep their places. An empty text makes a blank record, which is how the viewer
    // deletes. n must be from 1 to the number of records.
    void Put(int n, const std::string& rec) {
        recs[static_cast<size_t>(n - 1)] = host::Pad(rec, kTagLen);
        host::RandomFile f(path, kTagLen);
        f.Put(n, recs[static_cast<size_t>(n - 1)]);
        f.Close();
    }
};

void PaintTagPage(Motto& m, const TagBase& b) {
    const Viewer& v = m.v;
    gvn::SetScheme(m.ui, 1);
    for (int r = 1; r <= 20; ++r) {
        // With top 20, row 4 is record 24 on screen row 6; v.count must not exceed the number of
        // records, or the index below runs past the end.
        const int n = v.top + r;
        if (n > v.count) {
            host::PutText(r + 2, 2, std::string(78, ' '));
            continue;
        }
        const std::string shown =
            FromLeft(NumText(n) + " " + b.recs[static_cast<size_t>(n - 1)], v.left);
        if (r != v.row) {
            host::PutText(r + 2, 2, shown);
        } else {
            // Trimmed just as the search trims it; with a typed blank at the end the record would
            // be found but its match not highlighted.
            PutHighlighted(m, r + 2, shown, v.search_mode ? host::Trim(v.search_text) : "");
        }
        // Put on after the text, which would otherwise cover the mark.
        if (v.tags[static_cast<size_t>(n - 1)]) MarkTag(m, r);
    }
    At(25, 8, " HiLited Line -> (E)dit * Alt+(D)elete * (S)earch * Search (A)gain");
    gvn::SetScheme(m.ui, 6);
    At(24, 2, "Tag files for deletion using space bar- when tagged, use ALT-M to mass delete");
    At(23, 2, "(View TAGLINES.IDX) Move * Home * End * PgUp * PgDn" + m.arrows + " *** ESC key = EXIT");
    gvn::SetScheme(m.ui, 1);
}

void EditTagline(Motto& m, TagBase& b) {
    const int n = CurrentRecord(m.v);
    if (n == 0 || !AskYes(m, 20, "Edit This TagLine?? ** Y or N")) return;
    // A copy, because Put replaces the record and the comparison needs the text as it was.
    const std::string old = b.recs[static_cast<size_t>(n - 1)];
    // As wide as the stored field, so nothing the user did not touch is cut.
    std::vector<gvn::EditorField> f{{5, 1, kTagLen, host::Trim(old)}};
    gvn::SetScheme(m.ui, 1);
    host::Cls();
    if (!EditorScreen(m, f)) return;
    const std::string edited = host::RTrim(f[0].text);
    // The editor got the trimmed text, so an untouched record compares equal and is not written,
    // which keeps any blanks it had in front. Blanks the user puts in front do count as a change,
    // since only the right end of the edited text is trimmed.
    if (edited != host::Trim(old)) b.Put(n, edited);
}

// Looks for the text from the first record of the page on, wherever the highlight stands, and
// ignores case by comparing in upper case. A hit becomes row 1 of the page. A new search asks for
// the text; a repeated one uses the text kept in v.search_text.
void SearchTaglines(Motto& m, const TagBase& b, bool again) {
    Viewer& v = m.v;
    v.search_mode = true;
    if (!again) {
        host::PutText(23, 2, std::string(78, ' '));
        gvn::SetScheme(m.ui, 6);
        At(23, 5, "Search for What? ");
        v.search_text = host::Upper(ReadTypedLine());
        gvn::FrameRow(23);
    } else {
        // Steps past the last hit, which stands on row 1: found at record 8, top is 7, becomes 8,
        // and the loop starts at 9.
        ++v.top;
        gvn::FrameRow(23);
    }
    gvn::SetScheme(m.ui, 6);
    At(23, 5, "Escape Key to end Searching for ");
    gvn::SetScheme(m.ui, 7);
    host::Print(v.search_text);
    gvn::SetScheme(m.ui, 1);
    // Blanks around the typed text do not count. If nothing is left, the first record tried
    // matches.
    const std::string find = host::Trim(v.search_text);
    for (int n = v.top + 1; n <= v.count; ++n) {
        if (host::Upper(b.recs[static_cast<size_t>(n - 1)]).find(find) != std::string::npos) {
            v.top = n - 1;
            v.row = 1;
            return;
        }
        if (EscBetweenRecords(m)) return;
    }
    gvn::FrameRow(23);
    host::Locate(23, 5);
    gvn::SetScheme(m.ui, 6);
    // The first wait comes before the message and the second after it; Space, Enter, Esc or Q cuts
    // either short.
    WaitOrKey(m, 2);
    At(23, 5, "Sorry - Search string not found! ** Restarting at record #1");
    WaitOrKey(m, 5);
    gvn::SetScheme(m.ui, 1);
    // Back to record 1 with the search off, while the text is kept for a later repeat.
    v.top = 0;
    v.row = 1;
    v.search_mode = false;
}

Next TaglineViewer(Motto& m) {
    TagBase b{m.tag_idx, ReadTaglines(m.tag_idx)};
    m.window_title = "GVN TagLine Viewer/Editor";
    FramedScreen(m);
    // The viewer's count comes from the records just read, so painting and searching stay inside
    // b.recs.
    StartViewer(m, static_cast<int>(b.recs.size()));
    ViewerOps ops;
    // b and m are held by reference; ViewerCycle has returned before they could go out of scope.
    ops.paint = [&] { PaintTagPage(m, b); };
    ops.edit = [&] { EditTagline(m, b); };
    ops.blank = [&](int n) { b.Put(n, ""); };
    ops.search = [&](bool again) { SearchTaglines(m, b, again); };
    ops.delete_prompt = "Deleting This TagLine SPACE=IMMEDIATE ** ESCAPE TO STOP!!!";
    return ViewerCycle(m, ops);
}

}  // namespace

Next TaglineMenu(Motto& m) {
    for (;;) {
        gvn::SetScheme(m.ui, 1);
        if (!host::Exists(m.tag_idx)) {
            host::Cls();
            At(12, 8, "FILE " + m.tag_idx + "  NOT FOUND. Please check ");
            WaitOrKey(m, 5);
            return Next::kMainMenu;
        }
        // Counted anew each time the menu is drawn, and only after the check above has found the
        // file.
        const int count = RecordCount(m.tag_idx, kTagLen);
        MainTitle(m);
        Msg(m, 2, "GVN TagLine Display/Delete Sort Utilities");
        At(6, 15, "There are currently " + NumText(count) + " Taglines in this file");
        Msg(m, 8, "Taglines Selection MENU");
        Item(m, 10, 15, "(O)", "utput - Taglines Text to File ");
        Item(m, 12, 15, "(P)", "urge Deleted records from TAGLINES base!");
        Item(m, 14, 15, "(S)", "ort Taglines in alphabetic sequence - delete blank records");
        Item(m, 16, 15, "(T)", "ext Viewer of TAGLINES.TXT");
        Item(m, 18, 15, "(V)", "iew * Edit * Search * Delete - FILE TAGLINES.IDX ");
        Item(m, 20, 15, "(Q)", "uit to Tag/Origin/Recipe Select MENU ");
        const std::string k = GetKey(m);
        if (k == "O") {
            MainTitle(m);
            At(14, 20, "File - TagLines to File TAGLINES.TXT");
            return TaglineExport(m);
        }
        if (k == "P") {
            TaglinePurge(m);
            // The restart runs the start-up again, and the menu reads the new count when it is
            // next opened.
            return Next::kRestart;
        }
        if (k == "S") {
            // The purge comes before the sort, so the sort command starts from the purged base.
            TaglinePurge(m);
            return SortCommand(m, "QUILLSEQ");
        }
        if (k == "T") {
            // False means there is no such file; the menu is then drawn again instead of
            // restarting.
            if (ShowTextFile(m, m.tag_bw)) return Next::kRestart;
            continue;
        }
        if (k == "V") return TaglineViewer(m);
        if (k == "Q") return Next::kMainMenu;
    }
}

}  // namespace gvmotto
