// The keys that change the record: typing and its wrap, deleting and
// joining, splitting lines, the cut line, ranges, special lines, reflow and
// case. The record's "***END SOURCE RECORD" line is never changed: no key
// types into it, joins it, cuts or deletes it, and ranges stop before it.
#include <algorithm>

#include "common/waitorkey.h"
#include "editor/amend.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn::amend {

namespace {

using Next = KeyNext;

int Here(const Amend& s) { return s.top_line + s.cursor_row; }
// The clamp keeps every index inside the buffer and off slot 0. InsertLines and DeleteLines shift
// the lines, so a reference taken before them must not be used for the same text afterwards.
std::string& Line(Amend& s, int n) { return s.buffer[size_t(std::clamp(n, 1, kBufferLines))]; }
// The range test comes first because Line clamps: without it, a number past the buffer would be
// answered for the last line.
bool IsEnd(Amend& s, int n) { return n >= 1 && n <= kBufferLines && HasSourceEnd(Line(s, n)); }

void Notice(Amend& s, int row, const std::string& text, int seconds, int code = 6) {
    SetColorCode(s, code);
    CenterText(s, row, text);
    SetColorCode(s, 1);
    WaitOrAnyKey(seconds);
}

// Window row 1 is screen row 3. The row is blanked first so that a shortened line leaves no old
// characters behind, and rows outside the window are skipped.
void RedrawRow(Amend& s, int row) {
    if (row < 1 || row > kWindowRows) return;
    SetColorCode(s, 1);
    host::PutText(row + 2, 1, std::string(80, ' '));
    DrawWindowRow(s, row);
}

// Writes `work` to the current line, wrapped at the line length; the cursor
// follows the text position `cursor` (0-based) onto whichever line holds it.
// False when the carried lines do not fit in the buffer (nothing changed).
bool WrapTypedLine(Amend& s, const std::string& work, size_t cursor) {
    // The first piece replaces the current line and the others become new lines below it. At least
    // one piece is expected, since pieces[0] is read without a test.
    std::vector<WrapPiece> pieces = WrapText(work, s.line_length, s.join_mode);
    int here = Here(s);
    if (pieces.size() > 1) {
        std::vector<std::string> carried;
        for (size_t i = 1; i < pieces.size(); ++i) carried.push_back(pieces[i].text);
        // The insert must come before the current line is written; a refusal then leaves both the
        // text and the cursor as they were.
        if (!InsertLines(s, here + 1, carried)) return false;
        s.req.redraw = true;
    }
    Line(s, here) = pieces[0].text;
    RedrawRow(s, s.cursor_row);
    // Finds the last piece that starts at or before the cursor. With pieces starting at 0 and 70
    // and the cursor at 72, it moves one row down to column 3.
    size_t i = 0;
    while (i + 1 < pieces.size() && pieces[i + 1].start <= cursor) ++i;
    s.cursor_row += int(i);
    // The min() stops the unsigned subtraction from wrapping round when the piece starts after the
    // cursor; the column is then 1.
    s.cursor_col = int(cursor - std::min(cursor, pieces[i].start)) + 1;
    if (s.cursor_col > 80) s.cursor_col = 80;
    return true;
}

void RefuseFull(Amend& s) {
    Notice(s, 2, "The record is full (300 lines) - nothing was inserted", 2);
}

// --- typing and deleting ----------------------------------------------

Next Typing(Amend& s, char c) {
    int here = Here(s);
    if (IsEnd(s, here)) return Next::kStay;
    std::string& line = Line(s, here);
    size_t at = size_t(s.cursor_col - 1);
    // Overtyping changes one cell and draws only that, with no wrap. A short line is padded first:
    // column 10 on a line of 4 characters grows it to 10.
    if (!s.insert_mode) {
        if (line.size() <= at) line.resize(at + 1, ' ');
        line[at] = c;
        host::PutText(s.cursor_row + 2, s.cursor_col, std::string(1, c));
        ++s.cursor_col;
        return Next::kStay;
    }
    // Only insert mode is stopped on a line holding this character; overtyping has already
    // returned above.
    if (line.find('\xC4') != std::string::npos) {
        Notice(s, 2, "This is part of the message header - can not edit this!", 2);
        return Next::kReturn;
    }
    std::string work = line;
    // string::insert throws when the position lies past the end, so the gap up to the cursor is
    // filled with blanks.
    if (work.size() < at) work.resize(at, ' ');
    work.insert(at, 1, c);
    s.join_mode = false;
    // The position passed is the one after the new character, so the cursor follows it if the word
    // is carried to the next line. If the wrap is refused, the line stays as it was before the
    // key.
    WrapTypedLine(s, work, at + 1);
    return s.req.redraw ? Next::kReturn : Next::kStay;
}

// Joins the next line to the current one (Del at or after the text's end).
Next JoinNext(Amend& s) {
    int here = Here(s);
    // With a mark active, DeleteLines would remove the marked range and not the line being joined.
    s.mark_active = false;
    if (IsEnd(s, here + 1) || IsEnd(s, here)) return Next::kStay;
    std::string cur = host::RTrim(Line(s, here));
    std::string next = Line(s, here + 1);
    // A blank current line simply takes over the next line, indentation included; otherwise one
    // blank separates the two texts.
    std::string work = cur.empty() ? host::RTrim(next) : cur + " " + host::RTrim(next);
    // At column 40 a next line of 37 characters reaches 78, and the wrap then runs with join_mode
    // off.
    if (s.cursor_col + 1 + int(host::Trimmed(next).size()) >= 78) s.join_mode = false;
    // Deleting first makes room: the wrap may have to insert a carried line, which a full record
    // would refuse.
    DeleteLines(s, here + 1);
    WrapTypedLine(s, work, size_t(s.cursor_col - 1));
    s.req.redraw = true;
    return Next::kReturn;
}

// Works in three ways: a blank line is removed whole, a cursor within the text deletes one
// character, and a cursor beyond the text joins the next line.
Next DeleteKey(Amend& s) {
    int here = Here(s);
    if (IsEnd(s, here)) return Next::kStay;
    s.join_mode = true;
    std::string& line = Line(s, here);
    if (host::Trimmed(line).empty()) {
        DeleteLines(s, here);
        // The line below has moved up into this place, so the cursor is set just behind that
        // line's text.
        s.cursor_col = LastNonBlank(Line(s, here)) + 1;
        return Next::kReturn;
    }
    if (s.cursor_col <= LastNonBlank(line)) {
        std::string work = line;
        work.erase(size_t(s.cursor_col - 1), 1);
        WrapTypedLine(s, work, size_t(s.cursor_col - 1));
        return s.req.redraw ? Next::kReturn : Next::kStay;
    }
    return JoinNext(s);
}

Next Backspace(Amend& s) {
    int here = Here(s);
    if (IsEnd(s, here)) return Next::kStay;
    if (s.cursor_col > 1) {
        --s.cursor_col;
        std::string work = Line(s, here);
        // Beyond the stored text there is nothing to erase and erase() would throw, so at column
        // 20 of a 5-character line only the cursor moves.
        if (size_t(s.cursor_col - 1) < work.size()) work.erase(size_t(s.cursor_col - 1), 1);
        s.join_mode = true;
        WrapTypedLine(s, work, size_t(s.cursor_col - 1));
        return s.req.redraw ? Next::kReturn : Next::kStay;
    }
    if (here <= 1) return Next::kStay;  // nothing before the first line
    std::string prev = host::RTrim(Line(s, here - 1));
    std::string cur = host::RTrim(Line(s, here));
    std::string work = prev.empty() ? cur : prev + " " + cur;
    // Puts the cursor on the last character of the upper text: after "Add salt" it is column 8.
    s.cursor_col = std::max(1, int(prev.size()));
    s.mark_active = false;
    // Removes the upper line, so the current one slides into its place and is then overwritten
    // with the joined text. The mark has to be off by now, or the range would go.
    DeleteLines(s, here - 1);
    if (--s.cursor_row < 1) {  // the joined line lies above the window
        s.cursor_row = 1;
        --s.top_line;
    }
    s.join_mode = false;
    WrapTypedLine(s, work, size_t(s.cursor_col - 1));
    s.req.redraw = true;
    return Next::kReturn;
}

Next EnterKey(Amend& s) {
    int here = Here(s);
    std::string& line = Line(s, here);
    int end = LastNonBlank(line);
    // Blanks to fill out the line; the max() keeps a negative count from becoming a huge unsigned
    // one.
    std::string tail(size_t(std::max(0, 80 - s.cursor_col)), ' ');
    // A cursor in the margin, or more than one column past the text, splits nothing: a blank line
    // goes in above and top_line moves on, so the cursor stays with its own line. This comes
    // before the IsEnd test, as a line above the end line leaves that line unchanged.
    if (s.cursor_col < s.left_margin + 1 || s.cursor_col > end + 1) {
        bool past_end = s.cursor_col > end + 1;
        if (InsertLines(s, here, {past_end ? tail : std::string()})) ++s.top_line;
        else RefuseFull(s);
        if (past_end) s.cursor_col = 1;
        return Next::kReturn;
    }
    if (IsEnd(s, here)) return Next::kStay;
    // Both halves are copied before InsertLines shifts the buffer under `line`. At column 6 of
    // "Salt pepper" they are "Salt " and "pepper"; the test above ensures that the column is
    // within reach of substr.
    std::string before = line.substr(0, size_t(s.cursor_col - 1)) + tail;
    std::string rest = host::LTrim(line.substr(size_t(s.cursor_col - 1)));
    if (!InsertLines(s, here, {before})) {
        RefuseFull(s);
        return Next::kReturn;
    }
    // The first half now stands at the old number and the full line one below it. Moving top_line
    // makes that lower line current, and the wrap overwrites it with the second half.
    ++s.top_line;
    s.join_mode = false;
    WrapTypedLine(s, rest + tail, 0);
    s.cursor_col = 1;
    return Next::kReturn;
}

// --- ranges -----------------------------------------------------------

// Copies and cuts the marked range from the mark column; false for a range
// of one line or less.
bool MarkCopy(Amend& s) {
    int end_line = EndLineIndex(s);
    // Keeps the end line out of the range, whatever line the cursor was on.
    if (end_line > 0) s.mark_end = std::min(s.mark_end, end_line - 1);
    // Both ends count, so 5 to 7 is three lines. A range of one line, or one that ends above its
    // start, is refused before anything is cut.
    int n = s.mark_end - s.mark_start + 1;
    s.block_length = std::max(n, 0);
    if (n <= 1) {
        host::Cls();
        CenterText(s, 12, "You must mark something to copy");
        WaitOrAnyKey(5);
        s.block_length = 0;
        return false;
    }
    s.copy_buffer.clear();
    size_t from = size_t(std::max(s.mark_column, 1) - 1);
    for (int i = s.mark_start; i <= s.mark_end; ++i) {
        std::string& l = Line(s, i);
        // Lines too short to reach the mark column add an empty entry, so the copy holds one entry
        // for each marked line and agrees with block_length.
        s.copy_buffer.push_back(from < l.size() ? l.substr(from) : std::string());
        // With the mark at column 5 each line keeps its first 4 characters. The lines themselves
        // remain until the caller removes them.
        if (from < l.size()) l.resize(from);
    }
    return true;
}

void ClearMarks(Amend& s) {
    s.mark_start = s.mark_end = 0;
    s.mark_active = false;
}

Next BlockDelete(Amend& s) {
    if (s.mark_start > 0 && s.mark_end > 0) {
        // Switches DeleteLines to the range, which makes it ignore the line passed to it. The
        // callers have just set mark_end to the cursor's line.
        s.mark_active = true;
        if (s.mark_end >= s.mark_start) DeleteLines(s, Here(s));
    }
    s.mark_active = false;
    s.req.clear_marks = true;
    return Next::kReturn;
}

Next MarkStartKey(Amend& s) {
    s.mark_start = Here(s);
    // A zero end means the range is still open; F5, F8, Del or Backspace closes it at the cursor's
    // line.
    s.mark_end = 0;
    s.mark_column = s.cursor_col > 1 ? s.cursor_col : 1;
    HighlightCurrent(s);
    s.mark_active = true;
    return Next::kStay;
}

Next CopyRange(Amend& s) {
    if (s.mark_start <= 0) return Next::kStay;
    s.mark_end = Here(s);
    // MarkCopy must fill the copy before DeleteLines removes the originals.
    if (MarkCopy(s)) {
        s.mark_active = true;
        // A mark in column 1 took the lines whole, so the emptied lines are deleted. From a later
        // column only the right-hand part was cut and the lines stay.
        if (s.mark_column <= 1) DeleteLines(s, Here(s));
        else s.mark_column = 1;
    }
    return Next::kReturn;
}

Next PasteRange(Amend& s) {
    // Takes no more than block_length entries and leaves copy_buffer as it is, so the same range
    // can be pasted again. The lines go in above the current one.
    std::vector<std::string> lines(s.copy_buffer.begin(),
                                   s.copy_buffer.begin() + std::min<size_t>(size_t(s.block_length),
                                                                            s.copy_buffer.size()));
    if (!lines.empty() && !InsertLines(s, Here(s), lines)) RefuseFull(s);
    return Next::kReturn;
}

// --- special lines ----------------------------------------------------

// A line inserted whole wraps at the line length as typed text does, so
// that none passes column 80 and no word is lost.
std::vector<std::string> Fitted(const Amend& s, const std::string& text) {
    // Text that fits is passed on unchanged, trailing blanks included; only longer text is wrapped
    // and trimmed.
    if (host::RTrimmed(text).size() <= 80) return {text};
    std::vector<std::string> out;
    for (const WrapPiece& p : WrapText(text, s.line_length, false)) out.push_back(host::RTrim(p.text));
    return out;
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

std::string ManualHeader() {
    return "-Begin Recipe Export- GVNEDIT2QB * Manual " + host::DateText() + " " + host::TimeText();
}

Next InsertSpecial(Amend& s) {
    // Set before the choice is known, so it holds after Q as well.
    s.req.header_inserted = true;
    SetColorCode(s, 0);
    CenterText(s, 2, "Type (H)eader - (Y)ield: - (F)ooter (P)aste (R)ep Header - (T)ext/info - ");
    SetColorCode(s, 1);
    std::string k;
    for (;;) {
        k = host::UpperKey(host::WaitKey());
        if (k.size() == 1 && std::string("TRHYPFQ").find(k[0]) != std::string::npos) break;
    }
    int here = Here(s);
    std::vector<std::string> lines;  // inserted at the current line
    int down = 0;                    // lines the cursor moves down
    int col = s.cursor_col;
    switch (k[0]) {
    case 'T': lines = {"Text/Info:"}; break;
    case 'R': {
        CenterText(s, 2, "Type (M)ealMaster - (Q)uik Book");
        // Only M and Q insert a header; with another key the record stays as it is. This case
        // returns by itself and does not reach the common insert below.
        std::string m = host::UpperKey(host::WaitKey());
        if (m == "M" || m == "Q") {
            if (!InsertLines(s, here, {m == "M" ? s.mm_header : ManualHeader()})) RefuseFull(s);
        }
        return Next::kReturn;
    }
    case 'H': {
        s.req.leave_editor = false;
        std::string& line = Line(s, here);
        std::string upper = host::Upper(line);
        size_t from = std::min(line.size(), size_t(s.cursor_col - 1));
        std::string title = line.substr(from);
        int p = host::InStr(upper, "YIELD");
        // The title ends two columns before YIELD. From column 1, with YIELD at column 12, it
        // takes 10 characters; a YIELD to the left of the cursor gives an empty title.
        if (p > 0) title = line.substr(from, size_t(std::max(0, p - s.cursor_col - 1)));
        title = CleanLine(title);
        // The two-letter prefix is needed because DuplicateDialog drops the first two characters
        // of the key.
        s.index_key = "GN" + host::Trim(title);
        if (!TitleLineCase(title, FlagOn(s.cfg.OptUpperCase))) {
            ZeroLengthLine(s);
            return Next::kReturn;
        }
        // The header's lines take the current line's place; the yield line
        // follows at the common end.
        std::vector<std::string> header = {ManualHeader(), ""};
        Append(header, Fitted(s, "Title: " + title));
        // Checks for room before the picker opens, so nobody chooses keywords for a header that
        // cannot go in. The 2 stands for the least still to come: one keyword line and one blank.
        if (EndLineIndex(s) + int(header.size()) + 2 > kBufferLines - 1) {
            RefuseFull(s);
            return Next::kReturn;
        }
        Append(header, Fitted(s, "Keywords: " + KeywordPicker(s)));
        header.push_back("");
        // Long keywords may have wrapped over several lines, so the real size is checked again. It
        // equals the number of lines added: one header line reuses the current line, and the yield
        // line makes up for it.
        if (EndLineIndex(s) + int(header.size()) > kBufferLines - 1) {
            RefuseFull(s);
            return Next::kReturn;
        }
        // The closing blank overwrites the current line and the rest is inserted above it.
        Line(s, here) = header.back();
        header.pop_back();
        InsertLines(s, here, header);
        // Steps past the whole header: of five lines four are inserted, and 4 + 1 makes the line
        // after the blank the current one, where the yield line goes.
        s.top_line += int(header.size()) + 1;
        lines = {"Yield:  Servings"};
        col = 8;
        break;
    }
    case 'Y':
        lines = {"Yield:  Servings"};
        col = 8;
        break;
    // The blank line comes first, so moving down by one puts the cursor on the pasted text.
    case 'P': lines = {"", s.cut_line}; down = 1; break;
    case 'F':
        lines = Fitted(s, s.poster_line);
        Append(lines, {"", "-End Recipe Export-", ""});
        // Kept in capitals because StopsParagraph looks for it in upper-cased text.
        s.footer_marker = "-END RECIPE EXPORT-";
        // Leaves the cursor on the blank line after the footer; a poster line that fits on one
        // line makes four lines, so it moves down 3.
        down = int(lines.size()) - 1;
        col = 1;
        break;
    default: return Next::kReturn;  // Q: nothing
    }
    if (s.line_count > 250) {
        host::Cls();
        CenterText(s, 12, "TOO LONG ** Sorry - Charlie, Youve used over 250 lines already");
        WaitOrAnyKey(3);
        return Next::kReturn;
    }
    // Asks Here again and does not use `here`, since the header case has moved top_line.
    if (!InsertLines(s, Here(s), lines)) {
        RefuseFull(s);
        return Next::kReturn;
    }
    s.cursor_row += down;
    // What exceeds the window is moved from cursor_row to top_line, so the sum, and with it the
    // current line, stays the same.
    if (s.cursor_row > kWindowRows) {
        s.top_line += s.cursor_row - kWindowRows;
        s.cursor_row = kWindowRows;
    }
    s.cursor_col = col;
    return Next::kReturn;
}

// --- reflow and margins -------------------------------------------------

// Where a paragraph's collection stops without taking the line.
bool StopsParagraph(const Amend& s, int n) {
    // Indexes the buffer directly without Line's clamp, so `n` must lie within the buffer; the
    // loops that call this stay below kBufferLines.
    std::string u = host::Upper(s.buffer[size_t(n)]);
    if (n >= 290 || u.find(kSourceEnd) != std::string::npos) return true;
    // A blank marker has to be skipped, because searching for an empty string succeeds on every
    // line and would stop each paragraph at once.
    if (!host::Trimmed(s.footer_marker).empty() && u.find(s.footer_marker) != std::string::npos &&
        u.find(": POSTED") == std::string::npos)
        return true;
    // A line with ": POSTED" starting in columns 1 to 3 stops the paragraph; further right it is
    // ordinary text.
    int p = host::InStr(u, ": POSTED");
    return p >= 1 && p <= 3;
}

// Replaces a paragraph with its refilled lines, and with `to_end` goes on to the following ones.
// The cursor returns to its old row with the same top line, in column 1.
Next ReflowParagraph(Amend& s, bool to_end, bool with_case) {
    int saved_row = s.cursor_row, saved_top = s.top_line;
    int line = Here(s);
    s.mark_active = false;
    for (;;) {
        std::vector<std::string> collected;
        bool stopped = false;
        int j = line;
        for (; j < kBufferLines; ++j) {
            if (StopsParagraph(s, j)) {
                stopped = true;
                break;
            }
            collected.push_back(CleanLine(s.buffer[size_t(j)]));
            // The blank line that ends the paragraph is collected too, so the one appended to
            // `out` replaces it and the gap does not grow with repeated use.
            if (host::Trimmed(s.buffer[size_t(j)]).empty()) break;
        }
        bool has_text = std::any_of(collected.begin(), collected.end(),
                                    [](const std::string& l) { return !host::Trimmed(l).empty(); });
        // When running to the end, a paragraph that meets a stop line without a blank between is
        // left as it is. The single-paragraph key does fill it.
        if (!has_text || (stopped && to_end)) break;
        std::vector<std::string> out = FillParagraph(collected, s.line_length, s.margin_text);
        out.push_back("");
        // Three text lines and a blank refilled as two and a blank give -1. Only growth needs the
        // room check, which must pass before the buffer is touched.
        int grow = int(out.size()) - int(collected.size());
        if (grow > 0 && EndLineIndex(s) + grow > kBufferLines - 1) {
            RefuseFull(s);
            break;
        }
        s.buffer.erase(s.buffer.begin() + line, s.buffer.begin() + line + int(collected.size()));
        s.buffer.insert(s.buffer.begin() + line, out.begin(), out.end());
        // Brings the buffer back to its fixed size, on which the direct indexing elsewhere relies.
        s.buffer.resize(kBufferLines + 1);
        s.line_count += grow;
        if (with_case) SentenceCase(s.buffer, line, kBufferLines - 1, s.margin_text);
        if (!to_end) break;
        // Continues behind the new lines and skips the blanks between paragraphs. A stop line ends
        // the skipping and is then caught by the collecting loop.
        int next = line + int(out.size());
        while (next < kBufferLines && host::Trimmed(s.buffer[size_t(next)]).empty() && !StopsParagraph(s, next))
            ++next;
        if (next >= s.line_count || next >= kBufferLines) break;
        line = next;
    }
    ClearMarks(s);
    s.cursor_col = 1;
    s.cursor_row = saved_row;
    s.top_line = saved_top;
    return Next::kReturn;
}

Next UniformMargin(Amend& s) {
    // Runs from the current line to the first blank line or the end line. Lines of more than 75
    // characters are passed over, which leaves room for the margin within 80 columns.
    for (int n = Here(s); n < kBufferLines && !IsEnd(s, n); ++n) {
        std::string cleaned = CleanLine(host::Trim(s.buffer[size_t(n)]));
        if (cleaned.empty()) break;
        if (cleaned.size() <= 75) s.buffer[size_t(n)] = s.margin_text + cleaned;
    }
    return Next::kReturn;
}

// --- the cut line -------------------------------------------------------

Next CutToEnd(Amend& s) {
    int here = Here(s);
    if (IsEnd(s, here)) return Next::kStay;
    std::string& line = Line(s, here);
    // With the cursor beyond the text this is the line's end, so only blanks are cut and substr
    // stays in range.
    size_t at = std::min(line.size(), size_t(s.cursor_col - 1));
    int pad = std::max(0, 80 - s.cursor_col);
    // Pasted back as a line of its own, it must fit the 80 columns.
    s.cut_line = (line.substr(at) + std::string(size_t(pad), ' ')).substr(0, 80);
    // From column 1 the whole line goes. The cut text is already saved, and the mark is dropped so
    // that just this line is deleted.
    if (s.cursor_col == 1) {
        s.mark_active = false;
        DeleteLines(s, here);
        return Next::kReturn;
    }
    int col = s.cursor_col;
    WrapTypedLine(s, line.substr(0, at) + std::string(size_t(pad), ' '), at);
    // The wrap would pull the cursor back to the text: on a 10-character line with the cursor at
    // column 20 it ends at column 11, so the old column is put back.
    s.cursor_col = col;
    return Next::kQuiet;
}

Next CopyToCut(Amend& s) {
    std::string& line = Line(s, Here(s));
    size_t at = std::min(line.size(), size_t(s.cursor_col - 1));
    s.cut_line = host::RTrim(line.substr(at));
    // Shows the copied text in another colour for a moment, then draws it again in the normal one;
    // the record itself does not change.
    SetColorCode(s, 0);
    host::PutText(s.cursor_row + 2, s.cursor_col, s.cut_line);
    WaitOrAnyKey(1);
    SetColorCode(s, 1);
    host::PutText(s.cursor_row + 2, s.cursor_col, s.cut_line);
    s.mark_start = s.mark_end = 0;
    return Next::kStay;
}

Next PasteCut(Amend& s) {
    int here = Here(s);
    if (IsEnd(s, here)) return Next::kStay;
    std::string& line = Line(s, here);
    std::string work;
    // A line with one character or none counts as empty and is replaced by the cut text.
    if (host::Trimmed(line).size() > 1) {
        size_t at = std::min(line.size(), size_t(s.cursor_col - 1));
        work = host::LTrim(host::RTrim(line.substr(0, at)) + " " + host::Trim(s.cut_line) +
                           host::LTrim(line.substr(at)));
    } else {
        work = host::Trim(s.cut_line);
    }
    s.join_mode = false;
    WrapTypedLine(s, work, size_t(s.cursor_col - 1));
    return Next::kReturn;
}

Next DeleteCurrent(Amend& s) {
    // The marks go first, or DeleteLines would take the range in place of the current line.
    ClearMarks(s);
    if (!IsEnd(s, Here(s))) DeleteLines(s, Here(s));
    return Next::kReturn;
}

Next TitleCheck(Amend& s) {
    std::string& line = Line(s, Here(s));
    size_t at = std::min(line.size(), size_t(s.cursor_col - 1));
    s.cut_line = host::Trim(line.substr(at));
    std::string title = s.cut_line;
    // Six characters are dropped and the blank after the colon stays until LTrim below: "Title:
    // Bean Soup" ends up as "MMBean Soup". The saved cut line keeps the full text.
    if (title.find("Title: ") != std::string::npos) title = title.size() > 6 ? title.substr(6) : "";
    // Must be set before the dialog opens, as it decides whether the user is asked to replace or
    // skip.
    s.req.title_check_done = true;
    s.index_key = "MM" + host::LTrim(title);
    DuplicateDialog(s);
    return Next::kReturn;
}

Next FindAmount(Amend& s) {
    const std::string& line = Line(s, Here(s));
    // Searches from column 30 whatever the cursor's place, and moves both the cursor and the mark
    // column to the first digit or slash. A shorter line, or one without either, changes nothing.
    for (size_t i = 29; i < line.size(); ++i)
        if (line[i] == '/' || (line[i] >= '0' && line[i] <= '9')) {
            s.cursor_col = int(i) + 1;
            if (s.cursor_col > 1) s.mark_column = s.cursor_col;
            break;
        }
    return Next::kStay;
}

}  // namespace

// Returns 0 when there is no end line, so callers test for that before using the result as a
// limit.
int EndLineIndex(const Amend& s) {
    for (int n = 1; n <= kBufferLines; ++n)
        if (HasSourceEnd(s.buffer[size_t(n)])) return n;
    return 0;
}

// Inserts lines at `at`, refused (false) when the record would then reach
// past line 299 (line 300 stays free).
bool InsertLines(Amend& s, int at, const std::vector<std::string>& lines) {
    if (lines.empty()) return true;
    int last = EndLineIndex(s);
    // Without an end line the last line is estimated from line_count, the reverse of DeleteLines,
    // which sets the count to the end line plus 5.
    if (last == 0) last = std::max(0, s.line_count - 5);
    // With the end line at 297 two more lines are accepted and three are refused.
    if (last + int(lines.size()) > kBufferLines - 1 || at < 1 || at > kBufferLines - 1) return false;
    // The new lines go in before the line now at `at`. The resize then drops as many from the
    // bottom, which lie past the end line because of the check above.
    s.buffer.insert(s.buffer.begin() + at, lines.begin(), lines.end());
    s.buffer.resize(kBufferLines + 1);
    s.line_count += int(lines.size());
    return true;
}

// Deletes `line`, or the marked range when one is marked; never the
// record's end line, and a range stops before it.
void DeleteLines(Amend& s, int line) {
    int start = line, count = 1;
    // An active mark overrides `line`, so callers that mean one line must clear it first.
    if (s.mark_active) {
        count = s.mark_end - s.mark_start + 1;
        if (count <= 1) {
            Notice(s, 2, "You must mark (F4) something to (F5) Copy / (F8) Delete", 3, 1);
            return;
        }
        start = s.mark_start;
    }
    int end_line = EndLineIndex(s);
    // With a start of 10 and the end line at 12, a count of 5 becomes 2. Starting on or after the
    // end line gives zero or less, and nothing is deleted.
    if (end_line > 0) count = std::min(count, end_line - start);
    if (count > 0 && start >= 1) {
        s.buffer.erase(s.buffer.begin() + start, s.buffer.begin() + start + count);
        // Refills the bottom with empty lines, so the buffer keeps its size.
        s.buffer.resize(kBufferLines + 1);
        int now = EndLineIndex(s);
        s.line_count = now > 0 ? now + 5 : s.line_count - count;
    }
    s.req.clear_marks = true;
}

// The same code means different keys depending on `ext`: 25 is Alt-P with it and Ctrl-Y without.
// kNotMine hands the key back to the caller.
KeyNext EditKey(Amend& s, bool ext, int code) {
    if (ext) {
        switch (code) {
        case 25: {  // Alt-P: the heading, then the cursor moves up
            std::string& line = Line(s, Here(s));
            if (!IsEnd(s, Here(s))) line = PrepareIngredientHeader(line, s.cursor_col - 1);
            // Drawn here because the key is then returned as not handled, and the changed line
            // should already be visible.
            RedrawRow(s, s.cursor_row);
            return Next::kNotMine;
        }
        case 18: return CutToEnd(s);          // Alt-E
        case 23: return InsertSpecial(s);     // Alt-I
        case 60: return FindAmount(s);        // F2
        case 62: return MarkStartKey(s);      // F4
        case 63: return CopyRange(s);         // F5
        case 108: return PasteRange(s);       // Alt-F5
        case 64:                              // F6
        case 109: {                           // Alt-F6
            if (!host::Trimmed(Line(s, Here(s))).empty()) return ReflowParagraph(s, true, code == 109);
            host::Cls();
            CenterText(s, 12, " Select a line with data please...");
            WaitOrAnyKey(5);
            return Next::kReturn;
        }
        case 66:  // F8
            // The cursor's line closes the range at the moment of deletion; without a mark the key
            // does nothing.
            if (s.mark_start >= 1) {
                s.mark_end = Here(s);
                return BlockDelete(s);
            }
            return Next::kStay;
        case 68:  // F10
        case 32:  // Alt-D
            return DeleteCurrent(s);
        case 67:  // F9
            s.req.convert = true;
            return Next::kReturn;
        case 46: return TitleCheck(s);  // Alt-C
        case 38:                        // Alt-L
            SentenceCase(s.buffer, Here(s), kBufferLines - 1, s.margin_text);
            return Next::kReturn;
        case 83:  // Del
            // An open mark turns Del into a range delete; the single-character delete works only
            // without one.
            if (s.mark_start >= 1) {
                s.mark_end = Here(s);
                return BlockDelete(s);
            }
            return DeleteKey(s);
        case 82:  // Ins
            s.insert_mode = !s.insert_mode;
            return Next::kStay;
        case 97: return CopyToCut(s);   // Ctrl-F4
        case 98: return PasteCut(s);    // Ctrl-F5
        case 99:                        // Ctrl-F6
            if (!InsertLines(s, Here(s), Fitted(s, s.poster_line))) RefuseFull(s);
            return Next::kReturn;
        default: return Next::kNotMine;
        }
    }
    switch (code) {
    case 2: return ReflowParagraph(s, false, false);  // Ctrl-B
    case 18: return UniformMargin(s);                 // Ctrl-R
    case 25: return DeleteCurrent(s);                 // Ctrl-Y
    case 8:                                           // Backspace
        // In column 1 Backspace joins lines even while a mark is set; further right it deletes the
        // range.
        if (s.cursor_col > 1 && s.mark_start >= 1) {
            s.mark_end = Here(s);
            return BlockDelete(s);
        }
        return Backspace(s);
    case 13: return EnterKey(s);
    default: break;
    }
    // Only printable ASCII is typed into the record; other codes go back to the caller.
    if (code >= 32 && code <= 126) return Typing(s, char(code));
    return Next::kNotMine;
}

}  // namespace gvn::amend
