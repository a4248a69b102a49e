// One clipping pass over arbitrary bytes taken as a mail file: the line
// dispatcher, every clip, weeding, the title index and both converters, with
// every option on. Built as a libFuzzer target under clang, and replayed
// over the kept corpus by an ordinary test.
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "clipper/fuzz/fuzz_host.h"
#include "clipper/reap.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/program.h"

namespace {

std::string g_root;  // host directory mapped as drive C:

void Init() {
    if (g_root.empty()) g_root = fuzz::StartHost("gvreap-fuzz");
}

void Pass(const uint8_t* data, size_t size) {
    using namespace gvn::reap;
    host::WriteFileAtomic("C:\\MAIL.TXT",
                          std::string_view(reinterpret_cast<const char*>(data), size));
    auto s = std::make_unique<Session>();
    s->config = 1;
    s->dest_dir = "C:\\";
    s->date = "12-25-2026";
    s->start_dir = "C:\\";
    BuildFileNames(*s);
    s->opt_weeding = s->opt_save_source = s->opt_save_dups = s->opt_save_stripped = true;
    s->opt_names = s->opt_upper = s->opt_free_form = s->opt_convert_qb = s->opt_convert_mm = true;
    s->opt_save_errors = s->opt_poster = s->opt_delete_cats = true;
    s->cfg.LookForNames = {"ANN BAKER", "VANTONI", "N/A", "", "JO"};
    s->body_words = {"SPAM", "LIVER"};
    s->title_words = {"CAKE", "JELL"};
    s->cat_words = {"MICROWAVE", "NONE"};
    s->cats_loaded = true;
    // Every output starts empty, so the fuzzer's disk use stays flat.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 24})
        host::TextOut(s->names[size_t(n)], host::TextOut::kOutput).Close();
    s->weed = std::make_unique<host::TextOut>(s->names[13], host::TextOut::kAppend);
    OpenConversionFiles(*s);
    OpenOutputFiles(*s);
    LoadTitleIndex(*s);
    s->file_list = {"C:\\MAIL.TXT"};
    s->file_count = 1;
    s->file_index = 1;
    s->names[30] = "C:\\MAIL.TXT";
    s->in = std::make_unique<LineFeed>(s->names[30]);
    s->area_shown = "NonMail";
    StartMessage(*s);
    LineDispatcher(*s);
    SessionStatistics(*s);
    CloseAll(*s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Init();
    try {
        Pass(data, size);
    } catch (const host::RuntimeError&) {
        // A run-time error is the session's own answer (the error handler
        // takes it); only crashes and sanitizer reports are findings.
    }
    return 0;
}
