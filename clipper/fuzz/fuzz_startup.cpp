// A whole session over arbitrary start-up files: the configuration, the
// recovery file, the journal, the title index, the three word lists and the
// picker's list, read as the session reads them, with the start-up repair
// and the resume. Built as a libFuzzer target under clang, and replayed over
// its kept corpus by an ordinary test.
//
// Input: a flags byte, then the files in the order of kParts, separated by
// kSeparator; a file not given is not there. Flags: bit 0 closes the journal
// with its right check value, bit 1 points configuration 1 at C:\M and
// C:\REC, so the fuzzer gets past both checks.
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "clipper/fuzz/fuzz_host.h"
#include "clipper/reap.h"
#include "common/config.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/program_internal.h"
#include "host/shell.h"

namespace {

constexpr std::string_view kSeparator = "\n--FILE--\n";

// Host paths under the drive; FILES.LST is what the picker stand-in writes.
enum Part { kConfig, kCrashed, kJournal, kIndex, kBody, kKeys, kTitle, kList, kMail, kOutput, kCount };
constexpr const char* kParts[kCount] = {
    "GVN_CFG.CFG", "REC/CRASHED", "REC/RECORDS.JNL", "REC/IMPORTED.IDX", "WEEDS/BODY_OUT.IDX",
    "WEEDS/Keys_Out.IDX", "WEEDS/Titl_Out.IDX", "", "M/MAIL.TXT", "REC/MM__1225.26"};

std::string g_root;  // host directory mapped as drive C:
std::string g_list;  // FILES.LST as the picker leaves it, when given
bool g_have_list = false;
gvn::reap::Session* g_session = nullptr;

void Init() {
    if (!g_root.empty()) return;
    g_root = fuzz::StartHost("gvreap-startup");
    host::detail::EndThrows(true);
    host::InterruptsAsKey(host::key::F10);
    host::RegisterStandIn("GVPICK", [](const std::string&) {
        if (g_have_list && g_session) host::WriteFileAtomic(g_session->names[20], g_list);
        return 0;
    });
    host::RegisterStandIn("GVFAULT", [](const std::string&) { return 0; });
}

std::string Read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "(none)";
    return host::ReadFile(host::DosPathOfHost(path));
}

void Pass(std::string_view in) {
    namespace fs = std::filesystem;
    for (const char* d : {"M", "REC", "WEEDS"}) {
        std::error_code ec;
        fs::remove_all(g_root + "/" + d, ec);
        fs::create_directory(g_root + "/" + d);
    }
    ::unlink((g_root + "/GVN_CFG.CFG").c_str());
    host::ChDrive('C');
    host::ChDir("\\");
    const unsigned flags = in.empty() ? 0 : uint8_t(in[0]);
    if (!in.empty()) in.remove_prefix(1);
    std::string parts[kCount];
    bool given[kCount] = {};
    for (int i = 0; i < kCount && !in.empty(); ++i) {
        size_t end = in.find(kSeparator);
        parts[i] = std::string(in.substr(0, end));
        given[i] = true;
        in = end == std::string_view::npos ? std::string_view() : in.substr(end + kSeparator.size());
    }
    if (given[kJournal] && (flags & 1)) parts[kJournal] += "CHECK " + gvn::reap::JournalCheck(parts[kJournal]) + "\r\n";
    if (given[kConfig] && (flags & 2) && parts[kConfig].size() >= size_t(gvn::kConfigRecordLen)) {
        gvn::ConfigRecord c = gvn::ConfigRecord::Read(std::string_view(parts[kConfig]).substr(0, gvn::kConfigRecordLen));
        c.SourceDir = "C:\\M";
        c.DestDir = "C:\\REC";
        parts[kConfig].replace(0, gvn::kConfigRecordLen, c.Write());
    }
    for (int i = 0; i < kCount; ++i)
        if (given[i] && *kParts[i]) host::WriteFileAtomic(host::DosPathOfHost(g_root + "/" + kParts[i]), parts[i]);
    g_list = parts[kList];
    g_have_list = given[kList];

    // What the session may read but never change.
    const std::string kept[] = {"GVN_CFG.CFG", "M/MAIL.TXT", "WEEDS/BODY_OUT.IDX", "WEEDS/Keys_Out.IDX",
                                "WEEDS/Titl_Out.IDX"};
    std::string before[5];
    for (int i = 0; i < 5; ++i) before[i] = Read(g_root + "/" + kept[i]);

    // Configuration 1, resume, duplicate check, then any key to the end.
    host::detail::RestartKeyScript("1 Y Y Y Enter Enter Enter");
    auto s = std::make_unique<gvn::reap::Session>();
    g_session = s.get();
    try {
        try {
            gvn::reap::RunSession(*s);
        } catch (const host::RuntimeError& e) {
            gvn::reap::ErrorHandler(*s, e.number());
        } catch (const std::bad_alloc&) {
            gvn::reap::ErrorHandler(*s, host::kErrOutOfMemory);
        }
    } catch (const host::detail::ProgramEnded&) {
    }
    try {
        s.reset();
    } catch (const host::RuntimeError&) {
    }
    g_session = nullptr;
    for (int i = 0; i < 5; ++i)
        if (Read(g_root + "/" + kept[i]) != before[i]) {
            std::fprintf(stderr, "the session changed %s\n", kept[i].c_str());
            std::abort();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Init();
    Pass(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
