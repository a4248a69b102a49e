// Conversion of a clipped recipe to the import forms of the two recipe
// managers: QuikBook 1.00 export form and Meal-Master 8.0 form.
//
// Pure text transforms: each converter takes the recipe lines as the clipper
// buffered them (CP437 bytes, no line ends) and gives back the lines to
// append to the conversion files, or a failure with the error flags the
// error record needs. The caller's buffer is never changed, so a failed
// conversion leaves the recipe whole for its error record and for its own
// layout file.
//
// How the clipper calls them (always after the recipe was saved in its own
// layout; never for a duplicate, a weeded recipe, or one whose error state
// is already set):
//
//   Meal-Master clip   MealMasterToQuikBook(buffer, options, context)
//                      buffer: line 1 the "MMMMM----- Recipe via Meal-Master"
//                      header the clip wrote, "      Title: ", " Categories: "
//                      (already normalised), the "   Servings: " or
//                      "      Yield: " line, the rest, and the "MMMMM" end
//                      line the finishing step appended.
//   QuikBook clip      MealMasterConverter(buffer, options, "QBook")
//                      buffer: from the "-Begin Recipe Export-" header to the
//                      "-End Recipe Export-" end marker the clip appended.
//   Compu-Chef clip    CompuChefToQuikBook(buffer, options, context)
//                      buffer: from the star start line to the
//                      "    *** Recipe Via Compu-Chef" end marker.
//   Others form clips  GenericToQuikBook(buffer, options, context)
//                      (Others, MasterCook II, Key Home Gourmet, From Scratch,
//                      Vantoni) buffer: from the "***Start" line to the
//                      "***End" end marker; context.layout_name is the clip's
//                      label ("Others", "MC/MCII", "KHG", "FrScr", "Vantoni").
//
// Then, with the result r:
//   - r.quikbook non-empty: append its lines to QBC_ and count one recipe
//     converted to QuikBook;
//   - r.mealmaster non-empty: append its lines to MMC_ and count one recipe
//     converted to Meal-Master;
//   - r.failed(): raise r.flags in the clipper's error flags (the error
//     record's conversion block and explanation lines come from them) and
//     write the error record from the clipper's own, untouched buffer.
// A QuikBook form may be written while the Meal-Master step that follows
// it failed: both outputs and the failure are reported together.
// The conversion-error count of the "Convert# " line goes up by one for each
// failed result; the screen messages reach the clipper through
// context.notify at the moment each step starts.
//
// The clipper calls them through one Converter (below), which keeps the
// lines and working strings of one recipe for the next; the free functions
// give the same results as copies of their own.
//
// Build: clipper/CMakeLists.txt adds this directory (add_subdirectory(convert))
// and links gvn_convert into gvreap.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gvn::convert {

// Lines built one after another into strings kept from the last use:
// clear() keeps the strings and Add() hands out the next one emptied, so a
// converter working through thousands of recipes reuses their room instead
// of allocating each line anew.
class LineList {
public:
    void clear() { count_ = 0; }
    // The next line, empty. The reference holds until the next Add.
    std::string& Add() {
        if (count_ == lines_.size()) lines_.emplace_back();
        std::string& l = lines_[count_++];
        l.clear();
        return l;
    }
    // `text` must not lie in one of this list's own lines.
    void Add(std::string_view text) { Add().append(text); }  // append: the emptied line's room, no replace
    void pop_back() { --count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string& operator[](size_t i) { return lines_[i]; }
    const std::string& operator[](size_t i) const { return lines_[i]; }
    std::string& back() { return lines_[count_ - 1]; }
    const std::string* data() const { return lines_.data(); }
    const std::string* begin() const { return lines_.data(); }
    const std::string* end() const { return lines_.data() + count_; }
    std::span<const std::string> lines() const { return {lines_.data(), count_}; }
    std::vector<std::string> ToVector() const { return {begin(), end()}; }

private:
    std::vector<std::string> lines_;
    size_t count_ = 0;
};

// ---- unit vocabulary ------------------------------------------------------

// Measure words of the free-form test; entries begin with a blank and some
// end with one. The dispatcher consults the first ten only.
extern const std::array<const char*, 15> kMeasureWords;

struct UnitEntry {
    const char* name;  // as a lookup word reaches it: upper case, single letters in either case
    const char* code;  // Meal-Master two-letter unit code
};
// UnitCodeTable: the names and their codes, compared exactly in table order.
extern const std::array<UnitEntry, 99> kUnitCodeTable;

// The Meal-Master code of a unit word, "" when the word is no unit. Words of
// two or more characters are looked up in upper case, single letters keep
// their case ("t" teaspoon, "T" tablespoon).
// With `dozens` off the three dozen words are the editor's spare words
// SPARE3, SPARE4, SPARE5 with the code "x".
std::string UnitCode(std::string_view word, bool dozens = true);

// ---- ingredient-line parse ------------------------------------------------

// One ingredient line taken apart (before it is laid out).
struct MealMasterIngredientLine {
    std::string amount;     // 7 characters, right-justified; "h" (padded) marks a heading
    std::string unit_code;  // 2 characters, left-justified
    std::string text;       // the ingredient (or heading) text
    bool length_error = false;  // text of 3 characters or fewer, marked "ERROR HERE"
    bool heading() const;
    double AmountValue() const;  // the leading number of the amount, 0 when none
};

// The choices in which the editor's parse differs from the clipper's.
struct ParseRules {
    bool dozens = true;      // DZ, DOZEN, DOZENS are units (UnitCode)
    bool trim_title = true;  // the text tidied by TrimTitle ("ERROR HERE" on a short one); else trimmed
};

// Parses one line of a QuikBook ingredient block: amount, unit code, text,
// and whether it is a group heading.
MealMasterIngredientLine ParseIngredientLine(std::string_view line, const ParseRules& rules = {});
// The same into `into`, whose strings keep their room from the last line.
void ParseIngredientLine(std::string_view line, const ParseRules& rules, MealMasterIngredientLine& into);

// The Meal-Master lines of one parsed ingredient: the amount and unit on the
// first line, the text wrapped at blanks into lines of 26 characters and
// continuation lines of "-" + 26. A word longer than a line is cut so that
// no text is lost.
std::vector<std::string> IngredientLayout(const MealMasterIngredientLine& item);
// The same lines appended to `out`.
void IngredientLayout(const MealMasterIngredientLine& item, LineList& out);

// The Meal-Master group heading lines for a heading text: "MMMMM" and 64
// dashes with the upper-case text centred over them; a long heading is cut at
// blanks over as many lines as it needs.
// `width` and the two centres are the line's: the clipper's 69 columns
// centre the first line at 36 and the rest at 33.5; the text starts at the
// rounded centre less half its length, moved by `shift` columns.
std::vector<std::string> HeadingLines(std::string_view text, int width = 69, double first_centre = 36.0,
                                      double next_centre = 33.5, int shift = 0);

// ---- conversions ----------------------------------------------------------

// Error flags a conversion raises; the clipper copies them into its own error
// flags before it writes the error record.
struct ConvertFlags {
    bool error_state = false;
    bool conversion = false;
    bool read_past_end = false;
    bool servings_yield = false;
    bool keyword_category = false;
    bool word_line_length = false;
    bool ingredients_over_150 = false;
    bool ingredients_error = false;
    int ingredients_detail = 0;   // 0 or 1, which lines the error block shows
    std::string error_keyword;    // the offending character(s), detail 1
    std::string error_line;       // the line holding them, detail 1
    std::string ingredients_header;  // the header the ingredients want, detail 0
};

// The ingredients header the Meal-Master converter passes over; a detail-0
// ingredients error names it.
extern const char kIngredientsHeader[];  // "Ingredients:"

// The normalised categories of a categories or keywords line, as the
// clipper's category normaliser gives them.
struct Keywords {
    std::string text;
    bool keyword_category_error = false;  // nothing but a label
    bool length_error = false;            // 3 characters or fewer, "ERROR HERE" appended
};
// Called with the whole line, label included ("CAT: ..." for Compu-Chef).
using CategoryNormalizer = std::function<Keywords(const std::string& line)>;

struct ConvertOptions {
    bool to_quikbook = false;   // OptConvertQuikBook
    bool to_mealmaster = false; // OptConvertMealMaster
    bool upper_case = false;    // OptUpperCase (the filler category's case)
};

struct ConvertContext {
    std::string date;          // "mm-dd-yyyy" of the session's clock
    std::string time;          // "hh:mm:ss"
    std::string layout_name;   // the clip's label, written into the Meal-Master header
    CategoryNormalizer normalize;  // required by CompuChefToQuikBook and GenericToQuikBook
    // Called with the converter's screen message when a conversion starts:
    // the clipper shows it centred on row 18 in scheme 7, then scheme 1.
    std::function<void(const std::string&)> notify;
};

extern const char kQuikBookMessage[];    // " ** Converting recipe to Qbook 1.00.xx importable format ** "
extern const char kMealMasterMessage[];  // " ** Converting recipe to Meal-Master 8.0 importable format ** "
extern const char kVersion[];            // "3.04.87 "

struct Conversion {
    std::vector<std::string> quikbook;    // lines for QBC_, empty when none
    std::vector<std::string> mealmaster;  // lines for MMC_, empty when none
    ConvertFlags flags;
    bool failed() const { return flags.error_state || flags.conversion; }
};

// QuikBook form (a clipped QuikBook recipe, or one the other converters
// built) to the Meal-Master form. Acts only with options.to_mealmaster.
Conversion MealMasterConverter(const std::vector<std::string>& quikbook_form,
                               const ConvertOptions& options, std::string_view layout_name,
                               const std::function<void(const std::string&)>& notify = {});

// Meal-Master recipe to the QuikBook form. Acts only with options.to_quikbook.
Conversion MealMasterToQuikBook(const std::vector<std::string>& recipe,
                                const ConvertOptions& options, const ConvertContext& context);

// Compu-Chef recipe to the QuikBook form, then on to the Meal-Master form.
// Acts only with options.to_quikbook (without it neither form is made).
Conversion CompuChefToQuikBook(const std::vector<std::string>& recipe,
                               const ConvertOptions& options, const ConvertContext& context);

// Others-form recipe to the QuikBook form (with options.to_quikbook) and on to
// the Meal-Master form (with options.to_mealmaster).
Conversion GenericToQuikBook(const std::vector<std::string>& recipe,
                             const ConvertOptions& options, const ConvertContext& context);

// A conversion's result as a Converter keeps it (see Conversion).
struct Converted {
    LineList quikbook;
    LineList mealmaster;
    ConvertFlags flags;
    bool failed() const { return flags.error_state || flags.conversion; }
    Conversion Copy() const { return {quikbook.ToVector(), mealmaster.ToVector(), flags}; }
};

// The four converters above with their room kept from one recipe to the next:
// the lines of each result, and the strings they work in, are those of the
// last call. A result holds until the converter's next call.
class Converter {
public:
    Converter();
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    const Converted& MealMasterConverter(std::span<const std::string> quikbook_form,
                                         const ConvertOptions& options, std::string_view layout_name,
                                         const std::function<void(const std::string&)>& notify = {});
    const Converted& MealMasterToQuikBook(std::span<const std::string> recipe, const ConvertOptions& options,
                                          const ConvertContext& context);
    const Converted& CompuChefToQuikBook(std::span<const std::string> recipe, const ConvertOptions& options,
                                         const ConvertContext& context);
    const Converted& GenericToQuikBook(std::span<const std::string> recipe, const ConvertOptions& options,
                                       const ConvertContext& context);

    struct Room;  // what is kept; its own header, for the converters' files

private:
    std::unique_ptr<Room> room_;
};

// Whether a line is a labelled categories or keywords line: a label word
// such as "Categories", "CAT", "Keywords" or "Key words" followed by ":" or
// "-". Ingredient or title lines that merely hold the letters (turkey,
// Catfish) are not.
bool IsCategoryLine(std::string_view line);

}  // namespace gvn::convert
