// Runs a suite program on a pseudo-terminal, as a user's terminal would:
// the test types bytes, resizes the window, sends signals and reads back
// everything the program wrote to the terminal.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace kit {

class PtyProgram {
public:
    // Starts BinDir()/program with `args` on a pty of cols x rows, in `cwd`,
    // with the drives `drives` (GVN_DRIVES; "" makes `cwd` drive C:).
    PtyProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& cwd, int cols = 80, int rows = 25, const std::string& drives = "");
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    void Type(const std::string& bytes);
    void Resize(int cols, int rows);  // the kernel sends SIGWINCH
    void Signal(int sig);
    // Reads until `needle` appears in what came after the last mark (true),
    // or `seconds` pass (false).
    bool WaitFor(const std::string& needle, double seconds = 10);
    void Mark() { mark_ = out_.size(); }
    // Since the last mark.
    std::string Recent() const { return out_.substr(mark_); }
    const std::string& Output() const { return out_; }
    // Waits for the program to stop (true) or end; -1 when neither came.
    bool WaitStopped(double seconds = 10);
    int WaitExit(double seconds = 10);  // exit status, 128 + signal, or -1
    // The terminal's modes as the program left them.
    bool Canonical() const;

private:
    void Drain(int timeout_ms);
    int master_ = -1;
    pid_t pid_ = -1;
    std::string out_;
    size_t mark_ = 0;
    int status_ = -1;
};

}  // namespace kit
