// GVMEND: the header and footer fixer. No command line; the user picks a
// configuration, then tags the files to fix in the picker.
#include <string>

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
#include "repair/mend/mend.h"

namespace gvmend {
namespace {

// A list that cannot be removed raises a host::RuntimeError, which is dropped here: a leftover
// list must not keep Run from its totals screen.
void DeleteList(MendState& s) {
    try {
        if (gvn::FileExists(s.list_path) != 0) host::KillFile(s.list_path);
    } catch (const host::RuntimeError&) {
    }
}

// A missing list and one that fails to read both come back as an empty vector, which Run takes as
// nothing tagged.
std::vector<std::string> ReadList(MendState& s) {
    try {
        if (gvn::FileExists(s.list_path) != 0) return gvn::ReadFileList(s.list_path);
    } catch (const host::RuntimeError&) {
    }
    return {};
}

int Run(MendState& s) {
    if (gvn::FileExists(kConfigFile) == 0) return 0;
    int count = gvn::ConfigCount(kConfigFile);
    if (count < 1) return 0;
    // Record 1 lends its colours to the selection screen, so at least one record must exist; those
    // of the chosen record replace them below.
    gvn::ApplyPalette(gvn::ReadConfig(kConfigFile, 1).Colors);
    gvn::SetScheme(s.ui, 1);
    host::Cls();
    s.config = SelectConfiguration(s, count);
    s.cfg = gvn::ReadConfig(kConfigFile, s.config);
    // Declared at this level so that it lives until Run returns, through picking, fixing and the
    // totals.
    host::DirectoryLock dest_lock;
    gvn::LockSessionIfThereOrEnd(dest_lock, host::RTrim(s.cfg.DestDir));
    gvn::ApplyPalette(s.cfg.Colors);
    if (!IntroScreen(s)) return 0;

    if (gvn::FileExists(s.cfg.SourceDir) == 0) {
        host::Locate(24, 15);
        host::Print("Press anykey **** Bad path = " + s.cfg.SourceDir);
        host::WaitKey();
        return 0;
    }
    // Set before the picker runs: ReadList and DeleteList look for the list at this same path.
    s.list_path = s.cfg.DestDir + "\\FILES.LST";
    gvn::PickFiles("GVPICK /80 /" + host::NumPlain(s.config) + " /O", s.list_path);
    gvn::SetScheme(s.ui, 1);
    host::Cls();
    s.names = ReadList(s);
    if (s.names.empty()) {
        host::Beep();
        host::PrintLine("Nothing to do - Zero files to process - Ending PROGRAM");
        DeleteList(s);
        host::WaitKeyFor(3);  // long enough to be read
        return 0;
    }

    // Must come before the loop, as it settles the quiz flag and the lines that go with the chosen
    // Others key.
    OptionsScreen(s);
    gvn::SetScheme(s.ui, 1);
    host::Cls();
    gvn::SetScheme(s.ui, 2);
    CenterMsg(s, 3, "GVN Footer Fixer and *** Others Foot/Header Converter/Fixer***");
    gvn::SetScheme(s.ui, 1);
    for (const std::string& path : s.names) FixFile(s, path);
    DeleteList(s);
    TotalsScreen(s);
    return 0;
}

}  // namespace
}  // namespace gvmend

int main(int argc, char** argv) {
    host::Start(argc, argv);
    gvmend::MendState s;
    int status = 0;
    try {
        status = gvmend::Run(s);
    } catch (const host::RuntimeError& e) {
        // Colours are set outright, since the error can come under either scheme.
        host::Color(7, 0);
        host::Locate(25, 1);
        host::Print("GVMEND: error" + host::NumText(e.number()) + " - " + e.what());
    }
    host::End(status);
}
