/*
 * Runs a host program through host::RunHostStream, joins the pieces it delivers into lines, and
 * prints them with host paths swapped for DOS paths. RunLines hands lines to a callback, and
 * RunShown is RunLines with Show as that callback. Show uses the table ShowAs fills, so a path has
 * to be registered before text naming it is shown.
 */
#include "tools/archiver.h"

#include <utility>

#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace archiver {

namespace {

std::vector<std::pair<std::string, std::string>>& Names() {
    static std::vector<std::pair<std::string, std::string>> names;
    return names;
}

std::string InDosNames(std::string line) {
    // The search resumes after the inserted DOS name, so a name just put in is not matched again
    // for the same host path.
    for (const auto& [host, dos] : Names())
        for (size_t at = line.find(host); at != std::string::npos; at = line.find(host, at + dos.size()))
            line.replace(at, host.size(), dos);
    return line;
}

}  // namespace

void ShowAs(const std::string& host_path, const std::string& dos_path) {
    // A longer path first, so one inside another is replaced whole.
    auto& names = Names();
    auto at = names.begin();
    while (at != names.end() && at->first.size() >= host_path.size()) ++at;
    names.insert(at, {host_path, dos_path});
}

void Show(const std::string& text) {
    // The caller writes on page 0 while page 1 is shown; our lines go where
    // the user looks, and the caller's page is left as it was.
    const int active = host::ActivePage();
    host::SetPages(host::VisualPage(), host::VisualPage());
    size_t i = 0;
    while (i <= text.size()) {
        size_t j = text.find('\n', i);
        if (j == std::string::npos) j = text.size();
        std::string line = text.substr(i, j - i);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A final newline adds no blank line: "a\n" prints one line, "a\n\nb" three, and empty
        // text none. Names are swapped before the cut, so a long host path does not use up the
        // width.
        if (j < text.size() || !line.empty()) host::PrintLine(InDosNames(line).substr(0, host::kCols - 1));
        i = j + 1;
    }
    host::SetPages(active, host::VisualPage());
}

int RunLines(const std::vector<std::string>& argv,
             const std::function<void(std::string_view line, bool whole)>& line, int64_t file_max) {
    // A piece may end in mid-line, so the partial line and its cut flag outlive each callback.
    std::string part;
    bool cut = false;
    const int status = host::RunHostStream(argv, [&](std::string_view piece) {
        for (;;) {
            const size_t nl = piece.find('\n');
            const std::string_view head = piece.substr(0, nl);
            if (!cut) {
                // Cannot wrap below zero, because part never grows past kLineMax.
                const size_t room = kLineMax - part.size();
                cut = head.size() > room;
                part.append(head.substr(0, room));
            }
            if (nl == std::string_view::npos) return;
            line(part, !cut);
            part.clear();
            cut = false;
            piece.remove_prefix(nl + 1);
        }
    }, file_max);
    // Output may end without a newline; that last line is still delivered.
    if (!part.empty()) line(part, !cut);
    return status;
}

int RunShown(const std::vector<std::string>& argv) {
    return RunLines(argv, [](std::string_view line, bool) { Show(std::string(line)); });
}

void Finish(const std::string& name, int status, const std::string& why) {
    if (!why.empty()) Show(name + ": " + why);
    else if (status != 0) Show(name + ": failed, status " + std::to_string(status));
    host::End(status);
}

}  // namespace archiver
