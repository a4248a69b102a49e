#include <string>

#include "host/basic.h"
#include "host/clock.h"
#include "host/files.h"
#include "unarc.h"

namespace gvunarc {
namespace {

bool IsDashLine(const std::string& line) { return host::RTrimmed(line) == "-"; }

// The next line that is not a "-" line; "" when the file ends first.
std::string ReadRecipeLine(host::TextIn& in) {
    std::string line;
    while (in.ReadLine(line))
        if (!IsDashLine(line)) return line;
    return "";
}

bool Holds(const std::string& line, const char* upper_text) {
    return host::Upper(line).find(upper_text) != std::string::npos;
}

void StartBlock(Unarc& st) {
    st.block.push_back("-Begin Recipe Export- On " + host::DateText() + " @ " + host::TimeText());
    st.block.push_back("");
}

// Writes the block unless an error record's marks were met; those lines
// stay for the next block of the same file and go at the file's end.
void EndRecipeExport(Unarc& st, bool file_end) {
    if (st.skip) {
        st.skip = false;
        if (file_end) st.block.clear();
        return;
    }
    while (!st.block.empty() && host::RTrimmed(st.block.back()).empty()) st.block.pop_back();
    st.block.push_back("");
    st.block.push_back("-End Recipe Export-");
    for (const std::string& l : st.block) st.out->Print(l);
    st.block.clear();
}

}  // namespace

void ConvertFile(Unarc& st, const std::string& path) {
    host::TextIn in(path);
    StartBlock(st);
    while (!in.Eof()) {
        std::string line = ReadRecipeLine(in);
        st.block.push_back(line);
        if (line == "-@-Start Error" || line == "-@-End Error") st.skip = true;
        if (Holds(line, "POSTED ON:") && !in.Eof()) {
            // A recipe run into the next one: what stands up to the next
            // export start (and the line after it) is dropped.
            CenterMsg(st, 12, "Found messed up recipe from the data base - FIXING?");
            bool found = false;
            while (!found && !in.Eof()) found = Holds(ReadRecipeLine(in), "-BEGIN RECIPE EXPORT");
            if (!found) break;
            ReadRecipeLine(in);
            EndRecipeExport(st, false);
            StartBlock(st);
        }
    }
    EndRecipeExport(st, true);
}

}  // namespace gvunarc
