// Keyboard with the PC's codes. A key is a string as the programs' key
// function returns it: "" no key, one byte for a character (Ctrl-letters are
// 1-26, Enter 13, Esc 27, Tab 9, Bksp 8), or two bytes "\0" + scan code for
// extended keys, so extended codes never compare equal to plain characters.
#pragma once
#include <cstdint>
#include <string>

namespace host {

std::string Ext(int scan);  // "\0" + scan

namespace key {
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Tab = "\t";
inline const std::string Bksp = "\b";
inline const std::string Space = " ";
inline const std::string F1 = Ext(59), F2 = Ext(60), F3 = Ext(61), F4 = Ext(62),
    F5 = Ext(63), F6 = Ext(64), F7 = Ext(65), F8 = Ext(66), F9 = Ext(67), F10 = Ext(68),
    F11 = Ext(133), F12 = Ext(134);
inline const std::string Home = Ext(71), Up = Ext(72), PgUp = Ext(73), Left = Ext(75),
    Right = Ext(77), End = Ext(79), Down = Ext(80), PgDn = Ext(81), Ins = Ext(82),
    Del = Ext(83), ShiftTab = Ext(15);
inline const std::string CtrlLeft = Ext(115), CtrlRight = Ext(116), CtrlEnd = Ext(117),
    CtrlPgDn = Ext(118), CtrlHome = Ext(119), CtrlPgUp = Ext(132), CtrlUp = Ext(141),
    CtrlDown = Ext(145);
}  // namespace key

std::string Ctrl(char letter);  // Ctrl('T') == "\x14"
std::string Alt(char letter);   // Alt('C') == Ext(46); letters and digits
// Shift-, Ctrl- and Alt-F1..F12 (n = 1..12).
std::string ShiftF(int n);
std::string CtrlF(int n);
std::string AltF(int n);

// A wait for one key (renders the screen first). Headless: the next key of
// the script; an exhausted script ends the program with status 3.
std::string WaitKey();
// A timed wait: the next key, or "" when `seconds` pass first. Headless: the
// next key at once, Pause:N lets N seconds pass; an exhausted script lets the
// time run out (never hangs).
std::string WaitKeyFor(double seconds);
// A poll between units of work; never blocks, no system call per call.
// Headless: "" unless a `Poll:N` token has counted down to this poll.
std::string PollKey();
// Up to `polls` polls at once, for a loop that would poll once per unit of
// a long run of plain units: stops at the first poll that brings a key and
// returns it, `polls` then saying how many polls were made (all of them
// when none brought a key). The same keys at the same polls as PollKey.
std::string PollKeys(int64_t& polls);
// Drops keys already typed (terminal only).
void FlushKeys();

// Upper-cases a plain one-byte key; extended keys unchanged.
std::string UpperKey(const std::string& k);

}  // namespace host
