// GVTITLE's whole session over arbitrary title lists and an old index: the
// kill question, the picker stand-in listing the lists, each list read into
// new records, and the index put in place. Files: two title lists and the
// old IMPORTED.IDX (see session.h).
#include <cstdint>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/records.h"
#include "host/shell.h"
#include "tests/fuzz/keyed_session.h"

int ProgramMain(int argc, char** argv);

namespace {

constexpr const char* kKeys[] = {"Enter", "Esc", "Space", "Y", "N", "y", "x", "Pause:9"};

enum File { kList1, kList2, kIndex, kFiles };
const char* const kPaths[kFiles] = {"MM/TLINDEX.TXT", "MM/TL2.TXT", "REC/IMPORTED.IDX"};

// The first key answers the kill question; a pause is no key.
bool FirstKeyIsYes(const std::string& keys) {
    size_t at = 0;
    while (keys.compare(at, 6, "Pause:") == 0) at = keys.find(' ', at) + 1;
    return at < keys.size() && (keys[at] == 'Y' || keys[at] == 'y');
}

void Pass(std::string_view bytes) {
    const fuzz::Input in = fuzz::SplitInput(bytes, kFiles, kKeys);
    fuzz::FreshDrive({"MM", "REC"});
    gvn::ConfigRecord c;
    c.DestDir = "C:\\REC";
    c.MealMasterDir = "C:\\MM";
    fuzz::Put("GVN/GVN_CFG.CFG", c.Write());
    std::vector<std::string> listed;
    for (int i = 0; i < kFiles; ++i)
        if (in.files[i]) {
            fuzz::Put(kPaths[i], *in.files[i]);
            if (i != kIndex) listed.push_back("C:\\" + std::string(kPaths[i]).replace(2, 1, "\\"));
        }
    host::RegisterStandIn("GVPICK", [listed](const std::string&) {
        if (!listed.empty()) gvn::WriteFileList("C:\\REC\\FILES.LST", listed);
        return 0;
    });

    const fuzz::Kept kept{"GVN/GVN_CFG.CFG", kPaths[kList1], kPaths[kList2]};
    const std::string old = fuzz::Bytes(kPaths[kIndex]);
    fuzz::RunSession(in.keys, [] {
        char name[] = "gvtitle", tail[] = "/1";
        char* argv[] = {name, tail, nullptr};
        ProgramMain(2, argv);
    });
    kept.Check();
    // A changed index is its old whole records (unless the first key asked
    // for a new one) followed by whole title records.
    const std::string now = fuzz::Bytes(kPaths[kIndex]);
    if (now == old || now == fuzz::kAbsent) return;
    const size_t len = gvn::kTitleRecordLen;
    const bool rebuild = FirstKeyIsYes(in.keys);
    const size_t kept_len = rebuild || old == fuzz::kAbsent ? 0 : old.size() - old.size() % len;
    if (now.size() % len != 0 || now.compare(0, kept_len, old, 0, kept_len) != 0)
        fuzz::Fail("the index lost whole records or holds a piece of one");
    for (size_t at = kept_len; at < now.size(); at += len)
        if (now.compare(at, 2, "MM") != 0) fuzz::Fail("a new index record is no title");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvtitle-fuzz");
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
