// GVAMEND, the companion recipe editor: one input file (a clipper file or
// any text file of recipes) walked record by record on an 80x25 edit
// screen, each record saved as edited, skipped, or left for a recovery file
// from which the next run resumes. One struct of program state, passed to
// the routines of each step: start-up and files (startup.cpp), the record
// loop (loop.cpp), the screen helpers and help pages (screen.cpp), the
// editor's keys (keys.cpp) and the line routines (lines.cpp).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/config.h"
#include "common/editfield.h"
#include "common/screen.h"
#include "host/files.h"
#include "host/lock.h"

namespace gvn::amend {

inline constexpr int kBufferLines = 300;  // RecordBuffer and EditBuffer
inline constexpr int kWindowRows = 20;    // screen rows 3 to 22
inline constexpr const char* kEditorTitle = " - GVNED ** NetMail Editor Converter - ";
inline constexpr const char* kEditorVersion = " 3.02.56 ";
inline constexpr const char* kSourceEnd = "***END SOURCE RECORD";

// The group a file name puts the input in; it decides the save file.
enum class Group { kQuikBook, kConvert, kWeed, kErrors, kOthers, kNames, kFree, kOther };

enum class RecordKind { kNone, kError, kOthers, kQuikBook, kMail };

// What the group scan makes of an input path.
struct InputNames {
    Group group = Group::kOther;
    std::string input_dir;  // up to and including the last "\"
    std::string save;       // EditorSaveFile
    std::string recovery;   // RecoveryPath
};
InputNames GroupScan(const std::string& input_path);

// The ten path names kept for the whole run.
struct EditorFileNames {
    std::string input, save, recovery, mm_convert, qb_convert;
    std::string more_work, source_work, qb_recipe_work, title_index, list_file;
};

// The input file, read only up to its length at opening (it may be one of
// the run's own outputs, appended while it is read).
class InputText {
public:
    void Open(const std::string& dos_path);
    bool IsOpen() const { return open_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    bool ReadLine(std::string& line);
    size_t Size() const { return bytes_.size(); }
    void Close() { open_ = false; }
private:
    std::string bytes_;
    size_t pos_ = 0;
    bool open_ = false;
};

struct Flags {  // group and kind flags of the run
    bool fix_errors = false, others = false, names = false, free_form = false;
    bool quikbook = false, messages = false, edit = false, other_group = false;
};

struct Requests {  // set by the editor, acted on by the record loop
    bool save = false, next = false, quit = false, reload = false, convert = false;
    bool clear_marks = false, header_inserted = false, leave_editor = false;
    bool more_quikbook = false, converted = false, redraw = false, title_check_done = false;
};

struct Amend {
    Ui ui;
    ConfigRecord cfg;
    std::string work_dir, source_dir;  // record 1's, trimmed, no trailing "\"
    int left_margin = 0;
    std::string margin_text;
    int line_length = 78;

    EditorFileNames names;
    Group group = Group::kOther;
    Flags flags;
    Requests req;

    // Input and its line count.
    InputText input;
    long lines_read = 0;
    int empty_run = 0;
    std::string line, upper;  // the work line and its upper-cased copy
    std::string raw_line;     // the line as read, blanks kept
    std::string poster_line;
    long resume_line = 0;
    long record_first_line = 0;  // LinesRead at the record's first line
    long last_done_line = 0;     // LinesRead at the end of the last record done
    bool resume_damaged = false;
    bool recovery_written = false;  // by this run

    // The record in hand.
    RecordKind kind = RecordKind::kNone;
    std::string footer_marker, status_text;
    std::vector<std::string> record;      // RecordBuffer, record[0] = line 1
    std::vector<std::string> raw_record;  // the record's input lines as read
    std::vector<std::string> buffer = std::vector<std::string>(kBufferLines + 1);  // [1..300]
    int line_count = 0;
    int top_line = 0, cursor_row = 1, cursor_col = 1;
    bool insert_mode = true;
    std::string mm_header;  // MealMasterTemplate line 1 of the record

    // Marks and cut text (the editing keys).
    int mark_start = 0, mark_end = 0, mark_column = 1;
    bool mark_active = false;
    std::string cut_line;
    std::vector<std::string> copy_buffer;  // the last range copied (F5)
    int block_length = 0;
    bool join_mode = false;
    FieldEditState field;  // the keyword picker's answer

    // Title index of the input directory.
    std::unique_ptr<host::RandomFile> index;
    // Each title of the index (from its third character, trimmed) and its
    // first record: a check costs the same however long the index is.
    std::unordered_map<std::string, long> index_titles;
    std::string index_key;
    long matched_index = 0;

    // The record as it was when it was converted (the source saved with
    // it, and what Alt-R brings back) and what the conversion made.
    std::vector<std::string> source_before;
    std::vector<std::string> converted_quikbook;
    std::string converted_title;
    std::vector<std::string> more_recipes;  // QuikBook recipes of the record still to come

    // Outputs the run has written into; the input is never offered for
    // deletion when it is one of them.
    bool wrote_into_input = false;

    // One session at a time on the directory of the chosen file (where its
    // recovery file lies) and on the input's, when the recovery file names
    // an input elsewhere.
    host::DirectoryLock lock, input_lock;
};

// startup.cpp
void RunEditor(Amend& s);
void ErrorHandler(Amend& s, int number);
void EndOfInputInRecord(Amend& s);
bool SamePath(const std::string& a, const std::string& b);

// recovery.cpp
void WriteRecoveryFile(Amend& s);
bool ReadRecoveryFile(Amend& s, std::string& input_path, long& resume_line);
void DeleteWorkFiles(Amend& s);
void SkipToResumeLine(Amend& s);
// At the end of the input: the recovery file goes, unless it is a file
// that could not be read as one and this run never wrote it.
void RemoveRecoveryFile(Amend& s);
// A record is done: a quit resumes after it, and so does a rerun after a
// kill once it was `saved` (written to any output).
void KeepResumePoint(Amend& s, bool saved);
// One regular file named exactly (no pattern, no directory at its end),
// looked at without opening it: a pipe or a device is never waited on.
bool PlainFileNamed(const std::string& path);

// loop.cpp
enum class LoopEnd { kEndOfInput, kQuit };
LoopEnd RecordLoop(Amend& s);
bool ReadInputLine(Amend& s);
bool ReadRawLine(Amend& s);
void AppendOutput(Amend& s, const std::string& path, const std::string& bytes);
void RecordDriver(Amend& s);

// screen.cpp
void SetColorCode(Amend& s, int n);
void CenterText(Amend& s, int row, const std::string& text);
void ApplyEditorPalette(Amend& s);
void EditorBeep();
void DrawHelpPages(Amend& s);
void ShowHelpPages(Amend& s);
void DrawWindow(Amend& s);
void DrawWindowRow(Amend& s, int row);
void DrawStatusRows(Amend& s);
void ScrollWindowUp(Amend& s);
void ScrollWindowDown(Amend& s);
void MessageHeaderReader(Amend& s);
// A title or name that came out empty: the notice, and the editor leaves.
void ZeroLengthLine(Amend& s);

// keys.cpp
enum class KeyNext { kStay, kQuiet, kReturn, kNotMine };
void RecipeEditor(Amend& s);
std::string& CurrentLineText(Amend& s);
void ScrollBy(Amend& s, int n);
void HighlightCurrent(Amend& s);

// edit.cpp: the keys that change the record
KeyNext EditKey(Amend& s, bool ext, int code);
int EndLineIndex(const Amend& s);
bool InsertLines(Amend& s, int at, const std::vector<std::string>& lines);
void DeleteLines(Amend& s, int line);

// convert.cpp
enum class ConvertEnd { kDone, kRefused, kFailed, kNext };
struct ConvertResult {
    ConvertEnd end = ConvertEnd::kDone;
    bool format_error = false;
    std::vector<std::string> lines;     // the Meal-Master form, ending with the source end line
    std::vector<std::string> quikbook;  // the QuikBook text it came from, whole
    std::vector<std::string> more;      // further QuikBook recipes of the record, as a record
    std::string title;
};
inline ConvertResult Ended(ConvertEnd end) {
    ConvertResult r;
    r.end = end;
    return r;
}
// The ingredient block from line `from` of `buf` laid out as Meal-Master
// lines; `end` is the line that begins the directions.
struct IngredientBlock {
    std::vector<std::string> lines;
    size_t end = 0;
    bool failed = false, format_error = false;
};
IngredientBlock ScanIngredientBlock(const std::vector<std::string>& buf, size_t from);
// An Others recipe of the edit buffer as QuikBook export lines.
bool OthersConverter(Amend& s, std::vector<std::string>& out);
// The QuikBook export in `buf` (1-based) in the Meal-Master form.
ConvertResult ExportToMealMaster(Amend& s, const std::vector<std::string>& buf);

// categories.cpp
// The category line of a converted recipe; false (the text left as it is)
// for a text too short to be one.
bool HeaderCategoryNormalize(std::string& text, bool upper_titles);

// dialogs.cpp
void LoadIndexTitles(Amend& s);
void RememberIndexTitle(Amend& s, const std::string& record, long n);
std::string KeywordPicker(Amend& s);
std::string KeywordAnswer(const std::string& answer);
void DuplicateDialog(Amend& s);

// lines.cpp
// One line of a wrapped text and where it began in the text.
struct WrapPiece {
    std::string text;  // padded to 80 columns
    size_t start;
};
bool HasSourceEnd(std::string_view line);
std::string CleanLine(std::string text);
// The column after which a line too long for `line_length` is cut: its
// last blank within the length (past column `keep`), else the length.
int SplitLongLine(std::string_view text, int line_length, int keep);
// A typed or joined line rewritten at the line length, carried over as
// many lines as it takes.
std::vector<WrapPiece> WrapText(const std::string& text, int line_length, bool join_mode);
// A paragraph's lines joined and filled after the margin.
std::vector<std::string> FillParagraph(const std::vector<std::string>& lines, int line_length,
                                       const std::string& margin);
std::string PrepareIngredientHeader(std::string text, int blanks);
// False for an empty text (left as it was).
bool TitleLineCase(std::string& text, bool upper_titles);
// Sentence case from line `first` to the paragraph's end (at most `last`);
// returns the line that ended it.
int SentenceCase(std::vector<std::string>& buffer, int first, int last, const std::string& margin);
std::vector<std::string> SplitAtLoad(const std::string& line, int line_length);
int LastNonBlank(std::string_view line);
std::string AreaOfLine(std::string_view line);

}  // namespace gvn::amend
