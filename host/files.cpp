/*
 * Reads and writes files named by DOS paths: by line, block, record or byte offset, or as a whole.
 * OpenOrThrow turns a DOS path into a checked descriptor for most of this code, while the writers
 * that replace a file fill a temporary one beside the target and rename it into place. TextIn
 * reads through one buffer, where pos_ marks the next unread byte and len_ the end of the valid
 * data, and Fill alone refills it. The buffered writers hold output back until Flush, Close or
 * Commit, or until the next piece would not fit. A closed object has fd_ at -1, which makes a
 * second Close harmless.
 */
#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/dos.h"
#include "host/errors.h"

namespace host {
namespace {

// Small enough that what a read brings in is still in the cache when the
// lines are scanned: measured faster than 16, 32, 128 or 256 KB.
constexpr size_t kInBuf = 64 * 1024;
// Default limit of TextOut and the flush threshold of FileBeside.
constexpr size_t kOutBuf = 64 * 1024;
// A line longer than this comes back in pieces, so one endless line cannot
// take all memory.
constexpr size_t kMaxLine = 16 * 1024 * 1024;

// A new temporary file beside `target`, under a name nobody can have
// planted: random, created exclusively, never through a link.
int OpenTemporaryBeside(const std::string& target, std::string& tmp) {
    // The counter keeps two names made by one process apart even when the clock has not moved
    // between them.
    static uint64_t seq = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t r = (static_cast<uint64_t>(::getpid()) << 32) ^ ++seq;
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        r ^= static_cast<uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ull;
        char name[32];
        std::snprintf(name, sizeof name, ".gvn-%016llx.tmp", static_cast<unsigned long long>(r));
        // Appending to the full target path keeps the file in the target's directory, so the later
        // rename stays within one file system.
        tmp = target + name;
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name that is already taken is worth another try; any other failure goes back with
        // errno set for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Every open for writing refuses a link and anything but a regular file,
// and so does a kept file's open for reading; neither waits on a FIFO.
int OpenOrThrow(const std::string& dos, int flags, bool input, Source source = Source::kAny) {
    std::string host = HostPath(dos);
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    const bool regular_only = writing || source == Source::kKept;
    if (writing) flags |= O_NOFOLLOW;
    // Without this flag, opening a FIFO would wait for the other side. With it the open returns at
    // once, and either ENXIO or the fstat check below turns the FIFO away.
    if (regular_only) flags |= O_NONBLOCK;
    int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        int err = errno;
        // Gives the same number, 53, as ThrowErrno would; only the text differs.
        if (err == ENOENT && input) throw RuntimeError(kErrFileNotFound, "file not found: " + dos);
        // A link (ELOOP) or a FIFO nobody reads (ENXIO) in a file's place.
        if (regular_only && (err == ELOOP || err == ENXIO))
            throw RuntimeError(kErrPathFileAccess, "not a regular file: " + dos);
        ThrowErrno("open " + dos, err);
    }
    struct stat st{};
    // A directory can be opened for reading without an error, so it has to be caught here, after
    // the open.
    if (::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || (regular_only && !S_ISREG(st.st_mode)))) {
        ::close(fd);
        throw RuntimeError(kErrPathFileAccess, "path/file access error: " + dos);
    }
    // The flag was needed for the open only; reads and writes through this descriptor expect the
    // normal blocking mode.
    if (regular_only) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Writes all of it or restores the file to `restore_len` and throws.
void WriteFully(int fd, const char* p, size_t n, const std::string& path) {
    // Finds the length to go back to and also moves to the end, so the bytes are always appended.
    // Example: with 1000 bytes in the file and the disk full after 300 of 500 new ones, the file
    // is cut back to 1000. The result is -1 where seeking is impossible, and then nothing is cut.
    off_t before = ::lseek(fd, 0, SEEK_END);
    size_t off = 0;
    while (off < n) {
        ssize_t w = ::write(fd, p + off, n - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // A write of zero bytes counts as a full disk, otherwise the loop could spin forever.
            // The errno is saved before ftruncate can change it.
            int err = w < 0 ? errno : ENOSPC;
            // No partial piece stays behind in the file.
            if (before >= 0) (void)!::ftruncate(fd, before);
            ThrowErrno("write " + path, err);
        }
        off += static_cast<size_t>(w);
    }
}

// Reads `len` bytes at `offset`, fewer only at the end of the file.
size_t ReadFullyAt(int fd, char* buf, size_t len, int64_t offset, const std::string& path) {
    size_t got = 0;
    while (got < len) {
        // pread takes its own offset and leaves the descriptor's position alone, so reads at
        // different places do not disturb each other.
        ssize_t r = ::pread(fd, buf + got, len - got, static_cast<off_t>(offset + static_cast<int64_t>(got)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ThrowErrno("read " + path, errno);
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

// The first CR or LF in [p, end), or nullptr: one pass over the line.
const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Bit i of the mask is set when byte i is a CR or LF, so the lowest set bit is the first
        // line end. For "ab" CR LF at the start of a block the lowest bits are 1100, the count of
        // trailing zeros is 2, and the result is p + 2.
        int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (m) return p + __builtin_ctz(static_cast<unsigned>(m));
        p += 16;
    }
#endif
    // Handles the last bytes, fewer than 16, which a full vector load would overrun.
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n') return p;
    return nullptr;
}

}  // namespace

const char* NextLineEnd(const char* p, const char* end) { return FindLineEnd(p, end); }

// --- TextIn --------------------------------------------------------------

TextIn::TextIn(const std::string& dos_path, Source source) : path_(dos_path) {
    fd_ = OpenOrThrow(dos_path, O_RDONLY, true, source);
    struct stat st{};
    if (::fstat(fd_, &st) == 0) {
        size_ = st.st_size;
        plain_ = S_ISREG(st.st_mode);
    }
    buf_.reset(new char[kInBuf]);
}

TextIn::~TextIn() { Close(); }

void TextIn::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// True only when new bytes came in; false at the end of the file, when closed, or when the buffer
// is full of unread data. Unread bytes move to the front, so views into the buffer handed out
// earlier no longer hold.
bool TextIn::Fill() {
    if (eof_ || fd_ < 0) return false;
    if (pos_ > 0) {
        std::memmove(buf_.get(), buf_.get() + pos_, len_ - pos_);
        // Keeps consumed_before_ equal to the file offset of the buffer's first byte, which
        // Position relies on.
        consumed_before_ += static_cast<int64_t>(pos_);
        len_ -= pos_;
        pos_ = 0;
    }
    if (len_ == kInBuf) return false;
    for (;;) {
        ssize_t n = ::read(fd_, buf_.get() + len_, kInBuf - len_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowErrno("read " + path_, errno);
        if (n == 0) {
            eof_ = true;
            return false;
        }
        len_ += static_cast<size_t>(n);
        return true;
    }
}

// May read from the file, since an empty buffer alone does not tell whether more follows.
bool TextIn::Eof() {
    if (pos_ < len_) return false;
    return !Fill() && pos_ >= len_;
}

// CR, LF and CR LF each end one line, and the line end is not returned. A last line without an end
// is still returned; false means that nothing was left.
bool TextIn::ReadLine(std::string& line) {
    line.clear();
    for (;;) {
        const char* start = buf_.get() + pos_;
        size_t avail = len_ - pos_;
        const char* end = FindLineEnd(start, start + avail);
        if (end) {
            line.append(start, end);
            pos_ += static_cast<size_t>(end - start) + 1;
            if (*end == '\r') {
                // The CR was the last byte in the buffer, so more is read to see whether an LF
                // belongs to it. Otherwise that LF would show up as an extra empty line.
                if (pos_ >= len_) Fill();
                if (pos_ < len_ && buf_[pos_] == '\n') ++pos_;
            }
            return true;
        }
        // No line end in the buffer: keep what is there, read more.
        line.append(start, avail);
        pos_ = len_;
        // The rest of an overlong line stays unread and comes back from the next call.
        if (line.size() >= kMaxLine) return true;
        if (!Fill()) return !line.empty();
    }
}

// Avoids a copy when the whole line is already in the buffer. The view points into the buffer or
// into spill_, so it must be used before the next read call.
bool TextIn::ReadLineView(std::string_view& line) {
    const char* start = buf_.get() + pos_;
    const char* stop = buf_.get() + len_;
    const char* end = FindLineEnd(start, stop);
    // A CR as the buffer's last byte needs the next one to tell CR LF.
    if (end && (*end == '\n' || end + 1 < stop)) {
        line = std::string_view(start, static_cast<size_t>(end - start));
        pos_ += static_cast<size_t>(end - start) + 1;
        // The test above made sure that a byte follows the CR, so buf_[pos_] is within the valid
        // data.
        if (*end == '\r' && buf_[pos_] == '\n') ++pos_;
        return true;
    }
    // pos_ has not moved yet, so ReadLine starts again at the beginning of this line and can join
    // it across refills.
    if (!ReadLine(spill_)) return false;
    line = spill_;
    return true;
}

// Shows the unread bytes without taking them; the caller reports what it used through Consume. The
// refill starts below 4096 unread bytes, and an empty view means that no data is left.
std::string_view TextIn::Buffered() {
    // Refilled only when little is left, so that little is moved.
    if (len_ - pos_ < kInBuf / 16) Fill();
    return std::string_view(buf_.get() + pos_, len_ - pos_);
}

// Clamped to the unread bytes, so pos_ never passes len_.
void TextIn::Consume(size_t n) { pos_ += std::min(n, len_ - pos_); }

// Hands out whole lines, up to and including the last LF in the buffer. A file holding "a", LF,
// "b", LF, "c" gives a block of 4 bytes first; "c" stays behind until the end of the file is seen
// and then comes alone.
bool TextIn::ReadBlock(std::string_view& block) {
    // Topped up first, so that blocks are large.
    if (!eof_ && len_ - pos_ < kInBuf / 2) Fill();
    for (;;) {
        const char* start = buf_.get() + pos_;
        const size_t avail = len_ - pos_;
        if (avail == 0 && eof_) return false;
        const void* lf = avail ? ::memrchr(start, '\n', avail) : nullptr;
        // With 65536 unread bytes and no LF there is no room to read on, so the piece goes out as
        // it is. When pos_ is above 0, Fill can still make room by moving the data.
        const bool full = pos_ == 0 && len_ == kInBuf;
        if (lf || (avail > 0 && (eof_ || full))) {
            const size_t n = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) + 1 : avail;
            block = std::string_view(start, n);
            pos_ += n;
            return true;
        }
        Fill();
    }
}

std::string TextIn::LineInput() {
    std::string line;
    if (!ReadLine(line)) throw RuntimeError(kErrInputPastEnd, "input past end of file: " + path_);
    return line;
}

// Offset of the next unread byte, not of the descriptor, which is ahead by what is buffered. With
// consumed_before_ at 65000 and pos_ at 120 it is 65120.
int64_t TextIn::Position() const { return consumed_before_ + static_cast<int64_t>(pos_); }

// --- TextOut -------------------------------------------------------------

TextOut::TextOut(const std::string& dos_path, Mode mode) : TextOut(dos_path, mode, kOutBuf) {}

TextOut::TextOut(const std::string& dos_path, Mode mode, size_t buffer_bytes)
    : path_(dos_path), limit_(std::max<size_t>(buffer_bytes, 256)) {
    // Has to come before the open, which would already create the file.
    RefuseWildName(dos_path);
    int flags = O_WRONLY | O_CREAT | (mode == kAppend ? O_APPEND : O_TRUNC);
    fd_ = OpenOrThrow(dos_path, flags, false);
    buf_.reserve(limit_);
}

// A destructor must not throw, so a failed last write is dropped here. Code that needs to know
// about it calls Close itself first.
TextOut::~TextOut() {
    try {
        Close();
    } catch (const RuntimeError&) {
    }
}

void TextOut::Print(std::string_view line) {
    // The 2 stands for CR LF. With a limit of 256, 200 bytes buffered and a line of 60, the sum is
    // 262, so the 200 go out first and the line stays in one piece.
    if (!buf_.empty() && buf_.size() + line.size() + 2 > limit_) Flush();
    buf_.append(line);
    buf_.append("\r\n");
}

// What one call writes goes to the file in one piece: the buffer is pushed
// out before it, never in the middle of it.
void TextOut::Write(std::string_view bytes) {
    if (!buf_.empty() && buf_.size() + bytes.size() > limit_) Flush();
    // Only with an empty buffer, otherwise these bytes would overtake earlier ones.
    if (buf_.empty() && bytes.size() >= limit_ / 2) {
        // A large run goes straight to the file: no copy into the buffer.
        if (fd_ >= 0) WriteFully(fd_, bytes.data(), bytes.size(), path_);
        return;
    }
    buf_.append(bytes);
}

void TextOut::Flush() {
    if (fd_ < 0 || buf_.empty()) return;
    // Emptied whether or not the write went through (nothing is written
    // twice), keeping its room for what comes next.
    try {
        WriteFully(fd_, buf_.data(), buf_.size(), path_);
    } catch (...) {
        buf_.clear();
        throw;
    }
    buf_.clear();
}

// The descriptor is released even when the last flush fails, and the error still reaches the
// caller.
void TextOut::Close() {
    if (fd_ < 0) return;
    try {
        Flush();
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    ::close(fd_);
    fd_ = -1;
}

// --- RandomFile ----------------------------------------------------------

RandomFile::RandomFile(const std::string& dos_path, int record_len, bool create, bool read_only)
    : len_(record_len), path_(dos_path) {
    // Checked before the file is opened; Count divides by this length.
    if (record_len <= 0) throw RuntimeError(kErrBadRecordLength, "bad record length");
    if (create && !read_only) RefuseWildName(dos_path);
    // There is no O_TRUNC, so the records of an existing file are kept.
    int flags = read_only ? O_RDONLY : (O_RDWR | (create ? O_CREAT : 0));
    fd_ = OpenOrThrow(dos_path, flags, !create || read_only, Source::kKept);
}

RandomFile::~RandomFile() { Close(); }

void RandomFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int64_t RandomFile::Length() const {
    struct stat st{};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return st.st_size;
}

// Whole records only: 250 bytes with a record length of 100 count as 2.
int64_t RandomFile::Count() const { return Length() / len_; }

// Record numbers start at 1, so with length 100 record 3 covers bytes 200 to 299. What lies past
// the end of the file comes back as zero bytes, without an error.
std::string RandomFile::Get(int64_t n) const {
    if (n < 1) throw RuntimeError(kErrBadRecordNumber, "bad record number");
    std::string rec(static_cast<size_t>(len_), '\0');
    ReadFullyAt(fd_, rec.data(), rec.size(), (n - 1) * len_, path_);
    return rec;
}

void RandomFile::Put(int64_t n, std::string_view rec) {
    if (n < 1) throw RuntimeError(kErrBadRecordNumber, "bad record number");
    std::string r(rec.substr(0, static_cast<size_t>(len_)));
    // A longer record is cut to the record length and a shorter one padded with blanks, so
    // neighbouring records are never touched.
    r.resize(static_cast<size_t>(len_), ' ');
    int64_t before = Length();
    size_t off = 0;
    while (off < r.size()) {
        ssize_t w = ::pwrite(fd_, r.data() + off, r.size() - off,
                             static_cast<off_t>((n - 1) * len_ + static_cast<int64_t>(off)));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            int err = w < 0 ? errno : ENOSPC;
            // Undoes growth only. Bytes already written over an existing record are not put back.
            if (Length() > before) (void)!::ftruncate(fd_, before);
            ThrowErrno("write " + path_, err);
        }
        off += static_cast<size_t>(w);
    }
}

// Also lengthens the file, with zero bytes, when it holds fewer records than asked for.
void RandomFile::Truncate(int64_t records) {
    if (::ftruncate(fd_, static_cast<off_t>(records * len_)) != 0) ThrowErrno("truncate " + path_, errno);
}

// --- ByteIn --------------------------------------------------------------

ByteIn::ByteIn(const std::string& dos_path, Source source) : path_(dos_path) {
    fd_ = OpenOrThrow(dos_path, O_RDONLY, true, source);
}

ByteIn::~ByteIn() { Close(); }

void ByteIn::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int64_t ByteIn::Size() const {
    struct stat st{};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return st.st_size;
}

size_t ByteIn::ReadAt(int64_t offset, char* buf, size_t len) const {
    return ReadFullyAt(fd_, buf, len, offset, path_);
}

std::string ByteIn::ReadAt(int64_t offset, size_t len) const {
    std::string out(len, '\0');
    // Shrinks the result to what was read, so a short string means that the file ended.
    out.resize(ReadAt(offset, out.data(), len));
    return out;
}

// --- BlockIn ---------------------------------------------------------------

BlockIn::BlockIn(const std::string& dos_path) : path_(dos_path) {
    fd_ = OpenOrThrow(dos_path, O_RDONLY, true);
    struct stat st{};
    if (::fstat(fd_, &st) == 0) size_ = st.st_size;
}

BlockIn::~BlockIn() { Close(); }

void BlockIn::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Continues from the descriptor's position, which Seek sets. Fewer than n bytes come back only at
// the end of the file or once closed.
size_t BlockIn::Read(char* buf, size_t n) {
    size_t got = 0;
    while (fd_ >= 0 && got < n) {
        ssize_t r = ::read(fd_, buf + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ThrowErrno("read " + path_, errno);
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

void BlockIn::Seek(int64_t pos) {
    if (::lseek(fd_, static_cast<off_t>(pos), SEEK_SET) < 0) ThrowErrno("seek " + path_, errno);
}

// --- FileBeside --------------------------------------------------------------

FileBeside::FileBeside(const std::string& dos_path, bool replace)
    : replace_(replace), path_(dos_path) {
    RefuseWildName(dos_path);
    target_ = HostPath(dos_path);
    fd_ = OpenTemporaryBeside(target_, tmp_);
    if (fd_ < 0) ThrowErrno("write " + dos_path, errno);
    buf_.reserve(kOutBuf);
}

// Without a Commit the temporary file is deleted and the target stays as it was.
FileBeside::~FileBeside() { Close(); }

// Gives the new file up: buffered bytes are not written and the temporary file is removed. Commit
// is the way to keep it.
void FileBeside::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(tmp_.c_str());
}

void FileBeside::Flush() {
    if (fd_ < 0 || buf_.empty()) return;
    WriteFully(fd_, buf_.data(), buf_.size(), path_);
    buf_.clear();
}

void FileBeside::Print(std::string_view line) {
    if (buf_.size() + line.size() + 2 > kOutBuf) Flush();
    buf_.append(line);
    buf_.append("\r\n");
}

void FileBeside::Write(std::string_view bytes) {
    if (buf_.size() + bytes.size() > kOutBuf) Flush();
    // The buffer is empty at this point, either flushed just now or empty before, so writing
    // directly keeps the order.
    if (bytes.size() >= kOutBuf) {
        WriteFully(fd_, bytes.data(), bytes.size(), path_);
        return;
    }
    buf_.append(bytes);
}

void FileBeside::Commit() {
    if (fd_ < 0) throw RuntimeError(kErrBadFileNumber, "bad file number: " + path_);
    try {
        Flush();
    } catch (...) {
        Close();
        throw;
    }
    // The result of close counts, as some file systems report a failed write only there.
    int err = ::close(fd_) == 0 ? 0 : errno;
    // From here on the destructor does nothing, so the rest of Commit must remove the temporary
    // file itself on failure.
    fd_ = -1;
    if (err == 0) {
        if (replace_) {
            // Refuses an existing target in the same step as the rename, so a file made in the
            // meantime is not overwritten; that case ends as error 58.
            if (::rename(tmp_.c_str(), target_.c_str()) != 0) err = errno;
        } else if (::renameat2(AT_FDCWD, tmp_.c_str(), AT_FDCWD, target_.c_str(),
                               RENAME_NOREPLACE) != 0) {
            err = errno;
            // Where the file system cannot refuse in the rename, a link can.
            if (err == EINVAL || err == ENOSYS) {
                // link also fails with EEXIST when the target exists. After it succeeds both names
                // lead to the same file, and the temporary one is dropped.
                err = ::link(tmp_.c_str(), target_.c_str()) == 0 ? 0 : errno;
                if (err == 0) ::unlink(tmp_.c_str());
            }
        }
    }
    if (err != 0) {
        ::unlink(tmp_.c_str());
        if (err == EEXIST) throw RuntimeError(kErrFileExists, "file already exists: " + path_);
        ThrowErrno("write " + path_, err);
    }
}

// --- whole files ---------------------------------------------------------

std::string ReadFile(const std::string& dos_path, Source source) {
    int fd = OpenOrThrow(dos_path, O_RDONLY, true, source);
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            int err = errno;
            ::close(fd);
            ThrowErrno("read " + dos_path, err);
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

// Writes all of `bytes`; 0, or the errno of the failed write.
static int WriteAll(int fd, std::string_view bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return w < 0 ? errno : ENOSPC;
        off += static_cast<size_t>(w);
    }
    return 0;
}

// The target changes only through the final rename, so a failure before it leaves the old content
// in place.
void WriteFileAtomic(const std::string& dos_path, std::string_view bytes) {
    RefuseWildName(dos_path);
    std::string target = HostPath(dos_path);
    std::string tmp;
    int fd = OpenTemporaryBeside(target, tmp);
    if (fd < 0) ThrowErrno("write " + dos_path, errno);
    if (int err = WriteAll(fd, bytes)) {
        ::close(fd);
        ::unlink(tmp.c_str());
        ThrowErrno("write " + dos_path, err);
    }
    // When close fails the rename is not tried, so a file that may be incomplete never takes the
    // target's name.
    if (::close(fd) != 0 || ::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        ThrowErrno("write " + dos_path, err);
    }
}

void AppendWhole(const std::string& dos_path, std::string_view bytes) {
    RefuseWildName(dos_path);
    int fd = OpenOrThrow(dos_path, O_WRONLY | O_CREAT | O_APPEND, false);
    struct stat st{};
    // The length to return to if the append fails; -1 means it is unknown and nothing is cut.
    off_t old_len = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    if (int err = WriteAll(fd, bytes)) {
        if (old_len >= 0 && ::ftruncate(fd, old_len) != 0) {
        }
        ::close(fd);
        ThrowErrno("append " + dos_path, err);
    }
    if (::close(fd) != 0) ThrowErrno("append " + dos_path, errno);
}

bool IsRegularFile(const std::string& dos_path) {
    struct stat st{};
    // stat follows links, so a link to a regular file counts. A missing file gives false, but
    // HostPath throws when a directory on the way is missing.
    return ::stat(HostPath(dos_path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace host

namespace host {

// Cuts the file back to `before` if its length is still above that and not past `after`; returns
// the bytes removed. With 1000 and 1500, a file of 1500 bytes loses 500, while one of 1700 has
// grown since and is left alone with a result of 0.
int64_t TakeBackAppend(const std::string& dos_path, int64_t before, int64_t after) {
    if (before < 0 || after < before) return 0;
    std::string host = HostPath(dos_path);
    int fd = ::open(host.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, a link, a FIFO without a reader or a directory means there is nothing to
        // take back, which is not an error.
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO || errno == EISDIR) return 0;
        ThrowErrno("open " + dos_path, errno);
    }
    struct stat st{};
    int64_t cut = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > before &&
        st.st_size <= after) {
        if (::ftruncate(fd, static_cast<off_t>(before)) != 0) {
            int err = errno;
            ::close(fd);
            ThrowErrno("truncate " + dos_path, err);
        }
        cut = st.st_size - before;
    }
    ::close(fd);
    return cut;
}

}  // namespace host
