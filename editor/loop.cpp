// The record loop: the input read line by line, each record collected into
// the record buffer, edited, and written where its kind and the user's
// request send it.
#include <algorithm>

#include "common/records.h"
#include "common/waitorkey.h"
#include "editor/amend.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/video.h"

namespace gvn::amend {

namespace {

// Closing lines of an error and an Others record.
constexpr const char* kErrorStatus = "Fixing Errors WATCH FORMATS! ";
constexpr const char* kOthersStatus = " Generic recipe edit/convert ";

bool Begins(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && text.compare(0, word.size(), word) == 0;
}
bool Holds(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// Works on the upper-case line from ReadRawLine; the first match wins, and the two mail forms
// count only while flags.messages is on.
RecordKind RecordStart(const Amend& s) {
    const std::string& u = s.upper;
    if (Begins(u, "-@-START ERROR")) return RecordKind::kError;
    if (Begins(u, "***START")) return RecordKind::kOthers;
    if (Holds(u, "-BEGIN RECIPE")) return RecordKind::kQuikBook;
    if (s.flags.messages) {
        // The line must open with at least 48 equal signs. A line of 50 and nothing else gives
        // npos, which also passes; 47 followed by text gives 47 and fails.
        if (u.size() >= 48 && u.find_first_not_of('=') >= 48) return RecordKind::kMail;
        if (!s.flags.other_group && Holds(u, "AREA:")) return RecordKind::kMail;
    }
    return RecordKind::kNone;
}

bool IsEndLine(RecordKind kind, const std::string& u) {
    switch (kind) {
    case RecordKind::kError: return Holds(u, "-@-END ERROR");
    case RecordKind::kOthers: return Begins(u, "***END");
    case RecordKind::kQuikBook: return Holds(u, "-END RECIPE EXPORT-");
    // The word must start at the fourth character; the three before it may be anything, and
    // CollectRecord then rewrites them.
    case RecordKind::kMail: return u.size() >= 10 && u.compare(3, 7, "ORIGIN:") == 0;
    case RecordKind::kNone: break;
    }
    return false;
}

// Lines dropped here still reach raw_record, so a record copied unchanged keeps them.
bool LeftOut(RecordKind kind, const std::string& l) {
    return kind == RecordKind::kError && (Begins(l, "-!-") || Begins(l, " ! ") || Begins(l, " * "));
}

// Puts a collected line into the record buffer, split when over 80 columns.
void Buffer(Amend& s, const std::string& line) {
    // The pieces count separately towards the buffer limit that CollectRecord checks.
    for (std::string& piece : SplitAtLoad(line, s.line_length)) s.record.push_back(std::move(piece));
}

void StartRecord(Amend& s, RecordKind kind) {
    s.kind = kind;
    // lines_read already includes the start line, so this is its number counted from 1.
    s.record_first_line = s.lines_read;
    switch (kind) {
    case RecordKind::kError:
        s.footer_marker = "-@-END ERROR";
        s.status_text = "Fixing Errors ";
        s.flags.fix_errors = true;
        break;
    case RecordKind::kOthers:
        s.footer_marker = "***END";
        s.status_text = "Converting others";
        s.flags.others = true;
        break;
    case RecordKind::kQuikBook:
        s.footer_marker = "-END RECIPE EXPORT-";
        s.status_text = "Convert QuikBook";
        s.flags.quikbook = true;
        break;
    case RecordKind::kMail:
        s.footer_marker = " * ORIGIN:";
        // Turning flags.edit on also stops ReadRawLine from picking up further poster lines.
        s.flags.messages = s.flags.names = s.flags.edit = true;
        break;
    case RecordKind::kNone: break;
    }
    s.record.clear();
    s.record.push_back("FOOTER:" + s.footer_marker);
    Buffer(s, s.line);
}

// Collects the record up to its end line and closes it; false when it
// needs more lines than the buffer holds.
bool CollectRecord(Amend& s) {
    for (;;) {
        // Relies on EndOfInputInRecord not coming back: with no input left, the loop would go on
        // collecting the same old line.
        if (!ReadInputLine(s)) EndOfInputInRecord(s);
        // Decided on the upper-case copy before the line is changed; the end line itself is still
        // collected.
        bool end = IsEndLine(s.kind, s.upper);
        if (!LeftOut(s.kind, s.line)) {
            // The first ten characters get one fixed form and the rest is kept, so "---ORIGIN:
            // Here" becomes " * Origin: Here".
            if (end && s.kind == RecordKind::kMail)
                s.line = " * Origin:" + (s.line.size() > 10 ? s.line.substr(10) : std::string());
            Buffer(s, s.line);
        }
        if (end) break;
    }
    if (s.kind == RecordKind::kError) {
        s.record.push_back(kErrorStatus);
        s.record.push_back("");
    } else if (s.kind == RecordKind::kOthers) {
        s.record.push_back(kOthersStatus);
    }
    s.record.push_back("");
    // The end mark goes last, because LoadBuffer stops at it and ScrollBy doesn't pass it.
    s.record.push_back(kSourceEnd);
    // Checked after the closing lines are added, since they take up buffer lines too. A record of
    // exactly kBufferLines lines still fits.
    return s.record.size() <= size_t(kBufferLines);
}

std::string Joined(const std::vector<std::string>& lines, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < lines.size(); ++i) {
        out += lines[i];
        out += "\r\n";
    }
    return out;
}

// The record's last line: its end line, or without one its last line
// holding text, so nothing of it is left out.
int LinesInUse(const Amend& s) {
    // An index of 0 stands for no end line found.
    if (int end = EndLineIndex(s)) return end;
    int last = kBufferLines;
    while (last > 0 && s.buffer[size_t(last)].empty()) --last;
    // An empty buffer gives 0, and the texts built from it come out empty.
    return last;
}

// The edit buffer from line 1 through its end line, as the save file takes it.
std::string SourceRecordText(const Amend& s) { return Joined(s.buffer, 1, size_t(LinesInUse(s)) + 1); }

// The QuikBook recipe of the edit buffer: its export header through its
// end line, matched case-blind within the record.
std::string QuikBookText(const Amend& s, std::string& title) {
    // The search runs on an upper-case copy, but the text returned comes from the buffer in its
    // own case.
    int last = LinesInUse(s), first = 0;
    for (int i = 1; i <= last; ++i) {
        std::string u = host::Upper(s.buffer[size_t(i)]);
        if (first == 0) {
            if (Holds(u, "-BEGIN RECIPE")) first = i;
            else continue;
        }
        std::string_view t = host::LTrimmed(u);
        // Taken from the copy, so the title is upper-case. The first title with text wins; an
        // empty one lets a later line supply it.
        if (title.empty() && Begins(t, "TITLE:")) title = host::Trim(t.substr(6));
        if (Holds(u, "-END RECIPE EXPORT-")) {
            last = i;
            break;
        }
        if (HasSourceEnd(u)) {
            last = i - 1;
            break;
        }
    }
    if (first == 0) return "";
    return Joined(s.buffer, size_t(first), size_t(last) + 1);
}

void WriteIndexRecord(Amend& s) {
    // A key of two characters or fewer is a kind prefix without a title, and nothing is written
    // for it.
    if (s.index_key.size() <= 2 || !s.index) return;
    TitleIndexRecord r{s.index_key.substr(0, 2), s.index_key.substr(2)};
    // Zero means no existing entry was matched, so the record goes in after the last one; index
    // records count from 1. The new title is remembered so that later checks can meet it.
    if (s.matched_index == 0) {
        long n = long(s.index->Count()) + 1;
        s.index->Put(n, r.Write());
        RememberIndexTitle(s, r.Write(), n);
    } else {
        // A matched entry is overwritten in place, then the match is cleared so it can't be used
        // for another record.
        s.index->Put(s.matched_index, r.Write());
        s.matched_index = 0;
    }
}

// A converted record: its source to the save file (a QuikBook record has
// none), the Meal-Master form, the QuikBook text and the title.
void SaveConverted(Amend& s, RecordKind kind) {
    if (kind != RecordKind::kQuikBook)
        AppendOutput(s, s.names.save, Joined(s.source_before, 1, s.source_before.size()));
    // The form ends at the first line that is just MMMMM. The header also begins that way, but the
    // whole trimmed line is compared, so it doesn't match.
    int last = LinesInUse(s);
    for (int i = 1; i <= last; ++i)
        if (host::Trim(s.buffer[size_t(i)]) == "MMMMM") {
            last = i;
            break;
        }
    AppendOutput(s, s.names.mm_convert, Joined(s.buffer, 1, size_t(last) + 1));
    // The extra line end leaves an empty line after the recipe.
    AppendOutput(s, s.names.qb_convert, Joined(s.converted_quikbook, 0, s.converted_quikbook.size()) + "\r\n");
    // The first two characters give the kind; WriteIndexRecord splits the key there.
    s.index_key = "MM" + host::Upper(s.converted_title);
    WriteIndexRecord(s);
}

// A record too long for the buffer goes to the save file as it was read.
void CopyTooLongRecord(Amend& s) {
    // raw_record holds the lines before trimming, splitting or leaving out; just the line ends are
    // made uniform.
    AppendOutput(s, s.names.save, Joined(s.raw_record, 0, s.raw_record.size()));
    SetColorCode(s, 4);
    CenterText(s, 12, "Record of over 300 lines copied unchanged to " + s.names.save);
    SetColorCode(s, 1);
    WaitOrAnyKey(3);
}

}  // namespace

void InputText::Open(const std::string& dos_path) {
    // The whole file is taken into memory, so what is later appended to the same file is not read
    // as input in this run.
    bytes_ = host::ReadFile(dos_path);
    pos_ = 0;
    open_ = true;
}

bool InputText::ReadLine(std::string& line) {
    if (pos_ >= bytes_.size()) return false;
    // CR, LF and CR LF each end one line: "a\r\nb\n" gives a and b, then false. LF followed by CR
    // counts as two ends, with an empty line between.
    size_t e = bytes_.find_first_of("\r\n", pos_);
    if (e == std::string::npos) e = bytes_.size();
    line.assign(bytes_, pos_, e - pos_);
    if (e < bytes_.size() && bytes_[e] == '\r' && e + 1 < bytes_.size() && bytes_[e + 1] == '\n') ++e;
    pos_ = std::min(e + 1, bytes_.size());
    return true;
}

void AppendOutput(Amend& s, const std::string& path, const std::string& bytes) {
    // Nothing to write leaves the file untouched, and an empty one is not created.
    if (bytes.empty()) return;
    host::AppendWhole(path, bytes);
    if (SamePath(path, s.names.input)) s.wrote_into_input = true;
}

bool ReadRawLine(Amend& s) {
    if (!s.input.IsOpen() || !s.input.ReadLine(s.raw_line)) return false;
    // Collects just while a record is open. RecordLoop sets and clears s.kind around the
    // collecting for this.
    if (s.kind != RecordKind::kNone) s.raw_record.push_back(s.raw_line);
    s.line = host::RTrim(s.raw_line);
    s.upper = host::Upper(s.line);
    if (!s.flags.edit) {
        std::string_view u = s.upper;
        // The text may stand at the start or after one other character. The size test comes first
        // because substr(1) on an empty line throws.
        if (Begins(u, ": POSTED:") || (u.size() > 1 && Begins(u.substr(1), ": POSTED:")))
            s.poster_line = host::Trim(s.line);
    }
    // Counts the empty lines that ReadInputLine drops as well, so the resume point is a true line
    // position in the input.
    ++s.lines_read;
    return true;
}

bool ReadInputLine(Amend& s) {
    for (;;) {
        if (!ReadRawLine(s)) return false;
        if (!host::Trimmed(s.line).empty()) {
            s.empty_run = 0;
            return true;
        }
        // A run of empty lines comes through as one: text, three empty lines, text gives text, one
        // empty line, text. The count lives in s because the run spans several calls.
        if (++s.empty_run == 1) return true;
    }
}

LoopEnd RecordLoop(Amend& s) {
    for (;;) {
        // Requests and index match belong to one record; a leftover save or match would act on the
        // next.
        s.req = Requests{};
        s.matched_index = 0;
        s.index_key.clear();
        SetColorCode(s, 1);
        host::Cls();
        CenterText(s, 12, "Searching for new Message/recipe/record");
        s.record.clear();
        s.mm_header = "MMMMM----- Meal-Master * Recipe via GVNED2MM * " + host::DateText() + " " +
                      host::TimeText();

        // No kind is set while searching, so lines between records are not gathered into
        // raw_record.
        s.kind = RecordKind::kNone;
        RecordKind kind = RecordKind::kNone;
        while (kind == RecordKind::kNone) {
            // When AtEnd is true after a read, that last line is not tested as a start, since no
            // record could follow it.
            if (!ReadInputLine(s) || s.input.AtEnd()) return LoopEnd::kEndOfInput;
            kind = RecordStart(s);
        }
        // The start line was read before a kind was set, so ReadRawLine did not keep it and it is
        // put in here.
        s.raw_record.assign(1, s.raw_line);
        StartRecord(s, kind);
        bool fits = CollectRecord(s);
        s.kind = RecordKind::kNone;
        // Far enough back to meet this record again, never into one done.
        s.resume_line = std::max({s.record_first_line - 11, s.last_done_line, 0L});
        if (!fits) {
            CopyTooLongRecord(s);
            KeepResumePoint(s, true);
            continue;
        }
        if (kind == RecordKind::kMail) MessageHeaderReader(s);

        bool saved = false;
        for (;;) {  // the record, then each further QuikBook recipe of it
            s.more_recipes.clear();
            RecordDriver(s);
            // Leaves before KeepResumePoint, so this record is not marked as done by the quit.
            if (s.req.quit) return LoopEnd::kQuit;
            // saved keeps its value: skipping a later recipe still counts the record as saved,
            // because its first one was written.
            if (s.req.next) break;
            saved = true;
            if (s.req.converted) {
                SaveConverted(s, kind);
            } else if (kind == RecordKind::kQuikBook) {
                std::string title;
                std::string text = QuikBookText(s, title);
                // Without a title the key stays empty and WriteIndexRecord does nothing, while the
                // recipe text is still written.
                s.index_key = title.empty() ? std::string() : "QB" + title;
                AppendOutput(s, s.names.qb_convert, text);
                WriteIndexRecord(s);
            } else {
                AppendOutput(s, s.names.save, SourceRecordText(s));
            }
            if (s.more_recipes.empty()) break;
            // The record's source is saved with its first recipe, all its
            // text with it: a quit or a rerun goes on after the record.
            KeepResumePoint(s, true);
            // The remaining recipes become a record of their own, led by a footer line as
            // StartRecord does. They must be copied now, because more_recipes is cleared at the
            // top of this loop.
            s.record = {"FOOTER:-END RECIPE EXPORT-"};
            s.record.insert(s.record.end(), s.more_recipes.begin(), s.more_recipes.end());
            if (host::Exists(s.names.more_work)) host::KillFile(s.names.more_work);
            // Later recipes count as QuikBook whatever the record was, so SaveConverted doesn't
            // write the source a second time.
            kind = RecordKind::kQuikBook;
            s.footer_marker = "-END RECIPE EXPORT-";
            s.status_text = "Convert QuikBook";
            s.req = Requests{};
            s.matched_index = 0;
            s.index_key.clear();
        }
        KeepResumePoint(s, saved);
    }
}

namespace {

// The buffer from `lines` (0-based), through its end line.
void LoadBuffer(Amend& s, const std::vector<std::string>& lines, size_t from) {
    // Emptied first, or lines of a longer earlier record would remain below the new one.
    std::fill(s.buffer.begin(), s.buffer.end(), std::string());
    size_t n = 0;
    while (from + n < lines.size() && n < size_t(kBufferLines)) {
        s.buffer[n + 1] = lines[from + n];
        ++n;
        if (HasSourceEnd(lines[from + n - 1])) break;
    }
    // Five lines of margin: a record of 10 lines gives a line_count of 15.
    s.line_count = int(n) + 5;
}

// kYes goes on editing the converted form, kStartOver loads the record again, and kNext leaves
// RecordDriver.
enum class Converted { kYes, kStartOver, kNext };

// F9: the record converted in the buffer; a refusal or a failure loads the
// source again and leaves the record unconverted.
Converted RunConversion(Amend& s) {
    // Cleared first, or the driver's next pass would convert again.
    s.req.convert = false;
    // Slot 0 is copied along, so line numbers match the buffer; the save text and a reload both
    // start from 1.
    std::vector<std::string> before(s.buffer.begin(), s.buffer.begin() + LinesInUse(s) + 1);
    host::WriteFileAtomic(s.names.source_work, Joined(before, 1, before.size()));
    std::vector<std::string> quikbook = s.buffer;
    bool others = std::any_of(s.buffer.begin(), s.buffer.end(),
                              [](const std::string& l) { return Begins(host::Upper(l), "***START"); });
    // Starts out as failed, so when OthersConverter returns false and the export is skipped, the
    // failure message below is shown.
    ConvertResult r = Ended(ConvertEnd::kFailed);
    std::vector<std::string> rewritten;
    if (!others || OthersConverter(s, rewritten)) {
        if (others) {
            // An empty slot 0 goes in front, giving the rewritten lines the same count from 1 as a
            // copy of the buffer.
            quikbook.assign(1, std::string());
            quikbook.insert(quikbook.end(), rewritten.begin(), rewritten.end());
        }
        r = ExportToMealMaster(s, quikbook);
    }
    switch (r.end) {
    case ConvertEnd::kNext: return Converted::kNext;
    // A refusal starts over without a message, unlike a failure.
    case ConvertEnd::kRefused: return Converted::kStartOver;
    case ConvertEnd::kFailed:
        host::Cls();
        CenterText(s, 12, "THERE WAS SOME ERROR DURING CONVERSION!!");
        if (r.format_error) {
            CenterText(s, 14, "Error, could be format length {OVER RUN} errors");
            EditorBeep();
        } else {
            CenterText(s, 14, "There was an error converting the ingredients - please check");
        }
        WaitOrAnyKey(2);
        return Converted::kStartOver;
    case ConvertEnd::kDone: break;
    }
    host::WriteFileAtomic(s.names.qb_recipe_work, Joined(r.quikbook, 0, r.quikbook.size()));
    // Written before the next line moves r.more away.
    if (!r.more.empty()) host::WriteFileAtomic(s.names.more_work, Joined(r.more, 0, r.more.size()));
    s.more_recipes = std::move(r.more);
    // Stored just when the conversion succeeded, as the source a reload restores and SaveConverted
    // writes.
    s.source_before = std::move(before);
    s.converted_quikbook = std::move(r.quikbook);
    s.converted_title = r.title;
    // Tells a reload to restore source_before, and RecordLoop to save through SaveConverted.
    s.req.converted = true;
    LoadBuffer(s, r.lines, 0);
    // Added to LoadBuffer's own five: 20 converted lines give 35.
    s.line_count += 10;  // the converted form's margin
    s.cursor_row = 1;
    s.top_line = 0;
    return Converted::kYes;
}

}  // namespace

// The outer loop loads the record afresh; the inner one returns to the editor with the buffer as
// it stands. It comes back on save, quit or next, which RecordLoop reads from s.req.
void RecordDriver(Amend& s) {
    for (;;) {  // each pass starts the record over
        s.cursor_row = 1;
        s.cursor_col = 1;
        s.top_line = 0;
        s.req.convert = false;
        s.cut_line.clear();
        s.mark_column = 1;
        // A reload undoes a conversion: the record as it was before it.
        if (s.req.converted) LoadBuffer(s, s.source_before, 1);
        else LoadBuffer(s, s.record, 0);
        // Cleared after the choice above, which depends on it.
        s.req.converted = false;
        s.req.reload = false;
        s.req.more_quikbook = false;
        s.more_recipes.clear();
        bool start_over = false;
        for (;;) {
            s.req.clear_marks = s.req.leave_editor = s.req.title_check_done = false;
            s.mark_end = 0;
            host::SetPages(0, 0);
            // F9 only sets the request; the work is done on the pass after it, and on success the
            // editor below opens on the converted text.
            if (s.req.convert) {
                Converted c = RunConversion(s);
                if (c == Converted::kNext) return;
                if (c == Converted::kStartOver) {
                    start_over = true;
                    break;
                }
            }
            // A save request must come from this visit to the editor, not from before it.
            s.req.save = false;
            DrawStatusRows(s);
            RecipeEditor(s);
            // Save is tested first, then reload, then convert, so that order decides when several
            // are set.
            if (s.req.save) return;
            if (s.req.reload) break;
            if (s.req.convert) continue;
            if (s.req.quit || s.req.next) return;
            // Esc, or a mark end set during the visit, drops the mark. Other returns, such as a
            // redraw while scrolling, keep it.
            if (s.req.clear_marks || s.mark_end > 0) {
                s.mark_start = s.mark_end = 0;
                s.mark_active = false;
                s.mark_column = 1;
            }
            s.req.header_inserted = false;
        }
        (void)start_over;
    }
}

}  // namespace gvn::amend
