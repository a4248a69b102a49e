// GVMEND over arbitrary recipe files: a whole session headless, from the
// configuration choice and the options through every listed file to the
// totals, with the picker standing in. Built as a libFuzzer target under
// clang, and replayed over its kept corpus by an ordinary test.
//
// Input (tests/fuzz/session.h): the flags and keys, then the files of
// kLayout: the configuration, the list, two recipe files and the three
// outputs as an earlier run left them.
//
// What holds beside not crashing: the outputs are the only files changed,
// each holds what it held before followed by whole recipes: a header line
// first, the layout's end line last, one empty line before it.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/session.h"

namespace {

const fuzz::Layout kLayout = {
    "gvmend",
    {"M", "REC"},
    {"GVN/GVN_CFG.CFG", "", "M/QB_A.TXT", "M/B.TXT", "REC/Fix_FOOT.QB", "REC/Fix_FOOT.MM", "REC/Fix_FOOT.OT"},
    "REC/FILES.LST",
    {"C:\\M\\QB_A.TXT", "C:\\M\\B.TXT"}};

struct Output {
    const char* path;
    std::vector<const char*> headers, ends;  // what a written recipe begins and ends with
    bool closed_by_end;  // the end line closes a recipe, so none stands inside one
};
const Output kOutputs[] = {
    {"REC/Fix_FOOT.QB", {"-Begin Recipe Export- QuikBook "}, {"-End Recipe Export-"}, true},
    {"REC/Fix_FOOT.MM", {"MMMMM----- Meal-Master * "}, {"MMMMM"}, true},
    {"REC/Fix_FOOT.OT", {"---Start", "--MM", "***Start Others "}, {"---End", "---", "***End"}, false},
};

bool BeginsWithOne(const std::string& line, const std::vector<const char*>& texts) {
    for (const char* t : texts)
        if (line.starts_with(t)) return true;
    return false;
}
bool IsOne(const std::string& line, const std::vector<const char*>& texts) {
    for (const char* t : texts)
        if (line == t) return true;
    return false;
}

void CheckRecipes(const Output& out, const std::string& added) {
    std::vector<std::string> lines;
    fuzz::Require(fuzz::WholeLines(added, lines), std::string(out.path) + " ends inside a line");
    for (size_t i = 0; i < lines.size();) {
        fuzz::Require(BeginsWithOne(lines[i], out.headers), std::string(out.path) + ": a recipe without its header");
        size_t end = out.closed_by_end ? i + 1 : lines.size() - 1;
        while (out.closed_by_end && end < lines.size() && !IsOne(lines[end], out.ends)) ++end;
        fuzz::Require(end < lines.size() && IsOne(lines[end], out.ends) && end >= i + 2 && lines[end - 1].empty(),
                      std::string(out.path) + ": a recipe without one empty line and its end line");
        i = end + 1;
    }
}

void Pass(std::string_view data) {
    fuzz::Outcome o = fuzz::RunSession(kLayout, data);
    std::vector<std::string> outputs;
    for (const Output& out : kOutputs) outputs.push_back(out.path);
    fuzz::RequireOnlyChanged(kLayout, o, outputs);
    for (const Output& out : kOutputs) CheckRecipes(out, fuzz::RequireAppended(o, out.path));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvmend-fuzz");
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
