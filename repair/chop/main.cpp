// GVCHOP: the line splitter. No command line; starts the picker for its
// input and writes the input's tail to a .SPL file beside it.
#include <string>
#include <vector>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/pickfiles.h"
#include "common/records.h"
#include "common/sessionlock.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"
#include "repair/chop/chop.h"

namespace gvchop {
namespace {

bool ReadConfiguration(ChopState& s) {
    if (gvn::FileExists(kConfigFile) == 0) return false;
    try {
        if (gvn::ConfigCount(kConfigFile) < 1) return false;
        s.cfg = gvn::ReadConfig(kConfigFile, 1);
    } catch (const host::RuntimeError&) {
        return false;
    }
    return true;
}

void ApplyColors(ChopState& s) { gvn::ApplyPalette(s.cfg.Colors); }

// Entry 1 of the list, trimmed; "" when there is none.
std::string FirstListed(ChopState& s) {
    if (gvn::FileExists(s.list_path) == 0) return "";
    try {
        std::vector<std::string> list = gvn::ReadFileList(s.list_path);
        return list.empty() ? "" : list.front();
    } catch (const host::RuntimeError&) {
        return "";
    }
}

int Run(ChopState& s) {
    if (!ReadConfiguration(s)) return 0;
    host::DirectoryLock work_lock;
    gvn::LockSessionIfThereOrEnd(work_lock, host::RTrim(s.cfg.WorkDir));
    ApplyColors(s);
    FramedTitle(s);
    host::PrintLine(std::string(1, host::CurrentDriveLetter()) + ":");
    s.list_path = s.cfg.WorkDir + "\\FILES.LST";

    if (gvn::FileExists(s.cfg.SourceDir) != 0) gvn::PickFiles("GVPICK /80 /1 /w", s.list_path);
    ApplyColors(s);
    s.lines = 0;
    s.input = FirstListed(s);
    if (s.input.empty()) {
        host::Beep();
        return 0;
    }

    FramedTitle(s);
    host::Locate(12, 10);
    host::Print("Target size please up to 1,500,000 lines ");
    s.target = host::Val(TypedLine());
    if (s.target < 100) {
        host::Beep();
        return 0;
    }
    host::Locate(14, 25);
    host::Print("Target size = " + host::NumItem(s.target));
    FramedTitle(s);
    if (SplitFile(s)) {
        // The tail's place stays in view a moment before the menu returns.
        CenterMsg(s, 22, "Written " + s.output + " - any key to return");
        host::WaitKeyFor(5);
    }
    return 0;
}

}  // namespace
}  // namespace gvchop

int main(int argc, char** argv) {
    host::Start(argc, argv);
    gvchop::ChopState s;
    host::End(gvchop::Run(s));
}
