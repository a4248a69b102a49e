// PKZIP: the archiver's add command, "PKZIP archive file file ...". Runs
// Info-ZIP zip by argument vector: the files stored without directories,
// no extra attributes, the archive tested after writing, standard input
// empty. An archive that exists already is refused (status 3), never added
// to; otherwise the exit status is zip's own (127 when it cannot start).
#include <string>
#include <vector>

#include "host/dos.h"
#include "host/errors.h"
#include "host/program.h"
#include "host/shell.h"
#include "tools/archiver.h"

namespace {

constexpr int kRefused = 3;

[[noreturn]] void Zip(const std::string& tail) {
    const auto words = host::CommandWords(tail);
    if (words.size() < 2) archiver::Finish("PKZIP", 2, "usage: PKZIP archive file ...");
    std::vector<std::string> argv{"zip", "-q", "-j", "-X", "-T"};
    try {
        if (host::Exists(words[0])) archiver::Finish("PKZIP", kRefused, words[0] + " exists already - not added to");
        for (const std::string& w : words) argv.push_back(host::HostPath(w));
        for (size_t i = 1; i < words.size(); ++i)
            if (!host::Exists(words[i])) archiver::Finish("PKZIP", 12, words[i] + " not found");
    } catch (const host::RuntimeError& e) {
        archiver::Finish("PKZIP", 2, std::string(e.what()) + " (error " + std::to_string(e.number()) + ")");
    }
    archiver::Show("PKZIP  " + words[0]);
    for (size_t i = 1; i < words.size(); ++i) archiver::Show("  Adding: " + words[i]);
    int status = archiver::RunShown(argv);
    if (status == 0) archiver::Show("  Tested OK: " + words[0]);
    archiver::Finish("PKZIP", status);
}

}  // namespace

int main(int argc, char** argv) {
    Zip(host::Start(argc, argv));
}
