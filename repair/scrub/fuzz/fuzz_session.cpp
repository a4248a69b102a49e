// GVSCRUB over arbitrary files: a whole session headless, from the picker
// through the scan, the question and the repairs to the last screen, with
// the picker standing in. Built as a libFuzzer target under clang, and
// replayed over its kept corpus by an ordinary test.
//
// Input (tests/fuzz/session.h): the flags and keys, then the files of
// kLayout: the configuration, the list, two files to check and a .BAD
// file an earlier run left.
//
// What holds beside not crashing: no data is lost. Every file is as it was
// or its cleaned copy (each character 26 a blank, the length kept), and
// the bytes of every cleaned file are kept in a file of their own that the
// run made; the run makes no other file.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/session.h"

namespace {

const fuzz::Layout kLayout = {
    "gvscrub", {"M", "REC"}, {"GVN/GVN_CFG.CFG", "", "M/A.TXT", "M/B.TXT", "M/B.BAD"},
    "REC/FILES.LST", {"C:\\M\\A.TXT", "C:\\M\\B.TXT", "C:\\M\\B.TXT"}};

std::string Cleaned(std::string bytes) {
    for (char& c : bytes)
        if (c == '\x1a') c = ' ';
    return bytes;
}

// The lists the picker leaves and the run deletes are no data.
bool IsList(const std::string& path) { return path.ends_with("FILES.LST"); }

void Pass(std::string_view data) {
    fuzz::Outcome o = fuzz::RunSession(kLayout, data);
    std::vector<std::string> kept;  // the bytes of the files cleaned
    for (const auto& [path, bytes] : o.before) {
        if (IsList(path)) continue;
        auto now = o.after.find(path);
        fuzz::Require(now != o.after.end(), "the run took " + path + " away");
        if (now->second == bytes) continue;
        fuzz::Require(now->second == Cleaned(bytes), "the run changed " + path + " otherwise than cleaning it");
        kept.push_back(bytes);
    }
    for (const auto& [path, bytes] : o.after) {
        if (IsList(path) || o.before.count(path)) continue;
        auto it = std::find(kept.begin(), kept.end(), bytes);
        fuzz::Require(it != kept.end(), "the run made " + path + ", which keeps no cleaned file's bytes");
        kept.erase(it);
    }
    fuzz::Require(kept.empty(), "the bytes of a cleaned file are kept nowhere");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartSession("gvscrub-fuzz");
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
