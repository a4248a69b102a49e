#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "common/dosutil.h"
#include "common/extname.h"
#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/video.h"
#include "repair/scrub/scrub.h"

namespace gvscrub {
namespace {

std::string SizeText(int64_t n) { return host::Using(kSizePicture, static_cast<double>(n)); }

std::string ErrorText(const host::RuntimeError& e) { return "error" + host::NumText(e.number()); }

bool Listed(const ScrubState& s, const std::string& path) {
    return std::any_of(s.bad.begin(), s.bad.end(),
                       [&](const std::string& b) { return gvn::SameFile(b, path); });
}

// Does the file hold a byte 26? Only the bytes the file has are looked at.
bool HoldsEof(host::BlockIn& in, char* piece) {
    int64_t pos = 0;
    for (;;) {
        size_t n = in.Read(piece, kPiece);
        if (n == 0) return false;
        if (std::memchr(piece, kEof, n)) return true;
        pos += static_cast<int64_t>(n);
        PrintAt(10, 20, "ProcessSize = " + SizeText(pos));
    }
}

void ScanOne(ScrubState& s, size_t i, char* piece) {
    const std::string& path = s.listed[i];
    try {
        host::BlockIn in(path);
        ScrubberTitle(s, 5, 12);
        ShadeRow(s, 19);
        gvn::SetScheme(s.ui, 6);
        PrintAt(6, 20, "The Input file is " + path);
        PrintAt(7, 20, "InFileSize = " + SizeText(in.Size()));
        PrintAt(8, 20, "Now number " + host::NumItem(static_cast<double>(i + 1)) + " of " +
                           host::NumItem(static_cast<double>(s.listed.size())));
        // A file listed twice is one damaged file.
        if (!HoldsEof(in, piece) || Listed(s, path)) return;
        s.bad.push_back(path);
        int saved = s.ui.scheme;
        gvn::SetScheme(s.ui, s.bad.size() == 1 ? 6 : 2);
        CenterMsg(s, 22, "Error encountered this file " + path);
        gvn::SetScheme(s.ui, s.bad.size() == 1 ? saved : 1);
    } catch (const host::RuntimeError& e) {
        s.left.push_back({path, "cannot be read, " + ErrorText(e)});
        gvn::SetScheme(s.ui, 2);
        CenterMsg(s, 22, "Cannot read " + path + " - passed over");
        gvn::SetScheme(s.ui, 1);
    }
}

// The directory part of a path, as CHDIR takes it.
std::string DirOf(const std::string& path) {
    size_t cut = path.rfind('\\');
    std::string dir = cut == std::string::npos ? "." : path.substr(0, cut);
    if (dir.empty() || dir.back() == ':') dir += '\\';
    return dir;
}

// Copies `path` into a new file beside it with each byte 26 a blank, keeps
// the damaged file as `bad_name` and puts the copy in its place. Nothing is
// renamed before the copy is complete, and on any failure the damaged file
// is left under its own name.
int64_t CleanOne(ScrubState& s, const std::string& path, const std::string& bad_name) {
    host::BlockIn in(path);
    ScrubberTitle(s, 1, 24);
    gvn::SetScheme(s.ui, 2);
    PrintAt(10, 20, "The Input file is " + bad_name);
    PrintAt(11, 20, "And size is " + SizeText(in.Size()));
    PrintAt(13, 20, "The Output file is " + path);
    PrintAt(15, 20, "Replacing all Impbedded control Z's with a SPACE ");
    gvn::SetScheme(s.ui, 6);
    host::FileBeside out(path, false);
    std::unique_ptr<char[]> piece(new char[kPiece]);
    int64_t pos = 0, count = 0;
    while (size_t n = in.Read(piece.get(), kPiece)) {
        char* const end = piece.get() + n;
        for (char* p = piece.get(); (p = static_cast<char*>(std::memchr(p, kEof, size_t(end - p))));
             ++p) {
            *p = ' ';
            ++count;
        }
        out.Write(std::string_view(piece.get(), n));
        pos += static_cast<int64_t>(n);
        PrintAt(20, 20, "ProcessSize = " + SizeText(pos));
    }
    in.Close();
    gvn::SetScheme(s.ui, 1);
    host::Rename(path, bad_name);
    try {
        out.Commit();
    } catch (const host::RuntimeError&) {
        host::Rename(bad_name, path);
        throw;
    }
    return count;
}

}  // namespace

void ScanFiles(ScrubState& s) {
    std::unique_ptr<char[]> piece(new char[kPiece]);
    for (size_t i = 0; i < s.listed.size(); ++i) ScanOne(s, i, piece.get());
}

void RepairFiles(ScrubState& s) {
    for (const std::string& listed : s.bad) {
        // Whole paths from here on: the current directory moves.
        const std::string path = host::AbsoluteDos(listed);
        std::string bad_name = gvn::WithExtension(path, "BAD");
        TitleScreen(s);
        try {
            host::ChDrive(path[0]);
            host::ChDir(DirOf(path));
            // An older .BAD is somebody's kept data: neither it nor the
            // damaged file is touched.
            if (gvn::FileExists(bad_name) != 0) {
                s.left.push_back({path, bad_name.substr(bad_name.rfind('\\') + 1) + " exists"});
                continue;
            }
            s.replaced += CleanOne(s, path, bad_name);
            ++s.fixed;
        } catch (const host::RuntimeError& e) {
            s.left.push_back({path, "not cleaned, " + ErrorText(e)});
        }
    }
}

void RestoreStart(ScrubState& s) {
    try {
        host::ChDrive(s.start_drive);
        host::ChDir("\\" + s.start_dir);
    } catch (const host::RuntimeError&) {
    }
}

}  // namespace gvscrub
