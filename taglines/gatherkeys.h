// The gathering's memory of what the bases hold, and the appending of new
// records to them. Keys are loaded once per run from the bases and kept up
// to date as records are added, so no line of mail reads a base.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "host/files.h"
#include "taglines/keyset.h"
#include "taglines/motto.h"

namespace gvmotto {

// Taglines are the same when their whole texts, upper-cased and trimmed,
// are; a text holding DRIFTWOOD when its first 30 characters are.
struct TagKeys {
    KeySet whole, first30;
    void Add(std::string_view rec);
    bool Has(const std::string& text) const;
};

// An origin's key: the names upper-cased and trimmed, joined by a blank;
// the address trimmed, its case kept.
std::string OriginKey(std::string_view first, std::string_view last, std::string_view address);
inline std::string OriginKey(const OriginRecord& r) { return OriginKey(r.first, r.last, r.address); }

struct Gathering {
    TagKeys tags;
    KeySet origins;
    int file_index = 0, file_count = 0;
};

// Fills the keys from both bases.
void LoadKeys(Motto& m, Gathering& g);

// New records go to the end of a base through a buffer, pushed out every
// few hundred records and when the file is done. A base whose length is not
// a whole number of records has its last piece padded to one first, so the
// new records stand at their places.
class BaseAppender {
public:
    BaseAppender(const std::string& path, int record_len);
    int Count() const { return static_cast<int>(count_); }
    void Add(const std::string& rec);
    void Flush();
    void Close() { out_->Close(); }

private:
    int len_;
    int64_t count_ = 0;
    int pending_ = 0;
    std::unique_ptr<host::TextOut> out_;
};

}  // namespace gvmotto
