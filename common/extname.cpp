/*
 * Swaps or adds an extension purely on the path's text, and compares two paths by their absolute
 * upper-case form.
 */
#include "common/extname.h"

#include "host/basic.h"
#include "host/dos.h"

namespace gvn {

std::string WithExtension(const std::string& path, const std::string& ext) {
    size_t name = path.find_last_of("\\/:");
    name = name == std::string::npos ? 0 : name + 1;
    size_t dot = path.rfind('.');
    // For "C:\MY.DIR\BIG" name is 10 and dot is 5, so the dot belongs to the directory and the
    // extension is appended.
    if (dot == std::string::npos || dot <= name) return path + "." + ext;
    return path.substr(0, dot + 1) + ext;
}

bool SameFile(const std::string& a, const std::string& b) {
    return host::Upper(host::AbsoluteDos(a)) == host::Upper(host::AbsoluteDos(b));
}

}  // namespace gvn
