#include "tools/archiver.h"

#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace archiver {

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
        if (j < text.size() || !line.empty()) host::PrintLine(line.substr(0, host::kCols - 1));
        i = j + 1;
    }
    host::SetPages(active, host::VisualPage());
}

int RunQuiet(const std::vector<std::string>& argv, std::string& output) {
    return host::RunHostCollect(argv, output);
}

int RunShown(const std::vector<std::string>& argv) {
    std::string output;
    int status = host::RunHostCollect(argv, output);
    Show(output);
    return status;
}

void Finish(const std::string& name, int status, const std::string& why) {
    if (!why.empty()) Show(name + ": " + why);
    else if (status != 0) Show(name + ": failed, status " + std::to_string(status));
    host::End(status);
}

}  // namespace archiver
