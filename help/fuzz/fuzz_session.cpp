// GVGUIDE's whole session over arbitrary help files: the front page, the
// main menu of index.doc, a menu it opens and a text paged through, by the
// input's keys. Files: index.doc, SUB.MNU, DATA\TEXT.DOC and
// DATA\FRNTPAGE.DOC under C:\DOCS (see session.h). The help only reads.
#include <cstdint>
#include <string>

#include "tests/fuzz/keyed_session.h"

int ProgramMain(int argc, char** argv);

namespace {

constexpr const char* kKeys[] = {"Enter", "Esc",  "Up",  "Down",    "PgUp", "PgDn",
                                 "Home",  "End",  "x",   "Pause:3", "Space", "Left"};

enum File { kIndex, kMenu, kText, kFront, kFiles };
const char* const kPaths[kFiles] = {"DOCS/index.doc", "DOCS/SUB.MNU", "DOCS/DATA/TEXT.DOC",
                                    "DOCS/DATA/FRNTPAGE.DOC"};

void Pass(std::string_view bytes) {
    const fuzz::Input in = fuzz::SplitInput(bytes, kFiles, kKeys);
    fuzz::FreshDrive({"DOCS/DATA"});
    for (int i = 0; i < kFiles; ++i)
        if (in.files[i]) fuzz::Put(kPaths[i], *in.files[i]);
    const fuzz::Kept kept{kPaths[kIndex], kPaths[kMenu], kPaths[kText], kPaths[kFront]};
    fuzz::RunSession(in.keys, [] {
        char name[] = "gvguide";
        char* argv[] = {name, nullptr};
        ProgramMain(1, argv);
    });
    kept.Check();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvguide-fuzz");
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
