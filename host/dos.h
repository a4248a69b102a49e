// DOS paths and file services over host directories. Drive letters map onto
// host directories (GVN_DRIVES="C=/dir;D=/other"; without it C: is the
// directory the program was started in). Paths use '\', names are looked up
// case-blind level by level, new names are created as spelled, ".." never
// leaves a drive's root. Every failure throws host::RuntimeError.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum Attr : int {
    kAttrReadOnly = 1, kAttrHidden = 2, kAttrSystem = 4, kAttrVolume = 8,
    kAttrDirectory = 16, kAttrArchive = 32, kAttrAll = 63,
};

struct DirEntry {
    std::string name;   // as on disk
    int attr = 0;       // kAttrDirectory or kAttrArchive (+ read-only)
    int64_t size = 0;
    int64_t mtime = 0;  // seconds since the epoch
};

// Current drive letter ('C') and directory of a drive (no drive, no leading
// '\', "" in the root).
char CurrentDriveLetter();
std::string CurrentDirOf(char drive = 0);
void ChDrive(char drive);          // error 68 when not mapped
void ChDir(const std::string& dos);
bool DriveMapped(char drive);
std::string DriveRoot(char drive);  // host directory, "" when not mapped

// One rule maps host names to DOS names and back, for every program: a
// byte a DOS name cannot hold (a control byte, one of " * / : < > ? \ |,
// a trailing blank) is written "%XX" in hex, and so is a '%' that would
// read as such; every other byte stays. HostName undoes it, so a name a
// listing shows opens the file it was listed for.
std::string DosName(std::string_view host_name);
std::string HostName(std::string_view dos_name);

// Absolute DOS form "C:\A\B" of a DOS path (relative parts resolved against
// the current drive and directory, "." and ".." folded); spelling kept.
std::string AbsoluteDos(const std::string& dos);
// Host path for a DOS path: existing levels found case-blind, the rest kept
// as spelled. Throws 76 when a middle level is missing, 68 for an unmapped
// drive, 64 for an empty or bad name.
std::string HostPath(const std::string& dos);
// DOS path of a host path under one of the drives; "" when outside them.
std::string DosPathOfHost(const std::string& host_path);

// Find first/next: entries of the pattern's directory whose names match the
// pattern's last level with DOS wildcards ('*', '?'), case-blind. Plain files
// always match; directories only with kAttrDirectory in the mask, then "."
// and ".." come first (not in a drive root). Sorted case-blind by name.
// A missing directory or unmapped drive gives an empty list. The session
// lock's file is hidden and system: listed only with kAttrHidden.
std::vector<DirEntry> FindFiles(const std::string& pattern, int attr_mask);
bool WildMatch(const std::string& pattern, const std::string& name);
// Names that are made (directories, new files, rename targets) cannot hold
// '*' or '?': throws 64.
void RefuseWildName(const std::string& dos);

bool Exists(const std::string& dos);         // any entry, wildcards honoured
bool IsDirectory(const std::string& dos);
// Whether new files can be made in the directory (its rights, a read-only
// disk).
bool CanMakeFiles(const std::string& dos);
int64_t FileLen(const std::string& dos);      // 53 when missing
int64_t FreeSpace(char drive);                // bytes

void MkDir(const std::string& dos);           // 75 when it exists
void RmDir(const std::string& dos);
// Deletes the files matching a pattern (wildcards matched against the names
// found, never expanded by anything else); 53 when none matches.
void Kill(const std::string& pattern);
// Deletes exactly this file, no wildcard meaning.
void KillFile(const std::string& dos);
void Rename(const std::string& from, const std::string& to);  // NAME
// Copies a file completely or throws; a failed copy leaves no partial target.
void CopyFile(const std::string& from, const std::string& to);

}  // namespace host
