// Normalising of a recipe's categories or keywords line: one list of words
// separated by ", ", the four known two-word categories joined with "_", an
// empty list filled with "To_Be_Defined", and the words of the category
// weed list removed. Pure functions: the caller shows the removals and
// raises its own error flags from the result.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gvn::clip {

struct CategoryResult {
    std::string text;
    bool category_error = false;  // nothing but a label: keyword/category error
    bool length_error = false;    // a text of 3 characters or fewer: word/line length
    std::vector<std::string> removed;  // words taken out by the word list
    bool error() const { return category_error || length_error; }
    // Room the normalising works in; kept with a reused result, so a line
    // costs no allocation once the strings have grown.
    std::string work, words;
};

// `line` is the whole categories or keywords line, label included.
// `delete_words` is the loaded category weed list, or null when removal is
// off for the session.
CategoryResult CategoryNormalize(std::string_view line,
                                 const std::vector<std::string>* delete_words,
                                 bool upper_case);
// The same into `r`, whose strings are reused.
void CategoryNormalize(std::string_view line, const std::vector<std::string>* delete_words,
                       bool upper_case, CategoryResult& r);

// A line that names no CAT or KEY label becomes "To_Be_Defined"; a
// labelled one keeps the text after its first ":".
std::string FillUndefined(std::string_view s);

// Drops every word that holds an entry of `words`; "Main_Dish" when none is
// left. Removed words are added to `removed`.
std::string RemoveCategory(std::string_view s, const std::vector<std::string>& words,
                           std::vector<std::string>* removed);

}  // namespace gvn::clip
