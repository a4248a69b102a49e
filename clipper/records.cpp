// Error records (error and continued files), weed records, and the saving
// of a clipped recipe to its layout's file.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "clipper/reap.h"
#include "common/records.h"
#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"

namespace gvn::reap {

using host::TextOut;
using host::Upper;
using host::Using;

namespace {

// A record is built whole and goes to its file in one write, so a stop at
// any moment leaves every output file with whole records only.
struct Record {
    std::string text;
    void Print(std::string_view line) {
        text.append(line);
        text.append("\r\n");
    }
};

// The files of the destination directory are open; when the directory
// itself is gone, writing on would only fill files nobody can find.
void CheckDestination(const Session& s) {
    if (!s.dest_dir.empty() && !host::IsDirectory(s.dest_dir))
        throw host::RuntimeError(host::kErrPathNotFound,
                                 "the output directory " + s.dest_dir + " is gone");
}

void PutRecord(Session& s, TextOut& f, Record&& r) { QueueRecord(s, &f, 0, std::move(r.text)); }

// Journal: one fixed block at the start of its file, written in one piece,
// so it is either the old block or the new one. Lines "before after path",
// closed by a check value over them; all blanks when no commit is in
// progress.
constexpr int kJournalBlock = 4096;
constexpr size_t kCommitBytes = 256 * 1024;
// Written batches' bytes kept for their room, one for each output at most.
constexpr size_t kSpareRecordBytes = 16;
constexpr std::string_view kCheckLabel = "CHECK ";

std::string PathOf(const Session& s, const Session::PendingRecords& p) {
    return p.out ? p.out->dos_path() : s.names[size_t(p.name)];
}

}  // namespace

std::string JournalCheck(std::string_view text) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    static const char kHex[] = "0123456789ABCDEF";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) out[size_t(i)] = kHex[h & 15];
    return out;
}

namespace {

// A length as the journal writes it: digits only, few enough to fit.
bool ReadLength(std::string_view t, int64_t& v) {
    if (t.empty() || t.size() > 15) return false;
    v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string JournalPath(const Session& s) { return InDest(s, "RECORDS.JNL"); }

std::string JournalText(const std::vector<JournalEntry>& entries) {
    std::string text;
    for (const JournalEntry& e : entries)
        text += std::to_string(e.before) + " " + std::to_string(e.after) + " " + e.path + "\r\n";
    std::string check = JournalCheck(text);
    text.append(kCheckLabel);
    text += check + "\r\n";
    return text;
}

bool ReadJournal(std::string_view text, std::vector<JournalEntry>& entries) {
    entries.clear();
    size_t end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return true;  // no commit in progress
    text = text.substr(0, end + 1);
    // The check line is the last one, and ends with the text.
    size_t at = text.rfind('\n', text.size() >= 2 ? text.size() - 3 : 0);
    size_t check_at = at == std::string_view::npos ? 0 : at + 1;
    std::string_view body = text.substr(0, check_at);
    std::string_view line = text.substr(check_at);
    if (line != std::string(kCheckLabel) + JournalCheck(body) + "\r\n") return false;
    for (size_t from = 0; from < body.size();) {
        size_t eol = body.find("\r\n", from);
        if (eol == std::string_view::npos) return false;
        std::string_view l = body.substr(from, eol - from);
        from = eol + 2;
        size_t a = l.find(' '), b = a == std::string_view::npos ? a : l.find(' ', a + 1);
        JournalEntry e;
        if (b == std::string_view::npos || b + 1 >= l.size() || !ReadLength(l.substr(0, a), e.before) ||
            !ReadLength(l.substr(a + 1, b - a - 1), e.after) || e.after < e.before) {
            entries.clear();
            return false;
        }
        e.path = std::string(l.substr(b + 1));
        entries.push_back(std::move(e));
    }
    return true;
}

// The bytes waiting for `out`, which a record is added to.
static std::string& PendingFor(Session& s, TextOut* out, int name) {
    s.pending_line = s.line_count;
    s.unit_open = true;
    for (auto& p : s.pending_records)
        if (p.out == out && p.name == name) return p.bytes;
    // The room of a batch written before, so the bytes do not grow from
    // nothing again with every batch.
    std::string bytes;
    if (!s.spare_record_bytes.empty()) {
        bytes.swap(s.spare_record_bytes.back());
        s.spare_record_bytes.pop_back();
    }
    s.pending_records.push_back({out, name, std::move(bytes)});
    return s.pending_records.back().bytes;
}

void QueueRecord(Session& s, TextOut* out, int name, std::string bytes) {
    s.pending_bytes += bytes.size();
    std::string& pending = PendingFor(s, out, name);
    if (pending.empty())
        pending = std::move(bytes);
    else
        pending += bytes;
}

void QueueLines(Session& s, TextOut* out, const std::string* lines, size_t count) {
    size_t size = 0;
    for (size_t i = 0; i < count; ++i) size += lines[i].size() + 2;
    s.pending_bytes += size;
    // Laid straight into the waiting bytes: a clipped recipe is copied once,
    // a line at a time into room made for all of them.
    std::string& pending = PendingFor(s, out, 0);
    size_t at = pending.size();
    pending.resize(at + size);
    char* to = pending.data();
    for (size_t i = 0; i < count; ++i) {
        const std::string& line = lines[i];
        std::memcpy(to + at, line.data(), line.size());
        at += line.size();
        to[at++] = '\r';
        to[at++] = '\n';
    }
}

void EndUnit(Session& s) {
    s.unit_open = false;
    for (auto& p : s.pending_records) p.whole = p.bytes.size();
    s.titles_whole = s.pending_titles.size();
    s.whole_line = s.pending_line;
    if (s.pending_bytes >= kCommitBytes) CommitRecords(s);
}

void CommitRecords(Session& s) {
    if (s.pending_records.empty() && s.pending_titles.empty()) return;
    // Index records in the file: all but those still queued.
    const int64_t indexed = s.idx_count - int64_t(s.pending_titles.size());
    // The whole units are taken out first: a failed write drops the batch
    // whole (no title of it is indexed), and the resume starts before its
    // first record. A unit in hand stays queued.
    std::vector<Session::PendingRecords> records, rest;
    for (auto& p : s.pending_records) {
        if (p.whole == p.bytes.size()) {
            records.push_back(std::move(p));
            continue;
        }
        if (p.whole > 0) records.push_back({p.out, p.name, p.bytes.substr(0, p.whole)});
        rest.push_back({p.out, p.name, p.bytes.substr(p.whole)});
    }
    std::vector<std::string> titles(std::make_move_iterator(s.pending_titles.begin()),
                                    std::make_move_iterator(s.pending_titles.begin() +
                                                            ptrdiff_t(s.titles_whole)));
    s.pending_titles.erase(s.pending_titles.begin(),
                           s.pending_titles.begin() + ptrdiff_t(s.titles_whole));
    s.titles_whole = 0;
    s.pending_records = std::move(rest);
    s.pending_bytes = 0;
    for (const auto& p : s.pending_records) s.pending_bytes += p.bytes.size();
    if (records.empty() && titles.empty()) return;
    int64_t line = s.whole_line;
    CheckDestination(s);
    std::string index_bytes;
    for (const std::string& t : titles) index_bytes += t;
    if (!index_bytes.empty() && s.idx) {
        // The new titles are the records after the last whole one: a broken
        // record at the end goes first.
        int64_t length = s.idx->Length();
        if (length > indexed * kTitleRecordLen && length < (indexed + 1) * kTitleRecordLen)
            s.idx->Truncate(indexed);
        if (!s.idx_out) s.idx_out = std::make_unique<TextOut>(s.names[16], TextOut::kAppend);
    } else {
        index_bytes.clear();
    }
    if (records.empty() && index_bytes.empty()) {
        s.saved_line = line;
        return;
    }
    // The journal names every file this commit grows, with its length
    // before and after; the titles go last, so none is in the index before
    // its recipe is in a file.
    std::vector<JournalEntry> entries;
    for (auto& p : records) {
        if (p.out) p.out->Flush();
        std::string path = PathOf(s, p);
        int64_t before = host::Exists(path) ? host::FileLen(path) : 0;
        entries.push_back({before, before + int64_t(p.bytes.size()), path});
    }
    if (!index_bytes.empty()) {
        int64_t before = s.idx->Length();
        entries.push_back({before, before + int64_t(index_bytes.size()), s.names[16]});
    }
    std::string note = JournalText(entries);
    if (note.size() > size_t(kJournalBlock))
        throw host::RuntimeError(host::kErrBadRecordLength, "the journal's names are too long");
    if (!s.journal) s.journal = std::make_unique<host::RandomFile>(JournalPath(s), kJournalBlock);
    s.journal->Put(1, note);
    for (auto& p : records) {
        if (p.out) {
            p.out->Write(p.bytes);
            p.out->Flush();
        } else {
            TextOut f(s.names[size_t(p.name)], TextOut::kAppend);
            f.Write(p.bytes);
            f.Close();
        }
    }
    if (!index_bytes.empty()) {
        s.idx_out->Write(index_bytes);
        s.idx_out->Flush();
    }
    s.journal->Put(1, "");
    s.saved_line = line;
    for (auto& p : records) {
        if (s.spare_record_bytes.size() >= kSpareRecordBytes) break;
        p.bytes.clear();
        s.spare_record_bytes.push_back(std::move(p.bytes));
    }
}

std::string RepairTornRecords(Session& s) {
    std::string path = JournalPath(s);
    if (!host::Exists(path)) return {};
    std::string note;
    auto add = [&note](const std::string& line) {
        if (!note.empty()) note += "\r\n";
        note += line;
    };
    std::string text;
    try {
        // A journal is one block; anything longer is none of ours.
        text = host::ByteIn(path, host::Source::kKept).ReadAt(0, size_t(kJournalBlock) + 1);
    } catch (const host::RuntimeError& e) {
        add(path + " cannot be read (" + e.what() + ") - no file changed");
        return note;
    }
    std::vector<JournalEntry> entries;
    if (text.size() > size_t(kJournalBlock) || !ReadJournal(text, entries)) {
        add(path + " fails its check - ignored, no file changed");
        entries.clear();
    }
    for (const JournalEntry& e : entries) {
        if (!IsOwnOutput(s, e.path)) {
            add(path + " names " + e.path + ", not an output file here - ignored, no file changed");
            entries.clear();
            break;
        }
    }
    // The last batch is taken back whole, in every file it grew: its
    // records, their conversions and their titles go together. A file of
    // any other length was changed since and is left alone.
    for (const JournalEntry& e : entries) {
        int64_t cut = host::TakeBackAppend(e.path, e.before, e.after);
        if (cut > 0)
            add(e.path + ": the last batch of records was cut short by a stop - " + std::to_string(cut) +
                " bytes taken back");
    }
    host::KillFile(path);
    return note;
}

void ErrorReset(Session& s) {
    s.err = ErrorFlags{};
    s.error_state = 0;
    s.origin_seen = false;
    s.names_message = false;
    s.free_form = false;
    s.measure_hits = 0;
    s.export_header = false;
}

static void WriteConversionBlock(Session& s, Record& f) {
    const ErrorFlags& e = s.err;
    if (e.ingredients_over) f.Print("Suspected Directions. Ingredients over 150 lines. ");
    if (e.ingredients_error) {
        f.Print("--------------------> INGREDIENTS ERROR <---------------------");
        if (e.ingredients_detail == 0) {
            f.Print("Suspected no ingredients OR Directions in Ingredients ");
            f.Print("OR recipe with no ingredients header that should read \"" +
                    e.ingredients_header + "\" ");
        } else {
            f.Print(e.ingredients_chars + " character(s) found in the next line!");
            f.Print(e.ingredients_line);
            f.Print("possibly ingredients on header line OR illegal ingredients header!");
        }
        f.Print("<<==DIRECTIONS before END of INGREDIENTS in the CONVERTED Recipe ==>>");
        f.Print(R"(****^^^^^^^^^^ *\/-*\/- ^^^ ** ^^^^^^^^^^^-/-*\/-*\/-**************)");
        f.Print("====================> END INGREDIENTS ERROR <=====================");
    }
    f.Print(" Conversion error occured in the following recipe - ");
}

static void WriteExplanation(Session& s, Record& f) {
    const ErrorFlags& e = s.err;
    if (e.read_past_end) {
        f.Print("<<READ PAST END ERROR!> THE Recipe WAS LONGER THAN 300 LINES ");
    } else if (e.word_length) {
        f.Print("WORD/LINE length error see words 'ERROR HERE' for your error");
    } else if (e.short_recipe) {
        f.Print("Recipe is less than 15 lines long - It may be an error");
    } else if (s.origin_seen) {
        f.Print("  <<== The end of recipe was not found before the ==>> ");
        f.Print("<<==Messages Origin line found before Recipes END!!!==>> ");
        StoreLine(s, s.raw);
    } else if (e.servings) {
        f.Print("<<==There was a problem with servings/Yield==>>");
        f.Print("<<==or MULTIPAL Keyword/Category LINE(s) ==>>");
    } else if (e.category) {
        f.Print("<<==The problem seems to be Keyword/Category error==>>");
    } else if (e.title_problem) {
        f.Print("<<==A Title: problem before recipe's ended==>>");
    } else if (e.new_recipe) {
        f.Print("<<==A NEW RECIPE found before end of previous - please manually check ");
    } else if (s.error_state == 1) {
        f.Print("<<==An Error occured. Saving error and clearing registers ==>> ");
        f.Print(">>>>could have been a variety of errors which will not be printed out<<<<");
    }
}

// A duplicate that also broke its layout's rules is kept with the
// duplicates instead of being dropped.
static bool KeepAsDuplicate(Session& s, const Layout* l) {
    if (!s.duplicate || !s.opt_save_dups || !s.dup) return false;
    Record r;
    for (int i = 1; i <= s.buf_count; ++i) r.Print(s.buf[i]);
    if (!s.trailer_laid) {
        r.Print("");
        r.Print(s.end_marker);
    }
    PutRecord(s, *s.dup, std::move(r));
    if (l) s.dups.of(*l) += 1;
    return true;
}

void ErrorRecordWriter(Session& s, const Layout* l) {
    bool counted_as_dup = false;
    if (!s.duplicate && (s.opt_save_errors || s.err.continued)) {
        PostedLine(s);
        if (s.opt_save_errors) {
            bool continued = s.err.continued;
            bool overflow = s.buf_overflow;
            Record f;
            f.Print("-@-Start Error");
            if (continued) {
                f.Print("<<<<<<<<<<<<<<<<<<<<<<<<**Continued Next Error**>>>>>>>>>>>>>>>>>>>>>>>>");
                f.Print(R"(See LINE ****/\*/\Filename and LineNumber/\*/\****)");
                ErrorReset(s);
                if (overflow) s.err.read_past_end = true;
            }
            f.Print("");
            if (s.err.conversion) WriteConversionBlock(s, f);
            WriteExplanation(s, f);
            f.Print(">>>>>>>>>>>>>>>>>>>>> Recipe or Message is as follows <<<<<<<<<<<<<<<<<<<<<");
            if (s.buf_count < 345) {
                // The finishing step may have laid these already.
                if (!s.trailer_laid) {
                    StoreLine(s, s.opt_poster ? s.posted_line : std::string());
                    StoreLine(s, "");
                    StoreLine(s, s.end_marker);
                }
                if (s.error_state == 1) StoreLine(s, "End of Message or other OVER-RUN ERROR!!!!!");
            }
            for (int i = 1; i <= s.buf_count; ++i) f.Print(s.buf[i]);
            f.Print("---------------<<<<INPUT FILE INFORMATION>>>>--------------------");
            f.Print("*** Ending at Line # " + Using("##,###,###", double(s.line_count)) +
                    " of file >>> " + s.names[30]);
            f.Print("<<<<<<<<<<<<<<<<<<<<<<<<<<  END  >>>>>>>>>>>>>>>>>>>>>>>>>>>");
            f.Print("-@-End Error");
            QueueRecord(s, nullptr, continued ? 24 : 8, std::move(f.text));
            s.buf_count = 0;
            s.trailer_laid = false;
        }
    } else if (KeepAsDuplicate(s, l)) {
        counted_as_dup = true;
    } else {
        SetScheme(s.ui, 5);
        Center(s, 18, "ERROR ***** Not Saving the Error or Duplicate record");
        SetScheme(s.ui, 1);
    }
    if (l && !counted_as_dup) s.errors.of(*l) += 1;
    ErrorReset(s);
}

bool SaveClippedRecipe(Session& s, host::TextOut* channel) {
    SetScheme(s.ui, 1);
    Blank(23, 3, 76);
    bool weeded = false;
    if (s.error_state == 1) return false;
    if (s.opt_weeding && s.weed_hit && s.weed) {
        SetScheme(s.ui, 6);
        Center(s, 23, "Weedword(s) = " + s.found_words);
        SetScheme(s.ui, 1);
        Record w;
        w.Print("-@-Start Error");
        w.Print(std::string(50, '='));
        w.Print("Found this/these word(s) from the list " + s.found_words);
        w.Print(std::string(50, '='));
        for (int i = 1; i <= s.buf_count; ++i) w.Print(s.buf[i]);
        w.Print("-@-End Error");
        PutRecord(s, *s.weed, std::move(w));
        weeded = true;
    } else if (channel) {
        QueueLines(s, channel, &s.buf[1], size_t(s.buf_count));
    }
    // The title enters the index only once its recipe is in a file.
    s.weed_hit = false;
    s.outside_recipe = true;
    AddTitleToIndex(s, s.index_text);
    return weeded;
}

void WeedTitle(Session& s) {
    Blank(11, 4, 70);
    At(11, 4, std::string_view(s.display).substr(0, 70));
    if (!s.opt_weeding) return;
    // The words are trimmed and upper-cased as the list is read.
    const int64_t first = s.title_search.FindFirst(Upper(s.display));
    if (first >= 0) {
        s.weed_hit = true;
        if (!s.found_words.empty()) s.found_words += ", ";
        s.found_words += s.title_words[size_t(first)];
        Center(s, 18, "Weeding FOR Title: " + s.display);
    }
}

}  // namespace gvn::reap
