// Files as the programs use them: CR LF text read line by line, text written
// or appended line by line through a buffer, random-access files of fixed
// records, whole-file reads. Bytes stay bytes (CP437).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {

// What an input is. A mail input may be a pipe or a device, read as it
// comes; a file a program keeps (a list, configuration, base, index, word
// list, crash or recovery file) is opened only when it is a regular file,
// checked without waiting, so a FIFO in its place throws 75 at once.
enum class Source { kAny, kKept };

// Sequential input. Lines end at CR LF, CR or LF; the end marks are not part
// of the line. Opened read-only: a missing file throws 53, never creates.
class TextIn {
public:
    explicit TextIn(const std::string& dos_path, Source source = Source::kAny);
    ~TextIn();
    TextIn(const TextIn&) = delete;
    TextIn& operator=(const TextIn&) = delete;
    bool Eof();
    // Next line into `line`; false at the end of the file.
    bool ReadLine(std::string& line);
    // The same line as a view, valid until the next read: no copy for a
    // line the buffer holds whole.
    bool ReadLineView(std::string_view& line);
    // The next run of whole lines straight from the read buffer, their line
    // ends included (the file's last line may have none), for readers that
    // copy most lines through unchanged; valid until the next read. A line
    // longer than the buffer comes in parts, and a CR LF may be split over
    // two blocks. False at the end of the file.
    bool ReadBlock(std::string_view& block);
    std::string LineInput();  // throws 62 past the end
    // The bytes read ahead and not consumed yet, for callers that take
    // whole runs of lines at once (more is read first when little is
    // left); empty at the end of the file. Consume(n) takes n of them.
    std::string_view Buffered();
    void Consume(size_t n);
    int64_t Size() const { return size_; }
    // A plain file (not a pipe or a device), whose reads never wait.
    bool Plain() const { return plain_; }
    int64_t Position() const;  // bytes consumed
    void Close();
private:
    bool Fill();
    int fd_ = -1;
    int64_t size_ = 0;
    bool plain_ = false;
    int64_t consumed_before_ = 0;
    std::unique_ptr<char[]> buf_;
    size_t len_ = 0, pos_ = 0;
    bool eof_ = false;
    std::string path_;
    std::string spill_;  // a viewed line that crossed the buffer's end
};

// Every open for writing (TextOut, RandomFile, AppendWhole) refuses a link
// and anything but a regular file with 75, and never waits on a FIFO.

// Sequential output: kOutput truncates (creates), kAppend adds. Written
// through a buffer; Flush() pushes it to the file and throws 61 on a full
// disk. Lines get CR LF.
class TextOut {
public:
    enum Mode { kOutput, kAppend };
    TextOut(const std::string& dos_path, Mode mode);
    // With a buffer of its own size: a program that writes one big output
    // in a stream makes fewer, larger writes.
    TextOut(const std::string& dos_path, Mode mode, size_t buffer_bytes);
    ~TextOut();  // flushes; errors there are lost, so callers Close()
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;
    void Print(std::string_view line);  // line + CR LF
    void Write(std::string_view bytes);  // no line end
    void Flush();
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& dos_path() const { return path_; }
private:
    int fd_ = -1;
    std::string buf_;
    std::string path_;
    size_t limit_;
};

// Random-access file of fixed records numbered from 1; count = length /
// record length, always a kept file (see Source). Opening creates a missing
// file unless `create` is false (then 53). Reading past the end gives a record of zero bytes.
class RandomFile {
public:
    RandomFile(const std::string& dos_path, int record_len, bool create = true,
               bool read_only = false);
    ~RandomFile();
    RandomFile(const RandomFile&) = delete;
    RandomFile& operator=(const RandomFile&) = delete;
    int64_t Count() const;
    int64_t Length() const;
    std::string Get(int64_t n) const;          // record_len bytes
    void Put(int64_t n, std::string_view rec);  // padded with blanks/cut
    void Truncate(int64_t records);
    void Close();
    int record_len() const { return len_; }
private:
    int fd_ = -1;
    int len_;
    std::string path_;
};

// Read-only input by byte position, for files read at any place more than
// once (a viewer's pages). A missing file throws 53, never creates.
class ByteIn {
public:
    explicit ByteIn(const std::string& dos_path, Source source = Source::kAny);
    ~ByteIn();
    ByteIn(const ByteIn&) = delete;
    ByteIn& operator=(const ByteIn&) = delete;
    int64_t Size() const;  // the length now
    // Up to `len` bytes from byte `offset` (from 0) into `buf`; fewer only at
    // the end of the file. Returns the count read.
    size_t ReadAt(int64_t offset, char* buf, size_t len) const;
    std::string ReadAt(int64_t offset, size_t len) const;
    void Close();
private:
    int fd_ = -1;
    std::string path_;
};

// Binary input in blocks of the caller's size. Opened read-only: a missing
// file throws 53.
class BlockIn {
public:
    explicit BlockIn(const std::string& dos_path);
    ~BlockIn();
    BlockIn(const BlockIn&) = delete;
    BlockIn& operator=(const BlockIn&) = delete;
    int64_t Size() const { return size_; }
    // Up to n bytes into buf; 0 at the end of the file.
    size_t Read(char* buf, size_t n);
    // Reading goes on from byte `pos` (0 = the first).
    void Seek(int64_t pos);
    void Close();
private:
    int fd_ = -1;
    int64_t size_ = 0;
    std::string path_;
};

// A new file written under a temporary name beside its target and put in
// place only by Commit(), so the target is never left half written. Without
// `replace`, Commit() refuses with 58 when the target exists by then. Close()
// (or the destructor) without Commit() removes the temporary.
class FileBeside {
public:
    FileBeside(const std::string& dos_path, bool replace);
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;
    void Print(std::string_view line);   // line + CR LF
    void Write(std::string_view bytes);  // buffered; 61 on a full disk
    void Commit();
    void Close();
private:
    void Flush();
    int fd_ = -1;
    bool replace_;
    std::string buf_;
    std::string path_, target_, tmp_;
};

// The first CR or LF in [p, end), or nullptr; sixteen bytes a step.
const char* NextLineEnd(const char* p, const char* end);

// The whole file; 53 when missing.
std::string ReadFile(const std::string& dos_path, Source source = Source::kAny);
// Is there a regular file (not a directory, FIFO or device) at `dos_path`?
// Never waits.
bool IsRegularFile(const std::string& dos_path);
// Writes a whole file by way of a temporary beside it and a rename, so a
// failed write leaves the old file as it was.
void WriteFileAtomic(const std::string& dos_path, std::string_view bytes);
// Appends `bytes` to a file (created when missing) in one piece: when the
// write fails (a full disk) the file is cut back to its old length, so the
// piece is either whole or absent.
void AppendWhole(const std::string& dos_path, std::string_view bytes);

}  // namespace host

namespace host {

// Takes a file that grew from `before` to at most `after` bytes back to
// `before`: the undo of an append. A regular file only, never through a
// link; a file of any other length is left alone. Returns the bytes cut.
int64_t TakeBackAppend(const std::string& dos_path, int64_t before, int64_t after);

}  // namespace host
