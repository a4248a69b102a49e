// The suite's help documents as the build carries them, and where they are
// installed: the docs directory beside the suite's home (C:\DOCS\ for
// C:\GVN, C:\APPS\DOCS\ for C:\APPS\GVN), the texts in its DATA\.
// GVGUIDE reads them there; the demo maker writes them there.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace gvn::help {

struct HelpDoc {
    std::string_view path;   // below the docs directory: "index.doc", "DATA\GVREAP.DOC"
    std::string_view bytes;  // the file as it is installed (CR LF lines)
};

// Every document of help/docs, in name order.
std::span<const HelpDoc> HelpDocs();

// The docs directory for a drive root ("C:\") and current directory
// ("APPS\GVN", no drive, no leading '\'): the part before "\GVN", then
// "DOCS\"; a directory without "\GVN" gives the drive's DOCS.
std::string DocsDirOf(const std::string& drive_root, const std::string& current_dir);

}  // namespace gvn::help
