// Starting the input-file picker, for every program that lets the user tag
// its input files. Takes the picker's command line and the list file it
// writes in that mode; gives back the paths the user tagged in this run.
// The old list is removed before the picker starts, so a list left by an
// earlier run (or one the picker could not remove) is never taken as the
// user's choice. Never reads a list after a picker that failed.
#pragma once
#include <string>
#include <vector>

namespace gvn {

// Removes `list_path` (a failure throws its run-time error, as any delete
// does), starts `command_line` and waits for it. A picker that ends with a
// failure has shown it already: the program ends there too (status 1). No
// list written (Esc, nothing tagged) gives an empty list.
std::vector<std::string> PickFiles(const std::string& command_line, const std::string& list_path);

}  // namespace gvn
