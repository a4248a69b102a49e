// PKUNZIP: the archiver's extract command, "PKUNZIP archive directory".
// Runs Info-ZIP unzip by argument vector: the archive is listed first and
// refused whole when an entry would land outside the directory (an absolute
// or drive path, a ".." level, a link); then every file is extracted into
// the directory without its stored path, never asking, standard input
// empty. The exit status is unzip's own; 3 for a refused archive, 2 for a
// bad command line, 127 when unzip cannot be started.
#include <string>
#include <vector>

#include "host/dos.h"
#include "host/errors.h"
#include "host/program.h"
#include "host/shell.h"
#include "tools/archiver.h"

namespace {

constexpr int kRefused = 3;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find('\n', i);
        if (j == std::string::npos) j = text.size();
        out.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// An entry name that could reach outside the extraction directory.
bool UnsafeName(const std::string& name) {
    if (name.empty()) return false;
    if (name[0] == '/' || name[0] == '\\') return true;
    if (name.find(':') != std::string::npos) return true;  // "C:\x", "C:x"
    size_t i = 0;
    while (i <= name.size()) {
        size_t j = name.find_first_of("/\\", i);
        if (j == std::string::npos) j = name.size();
        if (name.compare(i, j - i, "..") == 0) return true;
        i = j + 1;
    }
    return false;
}

[[noreturn]] void Unzip(const std::string& tail) {
    const auto words = host::CommandWords(tail);
    if (words.size() != 2) archiver::Finish("PKUNZIP", 2, "usage: PKUNZIP archive directory");
    std::string archive, dir;
    try {
        archive = host::HostPath(words[0]);
        if (!host::Exists(words[0]) || host::IsDirectory(words[0]))
            archiver::Finish("PKUNZIP", 9, words[0] + " not found");
        if (!host::Exists(words[1])) host::MkDir(words[1]);
        dir = host::HostPath(words[1]);
    } catch (const host::RuntimeError& e) {
        archiver::Finish("PKUNZIP", 2, std::string(e.what()) + " (error " + std::to_string(e.number()) + ")");
    }
    archiver::Show("PKUNZIP  " + words[0] + " -> " + words[1]);

    std::string names, modes;
    int status = archiver::RunQuiet({"unzip", "-Z", "-1", archive}, names);
    if (status != 0) {
        archiver::Show(names);
        archiver::Finish("PKUNZIP", status);
    }
    for (const std::string& n : Lines(names))
        if (UnsafeName(n)) archiver::Finish("PKUNZIP", kRefused, "refused: the entry " + n + " points outside " + words[1]);
    status = archiver::RunQuiet({"unzip", "-Z", "-s", archive}, modes);
    if (status != 0) {
        archiver::Show(modes);
        archiver::Finish("PKUNZIP", status);
    }
    for (const std::string& line : Lines(modes))
        if (line.size() > 10 && line[0] == 'l' && line[10] == ' ')  // "lrwxrwxrwx ..."
            archiver::Finish("PKUNZIP", kRefused, "refused: the entry is a link: " + line);
    for (const std::string& n : Lines(names))
        if (!n.empty() && n.back() != '/') archiver::Show("  Extracting: " + n);
    status = archiver::RunShown({"unzip", "-qq", "-o", "-j", archive, "-d", dir});
    archiver::Finish("PKUNZIP", status);
}

}  // namespace

int main(int argc, char** argv) {
    Unzip(host::Start(argc, argv));
}
