// The command interpreter: one entry that takes a DOS command line and waits
// for it. Suite programs run from the suite's own bin directory with the
// command tail handed over unchanged; "copy", "ren", "del" and a bare drive
// ("D:") run inside the calling process; outside programs (archiver, sort
// utility, file viewer ...) go through the stand-in table. Nothing is ever
// handed to /bin/sh.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace host {

// Runs the command line and returns its exit status (-1 when the command is
// unknown: "Bad command or file name" is printed at the cursor, as DOS does).
int Shell(const std::string& command_line);

// An outside program stood in for inside the suite: gets the command tail.
using StandIn = std::function<int(const std::string& tail)>;
void RegisterStandIn(const std::string& name, StandIn fn);

// Runs a host program (argument vector only), the terminal handed over and
// back; returns its exit status. For stand-ins that use a host tool.
int RunHostProgram(const std::vector<std::string>& argv);

// Runs a host program (argument vector only) with an empty standard input
// and its standard output and error collected into `output`, the terminal
// kept by the caller; returns its exit status, 127 when it cannot be started.
int RunHostCollect(const std::vector<std::string>& argv, std::string& output);

// The words of a command tail: blanks and tabs separate, DOS has no quoting.
std::vector<std::string> CommandWords(const std::string& tail);

// The directory holding the suite's binaries (the running program's own).
std::string BinDir();
// Is `name` (case-blind, path and .EXE/.COM dropped) a program in BinDir?
bool IsSuiteProgram(const std::string& name);

}  // namespace host
