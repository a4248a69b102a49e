// GVWORDS's whole session over an arbitrary word list: the menu, the
// browser's moves and tags, adding, editing, deleting and packing, by the
// input's keys. Files: the word list, laid down as each of the three lists
// (see session.h).
#include <cstdint>
#include <string>

#include "common/config.h"
#include "common/records.h"
#include "tests/fuzz/keyed_session.h"

int ProgramMain(int argc, char** argv);

namespace {

constexpr const char* kKeys[] = {
    "Enter", "Esc",   "Space", "Bksp",  "Ins",   "Del",   "Up",    "Down",
    "PgUp",  "PgDn",  "Home",  "End",   "Left",  "Right", "Alt-D", "Alt-M",
    "Alt-C", "Ctrl-Y", "E",    "Y",     "N",     "C",     "B",     "T",
    "Q",     "x",     "\"salt\"", "\"hot dog\"", "Tab", "Pause:9", "Ctrl-T", "a"};

const char* const kLists[] = {"GVN/WEEDS/Keys_Out.IDX", "GVN/WEEDS/BODY_OUT.IDX",
                              "GVN/WEEDS/Titl_OUT.IDX"};

void Pass(std::string_view bytes) {
    const fuzz::Input in = fuzz::SplitInput(bytes, 1, kKeys);
    fuzz::FreshDrive({"GVN/WEEDS"});
    fuzz::Put("GVN/GVN_CFG.CFG", gvn::ConfigRecord{}.Write());
    if (in.files[0])
        for (const char* l : kLists) fuzz::Put(l, *in.files[0]);
    const fuzz::Kept kept{"GVN/GVN_CFG.CFG"};
    const fuzz::Whole lists[] = {{kLists[0], gvn::kWeedWordLen},
                                 {kLists[1], gvn::kWeedWordLen},
                                 {kLists[2], gvn::kWeedWordLen}};
    fuzz::RunSession(in.keys, [] {
        char name[] = "gvwords";
        char* argv[] = {name, nullptr};
        ProgramMain(1, argv);
    });
    kept.Check();
    for (const auto& l : lists) l.Check();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvwords-fuzz");
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
