// The small shared records: title index, input-file list, weed words, and
// the clipper's dated output names.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gvn {

inline constexpr int kTitleRecordLen = 61;
inline constexpr int kFileListRecordLen = 76;
inline constexpr int kWeedWordLen = 40;

// IMPORTED.IDX record: two-letter layout code + upper-case title, padded.
struct TitleIndexRecord {
    std::string LayoutCode;  // "MM", "QB", ...
    std::string TitleKey;    // trimmed of trailing blanks on reading
    static TitleIndexRecord Read(std::string_view bytes61);
    std::string Write() const;  // 61 bytes, blank-padded (cut at 61)
};

// FILES.LST and its variants: one blank-padded path per 76-byte record.
std::vector<std::string> ReadFileList(const std::string& list_path);  // trimmed
// Records in a list file (length / 76), read as the shared list it is; 0
// when there is no list.
int64_t FileListCount(const std::string& list_path);
// Writes the list anew (records in order). A path over 76 bytes is refused
// with RuntimeError 64 before anything is written.
void WriteFileList(const std::string& list_path, const std::vector<std::string>& paths);

// Weed-word record: 40 bytes, upper case, blank-padded; blank = deleted.
std::string ReadWeedWord(std::string_view bytes40);  // trimmed
std::string WriteWeedWord(std::string_view word);    // padded
// All non-blank words of a list file, in record order.
std::vector<std::string> ReadWeedList(const std::string& path);
// The words of a weed list's bytes, as ReadWeedList gives them.
std::vector<std::string> WeedListWords(std::string_view bytes);

// "<prefix><mmdd>.<yy>" from a date "mm-dd-yyyy".
std::string DatedName(std::string_view prefix, std::string_view date_mmddyyyy);

}  // namespace gvn
