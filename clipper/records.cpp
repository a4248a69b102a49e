// Error records (error and continued files), weed records, and the saving
// of a clipped recipe to its layout's file.
#include <cstdlib>
#include <string>
#include <string_view>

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

void PutRecord(Session& s, TextOut& f, const Record& r) { QueueRecord(s, &f, 0, r.text); }

// Journal: one fixed block at the start of its file, written in one piece,
// so it is either the old block or the new one. Lines "before after path";
// all blanks when no commit is in progress.
constexpr int kJournalBlock = 4096;
constexpr size_t kCommitBytes = 256 * 1024;

std::string PathOf(const Session& s, const Session::PendingRecords& p) {
    return p.out ? p.out->dos_path() : s.names[size_t(p.name)];
}

}  // namespace

std::string JournalPath(const Session& s) { return InDest(s, "RECORDS.JNL"); }

void QueueRecord(Session& s, TextOut* out, int name, std::string bytes) {
    s.pending_bytes += bytes.size();
    s.pending_line = s.line_count;
    bool merged = false;
    for (auto& p : s.pending_records) {
        if (p.out == out && p.name == name) {
            p.bytes += bytes;
            merged = true;
            break;
        }
    }
    if (!merged) s.pending_records.push_back({out, name, std::move(bytes)});
    if (s.pending_bytes >= kCommitBytes) CommitRecords(s);
}

void CommitRecords(Session& s) {
    if (s.pending_records.empty() && s.pending_titles.empty()) return;
    // Taken out first: a failed write drops the batch whole (no title of it
    // is indexed), and the resume starts before its first record.
    auto records = std::move(s.pending_records);
    auto titles = std::move(s.pending_titles);
    s.pending_records.clear();
    s.pending_titles.clear();
    s.pending_bytes = 0;
    int64_t line = s.pending_line;
    CheckDestination(s);
    std::string index_bytes;
    for (const std::string& t : titles) index_bytes += t;
    if (!index_bytes.empty() && s.idx) {
        // The new titles are the records after the last whole one: a broken
        // record at the end goes first.
        int64_t whole = s.idx_count - int64_t(titles.size());
        int64_t length = s.idx->Length();
        if (length > whole * kTitleRecordLen && length < (whole + 1) * kTitleRecordLen)
            s.idx->Truncate(whole);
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
    std::string note;
    for (auto& p : records) {
        if (p.out) p.out->Flush();
        std::string path = PathOf(s, p);
        int64_t before = host::Exists(path) ? host::FileLen(path) : 0;
        note += std::to_string(before) + " " + std::to_string(before + int64_t(p.bytes.size())) +
                " " + path + "\r\n";
    }
    if (!index_bytes.empty()) {
        int64_t before = s.idx->Length();
        note += std::to_string(before) + " " +
                std::to_string(before + int64_t(index_bytes.size())) + " " + s.names[16] + "\r\n";
    }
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
}

std::string RepairTornRecords(Session& s) {
    std::string path = JournalPath(s);
    if (!host::Exists(path)) return {};
    std::string block = host::ReadFile(path);
    std::string note;
    size_t at = 0;
    while (at < block.size()) {
        size_t end = block.find("\r\n", at);
        if (end == std::string::npos) break;
        std::string line = block.substr(at, end - at);
        at = end + 2;
        size_t a = line.find(' '), b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos) continue;
        int64_t before = std::atoll(line.c_str()), after = std::atoll(line.c_str() + a + 1);
        std::string file = line.substr(b + 1);
        if (!host::Exists(file)) continue;
        int64_t now = host::FileLen(file);
        // Only a write that stopped part way is taken back; a file changed
        // since by anyone else is left alone.
        if (now > before && now < after) {
            host::RandomFile(file, 1, false).Truncate(before);
            note += file + ": the last record was cut short by a stop - " +
                    std::to_string(now - before) + " bytes taken back\r\n";
        }
    }
    host::KillFile(path);
    if (!note.empty()) note.resize(note.size() - 2);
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
    PutRecord(s, *s.dup, r);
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
        PutRecord(s, *s.weed, w);
        weeded = true;
    } else if (channel) {
        Record r;
        for (int i = 1; i <= s.buf_count; ++i) r.Print(s.buf[i]);
        PutRecord(s, *channel, r);
    }
    // The title enters the index only once its recipe is in a file.
    s.weed_hit = false;
    s.outside_recipe = true;
    AddTitleToIndex(s, s.index_text);
    return weeded;
}

void WeedTitle(Session& s) {
    Blank(11, 4, 70);
    std::string line = s.display;
    if (line.size() >= 70) line.resize(70);
    At(11, 4, line);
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
