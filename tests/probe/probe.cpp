// A test program for the host layer: paints the screen, reads keys and
// starts other programs as its tail says, reporting on standard output.
//   paint        fill the screen with a pattern
//   key          wait for a key, print its codes
//   poll         poll up to 1000 times, print the poll number of each key
//   polls <n>    the same, the polls made n at a time
//   run <cmd>    start <cmd> through the command interpreter (rest of tail)
//   wait <sec>   timed wait, print the key or "timeout" and the clock
#include <algorithm>
#include <cstdio>
#include <string>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace {

std::string Codes(const std::string& k) {
    std::string out;
    for (unsigned char c : k) out += (out.empty() ? "" : ",") + std::to_string(c);
    return out.empty() ? "none" : out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tail = host::Trim(host::Start(argc, argv));
    host::AllowProgram("hostprobe");
    host::UseSuiteBinDir(GVN_SUITE_BIN_DIR);
    while (!tail.empty()) {
        std::string word = tail.substr(0, tail.find(' '));
        tail = tail.size() > word.size() ? host::Trim(tail.substr(word.size())) : "";
        if (word == "paint") {
            host::Color(7, 1);
            host::Cls();
            for (int r = 1; r <= 25; ++r) host::PutText(r, 1, std::string(80, static_cast<char>('A' + (r - 1) % 26)));
        } else if (word == "key") {
            std::printf("key %s\n", Codes(host::WaitKey()).c_str());
        } else if (word == "poll") {
            for (int i = 1; i <= 1000; ++i) {
                std::string k = host::PollKey();
                if (!k.empty()) std::printf("poll %d %s\n", i, Codes(k).c_str());
            }
        } else if (word == "polls") {  // the same 1000 polls, made N at a time
            std::string n = tail.substr(0, tail.find(' '));
            tail = tail.size() > n.size() ? host::Trim(tail.substr(n.size())) : "";
            for (int64_t i = 0; i < 1000;) {
                int64_t made = std::min<int64_t>(std::stoll(n), 1000 - i);
                std::string k = host::PollKeys(made);
                i += made;
                if (!k.empty()) std::printf("poll %d %s\n", int(i), Codes(k).c_str());
            }
        } else if (word == "wait") {
            std::string secs = tail.substr(0, tail.find(' '));
            tail = tail.size() > secs.size() ? host::Trim(tail.substr(secs.size())) : "";
            std::string k = host::WaitKeyFor(host::Val(secs));
            std::printf("wait %s %s\n", k.empty() ? "timeout" : Codes(k).c_str(), host::TimeText().c_str());
        } else if (word == "run") {
            std::fflush(stdout);
            int rc = host::Shell(tail);
            std::printf("run status %d\n", rc);
            tail.clear();
        }
        std::fflush(stdout);
    }
    host::End(0);
}
