// The title index IMPORTED.IDX and the duplicate check. Every record's text
// from its third character is kept in a hash set, so a check costs the same
// whatever the size of the index; the answers are those of comparing the
// new record with every record from the third character on.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "clipper/reap.h"
#include "common/records.h"
#include "common/waitorkey.h"
#include "host/basic.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/video.h"

namespace gvn::reap {

using host::NumText;
using host::RTrim;
using host::Trim;
using host::Upper;

static const char* const kTitleIndexBanner = "-GVN Duplicates checker titles data base";

// The part of a record the comparison looks at: from the third character,
// right-trimmed.
static std::string_view TitlePart(std::string_view record) {
    if (record.size() <= 2) return {};
    return host::RTrimmed(record.substr(2));
}

// --- TitleSet ---------------------------------------------------------------

// Eight bytes a step, a multiply each, and a final mix for the low bits the
// table uses: a title is some thirty bytes, and one is looked up per recipe.
static uint64_t HashTitle(std::string_view t) {
    constexpr uint64_t kMul = 0xff51afd7ed558ccdull;
    uint64_t h = 0x9e3779b97f4a7c15ull ^ t.size();
    auto mix = [&h](uint64_t w) {
        h = (h ^ w) * kMul;
        h ^= h >> 32;
    };
    size_t i = 0;
    for (; i + 8 <= t.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, t.data() + i, 8);
        mix(w);
    }
    if (i < t.size()) {
        uint64_t w = 0;
        std::memcpy(&w, t.data() + i, t.size() - i);
        mix(w);
    }
    h ^= h >> 29;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 32);
}

void TitleSet::Reserve(size_t titles) {
    arena_.reserve(titles * 36);
    size_t want = 16;
    while (want < titles * 2) want *= 2;
    Rehash(want);
}

void TitleSet::Rehash(size_t want) {
    if (want > slots_.size()) {
        std::vector<uint32_t> old;
        old.swap(slots_);
        slots_.assign(want, 0);
        for (uint32_t o : old)
            if (o) {
                std::string_view t(arena_.data() + o, uint8_t(arena_[o - 1]));
                slots_[Find(t, HashTitle(t))] = o;
            }
    }
}

size_t TitleSet::Find(std::string_view title, uint64_t h) const {
    size_t mask = slots_.size() - 1;
    for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
        uint32_t o = slots_[i];
        if (o == 0) return i;
        if (uint8_t(arena_[o - 1]) == title.size() &&
            std::string_view(arena_.data() + o, title.size()) == title)
            return i;
    }
}

bool TitleSet::Contains(std::string_view title) const {
    if (slots_.empty()) return false;
    return slots_[Find(title, HashTitle(title))] != 0;
}

void TitleSet::Insert(std::string_view title) {
    if (title.size() > 255) title = title.substr(0, 255);
    if (slots_.empty() || (count_ + 1) * 10 > slots_.size() * 7) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    uint64_t h = HashTitle(title);
    size_t i = Find(title, h);
    if (slots_[i]) return;
    if (arena_.size() + title.size() + 2 > UINT32_MAX)
        throw host::RuntimeError(host::kErrOutOfMemory, "title index too large for memory");
    // A slot holds the offset of the text; its length byte sits just before
    // it, so no text starts at 0 and 0 marks an empty slot.
    arena_.push_back(char(title.size()));
    slots_[i] = uint32_t(arena_.size());
    arena_.append(title);
    ++count_;
}

// --- the index file -----------------------------------------------------------

void LoadTitleIndex(Session& s) {
    s.idx = std::make_unique<host::RandomFile>(s.names[16], kTitleRecordLen);
    int64_t length = s.idx->Length();
    s.idx_count = length / kTitleRecordLen;
    s.dup_checking = true;
    Center(s, 12, "Re-Load " + NumText(double(s.idx_count)) +
                      " titles to memory dupcheck base ARRAY to " + NumText(kTitleKeys) +
                      " titles");
    if (length % kTitleRecordLen != 0) {
        // A record cut short (a write that never finished): the whole
        // records stay, and the next title is written over the broken one.
        std::string note = s.names[16] + " ends in a broken record of" +
                           NumText(double(length % kTitleRecordLen)) +
                           " bytes - it is left out and written over";
        Center(s, 13, note);
        if (s.log) {
            s.log->Print(note);
            s.log->Flush();
        }
    }
    if (s.idx_count == 1)
        s.idx_banner = TitlePart(s.idx->Get(1)) == TitlePart(Upper(kTitleIndexBanner));
    if (s.idx_count > 1) {
        // Read in blocks of whole records, so a large index never sits in
        // memory twice.
        constexpr int kBlockRecords = 4096;
        constexpr int kBlock = kBlockRecords * kTitleRecordLen;
        host::RandomFile blocks(s.names[16], kBlock, false, true);
        s.idx_titles.Reserve(size_t(s.idx_count));
        int64_t n = 0;
        for (int64_t b = 1; n < s.idx_count; ++b) {
            std::string bytes = blocks.Get(b);
            for (int r = 0; r < kBlockRecords && n < s.idx_count; ++r, ++n) {
                std::string_view rec =
                    std::string_view(bytes).substr(size_t(r) * kTitleRecordLen, kTitleRecordLen);
                std::string_view part = TitlePart(rec);
                if (!part.empty()) s.idx_titles.Insert(part);
            }
        }
        Center(s, 14, "Loading #" + NumText(double(s.idx_count)));
    }
}

static void ShowIndexCounts(Session& s) {
    std::string& text = s.text_work;
    text.assign(" NonDuplicate title(s) = ");
    host::AppendNumText(text, double(s.idx_count));
    Center(s, 16, text);
    text.assign("Dups Totals = ");
    host::AppendNumText(text, s.dups.sum());
    Center(s, 15, text);
}

// The work string without its two-letter layout code, right-trimmed.
static void DropLayoutCode(std::string& work) {
    if (work.size() > 2) work.erase(0, 2);
    else work.clear();
    work.resize(host::RTrimmed(work).size());
}

void DuplicateCheck(Session& s) {
    s.duplicate = false;
    if (TrimTitle(s.work, s.separator)) {
        s.err.word_length = true;
        s.error_state = 1;
    }
    if (!s.dup_checking) {
        Center(s, 14, "NOT DUPLICATES CHECKING THIS SESSION");
        return;
    }
    if (s.work.size() > 58) s.work.resize(58);
    CopyInto(s.index_text, s.work);
    if (s.error_state == 1) return;
    if (s.idx_count <= 1) {
        // One banner heads the index, also when the first recipe after it
        // was never saved.
        if (!s.idx_banner) {
            // Its own unit: the recipe in hand has queued nothing yet.
            AddTitleToIndex(s, kTitleIndexBanner);
            EndUnit(s);
            CommitRecords(s);
            s.idx_banner = true;
        }
        DropLayoutCode(s.work);
        return;
    }
    if (s.idx_count < 4000) {
        SetScheme(s.ui, 6);
        At(17, 35, "DUP CHECK");
    } else {
        double step = s.idx_count / 72.0;
        long long whole = (long long)step;
        int first_decimal = int((step - whole) * 10);
        if (first_decimal >= 6) ++whole;
        if (whole < 1) whole = 1;
        SetScheme(s.ui, 6);
        At(17, 5, "                Checking for duplicates                                ");
        // One mark a column from column 5 up to the screen's edge, drawn as
        // one run.
        static const std::string kMarks(76, '\xB2');
        long long marks = s.idx_count / whole;
        At(17, 5, std::string_view(kMarks).substr(0, size_t(std::min(marks + 1, 76LL))));
    }
    // The index compares the upper-cased, trimmed work string.
    const std::string_view work = Trimmed(s.work);
    s.dup_key.resize(work.size());
    host::UpperCopy(s.dup_key.data(), work.data(), work.size());
    s.duplicate = s.idx_titles.Contains(TitlePart(s.dup_key));
    DropLayoutCode(s.work);
    SetScheme(s.ui, 1);
    Blank(17, 4, 74);
    Blank(23, 4, 72);
    Blank(14, 5, 72);
    Blank(18, 4, 70);
    Center(s, 12, "****");
}

void AddTitleToIndex(Session& s, std::string_view text) {
    if (s.duplicate || !s.dup_checking || !s.idx) return;
    // The record: the text trimmed, upper-cased and blank-padded.
    const std::string_view record = Trimmed(text);
    std::string bytes(kTitleRecordLen, ' ');
    const size_t n = std::min(record.size(), bytes.size());
    host::UpperCopy(bytes.data(), record.data(), n);
    ++s.idx_count;
    std::string_view part = TitlePart(bytes);
    if (!part.empty()) s.idx_titles.Insert(part);
    // Written with the records it belongs to (CommitRecords).
    s.pending_titles.push_back(std::move(bytes));
    s.pending_line = s.line_count;
    s.unit_open = true;
    ShowIndexCounts(s);
}

void SkipDuplicate(Session& s, Layout l) {
    s.duplicate = false;
    ShowIndexCounts(s);
    Center(s, 14, "*** Skipping Duplicate title ***");
    if (s.opt_save_dups && s.dup) {
        StoreLine(s, "");
        StoreLine(s, s.end_marker);
        QueueLines(s, s.dup.get(), &s.buf[1], size_t(s.buf_count));
    }
    (void)l;
    // The title is not added; the caller goes on with the per-message reset.
}

}  // namespace gvn::reap
