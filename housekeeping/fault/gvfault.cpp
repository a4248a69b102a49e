// GVFAULT: shows the text of a run-time error number over whatever screen
// the calling program left, and waits for a key.
#include <string>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/video.h"

namespace {

// The numbers have gaps (15, 60 and 65, for example), so an entry is found by its number and not
// by its place in the table.
struct ErrorText {
    int number;
    const char* text;
};

// The run-time error texts, spelled as the programs have always shown them.
constexpr ErrorText kErrorTexts[] = {
    {1, "Next Without For"},          {2, "Syntax error"},
    {3, "Return without gosub"},      {4, "Out of data"},
    {5, "Illegal Function Call"},     {6, "Overflow"},
    {7, "out of memory"},             {8, "label not defined"},
    {9, "Subscript out of range"},    {10, "Duplicate definition"},
    {11, "Division by zero"},         {12, "Illegal in direct mode"},
    {13, "Type mismatch"},            {14, "Out of string space"},
    {16, "String formula too complex"}, {17, "Cannot continue"},
    {18, "Function not defined"},     {19, "No Resume"},
    {20, "Resume without error"},     {24, "Device timeout"},
    {25, "Device fault"},             {26, "For without next"},
    {27, "Out of paper"},             {29, "While without wend"},
    {30, "Wend wihtout while"},       {33, "Duplicate label"},
    {35, "Subprogram not defined"},   {37, "Argument-count Mismatch"},
    {38, "Array not defined"},        {40, "Variable Required"},
    {50, "Field overflow"},           {51, "Internal Error"},
    {52, "Bad FileName or FileNumber"}, {53, "File not found"},
    {54, "Bad file mode"},            {55, "File Already open"},
    {56, "Field statement active"},   {57, "Device I/O error"},
    {58, "File already exists"},      {59, "Bad record length"},
    {61, "Disk Full"},                {62, "Input past end of file"},
    {63, "Bad record number"},        {64, "Bad file name"},
    {67, "too many files"},           {68, "Device Unavailible"},
    {69, "Communication buffer overflow"}, {70, "Permission Denied"},
    {71, "Disk not ready"},           {72, "Disk Media Error"},
    {73, "Feature Unavailible"},      {74, "Rename Across disks"},
    {75, "Path/file access error"},   {76, "path file name"},
};

const char* ErrorTextOf(int n) {
    // Checked before the search so that numbers past the last entry get a text of their own: 77
    // ends here, while a gap such as 60 runs through the table to the line below it.
    if (n > 76) return "Undocumented error ** ABOVE legal range";
    for (const auto& e : kErrorTexts)
        if (e.number == n) return e.text;
    return "*** Undocumented error";
}

// The tail as a whole number; one that does not fit 16 bits counts as none.
int ErrorNumberOf(const std::string& tail) {
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    double v = host::Val(tail);
    // The range test must precede the cast, since converting a double that int cannot hold is
    // undefined. The 0 sends main to its usage branch, so 99999999 is treated like an empty tail.
    if (v > 32767.5 || v < -32768.5) return 0;
    return static_cast<int>(host::RoundEven(v));
}

}  // namespace

int main(int argc, char** argv) {
    std::string tail = host::Start(argc, argv);
    int n = ErrorNumberOf(tail);
    for (int i = 0; i < 5; ++i) host::Beep();
    host::Color(14, 4);
    host::Locate(23, 5);
    // Fills columns 5-27 without a newline; either branch carries on at column 28.
    host::Print("A Tarnic ERROR occured.");
    if (n > 0) {
        host::Color(4, 15);
        host::Print(" Error # ");
        host::Color(15, 4);
        host::Print(host::NumItem(n));
        host::Color(4, 15);
        host::Print(" is A ");
        host::Color(15, 4);
        // The error text starts at column 47, leaving 34 columns. The 39-character text for
        // numbers above 76 wraps to row 24, and the newline then scrolls everything up one row,
        // which leaves row 24 free for the prompt.
        host::PrintLine(ErrorTextOf(n));
    } else {
        // These 53 characters fill columns 28-80 exactly, and the newline still moves down just
        // one row, to 24.
        host::PrintLine("Type GVFAULT and the Tarnic Error number. An example ");
        host::Locate(host::CursorRow(), 20);
        host::Print("C:\\> GVFAULT 16");
    }
    host::Color(15, 5);
    // The example ends in column 34, so the prompt follows it directly; printing without a newline
    // keeps the screen from scrolling.
    host::Locate(24, 35);
    host::Print("Press any key to continue");
    host::WaitKey();
    host::End(0);
}
