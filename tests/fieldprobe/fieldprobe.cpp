// A test program for the field editor: its tail lays out the fields, the
// key script edits them, and each call's result and texts are printed.
//   [/W] [/N:<calls>] <field>|<field>|...
//   field: <row>,<col>,<length>,<kind>,<escape lock>,<text>
//   /W      the build without Ctrl-Y and Ctrl-R
//   /N:n    n calls in a row on the same fields and the same saved texts
// In texts "\0" stands for a NUL and "\\" for a backslash, both ways.
// Output per call: "result <n>", then "text <i> [<text>]" for each field.
#include <cstdio>
#include <string>
#include <vector>

#include "common/fieldeditor.h"
#include "host/basic.h"
#include "host/program.h"

namespace {

std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == '0' ? '\0' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\0') out += "\\0";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

gvn::EditorField ParseField(const std::string& spec) {
    int v[5] = {1, 1, 1, 0, 0};
    size_t at = 0;
    for (int& n : v) {
        size_t comma = spec.find(',', at);
        if (comma == std::string::npos) comma = spec.size();
        n = static_cast<int>(host::Val(spec.substr(at, comma - at)));
        at = std::min(comma + 1, spec.size());
    }
    return {v[0], v[1], v[2], Unescape(spec.substr(at)), v[3], v[4]};
}

}  // namespace

int main(int argc, char** argv) {
    std::string tail = host::LTrim(host::Start(argc, argv));
    gvn::FieldEditorOptions opt;
    int calls = 1;
    while (!tail.empty() && tail[0] == '/') {
        std::string word = tail.substr(0, tail.find(' '));
        if (word == "/W") opt.recall_keys = false;
        else if (word.rfind("/N:", 0) == 0) calls = static_cast<int>(host::Val(word.substr(3)));
        tail = host::LTrim(tail.substr(word.size()));
    }
    std::vector<gvn::EditorField> fields;
    for (size_t at = 0; at <= tail.size();) {
        size_t bar = tail.find('|', at);
        if (bar == std::string::npos) bar = tail.size();
        fields.push_back(ParseField(tail.substr(at, bar - at)));
        at = bar + 1;
    }
    gvn::Ui ui;
    gvn::FieldEditorState st;
    for (int i = 0; i < calls; ++i) {
        std::vector<gvn::EditorField> edit = fields;
        const int result = gvn::FieldEditor(ui, st, edit, opt);
        std::printf("result %d\n", result);
        for (size_t n = 0; n < edit.size(); ++n)
            std::printf("text %zu [%s]\n", n + 1, Escape(edit[n].text).c_str());
        std::fflush(stdout);
    }
    host::End(0);
}
