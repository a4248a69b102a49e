// GVREAP, the recipe clipper: the program state of one clipping session and
// the routines that work on it.
#pragma once
#include <array>
#include <exception>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "clipper/categories.h"
#include "clipper/linefeed.h"
#include "clipper/scan.h"
#include "clipper/wordsearch.h"
#include "common/config.h"
#include "common/screen.h"
#include "host/files.h"
#include "host/lock.h"

namespace gvn::reap {

inline constexpr const char* kVersion = "3.04.87 ";
inline constexpr const char* kProgramTitle = "=Gorvane/Recipe Converter=";
inline constexpr int kFileLimit = 600;
inline constexpr int kBufferLines = 350;
inline constexpr int kTitleKeys = 8125;
// The message copy keeps at most this many bytes.
inline constexpr size_t kMessageCopyBytes = 8 << 20;

// The recipe layouts the clipper knows. Adding a layout is adding a row to
// kLayouts (clips.cpp) and, for the Others-form ones, a clip routine.
enum class Layout {
    kMealMaster, kQuikBook, kCompuChef, kOthers,
    // Rewritten into the Others form; counted, saved and converted as Others.
    kMasterCook, kKeyHome, kFromScratch, kVantoni
};
inline bool OthersForm(Layout l) { return l >= Layout::kOthers; }

struct LayoutInfo {
    Layout layout;
    const char* code;        // title index code
    const char* label;       // shown and handed to the converters
    const char* prefix;      // title display prefix
    const char* end_marker;
    int past_end_lines;      // buffer count that is a read-past-end error
    int title_cut;           // title length on the display line
};
const LayoutInfo& Info(Layout l);

// Per-layout counters, in the order the statistics name them.
struct LayoutCount {
    double mm = 0, qb = 0, cc = 0, ot = 0;
    double& of(Layout l);
    double sum() const { return mm + qb + cc + ot; }
};

// The flags that choose an error record's explanation lines.
struct ErrorFlags {
    bool read_past_end = false, word_length = false, short_recipe = false, origin = false,
         servings = false, category = false, title_problem = false, new_recipe = false,
         continued = false, conversion = false, ingredients_over = false,
         ingredients_error = false;
    int ingredients_detail = 0;
    std::string ingredients_header, ingredients_chars, ingredients_line;
};

// The titles of the index as the duplicate check compares them (from the
// record's third character, right-trimmed), packed into one arena with an
// open-addressed table of offsets: about 45 bytes a title.
class TitleSet {
public:
    void Reserve(size_t titles);
    bool Contains(std::string_view title) const;
    void Insert(std::string_view title);
    size_t size() const { return count_; }
private:
    size_t Find(std::string_view title, uint64_t h) const;  // slot index
    void Rehash(size_t slots);
    std::string arena_;              // length byte + text, one after another
    std::vector<uint32_t> slots_;    // arena offset + 1; 0 is empty
    size_t count_ = 0;
};

// What the layout clips hand the dispatcher back.
enum class ClipEnd { kDone, kEof };

struct Session {
    Ui ui;
    std::string msg;  // the message text every CenterMsg shows

    // Configuration.
    int config = 0;
    bool have_config = false;
    ConfigRecord cfg;
    std::string source_dir, dest_dir;
    bool opt_weeding = false, opt_save_source = false, opt_save_dups = false,
         opt_save_stripped = false, opt_names = false, opt_upper = false,
         opt_free_form = false, opt_convert_qb = false, opt_convert_mm = false,
         opt_save_errors = false, opt_poster = false, opt_delete_cats = false;

    // Held from before the start-up repair to the end: one session per
    // destination.
    host::DirectoryLock dest_lock;

    std::string date, time_started;
    std::string start_dir;
    std::array<std::string, 31> names;  // the file-name table (1-based)

    // Input files.
    std::vector<std::string> file_list;
    int file_count = 0;
    int file_index = 0;
    int64_t total_bytes = 0, file_bytes = 0, line_count = 0, byte_count = 0,
            total_lines = 0, total_file_bytes = 0;
    bool recovering = false;
    int64_t resume_line = 0;
    std::string crash_line;  // the kept "CRASH RECOVERING " line
    int error_state = 0;
    bool crash_flag = false;
    bool crash_saved = false;  // this session wrote the crash-recovery file
    bool early_end = false;
    std::unique_ptr<LineFeed> in;
    bool eof = false;

    // Output channels.
    std::unique_ptr<host::TextOut> ot, cc, mm, qb, mmc, clp, dup, weed, qbc, log;

    // Title index.
    bool dup_checking = false;
    std::unique_ptr<host::RandomFile> idx;
    std::unique_ptr<host::TextOut> idx_out;  // appends new titles
    int64_t idx_count = 0;
    bool idx_banner = false;  // an index of one record holds the banner
    TitleSet idx_titles;
    int64_t saved_line = 0;  // line count when the last record was complete

    // Records wait here for a commit, which notes the files' lengths in the
    // journal first: a batch cut short by a kill is taken back whole at the
    // next start. A recipe's record, conversions and title are one unit;
    // only whole units are committed (`whole`, `titles_whole`), so a batch
    // never holds part of a recipe.
    struct PendingRecords {
        host::TextOut* out;  // an open channel, or null for a file opened per record
        int name;            // its file-name table entry when `out` is null
        std::string bytes;
        size_t whole = 0;    // bytes of whole units
    };
    std::vector<PendingRecords> pending_records;
    std::vector<std::string> spare_record_bytes;  // room of written batches, reused
    size_t pending_bytes = 0;
    std::vector<std::string> pending_titles;  // index records, in order
    size_t titles_whole = 0;
    int64_t pending_line = 0, whole_line = 0;
    bool unit_open = false;  // queued since the last EndUnit
    std::unique_ptr<host::RandomFile> journal;
    bool duplicate = false;
    std::string index_text;  // code + title as the index gets it

    // Weed-word lists.
    std::vector<std::string> body_words, title_words, cat_words;
    WordSearch body_search, title_search;  // the body and title lists, built with them
    // The two searches are built beside the rest of the start-up, from
    // while the picker runs; ReadyWordSearches waits for them.
    struct SearchBuild {
        std::jthread thread;
        std::exception_ptr error;
        std::string bytes;     // the list file the build is of
        bool started = false;
    };
    SearchBuild body_build, title_build;
    std::vector<uint32_t> weed_places;     // the body words a line holds
    bool cats_loaded = false;

    // The current line, as read and upper-cased.
    std::string raw;
    UpperLine up;
    bool prev_empty = false;
    // Lines read ahead by a clip that found no recipe, dispatched next. A
    // line given back with `replay` meets the message-boundary tests again.
    struct PendingLine {
        std::string raw;
        bool replay = false;
    };
    std::vector<PendingLine> pending;
    // Whether the last NextLine gave a line (past a second message end it
    // gives none and the line in hand stays), how many it has given, and
    // which of them the dispatcher itself is handling.
    bool line_taken = true;
    int64_t lines_taken = 0, dispatched_at = -1;

    // Message state.
    bool in_message = false, header_seen = false, body = false, poster_seen = false;
    int message_ended = 0;
    bool origin_seen = false, carry_line = false, outside_recipe = true;
    bool names_message = false, free_form = false, export_header = false;
    int measure_hits = 0;
    bool body_weed_hit = false, weed_hit = false, rewritten_poster = false;
    std::string found_words;
    std::string area, area_shown, message_date, poster;
    std::string area_work;  // the area as the posted line gets it
    // Room the message header's steps work in, kept from message to message.
    std::string poster_up, poster_work, separator_work, poster_shown;
    std::string end_marker;
    std::string marker_of, marker_key;  // the end marker as the line test uses it
    Needle marker_needle{std::string_view()};  // looks for marker_key
    std::string posted_line;
    std::string qb_header;
    // Lines kept in strings that are reused from message to message, so a
    // copied line costs no allocation once the strings have grown.
    class LineList {
    public:
        size_t size() const { return n_; }
        bool empty() const { return n_ == 0; }
        void clear() {
            // Long lines give their room back, so what stays is bounded.
            for (size_t i = 0; i < high_; ++i)
                if (store_[i].capacity() > kKeptRoom) std::string().swap(store_[i]);
            n_ = high_ = 0;
        }
        void resize(size_t n) {  // shrinks only
            if (n < n_) n_ = n;
        }
        void emplace_back(std::string_view line) {
            if (n_ < store_.size())
                CopyInto(store_[n_], line);
            else
                store_.emplace_back(line);
            if (++n_ > high_) high_ = n_;
        }
        const std::string& front() const { return store_[0]; }
        const std::string* begin() const { return store_.data(); }
        const std::string* end() const { return store_.data() + n_; }
    private:
        static constexpr size_t kKeptRoom = 256;
        std::vector<std::string> store_;
        size_t n_ = 0, high_ = 0;  // in use; used since the last clear
    };
    // Lines kept one after another in one text reused from message to
    // message: a copied line costs no allocation once the text has grown.
    class LineArena {
    public:
        size_t size() const { return ends_.size(); }
        bool empty() const { return ends_.empty(); }
        void clear() {
            // A long message gives its room back, so what stays is bounded.
            if (text_.capacity() > kKeptRoom) std::string().swap(text_);
            text_.clear();
            ends_.clear();
        }
        void resize(size_t n) {  // shrinks only
            if (n >= ends_.size()) return;
            ends_.resize(n);
            text_.resize(n ? ends_.back() : 0);
        }
        void emplace_back(std::string_view line) {
            text_.append(line);
            ends_.push_back(text_.size());
        }
        std::string_view operator[](size_t i) const {
            const size_t from = i ? ends_[i - 1] : 0;
            return std::string_view(text_).substr(from, ends_[i] - from);
        }
        std::string_view front() const { return (*this)[0]; }
        class Iterator {
        public:
            Iterator(const LineArena& l, size_t i) : l_(&l), i_(i) {}
            std::string_view operator*() const { return (*l_)[i_]; }
            Iterator& operator++() {
                ++i_;
                return *this;
            }
            bool operator!=(const Iterator& o) const { return i_ != o.i_; }
        private:
            const LineArena* l_;
            size_t i_;
        };
        Iterator begin() const { return {*this, 0}; }
        Iterator end() const { return {*this, size()}; }
    private:
        static constexpr size_t kKeptRoom = 1 << 20;
        std::string text_;
        std::vector<size_t> ends_;  // where each line ends in text_
    };
    LineArena message_copy;
    size_t message_copy_bytes = 0;
    // The progress counters not drawn since lines were read (bit 0 the line
    // counter, bit 1 the byte counter), and the colour they are due in.
    unsigned counters_due = 0;
    uint8_t counters_attr = 0;

    // The recipe in hand.
    std::array<std::string, kBufferLines + 1> buf;  // 1-based
    int buf_count = 0;
    // The recipe's own lines, before those the finishing step lays for a
    // message; and whether it laid its end line (the record writer then
    // adds no second one).
    int recipe_lines = 0;
    bool trailer_laid = false;
    bool buf_overflow = false;
    std::string title, work, display;
    std::string separator = "^";
    ErrorFlags err;
    // Kept strings the per-recipe steps build their texts in, so a recipe
    // costs no allocation for them once they have grown.
    // The line a clip started on and the lines it read ahead while it looks
    // for a recipe (one clip at a time).
    std::string ahead_start;
    LineList ahead_lines;
    LineList column_headings;  // dropped by the MasterCook II clip
    struct Rewrite {           // the header a rewriting clip builds
        std::string title;     // as read, before title case
        std::string cats;      // the category list
        std::string yield;     // the yield line
    } rewrite;
    std::string dup_key;     // the title as the duplicate check compares it
    std::string line_work;   // a line being built before it is stored
    std::string text_work;   // a message being built before it is shown
    clip::CategoryResult cats;  // the last categories line normalised
    // Categories lines normalised before, by the line as read: a duplicate
    // repeats its recipe's line, and the result depends on nothing else
    // but the word list and the case option (kept with it).
    struct CategoryMemo {
        std::string text;
        bool category_error = false, length_error = false;
        std::vector<std::string> removed;
    };
    std::unordered_map<std::string, CategoryMemo> cats_seen;
    bool cats_seen_upper = false, cats_seen_words = false;

    // Statistics.
    LayoutCount clipped, dups, errors;
    double clipped_mc = 0, clipped_fs = 0, clipped_vn = 0;
    double converted_qb = 0, converted_mm = 0, names_count = 0, free_count = 0;
    double messages_clipped = 0;
};

// Screen helpers.
void Center(Session& s, int row, std::string_view text);
void At(int row, int col, std::string_view text);
void Blank(int row, int col, int n);
// host::Cls, and the counters are drawn whole again.
void ClearScreen(Session& s);

// Session (session.cpp).
void RunSession(Session& s);
void ErrorHandler(Session& s, int number);
[[noreturn]] void EndScreen(Session& s);
[[noreturn]] void CrashStep(Session& s);
void CloseAll(Session& s);
// Waits for the weed searches being built; throws what stopped a build.
void ReadyWordSearches(Session& s);

// Output files (output.cpp).
std::string InDest(const Session& s, std::string_view name);
// Whether `path` names one of the files a session writes records to, in
// its destination directory (a dated output of any day, or the index).
bool IsOwnOutput(const Session& s, std::string_view path);
void BuildFileNames(Session& s);
void OpenConversionFiles(Session& s);
void OpenOutputFiles(Session& s);
void AppendBanner(const std::string& path, std::string_view line);
void SessionStatistics(Session& s);
void CrashFileWriter(Session& s);
void FlushAll(Session& s);

// Line reader and dispatcher (dispatch.cpp).
bool ReadMailLine(Session& s);
bool NextLine(Session& s);
void PushBack(Session& s, const std::string& raw);
// The message state before a clip's read-ahead, so that lines found to hold
// no recipe go back to the dispatcher as if they had not been read.
struct BoundaryState {
    int message_ended = 0;
    bool origin_seen = false, carry_line = false;
    size_t copy_size = 0;
};
BoundaryState SaveBoundary(const Session& s);
// A line the dispatcher handed to a clip that found no recipe: it joins the
// message copy as plain message text would.
void CopyMessageLine(Session& s, const std::string& line);
void GiveBackLines(Session& s, const BoundaryState& before, const std::vector<std::string>& lines);
void StartMessage(Session& s);
void MessageReset(Session& s);
ClipEnd LineDispatcher(Session& s);
void PostedLine(Session& s);
void StoreLine(Session& s, std::string_view line);
// Draws `v` at `row` from column 66 in colour `attr`, as the picture
// "##,###,###" shows it.
void ShowCounter(int row, int64_t v, uint8_t attr);
// Draws the counters that lines read since they were last drawn made due;
// called before anything is drawn over them, a key is waited for, another
// program starts or the program ends.
void FlushCounters(Session& s);

// Title index (titles.cpp).
void LoadTitleIndex(Session& s);
void DuplicateCheck(Session& s);
void AddTitleToIndex(Session& s, std::string_view text);
void SkipDuplicate(Session& s, Layout l);

// Error and weed records (records.cpp).
void ErrorRecordWriter(Session& s, const Layout* l);
// Returns true when the recipe went to the weed file.
bool SaveClippedRecipe(Session& s, host::TextOut* channel);
void QueueRecord(Session& s, host::TextOut* out, int name, std::string bytes);
// `count` lines from `lines` as one record for `out`, CR LF after each.
void QueueLines(Session& s, host::TextOut* out, const std::string* lines, size_t count);
// Everything queued so far is whole units; commits when enough is waiting.
void EndUnit(Session& s);
// Writes the whole units waiting; a unit in hand stays queued.
void CommitRecords(Session& s);
std::string JournalPath(const Session& s);
// One file a commit grows: its length before and after.
struct JournalEntry {
    int64_t before = 0, after = 0;
    std::string path;
};
// The check value of a journal's lines.
std::string JournalCheck(std::string_view lines);
// The journal's text for a commit, closed by its check value.
std::string JournalText(const std::vector<JournalEntry>& entries);
// The entries of a journal's text; false when it fails its check (no
// entries then). Blank text is an empty journal.
bool ReadJournal(std::string_view text, std::vector<JournalEntry>& entries);
// Takes back what a killed session left half-written; returns a note for
// the log, empty when nothing was found.
std::string RepairTornRecords(Session& s);
void WeedTitle(Session& s);
void ErrorReset(Session& s);

// Clips (clips.cpp).
ClipEnd TitleHandler(Session& s);
ClipEnd CompuChefClip(Session& s);
void SetTitle(Session& s, std::string_view text);
// Stores `head` and `tail` as one line.
void StoreJoined(Session& s, std::string_view head, std::string_view tail);
// Stores a line of a recipe whose duplicate check was made before its
// buffer began; a duplicate's lines are only counted.
void StoreRecipeLine(Session& s, std::string_view line);
// Shared by the clips of both files.
host::TextOut* ChannelOf(Session& s, Layout l);
void ErrorEntry(Session& s, Layout l);
ClipEnd CutByEndOfFile(Session& s, Layout l);
// A recipe longer than its layout allows: kept as an error record.
ClipEnd ReadPastEnd(Session& s, Layout l);
// The finishing step from the trailing lines to the conversion; `own`, when
// given, is the layout's own count in the statistics. Without `trailing`
// the trailing lines were laid by the caller.
void FinishRecipe(Session& s, Layout l, double* own = nullptr, bool trailing = true);

// Others-form clips (others.cpp).
ClipEnd OthersClip(Session& s);
ClipEnd MasterCookClip(Session& s, Layout l);
ClipEnd FromScratchClip(Session& s);
ClipEnd VantoniClip(Session& s);

// Whole-message clip of names and free-form messages (wholemsg.cpp).
void ClipWholeMessage(Session& s);

// Conversions at the points the clips call them; each acts only when its
// option is on (convert.cpp).
void ConvertToQuikBook(Session& s, Layout l);
void ConvertToMealMaster(Session& s, Layout l, bool copy_of_buffer);

}  // namespace gvn::reap
