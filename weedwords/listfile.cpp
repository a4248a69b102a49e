// The list file: opening, one record at a time, and the pack.
#include <string>

#include "common/records.h"
#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/video.h"
#include "weedwords/words.h"

namespace gvwords {

void OpenWordList(Words& w, const WordListInfo& info) {
    w.screen_title = info.title;
    const std::string dir = w.home + "WEEDS";
    // A first run has no WEEDS yet; the clipper looks for the lists there.
    if (!host::IsDirectory(dir)) host::MkDir(dir);
    w.list_path = dir + "\\" + info.file;
    w.list_name = info.name;
    w.list = std::make_unique<host::RandomFile>(w.list_path, gvn::kWeedWordLen);
    w.count = w.list->Count();
    // The title list is grown before it is shown while it holds one word at most.
    if (info.key == 'T' && w.count <= 1) AddWordRecords(w);
}

std::string ReadWord(Words& w, int64_t n) { return w.list->Get(n); }

void WriteWord(Words& w, int64_t n, const std::string& text) {
    w.list->Put(n, gvn::WriteWeedWord(host::RTrimmed(text)));
}

void PackWordList(Words& w, bool drop_tagged) {
    w.list.reset();
    const std::string bytes = host::ReadFile(w.list_path, host::Source::kKept);
    const size_t n = bytes.size() / gvn::kWeedWordLen;
    std::string kept;
    kept.reserve(bytes.size());
    std::vector<char> tags;
    for (size_t i = 0; i < n; ++i) {
        const std::string_view rec = std::string_view(bytes).substr(i * gvn::kWeedWordLen, gvn::kWeedWordLen);
        const bool tagged = i < w.tags.size() && w.tags[i];
        if (host::Trimmed(rec).empty() || (drop_tagged && tagged)) continue;
        kept.append(rec);
        tags.push_back(tagged && !drop_tagged);
    }
    gvn::SetScheme(w.ui, 1);
    host::PrintLine(host::NumText(static_cast<double>(w.tags.size())));
    // Written beside the list and put in its place only when complete, so
    // a failure leaves the list as it was.
    if (kept.size() != bytes.size()) {
        try {
            host::WriteFileAtomic(w.list_path, kept);
        } catch (const host::RuntimeError& e) {
            throw host::RuntimeError(e.number(), std::string(e.what()) +
                                                     ". The list was not packed: it is as it was.");
        }
    }
    w.tags = std::move(tags);
    w.list = std::make_unique<host::RandomFile>(w.list_path, gvn::kWeedWordLen);
    w.count = w.list->Count();
}

}  // namespace gvwords
