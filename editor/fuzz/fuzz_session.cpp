// GVAMEND's whole session over arbitrary files: the record file the picker
// stand-in chooses, its recovery file and the title index beside it, edited,
// converted (F9), checked against the index and saved by the input's keys.
// Files: the record file, its .RCV, IMPORTED.IDX, and a byte that picks the
// record file's name (and so its group) from kNames (see session.h).
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "common/config.h"
#include "common/records.h"
#include "editor/amend.h"
#include "host/keyboard.h"
#include "host/shell.h"
#include "tests/fuzz/keyed_session.h"

namespace {

constexpr const char* kKeys[] = {
    "Enter",  "Esc",    "Space",  "Bksp",   "Tab",    "Up",     "Down",   "Left",
    "Right",  "Home",   "End",    "PgUp",   "PgDn",   "Ins",    "Del",    "F1",
    "F2",     "F4",     "F5",     "F6",     "F8",     "F9",     "F10",    "Alt-F5",
    "Alt-F6", "Ctrl-F4", "Ctrl-F5", "Ctrl-F6", "Alt-N", "Alt-Q",  "Alt-R",  "Alt-S",
    "Alt-P",  "Alt-E",  "Alt-I",  "Alt-D",  "Alt-C",  "Alt-L",  "Ctrl-B", "Ctrl-R",
    "Ctrl-Y", "Y",      "N",      "M",      "Q",      "T",      "R",      "H",
    "P",      "F",      "x",      "1",      "5",      "\"60\"", "\"1 c water\"", "Pause:9"};

// Names of the groups the editor tells apart, and two of its own outputs.
constexpr const char* kNames[] = {"ER__1225.26", "OT__1225.26", "QB__1225.26", "MM__1225.26",
                                  "WEED1225.26", "NAME1225.26", "FREE1225.26", "CVER1225.26",
                                  "MAIL.TXT",    "ER_SAVE.GVN", "MMCONVRT.GVN"};

enum File { kRecords, kRecovery, kIndex, kName, kFiles };

void Pass(std::string_view bytes) {
    const fuzz::Input in = fuzz::SplitInput(bytes, kFiles, kKeys);
    fuzz::FreshDrive({"M", "REC", "WORK"});
    gvn::ConfigRecord c;
    c.SourceDir = "C:\\M";
    c.DestDir = "C:\\REC";
    c.WorkDir = "C:\\WORK";
    fuzz::Put("GVN/GVN_CFG.CFG", c.Write());
    const std::string& pick = in.files[kName] ? *in.files[kName] : std::string();
    const std::string name =
        kNames[pick.empty() ? 0 : static_cast<uint8_t>(pick[0]) % std::size(kNames)];
    const std::string input = "REC/" + name;
    const std::string base = name.substr(0, name.find('.'));
    if (in.files[kRecords]) fuzz::Put(input, *in.files[kRecords]);
    if (in.files[kRecovery]) fuzz::Put("REC/" + base + ".RCV", *in.files[kRecovery]);
    if (in.files[kIndex]) fuzz::Put("REC/IMPORTED.IDX", *in.files[kIndex]);
    host::RegisterStandIn("GVPICK", [name](const std::string&) {
        gvn::WriteFileList("C:\\WORK\\ED_Files.lst", {"C:\\REC\\" + name});
        return 0;
    });
    host::RegisterStandIn("GVFAULT", [](const std::string&) { return 0; });

    const fuzz::Kept kept{"GVN/GVN_CFG.CFG"};
    const std::string before = fuzz::Bytes(input);
    const fuzz::Whole index{"REC/IMPORTED.IDX", gvn::kTitleRecordLen};
    fuzz::RunSession(in.keys, [] {
        auto s = std::make_unique<gvn::amend::Amend>();
        try {
            gvn::amend::RunEditor(*s);
        } catch (const host::RuntimeError& e) {
            gvn::amend::ErrorHandler(*s, e.number());
        } catch (const std::bad_alloc&) {
            gvn::amend::ErrorHandler(*s, host::kErrOutOfMemory);
        }
    });
    kept.Check();
    index.Check();
    // The input is read, never changed: kept, deleted on the user's Y, or,
    // when it is one of the editor's own outputs, appended to.
    const std::string after = fuzz::Bytes(input);
    if (after != fuzz::kAbsent && after.compare(0, before.size(), before) != 0)
        fuzz::Fail("the session changed " + input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::StartSession("gvamend-fuzz");
        host::InterruptsAsKey(host::Alt('Q'));
        return true;
    }();
    (void)once;
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
