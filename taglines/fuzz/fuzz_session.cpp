// GVMOTTO's whole session over arbitrary files: ADR_BOOK.CFG, the tagline
// and origin bases and a mail file to gather, driven through its menus,
// viewers, purges, outputs and Blue Wave screens by the input's keys.
// Files: ADR_BOOK.CFG, TAGLINES.IDX, ORIGIN.IDX, the mail (see tests/fuzz/keyed_session.h).
// The picker stand-in tags the mail file when there is one.
#include <cstdint>
#include <string>

#include "common/config.h"
#include "common/records.h"
#include "host/shell.h"
#include "tests/fuzz/keyed_session.h"
#include "taglines/motto.h"

namespace {

constexpr const char* kKeys[] = {
    "Enter", "Esc",   "Space",  "Y",     "N",      "G",     "B",      "O",
    "T",     "S",     "Q",      "V",     "P",      "E",     "A",      "D",
    "L",     "1",     "2",      "Up",    "Down",   "PgUp",  "PgDn",   "Home",
    "End",   "Left",  "Right",  "Alt-D", "Alt-M",  "Ctrl-X", "Ctrl-Y", "Bksp",
    "Tab",   "Pause:9", "\"c:\\\\wave\"", "\"smith\"", "\"a\"", "Poll:3 Esc", "C", "W", "X"};

enum File { kBook, kTags, kOrigins, kMail, kFiles };
const char* const kPaths[kFiles] = {"GVN/ADR_BOOK.CFG", "WORK/TAG_ORG/TAGLINES.IDX",
                                    "WORK/TAG_ORG/ORIGIN.IDX", "MAIL/A.TXT"};

void Pass(std::string_view bytes) {
    const fuzz::Input in = fuzz::SplitInput(bytes, kFiles, kKeys);
    fuzz::FreshDrive({"MAIL", "WORK/TAG_ORG", "WAVE"});
    gvn::ConfigRecord c;
    c.SourceDir = "C:\\MAIL";
    c.WorkDir = "C:\\WORK";
    fuzz::Put("GVN/GVN_CFG.CFG", c.Write());
    for (int i = 0; i < kFiles; ++i)
        if (in.files[i]) fuzz::Put(kPaths[i], *in.files[i]);
    const bool have_mail = in.files[kMail].has_value();
    host::RegisterStandIn("GVPICK", [have_mail](const std::string&) {
        if (have_mail) gvn::WriteFileList("C:\\WORK\\TAG_ORG\\FILES.LST", {"C:\\MAIL\\A.TXT"});
        return 0;
    });
    for (const char* batch : {"QUILLSEQ", "QUAYSEQ", "DUOSEQ"})
        host::RegisterStandIn(batch, [](const std::string&) { return 0; });

    const fuzz::Kept kept{"GVN/GVN_CFG.CFG", kPaths[kMail]};
    const fuzz::Whole whole[] = {{kPaths[kBook], gvmotto::kAdrBookLen},
                                 {kPaths[kTags], gvmotto::kTagLen},
                                 {kPaths[kOrigins], gvmotto::kOriginLen}};
    fuzz::RunSession(in.keys, [] {
        gvmotto::Motto m;
        gvmotto::Run(m);
    });
    kept.Check();
    for (const auto& w : whole) w.Check();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvmotto-fuzz");
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
