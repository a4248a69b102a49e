/*
 * Converts 388-byte configuration records and 24-byte colour groups to structs and back, and
 * maintains the files that hold them. Reading and writing share one set of offsets and member
 * tables, so a field keeps its place in both directions. The file functions address records by
 * number from 1 and pass their bytes through these conversions. Removal alone rewrites the whole
 * configuration file, and it works from the backup it has just made.
 */
#include "common/config.h"

#include <cstring>

#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/clock.h"

namespace gvn {
namespace {

// Byte offsets of the record.
constexpr size_t kText20[] = {0, 20, 40, 60, 80};
// The fields fill the record without gaps: five names of 20 from 100, 13 flags of 4 bytes from 312
// to 363, and 24 bytes of colours from 364 to the end at 388.
constexpr size_t kNames = 100, kBrowse = 200, kSpare = 220, kReserved = 260, kDelete = 272,
                 kFlags = 312, kColors = 364;

// The padded value must be exactly `width` long; any other length would shift every field after
// it.
void SetField(std::string& b, size_t off, size_t width, const std::string& v) {
    b.replace(off, width, host::Pad(v, width));
}

// The thirteen option flags in record order.
float ConfigRecord::* const kFlagMembers[] = {
    &ConfigRecord::OptWeeding,         &ConfigRecord::OptSaveSource,
    &ConfigRecord::OptSaveDuplicates,  &ConfigRecord::OptSaveStripped,
    &ConfigRecord::OptNamesFile,       &ConfigRecord::OptUpperCase,
    &ConfigRecord::OptSaveFreeForm,    &ConfigRecord::ColorFlag,
    &ConfigRecord::OptConvertQuikBook, &ConfigRecord::OptConvertMealMaster,
    &ConfigRecord::OptSaveErrors,      &ConfigRecord::OptPosterInfo,
    &ConfigRecord::OptDeleteCatsKeys,
};
// Entry i belongs to offset kText20[i], as entry i of the flag table belongs to kFlags + 4 * i.
// Reordering either table changes the file format.
std::string ConfigRecord::* const kDirMembers[] = {
    &ConfigRecord::SourceDir, &ConfigRecord::DestDir, &ConfigRecord::WorkDir,
    &ConfigRecord::QBookDir, &ConfigRecord::MealMasterDir,
};

}  // namespace

// Needs four bytes from `off`. Going through uint8_t stops a signed char from spreading its sign
// over the higher bytes, and the top byte is widened before its shift so that it cannot overflow
// an int. Bytes 00 00 80 3F give 0x3F800000, which is 1.0.
float GetSingle(std::string_view b, size_t off) {
    uint32_t u = static_cast<uint8_t>(b[off]) | static_cast<uint8_t>(b[off + 1]) << 8 |
                 static_cast<uint8_t>(b[off + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[off + 3])) << 24;
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Overwrites bytes in place and never grows the string, so `b` must already reach off + 4.
void PutSingle(std::string& b, size_t off, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

ColorSet ColorSet::Read(std::string_view b) {
    ColorSet c;
    c.MainFore = GetSingle(b, 0);
    c.MainBack = GetSingle(b, 4);
    c.HighlightFore = GetSingle(b, 8);
    c.HighlightBack = GetSingle(b, 12);
    c.MessageFore = GetSingle(b, 16);
    c.MessageBack = GetSingle(b, 20);
    return c;
}

std::string ColorSet::Write() const {
    std::string b(kColorSetLen, '\0');
    // The order must match the offsets in ColorSet::Read.
    const float v[] = {MainFore, MainBack, HighlightFore, HighlightBack, MessageFore, MessageBack};
    for (int i = 0; i < 6; ++i) PutSingle(b, 4 * i, v[i]);
    return b;
}

ConfigRecord ConfigRecord::Read(std::string_view raw) {
    std::string b(raw.substr(0, kConfigRecordLen));
    // A short record is filled up with zeros, so the fixed offsets below stay in range and the
    // missing fields read as empty or off.
    b.resize(kConfigRecordLen, '\0');
    // Zero bytes read as blanks: a record of zeros is empty texts, flags off.
    auto text = [&](size_t off, size_t w) {
        std::string s = b.substr(off, w);
        for (char& c : s) if (c == '\0') c = ' ';
        return host::RTrim(s);
    };
    ConfigRecord r;
    for (int i = 0; i < 5; ++i) r.*kDirMembers[i] = text(kText20[i], 20);
    for (int i = 0; i < 5; ++i) r.LookForNames[i] = text(kNames + 20 * i, 20);
    r.BrowseProgram = text(kBrowse, 20);
    // Taken raw, since blanking zeros and trimming would change bytes that have to survive a
    // rewrite.
    r.SpareBlock = b.substr(kSpare, 40);
    r.ReservedField = text(kReserved, 12);
    r.DeleteMark = text(kDelete, 40);
    for (int i = 0; i < 13; ++i) r.*kFlagMembers[i] = GetSingle(b, kFlags + 4 * i);
    r.Colors = ColorSet::Read(std::string_view(b).substr(kColors, kColorSetLen));
    return r;
}

std::string ConfigRecord::Write() const {
    std::string b(kConfigRecordLen, ' ');
    for (int i = 0; i < 5; ++i) SetField(b, kText20[i], 20, this->*kDirMembers[i]);
    for (int i = 0; i < 5; ++i) SetField(b, kNames + 20 * i, 20, LookForNames[i]);
    SetField(b, kBrowse, 20, BrowseProgram);
    std::string spare = SpareBlock.substr(0, 40);
    // Filled with zeros rather than blanks, so the default block compares equal after a round
    // trip.
    spare.resize(40, '\0');
    b.replace(kSpare, 40, spare);
    SetField(b, kReserved, 12, ReservedField);
    SetField(b, kDelete, 40, DeleteMark);
    for (int i = 0; i < 13; ++i) PutSingle(b, kFlags + 4 * i, this->*kFlagMembers[i]);
    b.replace(kColors, kColorSetLen, Colors.Write());
    return b;
}

int ConfigCount(const std::string& cfg_path) {
    if (!host::Exists(cfg_path)) return 0;
    // Whole records only: a file of 1000 bytes counts 2, and the last 224 bytes are ignored.
    return static_cast<int>(host::FileLen(cfg_path) / kConfigRecordLen);
}

ConfigRecord ReadConfig(const std::string& cfg_path, int n) {
    host::RandomFile f(cfg_path, kConfigRecordLen, false, true);
    return ConfigRecord::Read(f.Get(n));
}

void WriteConfig(const std::string& cfg_path, int n, const ConfigRecord& rec) {
    host::RandomFile f(cfg_path, kConfigRecordLen);
    // One past the last record is allowed and appends; anything further would leave a gap.
    if (n < 1 || n > f.Count() + 1) throw host::RuntimeError(host::kErrBadRecordNumber, "bad record number");
    f.Put(n, rec.Write());
}

int RemoveConfig(const std::string& cfg_path, const std::string& old_path, int n) {
    {
        // The inner block ends the life of `f` before the file is copied below.
        host::RandomFile f(cfg_path, kConfigRecordLen, false);
        if (n < 1 || n > f.Count()) throw host::RuntimeError(host::kErrBadRecordNumber, "bad record number");
        ConfigRecord r = ConfigRecord::Read(f.Get(n));
        r.DeleteMark = "DELETED";
        f.Put(n, r.Write());
    }
    if (host::Exists(old_path)) {
        host::Beep();
        host::KillFile(old_path);
    }
    host::CopyFile(cfg_path, old_path);
    // The original goes only when the backup is whole.
    if (!host::Exists(old_path) || host::FileLen(old_path) != host::FileLen(cfg_path))
        throw host::RuntimeError(host::kErrPathFileAccess, "backup " + old_path + " is incomplete");
    std::string backup = host::ReadFile(old_path, host::Source::kKept);
    std::string packed;
    // A part record at the end of the backup is not carried into the new file.
    for (size_t off = 0; off + kConfigRecordLen <= backup.size(); off += kConfigRecordLen) {
        std::string_view rec(backup.data() + off, kConfigRecordLen);
        // Every marked record goes, not just number n, so the count can fall by more than one. The
        // others are copied as raw bytes, without a pass through Read and Write.
        if (ConfigRecord::Read(rec).DeleteMark.find("DELETED") != std::string::npos) continue;
        packed.append(rec);
    }
    // Replaced in one step: a failure leaves the marked file, not a cut one.
    host::WriteFileAtomic(cfg_path, packed);
    return static_cast<int>(packed.size() / kConfigRecordLen);
}

std::vector<ColorSet> ReadColorGroups(const std::string& colors_path) {
    if (!host::Exists(colors_path) || host::FileLen(colors_path) == 0)
        host::WriteFileAtomic(colors_path, ColorSet{}.Write());
    std::string bytes = host::ReadFile(colors_path, host::Source::kKept);
    std::vector<ColorSet> out;
    // Only whole groups are taken; 50 bytes give two, and the last two bytes are left out.
    for (size_t off = 0; off + kColorSetLen <= bytes.size(); off += kColorSetLen)
        out.push_back(ColorSet::Read(std::string_view(bytes).substr(off, kColorSetLen)));
    return out;
}

}  // namespace gvn
