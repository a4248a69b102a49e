// A suite program's whole session once per fuzz input, inside the fuzzer's
// own process: the program's main, built in under another name, runs
// headless on drive C: over the files the input gives, with a key script
// made of the input's bytes and the outside programs stood in for.
//
// An input is its parts separated by kSeparator, in the order the target
// names them; a part the input does not reach is not given. The first byte
// of the first part is the target's flags, the rest of that part the keys.
// The targets are built by tests/fuzz/fuzzer.cmake; make_seeds.py here
// writes their seed inputs, which the fuzzer then merges into a target's
// kept corpus (-set_cover_merge=1 keeps it small).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's main, built into the target under this name.
int ProgramMain(int argc, char** argv);

namespace fuzz {

inline constexpr std::string_view kSeparator = "\n--FILE--\n";

struct Input {
    unsigned flags = 0;
    std::string keys;                          // a key script
    std::vector<std::optional<std::string>> parts;  // after the first
};
Input SplitInput(std::string_view in, size_t parts);

// The host set up once, C:\GVN the start directory, no suite program
// found on disk (every outside program is a stand-in or none).
void StartSession(const char* name);

// Drive C: emptied down to these directories (host paths below it).
void FreshDrive(const std::vector<std::string>& dirs);
const std::string& Root();
std::string HostPath(const std::string& rel);  // "REC/A.TXT" below C:

// The bytes of a file below C:, "(none)" when it is not there.
std::string Bytes(const std::string& rel);
void Put(const std::string& rel, const std::string& bytes);

// Configuration record 1 pointed at C:\M, C:\REC and C:\WORK: the records
// given (a fresh one when they hold none) with those directories laid over.
std::string WithDirs(const std::optional<std::string>& cfg);
// A list file of these DOS paths, as the picker writes it.
std::string ListOf(const std::vector<std::string>& paths);

// Runs the program's main from C:\GVN with the keys until it ends;
// returns its status. A run-time error it lets go ends it as the run time
// ends a program.
int RunProgram(const char* name, const std::string& keys);

// Bytes taken apart into lines as the programs read them (the host's text
// reader, through a file on C: made and removed for it).
std::vector<std::string> Lines(const std::string& bytes);

// Every file below C: (its path below it, '/' between levels) and its
// bytes; the session locks left behind are none.
using Files = std::map<std::string, std::string>;
Files Snapshot();
// The files of `before` that `after` holds otherwise or not at all, and
// the files new in `after`.
std::vector<std::string> Changed(const Files& before, const Files& after);

// Where a program's session finds its files.
struct Layout {
    const char* program;            // its name as started
    std::vector<std::string> dirs;  // below C:, made afresh for each input
    // The files the input's parts give, below C:; the first is the
    // configuration, "" the list the picker leaves.
    std::vector<std::string> parts;
    std::string list;                 // where the picker leaves it
    std::vector<std::string> listed;  // the DOS paths it lists under flag bit 1
    void (*prepare)(Input&) = nullptr;  // the target's own flags, before the files are made
};
// Flags: bit 0 points configuration 1 at C:\M, C:\REC and C:\WORK, bit 1
// has the picker list `listed` in place of the list given.
struct Outcome {
    Input in;
    Files before, after;
};
// One whole session over the input; the picker stands in.
Outcome RunSession(const Layout& layout, std::string_view data);
// The DOS paths the picker listed for the run, trailing blanks removed.
std::vector<std::string> ListedPaths(const Layout& layout, const Outcome& o);
// The path below C: of a DOS path, resolved from C:\GVN as the programs
// start; "" when it names no file there.
std::string PathOfDos(const std::string& dos);

// The run changed no file but these and the picker's list.
void RequireOnlyChanged(const Layout& layout, const Outcome& o, const std::vector<std::string>& outputs);
// What the run added at the end of a file (all of it when the file is
// new); the file must begin with what it held.
std::string RequireAppended(const Outcome& o, const std::string& path);

// Text written as CR LF lines, split at them; false when it does not end
// with one (a line cut short).
bool WholeLines(std::string_view bytes, std::vector<std::string>& lines);
// Do lines i to i + 7 hold a message block's header (its eight lines)?
bool QwkHeaderAt(const std::vector<std::string>& lines, size_t i);
// What a converter added holds whole message blocks and nothing between
// them: each begins with a header and ends at the first line from its
// ninth on that `ends_at` takes for a block's last line; `whole` checks
// the block's lines from `begin` to `last`.
using TextLines = std::vector<std::string>;
void RequireQwkBlocks(const std::string& added, bool (*ends_at)(const TextLines& lines, size_t at),
                      bool (*whole)(const TextLines& lines, size_t begin, size_t last));
// A converter's whole session over the input: it changes no file but its
// output, to which it appends whole message blocks.
void RequireConverted(const Layout& layout, std::string_view data, const std::string& output,
                      bool (*ends_at)(const TextLines& lines, size_t at),
                      bool (*whole)(const TextLines& lines, size_t begin, size_t last));

// What must hold; the fuzzer reports the input when it does not.
void Require(bool ok, const std::string& what);

}  // namespace fuzz
