// The line reader and the line dispatcher: every input line is read once,
// normalised into its raw and upper-case copies, and judged by substring and
// fixed-column tests on them. Nothing on this path makes a system call or
// draws to the terminal; the counters go to video memory only.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "clipper/reap.h"
#include "clipper/scan.h"
#include "common/waitorkey.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn::reap {

using host::InStr;
using host::LTrim;
using host::RTrim;
using host::Trim;
using host::Upper;
using host::Using;

namespace {

inline bool Begins(std::string_view s, std::string_view p) { return BeginsWith(s, p); }
// `n` characters of `s` from 1-based column `col`, as a view.
inline std::string_view Mid(std::string_view s, int col, size_t n) {
    size_t at = size_t(col - 1);
    if (at >= s.size()) return {};
    return s.substr(at, n);
}

void BuildUpper(Session& s) {
    std::string_view t = Trimmed(s.raw);
    s.up.Build(t);
}

// Every line makes the counters due, in the colour of that moment; they
// are drawn on every 64th line and before anything is drawn over them or the
// screen is waited on or left (see FlushCounters), so the screen is never
// seen otherwise than as if each line had drawn them.
[[gnu::always_inline]] inline void CountersDue(Session& s, bool bytes) {
    s.counters_due |= bytes ? 3u : 1u;
    s.counters_attr = host::CurrentAttr();
    if ((s.line_count & 63) == 0) FlushCounters(s);
}

// Every test of PosterLines needs one of these texts.
constexpr uint32_t kPosterFacts = LineFactBit("POSTED") | LineFactBit("SUBMITTED BY:");

void PosterLines(Session& s) {
    if (!Has(s.up, "POSTED") && !Has(s.up, "SUBMITTED BY:")) return;
    bool rewrote = false;
    if (s.body && !s.outside_recipe) {
        int sb = InStr(s.up, "SUBMITTED BY:");
        int p = InStr(s.up, "POSTED");
        // The positions are those of the trimmed line the upper copy was
        // made from, so that is the text cut.
        std::string_view line = Trimmed(s.raw);
        if (sb > 0 && sb < 8) {
            int q = InStr(s.up, "SUBMITTED BY");
            std::string rest(size_t(q + 12) < line.size() ? line.substr(size_t(q + 12)) : "");
            s.raw = "   : As Posted by:" + rest;
            s.rewritten_poster = rewrote = true;
        } else if (sb < 1 && p > 0 && p < 8) {
            std::string rest(size_t(p - 1) < line.size() ? line.substr(size_t(p - 1)) : "");
            s.raw = "   : As " + rest;
            s.rewritten_poster = rewrote = true;
        }
    }
    if (rewrote) return;
    if (Has(s.up, ": POSTED") || (Has(s.up, "SUBMITTED BY:") && !s.body && !s.outside_recipe)) {
        int sb = InStr(s.raw, "Submitted by:");
        int by = InStr(s.raw, "by ", 31);
        if (sb >= 1 && sb <= 7) {
            Center(s, 13, LTrim(s.raw));
        } else if (by > 30) {
            Center(s, 13, "Posted " + s.raw.substr(size_t(by - 1)));
            Center(s, 19, s.raw.substr(0, size_t(by - 1)));
        } else {
            Center(s, 13, s.raw);
        }
    }
}

void CopyLine(Session& s, std::string_view line) {
    // The copy is only needed by the whole-message clips; a runaway message
    // (no end in sight) keeps its first lines, up to a bound in bytes too.
    if (s.message_copy.empty()) s.message_copy_bytes = 0;
    if (s.message_copy.size() >= 20000 || s.message_copy_bytes + line.size() > kMessageCopyBytes)
        return;
    s.message_copy_bytes += line.size();
    s.message_copy.emplace_back(line);
}

// Steps of NextLine that matter only inside a recipe.
bool RecipeLineTests(Session& s) {
    if (s.outside_recipe) return true;
    // Without these texts and without weeding every step below ends with
    // the line as it is: most lines of a recipe.
    constexpr uint32_t kRare = LineFactBit("NEXT MESSAGE") | LineFactBit("LEVON PRAT");
    if (!s.opt_weeding && s.up.facts_known() && !(s.up.facts() & kRare)) return true;
    // "CONTINUED" at position 1..9: only the first 17 characters can hold it.
    if (Has(s.up, "NEXT MESSAGE") && Has(std::string_view(s.up).substr(0, 17), "CONTINUED")) {
        bool more = true;
        for (;;) {
            StoreLine(s, s.raw);
            if (s.message_ended >= 1) break;
            if (!ReadMailLine(s)) {
                more = false;
                break;
            }
        }
        s.error_state = 1;
        s.err.continued = true;
        return more;
    }
    if (s.error_state == 1) return true;
    if (Has(s.up, "LEVON PRAT") && !Has(s.up, "SUBMITTED") && !Has(s.up, ": POSTED")) {
        s.raw.clear();
        s.up.Clear();
        return true;
    }
    if (!SameText(s.marker_of, s.end_marker)) {
        // In the strings' own room: the marker changes with every recipe.
        s.marker_of.assign(s.end_marker);
        s.marker_key.assign(Trimmed(s.end_marker));
        host::UpperCopy(s.marker_key.data(), s.marker_key.data(), s.marker_key.size());
        s.marker_needle = Needle(s.marker_key);
    }
    if (!s.marker_key.empty() && Has(s.up, s.marker_needle)) return true;
    if (s.opt_weeding && !s.body_weed_hit) {
        // Most lines hold none, as the line feed found.
        if (s.up.body_word() == 0) return true;
        // The words the line holds, in list order.
        s.body_search.FindAll(s.up, s.weed_places);
        if (s.weed_places.empty()) return true;
        if (s.found_words.empty() && !s.body && Has(s.up, ": POSTED:")) return true;
        for (uint32_t place : s.weed_places) {
            if (!s.found_words.empty()) s.found_words += ", ";
            s.found_words += s.body_words[place];
        }
        s.body_weed_hit = true;
        s.weed_hit = true;
    }
    return true;
}

}  // namespace

// The counters' picture "##,###,###": right-aligned in 10 columns, grouped
// by commas; a wider number shows whole behind "%", as Using marks it.
void ShowCounter(int row, int64_t v, uint8_t attr) {
    if (v < 0) {
        host::PutText(row, 66, Using("##,###,###", double(v)), attr);
        return;
    }
    char text[32];
    size_t at = sizeof text;
    uint64_t n = uint64_t(v);
    for (int digits = 0; digits == 0 || n > 0; ++digits, n /= 10) {
        if (digits > 0 && digits % 3 == 0) text[--at] = ',';
        text[--at] = char('0' + n % 10);
    }
    if (sizeof text - at > 10)
        text[--at] = '%';
    else
        while (sizeof text - at < 10) text[--at] = ' ';
    host::PutText(row, 66, std::string_view(text + at, sizeof text - at), attr);
}

void FlushCounters(Session& s) {
    if (!s.counters_due) return;
    ShowCounter(22, s.line_count, s.counters_attr);
    if (s.counters_due & 2u)
        ShowCounter(21, s.byte_count, s.counters_attr);
    s.counters_due = 0;
}

void StoreLine(Session& s, std::string_view line) {
    if (s.buf_count >= kBufferLines) {
        s.buf_overflow = true;
        return;
    }
    CopyInto(s.buf[size_t(++s.buf_count)], line);
}

// The line reader's steps, inline in NextLine, which takes nearly every line.
[[gnu::always_inline]] inline bool ReadLineSteps(Session& s) {
    for (;;) {
        FedLine line;
        if (!s.in || !s.in->Next(line)) {
            s.eof = true;
            s.raw.clear();
            s.up.Clear();
            return false;
        }
        CopyInto(s.raw, line.raw);
        s.up.Fed(line.up, line.marks, line.facts, line.measure_hits, line.body_word);
        ++s.line_count;
        s.byte_count += int64_t(s.raw.size()) + 2;
        if (s.recovering) {
            CountersDue(s, false);
            return true;
        }
        CountersDue(s, true);
        if (!s.up.facts_known() || (s.up.facts() & kPosterFacts)) PosterLines(s);
        bool empty = s.raw.empty();
        if (!s.outside_recipe && empty && s.prev_empty) continue;
        s.prev_empty = empty;
        if (s.up.size() >= 10 && AtColumn(s.up, 3, "ORIGIN: ")) {
            ++s.message_ended;
            s.origin_seen = true;
        }
        return true;
    }
}

bool ReadMailLine(Session& s) { return ReadLineSteps(s); }

void PushBack(Session& s, const std::string& raw) {
    // The dispatcher's own line, handed back because NextLine gave no new
    // one: dispatching it again would start the same clip on it for ever.
    if (!s.line_taken && s.lines_taken == s.dispatched_at) return;
    s.pending.push_back({raw, false});
}

void CopyMessageLine(Session& s, const std::string& line) {
    if (s.in_message && s.message_ended == 0 && !s.carry_line) CopyLine(s, line);
}

BoundaryState SaveBoundary(const Session& s) {
    return {s.message_ended, s.origin_seen, s.carry_line, s.message_copy.size()};
}

void GiveBackLines(Session& s, const BoundaryState& before, const std::vector<std::string>& lines) {
    s.message_ended = before.message_ended;
    s.origin_seen = before.origin_seen;
    s.carry_line = before.carry_line;
    if (s.message_copy.size() > before.copy_size) s.message_copy.resize(before.copy_size);
    // When the last read gave no new line, the last one kept is the line in
    // hand again: a copy of one before it, or the line that started the clip.
    size_t n = lines.size();
    if (!s.line_taken && n > 0) --n;
    for (size_t i = 0; i < n; ++i) s.pending.push_back({lines[i], true});
}

// A message header met inside a message ends it there: the copy gets a
// closing origin line and the header is carried to the next message.
[[gnu::always_inline]] static inline bool HeaderEndsMessage(Session& s) {
    if (!s.in_message || !(Begins(s.raw, " BBS: ") || AtColumn(s.raw, 3, "Area: "))) return false;
    CopyLine(s, " ! Origin: Dumb luck via GVN - News message found before end");
    if (s.message_ended == 0) s.carry_line = true;
    ++s.message_ended;
    return true;
}

bool NextLine(Session& s) {
    if (!s.pending.empty()) {
        // A line read ahead: the message's end is found again where it lies.
        Session::PendingLine p = std::move(s.pending.front());
        s.pending.erase(s.pending.begin());
        s.line_taken = true;
        ++s.lines_taken;
        s.raw = std::move(p.raw);
        BuildUpper(s);
        if (p.replay) {
            if (s.up.size() >= 10 && AtColumn(s.up, 3, "ORIGIN: ")) {
                ++s.message_ended;
                s.origin_seen = true;
            }
            if (HeaderEndsMessage(s)) return true;
        }
        return RecipeLineTests(s);
    }
    if (s.message_ended >= 2) {
        s.error_state = 1;
        s.line_taken = false;
        return true;
    }
    if (s.message_ended == 1) s.error_state = 1;
    if (!ReadLineSteps(s)) {
        s.error_state = 1;
        s.line_taken = false;
        return false;
    }
    s.line_taken = true;
    ++s.lines_taken;
    if (s.message_ended == 1 && s.opt_save_stripped) {
        if (s.clp) {
            s.clp->Print(s.raw);
            s.clp->Print("");
        }
        return true;
    }
    if (HeaderEndsMessage(s)) return true;
    return RecipeLineTests(s);
}

void MessageReset(Session& s) {
    s.buf_count = 0;
    s.trailer_laid = false;
    s.buf_overflow = false;
    s.outside_recipe = true;
    s.poster_seen = false;
    s.weed_hit = false;
    s.found_words.clear();
    s.duplicate = false;
    s.prev_empty = false;
}

void StartMessage(Session& s) {
    s.end_marker = "-End Recipe Export-";
    SetScheme(s.ui, 1);
    Blank(18, 3, 74);
    Blank(23, 3, 76);
    if (s.message_ended >= 1) {
        s.message_ended = 0;
        s.header_seen = false;
        s.body = false;
    }
    ErrorReset(s);
    s.qb_header.assign("-Begin Recipe Export- QBook via GVN")
        .append(kVersion)
        .append(s.date)
        .append(" ")
        .append(host::TimeText());
    if (!s.carry_line) {
        s.message_copy.clear();
        s.in_message = false;
    } else {
        // The header that ended the previous message begins this one's copy.
        s.message_copy.clear();
        s.in_message = s.header_seen = true;
        CopyLine(s, s.raw);
        s.carry_line = false;
    }
    MessageReset(s);
}

void PostedLine(Session& s) {
    // Built in strings kept in the session: this runs for every recipe.
    std::string& a = s.area_work;
    a.assign(s.area);
    for (char& c : a)
        if (c == '\xC4') c = ' ';
    const std::string_view area = Trimmed(a);
    if (area != s.area_shown) {
        s.area_shown.assign(area);
        Center(s, 19, area);
    }
    if (s.body) {
        std::string& p = s.posted_line;
        p.assign(s.rewritten_poster ? ": RePosted: " : ": Posted: ");
        p.append(area);
        p.append(" on ");
        p.append(Trimmed(s.message_date));
        p.append(" by ");
        p.append(Trimmed(s.poster));
        p.resize(RTrimmed(p).size());  // it begins with ':', so only its end can be blank
        s.rewritten_poster = false;
    } else {
        s.posted_line.clear();
    }
    WeedTitle(s);
}

namespace {

// Start lines of the Others-form layouts, tested in this order.
struct OthersStart {
    enum Test { kUpperHolds, kRawHolds, kUpperBegins } test;
    Needle text;
    Needle also;  // a second text the upper copy must hold, or empty
    Layout layout;
};
constexpr OthersStart kOthersStarts[] = {
    {OthersStart::kUpperHolds, "*  EXPORTED FROM", "*  KEY HOME GOURMET", Layout::kKeyHome},
    {OthersStart::kUpperHolds, "*  EXPORTED FROM", "", Layout::kMasterCook},
    {OthersStart::kRawHolds, "********** FROM SCRATCH", "", Layout::kFromScratch},
};
constexpr OthersStart kGenericStarts[] = {
    {OthersStart::kUpperBegins, "***START", "", Layout::kOthers},
    {OthersStart::kUpperBegins, "---START", "", Layout::kOthers},
    {OthersStart::kUpperBegins, "--MM", "", Layout::kOthers},
};

ClipEnd StartClip(Session& s, Layout l) {
    switch (l) {
        case Layout::kOthers: return OthersClip(s);
        case Layout::kFromScratch: return FromScratchClip(s);
        case Layout::kVantoni: return VantoniClip(s);
        default: return MasterCookClip(s, l);
    }
}

bool Matches(const Session& s, const OthersStart& m) {
    bool hit = false;
    switch (m.test) {
        case OthersStart::kUpperHolds: hit = Has(s.up, m.text); break;
        case OthersStart::kRawHolds: hit = Has(s.raw, m.text); break;
        case OthersStart::kUpperBegins: hit = Begins(s.up, m.text.text); break;
    }
    return hit && (m.also.text.empty() || Has(s.up, m.also));
}

// The message's end reached the dispatcher: the closing lines of the
// message copy, and the copy goes to the names or free-form file. A message
// that is both is a names message.
void WholeMessageEnd(Session& s) {
    if (s.names_message) {
        s.free_form = false;
        s.names_count += 1;
        CopyLine(s, " Saved Name # " + host::NumText(s.names_count));
    } else if (s.free_form) {
        s.free_count += 1;
        CopyLine(s, " Saved Free-Form Recipe # " + host::NumText(s.free_count));
    }
    CopyLine(s, " Ending AT " + Using("##,###,###", double(s.line_count)) + " of INPUT FILE " +
                    s.names[30]);
    // A message cut short by the next one's header ends at its origin line;
    // the header belongs to the next message.
    if (!s.carry_line) CopyLine(s, s.raw);
    if (s.names_message || s.free_form) ClipWholeMessage(s);
}

ClipEnd FidoHeader(Session& s) {
    // Worked on in strings kept in the session: this runs for every message.
    std::string& up = s.poster_up;
    up.assign(s.poster);
    host::UpperCopy(up.data(), up.data(), up.size());
    std::string& tidy = s.poster_work;
    tidy.assign(up);
    s.separator_work.assign(s.separator);
    if (TitleCase(tidy, s.separator_work, s.opt_upper)) {
        // A short name is no title error: it only gets the same case.
        tidy.assign(Trimmed(up));
        SetTitleCase(tidy, s.opt_upper);
    }
    s.poster.assign(tidy);
    if (s.body) {
        s.poster.resize(26, ' ');
        s.poster_shown.assign("FidoNet Msg: ").append(s.poster);
        Center(s, 13, s.poster_shown);
    } else {
        Center(s, 13, s.raw);
    }
    up.assign(s.poster);
    host::UpperCopy(up.data(), up.data(), up.size());
    if (s.opt_names) {
        const std::string_view field = RTrimmed(up);
        for (const std::string& name : s.cfg.LookForNames) {
            const std::string_view n = RTrimmed(name);
            if (n.empty() || n == "N/A") continue;
            if (Has(field, Needle(n))) {
                s.names_message = true;
                s.free_form = false;
            }
        }
    }
    if (Has(up, "VANTONI")) return VantoniClip(s);
    if (s.opt_save_stripped && s.clp) s.clp->Print(s.raw);
    return ClipEnd::kDone;
}

// One line through the dispatcher's tests; returns kEof when a clip met the
// end of the file.
ClipEnd DispatchLine(Session& s) {
    if (AtColumn(s.raw, 3, "Area: ")) {
        s.area.assign(Mid(s.raw, 8, 25));
        s.in_message = s.header_seen = true;
    }
    if (Begins(s.raw, " BBS: ") && !s.in_message) s.in_message = s.header_seen = true;
    if (s.in_message) s.body = true;
    // The export lines hold a '-', the start lines below a '*' (the upper
    // copy has the same ones) and a title line a ':': most lines hold none.
    const unsigned held = HoldsBytes(s.raw, '-', '*', ':');
    const bool dash = held & 1u;
    const bool star = held & 2u;
    const bool colon = held & 4u;
    if (dash && Has(s.raw, "-Begin Recipe Export")) {
        s.export_header = true;
        return ClipEnd::kDone;
    }
    if (dash && Has(s.up, "MMMMM----- RECIPE VIA")) return ClipEnd::kDone;

    // "Title:" at position 1..9, so within the first 14 characters; a quote
    // mark in front of it is a quoted recipe, one in the title is not.
    if (colon) {
        size_t t = std::string_view(s.raw).substr(0, 14).find("Title:");
        if (t != std::string::npos && std::string_view(s.raw).substr(0, t).find('>') == std::string::npos)
            return TitleHandler(s);
    }
    // The first two rows look for the same text.
    if (star && Has(s.up, kOthersStarts[0].text)) {
        for (const OthersStart& m : {kOthersStarts[0], kOthersStarts[1]})
            if (Matches(s, m)) return StartClip(s, m.layout);
    }
    if (star && Matches(s, kOthersStarts[2])) return StartClip(s, kOthersStarts[2].layout);
    if (Begins(s.raw, "    **********")) return CompuChefClip(s);
    // Each generic start begins with '*' or '-'.
    const char first = s.up.empty() ? '\0' : std::string_view(s.up)[0];
    if (first == '*' || first == '-') {
        for (const OthersStart& m : kGenericStarts)
            if (Matches(s, m)) return StartClip(s, m.layout);
    }

    if (s.in_message && s.message_ended == 0 && !s.carry_line) CopyLine(s, s.raw);

    if (s.message_ended >= 1) {
        if (s.in_message && (s.names_message || s.free_form)) WholeMessageEnd(s);
        StartMessage(s);
        return ClipEnd::kDone;
    }
    if (!s.body) return ClipEnd::kDone;

    if (s.header_seen) {
        if (AtColumn(s.raw, 38, "Conf: ")) s.area.assign(Mid(s.raw, 44, 20));
        if (Begins(s.raw, "Date: ")) s.message_date.assign(RTrimmed(Mid(s.raw, 7, 28)));
        if (AtColumn(s.raw, 54, "Date: ")) s.message_date.assign(Mid(s.raw, 60, 10));
        if (Begins(s.raw, "From: ") && !s.poster_seen) {
            if (Has(s.raw, "Refer#:")) {
                s.poster.assign(Mid(s.raw, 7, 28));
                s.poster_seen = true;
                return FidoHeader(s);
            }
        } else if (AtColumn(s.raw, 3, "From: ") && !s.poster_seen && Has(s.raw, "Read:")) {
            s.poster.assign(Mid(s.raw, 9, 28));
            s.poster_seen = true;
            return FidoHeader(s);
        }
    }
    if (s.opt_free_form && !s.names_message && s.raw.find('>') == std::string::npos) {
        // Past three the count decides nothing more.
        if (s.measure_hits < 3) s.measure_hits += s.up.measure_hits();
        if (s.measure_hits >= 3) s.free_form = true;
    }
    if (s.opt_save_stripped && s.clp) s.clp->Print(s.raw);
    return ClipEnd::kDone;
}

}  // namespace

ClipEnd LineDispatcher(Session& s) {
    for (;;) {
        s.body_weed_hit = false;
        // Past a second message end NextLine reads nothing and raises the
        // error state; a clip that found no recipe clears it again, so the
        // second end alone must start the next message, or the line in hand
        // would start that clip for ever.
        if (s.error_state == 1 || s.message_ended >= 2) {
            if (s.message_ended == 0 && s.buf_count > 0) ErrorRecordWriter(s, nullptr);
            StartMessage(s);
        }
        // Back here every recipe queued is whole: its record, conversions
        // and title are one unit of the next batch.
        if (s.unit_open) EndUnit(s);
        if (host::PollKey() == host::key::F10) CrashStep(s);
        if (!NextLine(s)) return ClipEnd::kEof;
        s.dispatched_at = s.lines_taken;
        if (DispatchLine(s) == ClipEnd::kEof) return ClipEnd::kEof;
    }
}

}  // namespace gvn::reap
