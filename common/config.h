// The configuration file GVN_CFG.CFG (388-byte records, record n =
// configuration n) and the colour groups COLORS.GVN (24-byte records).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gvn {

inline constexpr int kConfigRecordLen = 388;
inline constexpr int kColorSetLen = 24;
inline constexpr int kMaxConfigs = 9;

// Six EGA palette colours 0-63, stored as little-endian single floats.
struct ColorSet {
    float MainFore = 56, MainBack = 7, HighlightFore = 63, HighlightBack = 56,
          MessageFore = 40, MessageBack = 63;
    static ColorSet Read(std::string_view bytes24);
    std::string Write() const;
    bool operator==(const ColorSet&) const = default;
};

struct ConfigRecord {
    std::string SourceDir = "C:\\M";
    std::string DestDir = "C:\\REC\\CFG_#";
    std::string WorkDir = "C:\\GVN_OUT";
    std::string QBookDir = "C:\\QBOOK";
    std::string MealMasterDir = "C:\\MM";
    std::array<std::string, 5> LookForNames{"N/A", "N/A", "N/A", "N/A", "N/A"};
    std::string BrowseProgram = "LIST";
    std::string SpareBlock = std::string(40, '\0');  // raw bytes, carried along
    std::string ReservedField;
    std::string DeleteMark;
    float OptWeeding = 0, OptSaveSource = 1, OptSaveDuplicates = 0, OptSaveStripped = 0,
          OptNamesFile = 0, OptUpperCase = 0, OptSaveFreeForm = 1, ColorFlag = 1,
          OptConvertQuikBook = 0, OptConvertMealMaster = 1, OptSaveErrors = 1,
          OptPosterInfo = 1, OptDeleteCatsKeys = 1;
    ColorSet Colors;

    // Text fields are trimmed of trailing blanks on reading and padded on
    // writing; a record of zeros reads as empty texts with all flags off.
    static ConfigRecord Read(std::string_view bytes388);
    std::string Write() const;
    bool operator==(const ConfigRecord&) const = default;
};

// A flag is on only when it is exactly 1.
inline bool FlagOn(float f) { return f == 1.0f; }

// Little-endian single float at a byte position.
float GetSingle(std::string_view bytes, size_t offset);
void PutSingle(std::string& bytes, size_t offset, float v);

// Reading the configuration file by DOS path. Count = length / 388.
int ConfigCount(const std::string& cfg_path);
ConfigRecord ReadConfig(const std::string& cfg_path, int n);  // 1-based
void WriteConfig(const std::string& cfg_path, int n, const ConfigRecord& rec);

// Removal of configuration n (the pack): mark it "DELETED", copy the file
// to the backup, and only when the backup is complete rebuild the file
// without the marked records. Returns the new count; throws RuntimeError
// (the file left as it was, with the mark) when a step fails.
int RemoveConfig(const std::string& cfg_path, const std::string& old_path, int n);

// COLORS.GVN: the groups; a missing or empty file is created with one
// default record first.
std::vector<ColorSet> ReadColorGroups(const std::string& colors_path);

}  // namespace gvn
