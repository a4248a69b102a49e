// The title index IMPORTED.IDX and the duplicate check. Every record's text
// from its third character is kept in a hash set, so a check costs the same
// whatever the size of the index; the answers are those of comparing the
// new record with every record from the third character on.
#include <string>

#include "clipper/reap.h"
#include "common/records.h"
#include "common/waitorkey.h"
#include "host/basic.h"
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
static std::string TitlePart(std::string_view record) {
    if (record.size() <= 2) return {};
    std::string_view t = record.substr(2);
    size_t end = t.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(t.substr(0, end + 1));
}

void LoadTitleIndex(Session& s) {
    s.idx = std::make_unique<host::RandomFile>(s.names[16], kTitleRecordLen);
    s.idx_count = s.idx->Count();
    s.dup_checking = true;
    Center(s, 12, "Re-Load " + NumText(double(s.idx_count)) +
                      " titles to memory dupcheck base ARRAY to " + NumText(kTitleKeys) +
                      " titles");
    if (s.idx_count > 1) {
        std::string bytes = host::ReadFile(s.names[16]);
        s.idx_titles.reserve(size_t(s.idx_count) * 2);
        for (int64_t n = 1; n <= s.idx_count; ++n) {
            std::string_view rec = std::string_view(bytes).substr(size_t(n - 1) * kTitleRecordLen,
                                                                  kTitleRecordLen);
            std::string part = TitlePart(rec);
            if (!part.empty()) s.idx_titles.insert(std::move(part));
        }
        Center(s, 14, "Loading #" + NumText(double(s.idx_count)));
    }
}

static void ShowIndexCounts(Session& s) {
    Center(s, 16, " NonDuplicate title(s) = " + NumText(double(s.idx_count)));
    Center(s, 15, "Dups Totals = " + NumText(s.dups.sum()));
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
    s.index_text = s.work;
    if (s.error_state == 1) return;
    std::string record = Trim(Upper(s.work));
    if (s.idx_count <= 1) {
        AddTitleToIndex(s, kTitleIndexBanner);
        s.work = RTrim(s.work.size() > 2 ? s.work.substr(2) : std::string());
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
        long long marks = s.idx_count / whole;
        for (long long m = 0; m <= marks && 5 + m <= 80; ++m) At(17, int(5 + m), "\xB2");
    }
    s.duplicate = s.idx_titles.count(TitlePart(record)) > 0;
    s.work = RTrim(s.work.size() > 2 ? s.work.substr(2) : std::string());
    SetScheme(s.ui, 1);
    Blank(17, 4, 74);
    Blank(23, 4, 72);
    Blank(14, 5, 72);
    Blank(18, 4, 70);
    Center(s, 12, "****");
}

void AddTitleToIndex(Session& s, std::string_view text) {
    if (s.duplicate || !s.dup_checking || !s.idx) return;
    std::string record = Trim(Upper(text));
    ++s.idx_count;
    std::string bytes = host::Pad(record, kTitleRecordLen);
    s.idx->Put(s.idx_count, bytes);
    std::string part = TitlePart(bytes);
    if (!part.empty()) s.idx_titles.insert(std::move(part));
    ShowIndexCounts(s);
}

void SkipDuplicate(Session& s, Layout l) {
    s.duplicate = false;
    ShowIndexCounts(s);
    Center(s, 14, "*** Skipping Duplicate title ***");
    if (s.opt_save_dups && s.dup) {
        StoreLine(s, "");
        StoreLine(s, s.end_marker);
        for (int i = 1; i <= s.buf_count; ++i) s.dup->Print(s.buf[i]);
        s.dup->Flush();
    }
    (void)l;
    // The title is not added; the caller goes on with the per-message reset.
}

}  // namespace gvn::reap
