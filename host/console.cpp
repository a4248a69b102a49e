// The keyboard and the terminal: the headless key script, or a real
// terminal in raw mode drawn by the ANSI writer.
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "host/ansi.h"
#include "host/keyboard.h"
#include "host/keynames.h"
#include "host/program_internal.h"
#include "host/shared_state.h"
#include "host/video.h"
#include "host/clock.h"
#include "host/program.h"

namespace host {

std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
std::string Ctrl(char letter) { return detail::CharKey(static_cast<unsigned char>(letter), detail::kCtrl); }
std::string Alt(char letter) { return detail::CharKey(static_cast<unsigned char>(letter), detail::kAlt); }
std::string ShiftF(int n) { return detail::NamedKey("F" + std::to_string(n), detail::kShift); }
std::string CtrlF(int n) { return detail::NamedKey("F" + std::to_string(n), detail::kCtrl); }
std::string AltF(int n) { return detail::NamedKey("F" + std::to_string(n), detail::kAlt); }

std::string UpperKey(const std::string& k) {
    if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z') return std::string(1, static_cast<char>(k[0] - 32));
    return k;
}

namespace detail {

volatile sig_atomic_t g_interrupt = 0;
volatile sig_atomic_t g_terminal_lost = 0;
std::string g_interrupt_key;
bool g_ctrl_c_is_key = false;
// Set by signal handlers: the window changed size, or the program came
// back from a stop; the next frame is drawn whole.
volatile sig_atomic_t g_winch = 1;
volatile sig_atomic_t g_repaint = 0;

namespace {

using Clock = std::chrono::steady_clock;

struct Console {
    bool headless = true;
    std::vector<ScriptItem> script;
    // terminal
    bool raw = false;
    bool nested = false;  // started by a suite program that owns the terminal
    bool truecolor = true;
    termios saved{};
    termios raw_mode{};
    bool too_small = false;     // the window is below 80x25: a notice stands in for the page
    bool notice_shown = false;
    Shadow shadow;
    uint32_t drawn_generation = ~0u;
    Clock::time_point last_frame{};
    Clock::time_point last_input{};
    unsigned poll_count = 0;
    KeyParser parser;
    std::deque<std::string> typeahead;
    std::string out;  // bytes not yet written to the terminal
} g;

void WriteAll(const std::string& bytes) {
    if (g_terminal_lost) return;
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data() + off, bytes.size() - off);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;  // a closed terminal: nothing more to show
        }
        off += static_cast<size_t>(n);
    }
}

// The window's size, read again after a SIGWINCH; a size the terminal
// does not tell is taken as big enough.
void UpdateSize() {
    winsize ws{};
    g.too_small = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 &&
                  (ws.ws_col < kCols || ws.ws_row < kRows);
    g.notice_shown = false;
    if (g.too_small) {
        g.out = "\x1b[0m\x1b[?25l\x1b[2J\x1b[H";
        g.out += "The window is " + std::to_string(ws.ws_col) + "x" + std::to_string(ws.ws_row) +
                 ": it needs at least 80x25.\r\nMake it larger to go on.";
    } else {
        g.out.clear();
    }
}

void Draw(bool force) {
    if (g.headless || !g.raw || g_terminal_lost) return;
    if (g_winch || g_repaint) {
        g_winch = 0;
        g_repaint = 0;
        UpdateSize();
        g.shadow.valid = false;
        force = true;
    }
    if (g.too_small) {
        if (!g.notice_shown) {
            WriteAll(g.out);
            g.out.clear();
            g.notice_shown = true;
        }
        return;
    }
    auto& s = State();
    if (!force && s.generation == g.drawn_generation && g.out.empty()) return;
    g.out += RenderFrame(s.cells[s.visual], s.palette, s.cursor[s.visual], g.shadow, g.truecolor);
    WriteAll(g.out);
    g.out.clear();
    g.drawn_generation = s.generation;
    g.last_frame = Clock::now();
}

// Ctrl-C typed: the program's own key, the interrupt key (the clipper's
// crash step) or the end of the program. False when it is no key.
bool TakeCtrlC(std::string& k) {
    if (k != "\x03" || g_ctrl_c_is_key) return true;
    if (g_interrupt_key.empty()) End(130);
    if (g.headless) {
        k = g_interrupt_key;
        return true;
    }
    g_interrupt = 1;
    return false;
}

// Reads what the terminal sent within `timeout_ms` into the typeahead.
void Pump(int timeout_ms) {
    if (g_terminal_lost) return;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int r = ::poll(&p, 1, timeout_ms);
    if (r > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) {
        g_terminal_lost = 1;
        return;
    }
    std::vector<std::string> keys;
    if (r > 0) {
        unsigned char buf[256];
        ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n == 0) g_terminal_lost = 1;
        for (ssize_t i = 0; i < n; ++i) g.parser.Feed(buf[i], keys);
        // An Esc alone is a key once nothing follows it within 50 ms.
        if (g.parser.Pending()) {
            pollfd q{STDIN_FILENO, POLLIN, 0};
            if (::poll(&q, 1, 50) <= 0) g.parser.Timeout(keys);
        }
    }
    for (auto& k : keys) {
        if (k == "\x1a") {  // Ctrl-Z: the job stops, as in any terminal program
            ::kill(0, SIGTSTP);
            continue;
        }
        if (!TakeCtrlC(k)) continue;
        g.typeahead.push_back(std::move(k));
    }
}

bool TakeInterrupt(std::string& k) {
    if (g_interrupt && !g_interrupt_key.empty()) {
        g_interrupt = 0;
        k = g_interrupt_key;
        return true;
    }
    return false;
}

// --- headless script ---------------------------------------------------

// The next key of a Key or Text item at the head; "" when the head is none.
bool TakeScriptKey(std::string& k) {
    auto& s = State();
    while (s.script_token < g.script.size()) {
        const ScriptItem& it = g.script[s.script_token];
        if (it.kind == ScriptItem::kKey) {
            ++s.script_token;
            k = it.text;
            return true;
        }
        if (it.kind == ScriptItem::kText) {
            if (s.script_char < it.text.size()) {
                k = std::string(1, it.text[s.script_char++]);
                if (s.script_char >= it.text.size()) { ++s.script_token; s.script_char = 0; }
                return true;
            }
            ++s.script_token;
            s.script_char = 0;
            continue;
        }
        return false;
    }
    return false;
}

// A wait: `timeout` < 0 waits for ever. Returns "" on a timeout.
std::string ScriptWait(double timeout) {
    auto& s = State();
    s.poll_countdown = 0;
    for (;;) {
        std::string k;
        if (TakeInterrupt(k)) return k;
        if (s.script_token >= g.script.size()) {
            if (timeout < 0) ScriptExhausted();
            Sleep(timeout);
            return {};
        }
        const ScriptItem& it = g.script[s.script_token];
        switch (it.kind) {
        case ScriptItem::kKey:
        case ScriptItem::kText:
            if (TakeScriptKey(k) && TakeCtrlC(k)) return k;
            break;
        case ScriptItem::kPoll:
            ++s.script_token;  // a wait is not a poll
            break;
        case ScriptItem::kPause: {
            double left = s.pause_left > 0 ? s.pause_left : it.seconds;
            if (timeout >= 0 && left >= timeout) {
                Sleep(timeout);
                s.pause_left = left - timeout;
                if (s.pause_left <= 0) { s.pause_left = 0; ++s.script_token; }
                return {};
            }
            Sleep(left);
            s.pause_left = 0;
            ++s.script_token;
            if (timeout >= 0) timeout -= left;
            break;
        }
        }
    }
}

std::string ScriptPoll() {
    auto& s = State();
    std::string k;
    if (TakeInterrupt(k)) return k;
    if (s.poll_countdown <= 0) {
        if (s.script_token >= g.script.size()) return {};
        const ScriptItem& it = g.script[s.script_token];
        if (it.kind != ScriptItem::kPoll) return {};
        ++s.script_token;
        s.poll_countdown = it.polls;
    }
    if (--s.poll_countdown > 0) return {};
    if (TakeScriptKey(k) && TakeCtrlC(k)) return k;
    return {};
}

void RestoreTerminal() {
    if (!g.raw) return;
    if (!g.nested) WriteAll("\x1b[0m\x1b[?25h\x1b[?1049l");
    else WriteAll("\x1b[0m");
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g.saved);
    g.raw = false;
}

void RawAgain() { ::tcsetattr(STDIN_FILENO, TCSANOW, &g.raw_mode); }

// SIGTSTP: the terminal goes back to the shell as it was, the program
// stops, and on SIGCONT takes the terminal back and repaints. A program
// started by another leaves the terminal to the one that owns it.
void OnStop(int) {
    int saved_errno = errno;
    if (g.raw && !g.nested) {
        static const char leave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
        if (!g_terminal_lost) (void)!::write(STDOUT_FILENO, leave, sizeof leave - 1);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &g.saved);
    }
    // SIGSTOP, not the default SIGTSTP, which a group without a job-control
    // parent would drop.
    ::raise(SIGSTOP);
    // continued
    if (g.raw) {
        if (!g.nested) {
            RawAgain();
            static const char enter[] = "\x1b[?1049h";
            if (!g_terminal_lost) (void)!::write(STDOUT_FILENO, enter, sizeof enter - 1);
        } else {
            timespec t{0, 50'000'000};  // after the owner has taken the terminal back
            ::nanosleep(&t, nullptr);
        }
    }
    g_repaint = 1;
    errno = saved_errno;
}

void OnWinch(int) { g_winch = 1; }

void InstallTerminalSignals() {
    struct sigaction sa{};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnWinch;  // no SA_RESTART: a wait wakes up to repaint
    ::sigaction(SIGWINCH, &sa, nullptr);
    sa.sa_handler = OnStop;
    ::sigaction(SIGTSTP, &sa, nullptr);
}

}  // namespace

bool IsHeadless() { return g.headless; }

void RestartKeyScript(const char* script) {
    g.script = ParseKeyScript(script ? script : "");
    auto& s = State();
    s.script_token = s.script_char = 0;
    s.poll_countdown = 0;
    s.pause_left = 0;
}

void InitConsole(bool headless, const char* script) {
    g.headless = headless;
    if (headless) {
        g.script = ParseKeyScript(script ? script : "");
        return;
    }
    const char* ct = std::getenv("COLORTERM");
    g.truecolor = ct && (std::strstr(ct, "truecolor") || std::strstr(ct, "24bit"));
    const char* term = std::getenv("TERM");
    if (!g.truecolor && term && std::strstr(term, "direct")) g.truecolor = true;
    g.nested = std::getenv("GVN_TERM_OWNED") != nullptr;
    if (::tcgetattr(STDIN_FILENO, &g.saved) != 0) {
        std::fprintf(stderr, "a terminal is needed (or set GVN_KEYS for the headless mode)\n");
        std::exit(2);
    }
    termios raw = g.saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    g.raw_mode = raw;
    g.raw = true;
    InstallTerminalSignals();
    if (!g.nested) WriteAll("\x1b[?1049h\x1b[H\x1b[2J");
    ::setenv("GVN_TERM_OWNED", "1", 1);
    g.shadow.valid = false;
}

void ShutdownConsole() {
    Draw(false);
    RestoreTerminal();
}

// From a signal handler: only async-signal-safe calls.
void EmergencyRestore() {
    if (!g.raw) return;
    static const char seq[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
    if (!g.nested && !g_terminal_lost) (void)!::write(STDOUT_FILENO, seq, sizeof seq - 1);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g.saved);
}

void RenderNow() { Draw(false); }

void RenderIfDue() {
    if (g.headless || !g.raw) return;
    auto now = Clock::now();
    if (now - g.last_frame >= std::chrono::milliseconds(33)) Draw(false);
}

void TerminalBell() {
    if (!g.headless) g.out += '\a';
}

void SuspendTerminal(bool for_host_program) {
    if (g.headless) return;
    Draw(false);
    if (for_host_program) {
        WriteAll("\x1b[0m\x1b[?25h\x1b[?1049l");
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g.saved);
    }
}

void ResumeTerminal(bool for_host_program) {
    if (g.headless) return;
    if (for_host_program) {
        termios raw{};
        ::tcgetattr(STDIN_FILENO, &raw);
        raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
        raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
        WriteAll("\x1b[?1049h");
    }
    g.shadow.valid = false;  // the child drew over it
    Draw(true);
}

}  // namespace detail

using namespace detail;

namespace {

// A key typed or signalled already, after the screen is brought up to date.
bool KeyReady(std::string& k) {
    if (TakeInterrupt(k)) return true;
    Draw(false);
    if (g.typeahead.empty()) return false;
    k = std::move(g.typeahead.front());
    g.typeahead.pop_front();
    return true;
}

}  // namespace

std::string WaitKey() {
    ScreenLogAtWait();
    if (g.headless) return ScriptWait(-1);
    for (;;) {
        std::string k;
        if (KeyReady(k)) return k;
        if (g_terminal_lost) End(1);
        Pump(200);
    }
}

std::string WaitKeyFor(double seconds) {
    ScreenLogAtWait();
    if (g.headless) return ScriptWait(seconds < 0 ? 0 : seconds);
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        std::string k;
        if (KeyReady(k)) return k;
        auto now = Clock::now();
        if (now >= deadline || g_terminal_lost) return {};
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        Pump(static_cast<int>(std::min<long long>(ms + 1, 200)));
    }
}

std::string PollKey() {
    if (g.headless) return ScriptPoll();
    std::string k;
    if (TakeInterrupt(k)) return k;
    // The clock is read only every 16 polls and the terminal touched at
    // most ~30 times a second, so a poll per line costs nearly nothing.
    if ((++g.poll_count & 15) == 0) {
        auto now = Clock::now();
        if (now - g.last_input >= std::chrono::milliseconds(33)) {
            g.last_input = now;
            Pump(0);
            Draw(false);
        }
    }
    if (!g.typeahead.empty()) {
        k = g.typeahead.front();
        g.typeahead.pop_front();
        return k;
    }
    return {};
}

std::string PollKeys(int64_t& polls) {
    const int64_t want = polls;
    for (polls = 0; polls < want;) {
        if (g.headless && !g_interrupt) {
            // Polls that surely bring nothing are only counted: no Poll:N
            // token ahead, or one still counting down.
            auto& s = State();
            int64_t quiet = 0;
            if (s.poll_countdown > 1) quiet = std::min<int64_t>(want - polls, s.poll_countdown - 1);
            else if (s.poll_countdown <= 0 && (s.script_token >= g.script.size() ||
                                               g.script[s.script_token].kind != ScriptItem::kPoll))
                quiet = want - polls;
            if (quiet > 0) {
                if (s.poll_countdown > 1) s.poll_countdown -= int(quiet);
                polls += quiet;
                continue;
            }
        } else if (!g.headless && !g_interrupt && g.typeahead.empty()) {
            // The terminal is looked at only on every 16th poll.
            const int64_t quiet = std::min<int64_t>(want - polls, 15 - (g.poll_count & 15));
            g.poll_count += unsigned(quiet);
            polls += quiet;
            if (polls == want) break;
        }
        ++polls;
        std::string k = PollKey();
        if (!k.empty()) return k;
    }
    return {};
}

void FlushKeys() {
    if (g.headless) return;
    Pump(0);
    g.typeahead.clear();
}

}  // namespace host
