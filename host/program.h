// A program's life on the host: start (video memory, keyboard backend,
// signals), its command tail, and its end (terminal restored, screen dumped
// for GVN_SCREEN). Every program's main starts with host::Start.
#pragma once
#include <string>

namespace host {

// Sets up the host for this program; returns the command tail: the text
// after the program name, unchanged when started through host::Shell, the
// arguments joined by blanks when started from a host shell.
std::string Start(int argc, char** argv);
const std::string& CommandTail();
bool Headless();

// Ends the program: terminal restored, GVN_SCREEN written, exit status.
// Destructors of locals do not run: close output files first.
[[noreturn]] void End(int status = 0);

// SIGTERM and SIGHUP: by default the program ends (terminal restored).
// A program that must save its state asks for them to arrive as this key
// at its next PollKey/WaitKey instead (the clipper: F10).
void InterruptsAsKey(const std::string& key);

// Ctrl-C (character 3) typed: by default it acts as SIGTERM does (or as the
// InterruptsAsKey key). A program that gives Ctrl-C a meaning of its own
// asks to get it as a key.
void CtrlCAsKey();

}  // namespace host
