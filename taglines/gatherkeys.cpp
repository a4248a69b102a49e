/*
 * Loads the keys of both bases in large pieces, answers whether a tagline is already held, and
 * appends new records through a buffer. LoadKeys must run before the first search, and from then
 * on whoever appends a record must add its key as well, since the bases are not read again. The
 * keys are built the same way when loaded, added and searched for; a change to one of these alone
 * would let duplicates through.
 */
#include "taglines/gatherkeys.h"

#include <algorithm>
#include <vector>

#include "host/basic.h"
#include "host/dos.h"

namespace gvmotto {
namespace {

// Every whole record of a base, a piece of about 64 KB at a time.
template <typename Fn>
void ForEachPiece(const std::string& path, size_t len, Fn fn) {
    if (!host::Exists(path)) return;
    host::ByteIn in(path, host::Source::kKept);
    const int64_t size = in.Size();
    // The buffer is the largest multiple of the record length within 65536: records of 100 bytes
    // give 655 of them, or 65500 bytes.
    std::string buf((65536 / len) * len, '\0');
    for (int64_t at = 0; at < size;) {
        const size_t got = in.ReadAt(at, buf.data(), buf.size());
        // Less than one record is left, so the broken piece at the end gets no key.
        if (got < len) break;
        fn(std::string_view(buf).substr(0, got / len * len));
        // Moves on by whole records only. With records of 100 bytes, a read of 250 passes on 200,
        // and the next one starts at 200.
        at += static_cast<int64_t>(got / len * len);
    }
    in.Close();
}

}  // namespace

void LoadKeys(Motto& m, Gathering& g) {
    const size_t tags = static_cast<size_t>(RecordCount(m.tag_idx, kTagLen));
    g.tags.whole.Reserve(tags + 64, tags * kTagLen);
    g.tags.first30.Reserve(tags + 64, tags * 30);
    std::string up;
    std::vector<std::string_view> whole, first30;
    ForEachPiece(m.tag_idx, kTagLen, [&](std::string_view piece) {
        // The views below point into this buffer, so they must be inserted before the next piece
        // overwrites it.
        up.resize(piece.size());
        host::UpperCopy(up.data(), piece.data(), piece.size());
        whole.clear();
        first30.clear();
        for (size_t r = 0; r < up.size(); r += kTagLen) {
            const std::string_view rec = std::string_view(up).substr(r, kTagLen);
            whole.push_back(host::Trimmed(rec));
            first30.push_back(host::Trimmed(rec.substr(0, 30)));
        }
        g.tags.whole.InsertMany(whole);
        g.tags.first30.InsertMany(first30);
    });
    const size_t origins = static_cast<size_t>(RecordCount(m.origin_idx, kOriginLen));
    // 52 is the longest key: 15 and 15 for the names, 20 for the address, and two separators.
    g.origins.Reserve(origins + 64, origins * 52);
    std::string keys;
    std::vector<std::string_view> views;
    ForEachPiece(m.origin_idx, kOriginLen, [&](std::string_view piece) {
        keys.clear();
        // Only end positions are kept while the string grows, as growing may move it; the views
        // are made once it is complete.
        std::vector<size_t> ends;
        for (size_t r = 0; r < piece.size(); r += kOriginLen) {
            const std::string_view rec = piece.substr(r, kOriginLen);
            keys += OriginKey(rec.substr(99, 15), rec.substr(114, 15), rec.substr(79, 20));
            ends.push_back(keys.size());
        }
        views.clear();
        for (size_t i = 0, from = 0; i < ends.size(); from = ends[i++])
            views.push_back(std::string_view(keys).substr(from, ends[i] - from));
        g.origins.InsertMany(views);
    });
}

// Each record goes into both sets, whichever of them Has will ask.
void TagKeys::Add(std::string_view rec) {
    char up[kTagLen];
    const size_t n = std::min(rec.size(), sizeof up);
    host::UpperCopy(up, rec.data(), n);
    const std::string_view u(up, n);
    whole.Insert(host::Trimmed(u));
    first30.Insert(host::Trimmed(u.substr(0, 30)));
}

bool TagKeys::Has(const std::string& text) const {
    const std::string up = host::Upper(text);
    if (up.find("DRIFTWOOD") != std::string::npos)
        return first30.Has(host::Trimmed(std::string_view(up).substr(0, 30)));
    return whole.Has(host::Trimmed(up));
}

// The names are upper-cased before the address is added, which is how the address keeps its case.
// Ann, Lee and 1:2/3 give ANN LEE, a newline and 1:2/3.
std::string OriginKey(std::string_view first, std::string_view last, std::string_view address) {
    std::string key;
    key.reserve(52);
    key += host::Trimmed(first);
    key += ' ';
    key += host::Trimmed(last);
    host::UpperCopy(key.data(), key.data(), key.size());
    key += '\n';
    key += host::Trimmed(address);
    return key;
}

BaseAppender::BaseAppender(const std::string& path, int record_len) : len_(record_len) {
    host::RandomFile f(path, record_len);
    const int64_t length = f.Length();
    count_ = f.Count();
    // With records of 100 bytes and a length of 250, the last 50 bytes are put back as a record of
    // their own and counted.
    if (length % record_len != 0) {
        f.Put(count_ + 1, f.Get(count_ + 1).substr(0, static_cast<size_t>(length % record_len)));
        ++count_;
    }
    // Closed before the same file is opened again for appending.
    f.Close();
    out_ = std::make_unique<host::TextOut>(path, host::TextOut::kAppend);
}

void BaseAppender::Add(const std::string& rec) {
    out_->Write(host::Pad(rec, static_cast<size_t>(len_)));
    ++count_;
    if (++pending_ >= 256) Flush();
}

void BaseAppender::Flush() {
    out_->Flush();
    pending_ = 0;
}

}  // namespace gvmotto
