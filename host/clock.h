// Clock and speaker. With GVN_CLOCK set the clock is virtual: it starts at
// the given moment and moves only when a program waits; the moment is shared
// with started programs.
#pragma once
#include <string>

namespace host {

std::string DateText();        // "mm-dd-yyyy"
std::string TimeText();        // "hh:mm:ss"
double Timer();                // seconds since midnight
void Sleep(double seconds);    // virtual clock: advances instead
// Seconds passed since a Timer() reading taken earlier, right across
// midnight (assumes less than a day passed).
double SecondsSince(double start);

struct DateParts { int year, month, day, hour, minute, second; };
DateParts Now();

void Beep();
void Tone(int hz, int ticks);

}  // namespace host
