// What the two archiver programs share: the DOS command tail split into
// paths, and the run of Info-ZIP by argument vector in a session of its own
// (it never asks anything), its output read as it comes, however long, and
// shown on the page the caller displays (the archiver's page) with DOS
// names in place of host paths.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace archiver {

// From now on a host path in what is shown reads as its DOS path.
void ShowAs(const std::string& host_path, const std::string& dos_path);

// Writes lines of text on the shown page, cut to the screen's width.
void Show(const std::string& text);

// Runs the host program, shows what it prints as it prints it, returns its
// exit status.
int RunShown(const std::vector<std::string>& argv);

// The same run with each line of the output handed to `line` instead of
// shown, however many there are. `whole` is false for a line cut at
// kLineMax bytes (the rest of it is dropped). `file_max` as for
// host::RunHostStream.
constexpr size_t kLineMax = 1 << 17;
int RunLines(const std::vector<std::string>& argv,
             const std::function<void(std::string_view line, bool whole)>& line, int64_t file_max = 0);

// Ends the program with `status` after a last line on the shown page.
[[noreturn]] void Finish(const std::string& name, int status, const std::string& why = "");

}  // namespace archiver
