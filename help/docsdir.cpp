#include "help/helpdocs.h"

#include "host/basic.h"

namespace gvn::help {

std::string DocsDirOf(const std::string& drive_root, const std::string& current_dir) {
    size_t at = host::Upper(current_dir).find("\\GVN");
    std::string before = at == std::string::npos ? "" : current_dir.substr(0, at + 1);
    return drive_root + host::Trim(before) + "DOCS\\";
}

}  // namespace gvn::help
