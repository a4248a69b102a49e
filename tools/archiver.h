// What the two archiver programs share: the DOS command tail split into
// paths, and the run of Info-ZIP by argument vector with its output shown
// on the page the caller displays (the archiver's page).
#pragma once
#include <string>
#include <vector>

namespace archiver {

// Writes lines of text on the shown page, cut to the screen's width.
void Show(const std::string& text);

// Runs the host program, shows what it printed, returns its exit status.
int RunShown(const std::vector<std::string>& argv);

// The same run with the output kept for the caller instead of shown.
int RunQuiet(const std::vector<std::string>& argv, std::string& output);

// Ends the program with `status` after a last line on the shown page.
[[noreturn]] void Finish(const std::string& name, int status, const std::string& why = "");

}  // namespace archiver
