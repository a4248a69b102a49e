// The name of a file beside another one: the same directory and name with
// another extension. Used by the repair tools for the kept damaged file
// (.BAD) and the tail copy (.SPL).
#pragma once
#include <string>

namespace gvn {

// `path` with the extension of its own last level replaced by `ext` (or
// added when that level has none): "C:\MAIL.OLD\NEWS.TXT" + "BAD" gives
// "C:\MAIL.OLD\NEWS.BAD", "C:\MY.DIR\BIG" + "SPL" gives "C:\MY.DIR\BIG.SPL".
// A dot that only begins the name is no extension.
std::string WithExtension(const std::string& path, const std::string& ext);

// Do two DOS paths name the same file? Compared in their absolute form,
// case-blind, as the file system looks names up.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace gvn
