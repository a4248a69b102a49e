// Host internals shared between its modules; programs never include this.
#pragma once
#include <string>

namespace host::detail {

bool IsHeadless();
void RenderNow();             // draw the visual page now (terminal only)
void RenderIfDue();           // at most ~30 frames a second
void TerminalBell();
void SuspendTerminal(bool for_host_program);  // before starting a program
void ResumeTerminal(bool for_host_program);   // after it ended
bool ParseClock(const char* text, double& out);
void ScreenLogAtWait();       // GVN_SCREEN_LOG dump at a key wait
[[noreturn]] void ScriptExhausted();
const std::string& ProgramName();

// For harnesses that run a program's steps in their own process (the
// fuzzers): End throws ProgramEnded instead of exiting, and the key script
// can start again from its first key.
struct ProgramEnded {
    int status;
};
void EndThrows(bool on);
void RestartKeyScript(const char* script);

}  // namespace host::detail
