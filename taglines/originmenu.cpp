// The origin menu and the origin record viewer.
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "taglines/editor.h"
#include "taglines/viewer.h"

namespace gvmotto {

// Shows the origin base and lets the user change it. OriginMenu leads to the purge, sort, export
// and viewers, and is also the way into the Blue Wave menu. OriginViewer loads the whole base into
// an OriginBase and hands ViewerCycle lambdas that paint, edit, blank and search it, while page,
// highlight, tags and search live in m.v. An edit or deletion changes the record in memory and
// then writes that record to the file, so both must go together. Record numbers count from 1, and
// the number on a row is v.top plus that row.
std::string ShownOriginLine(const OriginRecord& r, int n, bool first_last) {
    const std::string name = first_last ? host::RTrim(r.first) + " " + host::RTrim(r.last)
                                        : host::RTrim(r.last) + ", " + host::RTrim(r.first);
    // An address with an '@' is cut there and marked: "1:234/5@net" shows as "1:234/5 @FN" and
    // blanks up to 15 columns.
    const size_t at = r.address.find('@');
    const std::string address =
        (at == std::string::npos ? r.address : r.address.substr(0, at) + " @FN        ")
            .substr(0, 15);
    // A longer name is cut, so the columns stay where they are.
    std::string line = NumText(n) + ". " + host::Pad(name, 26) + address + r.text;
    // Padding a short line to 80 wipes what an earlier, longer line left on the row. A line with
    // more text keeps its full length, so scrolling sideways can still reach its end.
    if (host::RTrim(line).size() < 80) line = host::Pad(line, 80);
    return line;
}

namespace {

struct OriginBase {
    std::string path;
    std::vector<OriginRecord> recs;
    // n counts from 1 and is not checked, so 0 or a number past the end must be kept out by the
    // caller.
    OriginRecord& At(int n) { return recs[static_cast<size_t>(n - 1)]; }
    // Writes record n as it now stands in memory; change it through At first. The file is opened
    // and closed for each record, so no change waits in an open file.
    void Put(int n) {
        host::RandomFile f(path, kOriginLen);
        f.Put(n, At(n).Write());
        f.Close();
    }
};

void PaintOriginPage(Motto& m, OriginBase& b) {
    const Viewer& v = m.v;
    gvn::SetScheme(m.ui, 1);
    for (int r = 1; r <= 20; ++r) {
        // v.top is the number of records above the page: with top 40, row 3 shows record 43 on
        // screen row 5. Rows past the last record get an empty frame row, which clears what stood
        // there.
        const int n = v.top + r;
        if (n > v.count) {
            gvn::FrameRow(r + 2);
            continue;
        }
        const std::string shown = FromLeft(ShownOriginLine(b.At(n), n, v.first_last), v.left);
        if (r != v.row) {
            // The found text may be missing from the shown line, because it is scrolled off to the
            // left or because the name was matched as "JOHN SMITH" but is shown as "Smith, John".
            // The whole row is then set in another scheme instead of the match alone.
            host::PutText(r + 2, 2, shown);
        } else if (v.search_mode &&
                   host::Upper(shown).find(v.search_text) == std::string::npos) {
            gvn::SetScheme(m.ui, 7);
            host::PutText(r + 2, 2, shown);
            gvn::SetScheme(m.ui, 1);
        } else {
            PutHighlighted(m, r + 2, shown, v.search_mode ? v.search_text : "");
        }
        // The mark goes on after the text, which would otherwise overwrite it.
        if (v.tags[static_cast<size_t>(n - 1)]) MarkTag(m, r);
    }
    gvn::SetScheme(m.ui, 1);
    At(25, 5, "View ORIGIN.IDX -> (E)dit * (Alt+(D)elete * (S)earch - Search (A)gain");
    gvn::SetScheme(m.ui, 6);
    At(23, 3, " Use space bar to Tag NAMES to delete <> IF tagged, use ALT-M to mass delete");
    At(24, 3, " * Column 1 = Ctrl-X **** Home * End * PgUp * PgDn " + m.arrows + " * ESC key = EXIT ");
    gvn::SetScheme(m.ui, 1);
}

void EditOrigin(Motto& m, OriginBase& b) {
    const int n = CurrentRecord(m.v);
    if (n == 0 || !AskYes(m, 20, "Edit this OriginLine?? ** Y or N")) return;
    OriginRecord& r = b.At(n);
    // Every field as wide as it is stored; the origin text on a row of its own.
    std::string* stored[] = {&r.first, &r.last, &r.address, &r.text};
    // These fields must stand in the same order as the pointers in stored, since the loop below
    // pairs them by index.
    std::vector<gvn::EditorField> f{{7, 8, 15, host::Trim(r.first)},
                            {7, 31, 15, host::Trim(r.last)},
                            {9, 13, 20, host::Trim(r.address)},
                            {12, 1, 79, host::Trim(r.text)}};
    gvn::SetScheme(m.ui, 1);
    host::Cls();
    At(7, 1, "First: ");
    At(7, 25, "Last: ");
    At(9, 1, "NetAddress: ");
    At(11, 1, "Origin: ");
    if (!EditorScreen(m, f)) return;
    bool changed = false;
    for (size_t i = 0; i < f.size(); ++i) {
        const std::string edited = host::Trim(f[i].text);
        // Compared without outer blanks, because the editor was given the trimmed text; a field
        // left alone thus keeps its stored blanks too.
        if (edited == host::Trim(*stored[i])) continue;  // untouched: kept as stored
        *stored[i] = host::Pad(edited, stored[i]->size());
        changed = true;
    }
    if (changed) b.Put(n);
}

// Returns the number of the first match from `from` on, 0 when there is none and -1 when Esc
// stopped the search. Both sides must be upper case, so v.search_text is stored that way. An empty
// search text matches the first record tried.
int FindOrigin(Motto& m, OriginBase& b, int from, bool by_name) {
    const Viewer& v = m.v;
    for (int n = std::max(1, from); n <= v.count; ++n) {
        const OriginRecord& r = b.At(n);
        const std::string hay = by_name ? host::Upper(host::RTrim(r.first) + " " + host::RTrim(r.last))
                                        : host::Upper(r.text);
        if (hay.find(v.search_text) != std::string::npos) return n;
        if (EscBetweenRecords(m)) return -1;
    }
    return 0;
}

void SearchOrigins(Motto& m, OriginBase& b, bool again) {
    Viewer& v = m.v;
    if (!again) {
        gvn::FrameRow(23);
        gvn::SetScheme(m.ui, 6);
        At(23, 5, "(N)ame or (O)riginLine");
        v.search_kind = GetKey(m)[0];
    } else {
        // A hit is placed on row 1, so moving the page down by one makes the search start behind
        // it: after record 12 top is 11, becomes 12, and the search begins at 13.
        ++v.top;
    }
    if (v.search_kind != 'N' && v.search_kind != 'O') {
        v.search_mode = false;
        gvn::SetScheme(m.ui, 1);
        return;
    }
    const bool by_name = v.search_kind == 'N';
    if (!again) {
        gvn::FrameRow(23);
        gvn::SetScheme(m.ui, 6);
        At(23, 5, by_name ? "Display a record for what NAME " : "Search for what Partial Origin: ");
        v.search_text = host::Upper(ReadTypedLine());
        gvn::FrameRow(23);
    }
    gvn::SetScheme(m.ui, 7);
    At(23, 5, "Escape Key to end Searching for ");
    gvn::SetScheme(m.ui, by_name ? 6 : 7);
    host::Print(v.search_text);
    gvn::SetScheme(m.ui, 1);
    // A name search starts at the first record of the page, an origin text search at the
    // highlighted one.
    const int n = FindOrigin(m, b, by_name ? v.top + 1 : v.top + v.row, by_name);
    if (n > 0) {
        v.top = n - 1;
        v.row = 1;
        return;
    }
    v.search_mode = false;
    // After Esc the page stays where it is; only a search that ran to the end goes back to record
    // 1.
    if (n < 0) return;
    v.top = 0;
    v.row = 1;
    gvn::FrameRow(23);
    gvn::SetScheme(m.ui, 6);
    At(23, 5, by_name ? "Search string Not found - Space Bar to exit" : "Search String Not found");
    WaitOrKey(m, 5);
    gvn::SetScheme(m.ui, 1);
}

Next OriginViewer(Motto& m) {
    for (;;) {
        MainTitle(m);
        gvn::SetScheme(m.ui, 6);
        Msg(m, 14, "Return key = YES");
        Msg(m, 12, "DISPLAY NAMES AS FIRST LAST?(Y) otherwise { Last, First(n)}");
        const std::string k = GetKey(m);
        if (k == "Y" || k == "\r" || k == "N") {
            // Enter counts as yes, so only N gives "Last, First".
            m.v.first_last = k != "N";
            break;
        }
        host::Beep();
    }
    OriginBase b{m.origin_idx, ReadOrigins(m.origin_idx)};
    m.window_title = "GVN OriginLine Viewer/Editor";
    FramedScreen(m);
    // The count must be that of b.recs, since painting and searching index the records up to it.
    StartViewer(m, static_cast<int>(b.recs.size()));
    ViewerOps ops;
    // The lambdas hold b and m by reference, which is sound because ViewerCycle returns before b
    // goes out of scope.
    ops.paint = [&] { PaintOriginPage(m, b); };
    ops.edit = [&] { EditOrigin(m, b); };
    // A deleted record is written back blank and keeps its place, so the numbers of the others and
    // their tags still hold.
    ops.blank = [&](int n) {
        b.At(n).Clear();
        b.Put(n);
    };
    ops.search = [&](bool again) { SearchOrigins(m, b, again); };
    ops.delete_prompt = "Deleting This OriginLine *SPACE=IMMEDIATE or ** ESCAPE to STOP!";
    return ViewerCycle(m, ops);
}

}  // namespace

Next OriginMenu(Motto& m) {
    for (;;) {
        m.window_title = "GVN OriginLine Display/Delete Sort Utilities";
        FramedScreen(m);
        if (!host::Exists(m.origin_idx)) {
            // The flag is cleared on this way out as well; left set, it would send the next visit
            // to the origin menu into the Blue Wave menu.
            m.from_b = false;
            At(12, 8, "File 'ORIGIN.IDX' not found in directory specified");
            WaitOrKey(m, 8);
            return Next::kMainMenu;
        }
        const int count = RecordCount(m.origin_idx, kOriginLen);
        FramedScreen(m);
        if (m.from_b) {
            m.from_b = false;
            return BlueWaveMenu(m);
        }
        gvn::SetScheme(m.ui, 1);
        Msg(m, 3, "Processing " + NumText(count) + " OriginLines in this File");
        gvn::SetScheme(m.ui, 2);
        Msg(m, 4, "ORIGIN Lines Selection MENU");
        Item(m, 6, 20, "(O)", "utput - ORIGINS TEXT File ");
        Item(m, 8, 20, "(P)", "urge DELETED Records From Origin.Idx ");
        Item(m, 10, 20, "(S)", "ort - OriginLines in Name sequence");
        Item(m, 12, 20, "(T)", "ext - File Viewer - ORIGIN.TXT");
        Item(m, 13, 24, "", "Edit  * Delete  * & Search .IDX file from View ***");
        Item(m, 15, 20, "(V)", "iew - Random File ORIGIN.IDX");
        Item(m, 17, 20, "(Q)", "uit to Tag/Origin/Recipe Selection MENU ");
        const std::string k = GetKey(m);
        gvn::SetScheme(m.ui, 1);
        MainTitle(m);
        if (k == "P") {
            OriginPurge(m);
            return Next::kRestart;
        }
        if (k == "O") {
            At(12, 12, "Bad records will be pruged before this routine can work properly");
            WaitOrKey(m, 2);
            // The export runs only after a purge that succeeded; otherwise the utility restarts
            // without writing anything.
            if (!OriginPurge(m)) return Next::kRestart;
            return OriginExport(m, false);
        }
        if (k == "S") {
            OriginPurge(m);
            At(12, 10, "Sorting OriginLines");
            return SortCommand(m, "QUAYSEQ");
        }
        if (k == "T") {
            // True means the text was shown and the utility restarts; without the file the menu is
            // simply drawn again.
            if (ShowTextFile(m, m.origin_txt)) return Next::kRestart;
            continue;
        }
        if (k == "V") return OriginViewer(m);
        if (k == "Q") return Next::kMainMenu;
    }
}

}  // namespace gvmotto
