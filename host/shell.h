// The command interpreter: one entry that takes a DOS command line and waits
// for it. Suite programs run from the suite's own bin directory with the
// command tail handed over unchanged; "copy", "ren", "del" and a bare drive
// ("D:") run inside the calling process; outside programs (archiver, sort
// utility, file viewer ...) go through the stand-in table. Nothing is ever
// handed to /bin/sh.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Runs the command line and returns its exit status (-1 when the command is
// unknown: "Bad command or file name" is printed at the cursor, as DOS does).
int Shell(const std::string& command_line);
// The same with the program apart from its tail, for a program named by a
// path that may hold blanks ("C:\GVN DEMO\GVN\gvfault", "  75").
int Shell(const std::string& program, const std::string& tail);

// An outside program stood in for inside the suite: gets the command tail.
using StandIn = std::function<int(const std::string& tail)>;
void RegisterStandIn(const std::string& name, StandIn fn);

// Runs a host program (argument vector only), the terminal handed over and
// back; returns its exit status. For stand-ins that use a host tool.
int RunHostProgram(const std::vector<std::string>& argv);

// Runs a host program (argument vector only) in a session of its own: no
// controlling terminal and an empty standard input, so it can never wait on
// the user (a password prompt fails at once). Its standard output and error
// go to `chunk` as they come, in pieces of any length, however much it
// prints; the terminal stays the caller's. Returns its exit status, 127 when
// it cannot be started (`chunk` gets the reason). With `file_max` above 0 no
// file it writes can grow past that many bytes: the write that would is
// refused and stops it, and its status then makes PassedFileMax true.
int RunHostStream(const std::vector<std::string>& argv, const std::function<void(std::string_view)>& chunk,
                  int64_t file_max = 0);
bool PassedFileMax(int status);

// The same run with the output collected into `output` (its first megabyte).
int RunHostCollect(const std::vector<std::string>& argv, std::string& output);

// Is DOS path `dos` a directory of its own (not a link to one) lying
// directly in directory `parent`? For a directory handed to an outside
// program that fills it, and whose files the caller deletes afterwards.
bool IsOwnSubdirectory(const std::string& dos, const std::string& parent);

// The words of a command tail: blanks and tabs separate, DOS has no quoting.
std::vector<std::string> CommandWords(const std::string& tail);

// The directory holding the suite's binaries (the running program's own).
std::string BinDir();
// Is `name` (case-blind, path and .EXE/.COM dropped) one of the suite's
// programs or stand-ins (a fixed list), present in BinDir? Nothing else
// there is ever started by name.
bool IsSuiteProgram(const std::string& name);
// Lets this program start one more program, lying beside it, by name (the
// host's test probe starts itself).
void AllowProgram(const std::string& name);
// The suite's bin directory, for a program that lies elsewhere (the probe).
void UseSuiteBinDir(const std::string& dir);

}  // namespace host
