// One input file: the lines before the first recognised one are dropped,
// then each layout's recipes are gathered and written whole until the file
// ends, switching layout where a line of another one begins.
#include <string>

#include "common/extname.h"
#include "common/runend.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/errors.h"
#include "host/video.h"
#include "repair/mend/lines.h"
#include "repair/mend/mend.h"

namespace gvmend {
namespace {

bool Blank(std::string_view line) { return host::Trimmed(line).empty(); }

void ClearRecipe(MendState& s) {
    s.recipe.clear();
    s.recipe_lines.clear();
}

void TakeNativeLines(MendState& s) {
    if (s.marker->start_line) return;
    s.others_start = s.detected->start_line;
    if (s.detected->dated) s.others_start += Stamp();
    s.others_end = s.detected->end_line;
}

// Reads the next line and updates the layout flags; false at the end.
bool DetectFormatLine(MendState& s) {
    if (!s.in->ReadLineView(s.line)) return false;
    auto& f = s.flag;
    if (!f[kQuikBook] && OpensQuikBook(s.line)) {
        f[kQuikBook] = true;
        if (!s.switching && (f[kMealMaster] || f[kOthers])) {
            f[kMealMaster] = f[kOthers] = false;
            s.switching = true;
        }
    } else if (!f[kMealMaster] && OpensMealMaster(s.line)) {
        f[kMealMaster] = true;
        if (f[kOthers] || f[kQuikBook]) {
            f[kOthers] = f[kQuikBook] = false;
            s.switching = true;
        }
    } else if (!f[kOthers]) {
        if (const OthersStyle* st = OthersStyleOf(s.line)) {
            s.detected = st;
            TakeNativeLines(s);
            f[kOthers] = true;
        }
    }
    if (f[kOthers] && (f[kQuikBook] || f[kMealMaster])) {
        f[kQuikBook] = f[kMealMaster] = false;
        s.switching = true;
    }
    return true;
}

void AddLine(MendState& s, std::string_view line) {
    s.recipe_lines.push_back(s.recipe.size());
    s.recipe.append(line);
    s.recipe.append("\r\n");
}

// Writes the gathered recipe whole: its lines without the blank ones at
// its end, one empty line and the end line.
void FlushRecipe(MendState& s, Layout l) {
    if (s.recipe_lines.empty()) return;
    while (!s.recipe_lines.empty() &&
           Blank(std::string_view(s.recipe).substr(s.recipe_lines.back(),
                                                   s.recipe.size() - 2 - s.recipe_lines.back()))) {
        s.recipe.resize(s.recipe_lines.back());
        s.recipe_lines.pop_back();
    }
    AddLine(s, "");
    AddLine(s, l == kOthers ? s.others_end : kLayoutInfo[l].end_line);
    s.out[l]->Write(s.recipe);
    ClearRecipe(s);
}

// Writes the open or closed recipe and counts it when it held lines.
void WriteRecipe(MendState& s, Layout l) {
    if (!s.recipe_lines.empty()) {
        FlushRecipe(s, l);
        ++s.totals[l];
    }
    s.written = true;
    ShowTotal(s, l);
}

// QuikBook and Meal-Master recipes, from the title line that made the
// layout current; false at the end of the file.
bool ProcessTitled(MendState& s, Layout l) {
    for (;;) {
        if (Opens(s, l, s.line)) {
            AddLine(s, kLayoutInfo[l].header + s.stamp[l]);
            AddLine(s, "");
            s.open = true;
            s.written = false;
        }
        if (s.open) AddLine(s, s.line);
        if (!DetectFormatLine(s)) return false;
        if (ClosesTitled(l, s.line)) s.open = false;
        if ((!s.open && !s.written) || s.switching) WriteRecipe(s, l);
        if (s.switching) return true;
    }
}

// The text a "--MM" start line carries after its marker: the recipe's name.
std::string MarkerText(const MendState& s, std::string_view start) {
    if (s.detected != &kOthersStyles[1]) return "";
    return host::Trim(start.substr(4));
}

// Others recipes, from the start line that made the layout current. A line
// of another layout ends the open recipe: it is written whole first.
bool ProcessOthers(MendState& s) {
    for (;;) {
        // Between recipes the next one may be of another Others style.
        if (!s.open)
            if (const OthersStyle* st = OthersStyleOf(s.line); st && st != s.detected) {
                s.detected = st;
                TakeNativeLines(s);
            }
        if (Opens(s, kOthers, s.line)) {
            if (!s.recipe_lines.empty()) WriteRecipe(s, kOthers);
            AddLine(s, s.others_start);
            std::string name = MarkerText(s, s.line);
            if (!name.empty()) AddLine(s, name);
            if (!DetectFormatLine(s)) return false;
            if (s.switching) break;
            if (!Blank(s.line)) AddLine(s, "");
            s.open = true;
            s.written = false;
        }
        if (ClosesOthers(s, s.line)) s.open = false;
        CleanMarkers(s.line);
        if (s.open) AddLine(s, s.line);
        if (!s.open && !s.written) WriteRecipe(s, kOthers);
        if (!DetectFormatLine(s)) return false;
        if (s.switching) break;
    }
    WriteRecipe(s, kOthers);
    return true;
}

void Dispatch(MendState& s) {
    static const Layout kOrder[] = {kOthers, kMealMaster, kQuikBook};
    for (;;) {
        Layout l = kQuikBook;
        for (Layout c : kOrder)
            if (s.flag[c]) {
                l = c;
                break;
            }
        ClearRecipe(s);
        s.open = false;
        s.written = true;
        s.switching = false;
        s.flag = {};
        s.flag[l] = true;
        s.stamp[l] = Stamp();
        gvn::SetScheme(s.ui, 6);
        CenterMsg(s, 4, kLayoutInfo[l].processing);
        gvn::SetScheme(s.ui, 1);
        bool more = l == kOthers ? ProcessOthers(s) : ProcessTitled(s, l);
        if (!more) {
            if (!s.recipe_lines.empty()) WriteRecipe(s, l);
            return;
        }
    }
}

bool IsOutput(const MendState& s, const std::string& path) {
    for (int l = 0; l < kLayouts; ++l)
        if (gvn::SameFile(path, OutputPath(s, Layout(l)))) return true;
    return false;
}

void Report(MendState& s, const std::string& path, const std::string& why) {
    s.problems.push_back({path, why});
    gvn::SetScheme(s.ui, 4);
    CenterMsg(s, 20, path + " - " + why);
    gvn::SetScheme(s.ui, 1);
}

void CloseFiles(MendState& s) {
    if (s.in) s.in->Close();
    s.in.reset();
    for (auto& o : s.out) {
        if (o) o->Close();
        o.reset();
    }
}

}  // namespace

void FixFile(MendState& s, const std::string& path) {
    s.path = path;
    // Reading an output while appending to it would never end.
    if (IsOutput(s, path)) {
        Report(s, path, "an output of this fixer, passed over");
        return;
    }
    if (s.quiz && !AskAboutName(s)) return;
    // A file fails whole: what it appended is cut off again and its
    // recipes are not counted, so no output ends in half a recipe.
    const std::array<int64_t, kLayouts> totals_before = s.totals;
    std::vector<gvn::AppendedOutput> before;
    try {
        s.in = std::make_unique<host::TextIn>(path);
        if (s.in->Size() == 0) {
            CloseFiles(s);
            return;
        }
        for (int l = 0; l < kLayouts; ++l) {
            before.emplace_back(OutputPath(s, Layout(l)));
            s.out[l] = std::make_unique<host::TextOut>(OutputPath(s, Layout(l)),
                                                      host::TextOut::kAppend);
        }
        s.flag = {};
        s.switching = false;
        bool found = false;
        while (!found && DetectFormatLine(s))
            found = s.flag[kQuikBook] || s.flag[kMealMaster] || s.flag[kOthers];
        if (found) {
            gvn::SetScheme(s.ui, 1);
            host::Cls();
            CenterMsg(s, 1, std::string("GVN Header/Footer Fixer Vsn ") + kVersion);
            CenterMsg(s, 2, "The input file is " + path);
            Dispatch(s);
        }
        CloseFiles(s);
    } catch (const host::RuntimeError& e) {
        for (size_t l = 0; l < before.size(); ++l) before[l].GiveBack(s.out[l].get());
        try {
            CloseFiles(s);
        } catch (const host::RuntimeError&) {
        }
        s.totals = totals_before;
        Report(s, path, "not fixed, error" + host::NumText(e.number()));
    }
}

}  // namespace gvmend
