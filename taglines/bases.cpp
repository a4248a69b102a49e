// The two bases and ADR_BOOK.CFG: records, the purges with their backups,
// the sort commands.
#include <algorithm>

#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/shell.h"
#include "host/video.h"
#include "taglines/motto.h"

namespace gvmotto {

// Reads, purges and sorts the tagline and origin bases, which are files of fixed-length records,
// and keeps the two directories of ADR_BOOK.CFG. Each purge copies its base to a backup, checks
// the copy, reads the records from the backup and writes the base anew from those it keeps. The
// Read and Write methods fix the byte layout of a record and must change together. SortBases
// purges both bases before it starts the sort batch file.
OriginRecord OriginRecord::Read(std::string_view b) {
    std::string s(b.substr(0, kOriginLen));
    // Padding a short record to full length keeps the fixed offsets below inside the string.
    s.resize(kOriginLen, ' ');
    OriginRecord r;
    r.text = s.substr(0, 79);
    r.address = s.substr(79, 20);
    r.first = s.substr(99, 15);
    r.last = s.substr(114, 15);
    return r;
}

std::string OriginRecord::Write() const {
    // The widths match the offsets in Read: 79 + 20 + 15 + 15 = 129 bytes, with the fields
    // starting at 0, 79, 99 and 114.
    return host::Pad(text, 79) + host::Pad(address, 20) + host::Pad(first, 15) +
           host::Pad(last, 15);
}

// A field of length zero counts as blank, but one holding NUL bytes does not.
bool OriginRecord::Blank() const {
    auto blank = [](const std::string& f) { return f.find_first_not_of(' ') == std::string::npos; };
    return blank(text) && blank(address) && blank(first) && blank(last);
}

void OriginRecord::Clear() { *this = OriginRecord{}; }

// Decides what OriginPurge keeps: last name and address must start with something other than a
// blank, and the first name must hold more than blanks and not contain "ERROR" in upper or lower
// case. The text is not looked at, so a record with an empty text can stay.
bool KeepOrigin(const OriginRecord& r) {
    if (r.last.empty() || r.last[0] == ' ') return false;
    if (!r.first.empty() && r.first[0] == '\0') return false;
    if (host::Trim(r.first).empty()) return false;
    if (host::Upper(r.first).find("ERROR") != std::string::npos) return false;
    if (r.address.empty() || r.address[0] == ' ') return false;
    return true;
}

AddressBook AddressBook::Read(std::string_view b) {
    std::string s(b.substr(0, kAdrBookLen));
    s.resize(kAdrBookLen, ' ');
    // Write fills the last 30 bytes with NULs. Turning NULs into blanks lets RTrim shorten a
    // directory that was padded with them.
    std::replace(s.begin(), s.end(), '\0', ' ');
    AddressBook a;
    a.dir212 = s.substr(0, 30);
    a.dir220 = s.substr(30, 30);
    return a;
}

std::string AddressBook::Write() const {
    return host::Pad(dir212, 30) + host::Pad(dir220, 30) + std::string(30, '\0');
}

int RecordCount(const std::string& path, int len) {
    if (!host::Exists(path)) return 0;
    // Rounds up, so a partial last record counts as ReadTaglines and ReadOrigins count it: 300
    // bytes at length 129 give (300 + 128) / 129 = 3.
    return static_cast<int>((host::FileLen(path) + len - 1) / len);
}

// A base cut short (a damaged copy, a full disk) ends in part of a
// record: it is read as a record padded with blanks, so nothing of it is
// lost when the base is written again.
std::vector<std::string> ReadTaglines(const std::string& path) {
    std::vector<std::string> out;
    if (!host::Exists(path)) return out;
    const std::string bytes = host::ReadFile(path, host::Source::kKept);
    for (size_t at = 0; at < bytes.size(); at += kTagLen)
        out.push_back(host::Pad(std::string_view(bytes).substr(at, kTagLen), kTagLen));
    return out;
}

// A cut last record is kept here too, padded by OriginRecord::Read.
std::vector<OriginRecord> ReadOrigins(const std::string& path) {
    std::vector<OriginRecord> out;
    if (!host::Exists(path)) return out;
    const std::string bytes = host::ReadFile(path, host::Source::kKept);
    for (size_t at = 0; at < bytes.size(); at += kOriginLen)
        out.push_back(OriginRecord::Read(std::string_view(bytes).substr(at, kOriginLen)));
    return out;
}

void ReadAddressBook(Motto& m) {
    host::RandomFile f("ADR_BOOK.CFG", kAdrBookLen);
    m.book = AddressBook::Read(f.Get(1));
    f.Close();
    m.dir212 = host::RTrim(m.book.dir212);
    m.dir220 = host::RTrim(m.book.dir220);
}

void WriteAddressBook(Motto& m) {
    std::string rec = m.book.Write();
    if (host::Exists("ADR_BOOK.CFG")) {
        // Only the directories are ours to change; the rest stays as it is.
        std::string old = host::ReadFile("ADR_BOOK.CFG", host::Source::kKept);
        // A file shorter than one record has no complete remainder to keep, so the new record
        // replaces it whole.
        if (old.size() >= static_cast<size_t>(kAdrBookLen)) {
            rec.replace(60, 30, old.substr(60, 30));
            // Bytes after the first record are carried over unchanged.
            rec += old.substr(kAdrBookLen);
        }
    }
    host::WriteFileAtomic("ADR_BOOK.CFG", rec);
    // Read back so that the trimmed directories in Motto agree with what was just stored.
    ReadAddressBook(m);
}

// A zero status alone is not believed: the target must exist, be a file and equal the source byte
// for byte. The directory test comes before ReadFile, which needs a file to compare.
bool CopyChecked(const std::string& verb, const std::string& from, const std::string& to) {
    const int rc = host::Shell(verb + " " + from + " " + to);
    if (rc != 0 || !host::Exists(to) || host::IsDirectory(to)) return false;
    return host::ReadFile(to, host::Source::kKept) == host::ReadFile(from, host::Source::kKept);
}

// Cuts the text at the marker: "So long ___ Blue Wave" gives "So long". Text without the marker
// comes back untrimmed.
std::string TearTextCut(const std::string& text) {
    const size_t at = text.find(" ___ Blue Wave");
    if (at == std::string::npos) return text;
    return host::Trim(text.substr(0, at));
}

namespace {

void CopyFailed(Motto& m) {
    for (int i = 0; i < 3; ++i) host::Beep();
    Msg(m, 12, "ERROR - File copy did not occur as programmed!");
    WaitOrKey(m, 12);
}

}  // namespace

bool TaglinePurge(Motto& m) {
    MainTitle(m);
    Msg(m, 4, "Processing (Purging) TagLines");
    Msg(m, 12, "Copying " + m.tag_idx + " To " + m.tag_bak);
    Msg(m, 10, "Copying and Processing back to " + m.tag_idx);
    // With no base there is nothing to purge, which counts as success.
    if (!host::Exists(m.tag_idx)) return true;
    // The backup is replaced only by a complete copy, and the base only by
    // its complete purged copy: a failed step leaves both as they were.
    if (!CopyChecked("Copy", m.tag_idx, m.tag_bak)) {
        CopyFailed(m);
        return false;
    }
    gvn::SetScheme(m.ui, 2);
    At(16, 30, "Saving          Taglines");
    std::string out;
    int r = 0;
    for (std::string rec : ReadTaglines(m.tag_bak)) {
        ++r;
        if (rec.find_first_not_of(' ') != std::string::npos) {
            if (rec.find(" ___ Blue Wave") != std::string::npos) {
                At(12, 1, rec);
                // Padded back to kTagLen, because the shortened text would otherwise shift the
                // records after it.
                rec = host::Pad(TearTextCut(rec), kTagLen);
                At(13, 1, rec);
            }
            out += rec;
        }
        // Counts the records read, including the blank ones left out.
        At(16, 38, host::NumText(r));
    }
    host::WriteFileAtomic(m.tag_idx, out);
    gvn::SetScheme(m.ui, 1);
    return true;
}

bool OriginPurge(Motto& m) {
    gvn::SetScheme(m.ui, 1);
    host::Cls();
    if (!host::Exists(m.origin_idx)) return true;
    gvn::SetScheme(m.ui, 2);
    Msg(m, 5, "Purging blank records from DataBase");
    host::Locate(6, 30);
    if (!CopyChecked("copy", m.origin_idx, m.origin_bak)) {
        CopyFailed(m);
        gvn::SetScheme(m.ui, 1);
        return false;
    }
    std::string out;
    int kept = 0;
    for (const OriginRecord& r : ReadOrigins(m.origin_bak)) {
        if (!KeepOrigin(r)) continue;
        out += r.Write();
        At(12, 30, "Record #" + host::NumText(++kept));
    }
    // If no record passes KeepOrigin the base becomes empty, while the backup still holds the
    // former records.
    host::WriteFileAtomic(m.origin_idx, out);
    gvn::SetScheme(m.ui, 1);
    return true;
}

Next SortCommand(Motto& m, const std::string& batch) {
    // A status other than 0 changes what is shown, not the return value, which is kEnd either way.
    const int status = ShellAndRestore(m, batch + " " + m.home.sort_utility + " " + m.work_dir);
    gvn::SetScheme(m.ui, 1);
    host::Cls();
    if (status != 0) {
        // The batch file leaves a base it could not sort as it was; say so
        // before the screen moves on.
        host::Beep();
        gvn::SetScheme(m.ui, 4);
        Msg(m, 10, batch + " did not sort every base - those are left as they were");
        gvn::SetScheme(m.ui, 1);
    }
    Msg(m, 12, "Returning to MAIN menu after DOS shell");
    WaitOrKey(m, 2);
    return Next::kEnd;
}

Next SortBases(Motto& m) {
    // The purge results are not used: after a failed copy the base is unchanged, and the sort goes
    // ahead on it.
    TaglinePurge(m);
    OriginPurge(m);
    WaitOrKey(m, 1);
    host::Cls();
    const Next n = SortCommand(m, "DUOSEQ");
    WaitOrKey(m, 1);
    return n;
}

}  // namespace gvmotto
