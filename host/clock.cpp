/*
 * Tells the time and pauses the program, from either the machine's clock or a virtual one kept in
 * the shared state. A moment travels as a double of seconds since 1970 with the local wall-clock
 * fields encoded as if they were UTC, so gmtime_r and plain arithmetic yield local dates and
 * times. NowSeconds picks the clock for the date parts, the texts and the timer, while Sleep
 * either waits or moves the virtual moment on.
 */
#include "host/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "host/program_internal.h"
#include "host/shared_state.h"

namespace host {
namespace {

double RealNowLocal() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm lt{};
    localtime_r(&t, &lt);
    double frac = duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    // timegm reads the local fields as UTC: 14:30 local becomes the number whose gmtime_r fields
    // are 14:30. The part of a second that time_t drops is added back.
    return static_cast<double>(timegm(&lt)) + frac;
}

double NowSeconds() {
    auto& s = detail::State();
    return s.clock_virtual ? s.clock_now : RealNowLocal();
}

DateParts PartsOf(double now) {
    std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

DateParts Now() { return PartsOf(NowSeconds()); }

namespace {

// The texts change once a second; programs ask for them far more often.
struct ClockTexts {
    long long second = -1;
    std::string date, time;
};

const ClockTexts& Texts() {
    static ClockTexts t;
    // The key is cheap to read (no time-zone lookup); the texts follow it.
    auto& st = detail::State();
    long long key = st.clock_virtual ? static_cast<long long>(st.clock_now)
                                     : static_cast<long long>(std::time(nullptr));
    // The key only detects change and is never formatted. Testing for inequality also refreshes
    // the texts when the clock is set back.
    if (key != t.second) {
        DateParts d = PartsOf(NowSeconds());
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month, d.day, d.year);
        t.date = buf;
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", d.hour, d.minute, d.second);
        t.time = buf;
        t.second = key;
    }
    return t;
}

}  // namespace

std::string DateText() { return Texts().date; }

std::string TimeText() { return Texts().time; }

double Timer() {
    double now = NowSeconds();
    long long whole = static_cast<long long>(now);
    // 90061.5 gives 90061 % 86400 = 3661, plus 0.5: 01:01:01.5 as 3661.5.
    return static_cast<double>(whole % 86400) + (now - static_cast<double>(whole));
}

double SecondsSince(double start) {
    double d = Timer() - start;
    // Start 86390 and a reading of 5 give -86385, which becomes 15.
    return d < 0 ? d + 86400 : d;
}

void Sleep(double seconds) {
    if (seconds <= 0) return;
    auto& s = detail::State();
    if (s.clock_virtual) {
        s.clock_now += seconds;
        return;
    }
    detail::RenderNow();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Beep() { detail::TerminalBell(); }
void Tone(int, int) { detail::TerminalBell(); }

namespace detail {
bool ParseClock(const char* text, double& out) {
    int y, mo, d, h = 0, mi = 0, sec = 0;
    // Three fields are enough: a bare date means midnight. On failure `out` keeps its value.
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec) < 3) return false;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    out = static_cast<double>(timegm(&tm));
    return true;
}
}  // namespace detail

}  // namespace host
