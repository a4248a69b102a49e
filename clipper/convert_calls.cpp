// The conversion points of the clips: each hands the buffered recipe to the
// converters, appends what they give to the conversion files and takes over
// the error flags of a failed conversion. The buffer itself is not changed,
// so a failed conversion's error record shows the whole recipe.
#include <span>
#include <string>

#include "clipper/categories.h"
#include "clipper/convert/convert.h"
#include "clipper/reap.h"
#include "host/clock.h"

namespace gvn::reap {

namespace {

// The buffered recipe for a converter, as it stands in the buffer.
std::span<const std::string> BufferLines(const Session& s) {
    return {s.buf.data() + 1, size_t(s.buf_count)};
}

// The converters with the room they keep from recipe to recipe; each result
// is taken over before the next conversion starts.
convert::Converter& Converters() {
    thread_local convert::Converter c;
    return c;
}

convert::ConvertOptions Options(const Session& s) {
    convert::ConvertOptions o;
    o.to_quikbook = s.opt_convert_qb;
    o.to_mealmaster = s.opt_convert_mm;
    o.upper_case = s.opt_upper;
    return o;
}

void Notify(Session& s, const std::string& text) {
    SetScheme(s.ui, 7);
    Center(s, 18, text);
    SetScheme(s.ui, 1);
}

convert::ConvertContext Context(Session& s, Layout l) {
    convert::ConvertContext c;
    c.date = s.date;
    c.time = host::TimeText();
    c.layout_name = Info(l).label;
    c.normalize = [&s](const std::string& line) {
        clip::CategoryResult r =
            clip::CategoryNormalize(line, s.cats_loaded ? &s.cat_words : nullptr, s.opt_upper);
        for (const std::string& w : r.removed) {
            SetScheme(s.ui, 6);
            Center(s, 12, "CATEGORY Removed = " + w);
            SetScheme(s.ui, 1);
        }
        convert::Keywords k;
        k.text = std::move(r.text);
        k.keyword_category_error = r.category_error;
        k.length_error = r.length_error;
        return k;
    };
    c.notify = [&s](const std::string& m) { Notify(s, m); };
    return c;
}

void Apply(Session& s, const convert::Converted& c) {
    // Written with the batch of records they belong to, so a stop never
    // leaves half a converted recipe in its file.
    if (!c.quikbook.empty() && s.qbc) {
        QueueLines(s, s.qbc.get(), c.quikbook.data(), c.quikbook.size());
        s.converted_qb += 1;
    }
    if (!c.mealmaster.empty() && s.mmc) {
        QueueLines(s, s.mmc.get(), c.mealmaster.data(), c.mealmaster.size());
        s.converted_mm += 1;
    }
    if (!c.failed()) return;
    const convert::ConvertFlags& f = c.flags;
    s.error_state = 1;
    s.err.conversion = s.err.conversion || f.conversion;
    s.err.read_past_end = s.err.read_past_end || f.read_past_end;
    s.err.servings = s.err.servings || f.servings_yield;
    s.err.category = s.err.category || f.keyword_category;
    s.err.word_length = s.err.word_length || f.word_line_length;
    s.err.ingredients_over = s.err.ingredients_over || f.ingredients_over_150;
    if (f.ingredients_error) {
        s.err.ingredients_error = true;
        s.err.ingredients_detail = f.ingredients_detail;
        s.err.ingredients_chars = f.error_keyword;
        s.err.ingredients_line = f.error_line;
        s.err.ingredients_header = f.ingredients_header;
    }
}

}  // namespace

void ConvertToQuikBook(Session& s, Layout l) {
    // Others-form recipes reach the Meal-Master form without the QuikBook
    // option; Compu-Chef ones only through it.
    bool others_to_mm = OthersForm(l) && s.opt_convert_mm;
    if (!s.opt_convert_qb && !others_to_mm) return;
    if (OthersForm(l)) {
        Apply(s, Converters().GenericToQuikBook(BufferLines(s), Options(s), Context(s, l)));
    } else if (l == Layout::kMealMaster) {
        Apply(s, Converters().MealMasterToQuikBook(BufferLines(s), Options(s), Context(s, l)));
    } else if (l == Layout::kCompuChef) {
        Apply(s, Converters().CompuChefToQuikBook(BufferLines(s), Options(s), Context(s, l)));
    }
}

void ConvertToMealMaster(Session& s, Layout l, bool copy_of_buffer) {
    (void)copy_of_buffer;  // the converters never change the buffer
    if (!s.opt_convert_mm) return;
    Apply(s, Converters().MealMasterConverter(BufferLines(s), Options(s), Info(l).label,
                                              [&s](const std::string& m) { Notify(s, m); }));
}

}  // namespace gvn::reap
