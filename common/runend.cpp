/*
 * Reports a fatal run-time error and exits, or cuts an appended file back to its noted length.
 */
#include "common/runend.h"

#include "host/basic.h"
#include "host/dos.h"
#include "host/program.h"
#include "host/video.h"

namespace gvn {

void EndOnRuntimeError(const host::RuntimeError& e) {
    host::Color(7, 0);
    host::Locate(25, 1);
    host::Print("Error" + host::NumText(e.number()) + ": " + e.what());
    host::End(1);
}

AppendedOutput::AppendedOutput(const std::string& dos_path)
    : path_(dos_path), length_(host::Exists(dos_path) ? host::FileLen(dos_path) : 0) {}

void AppendedOutput::GiveBack(host::TextOut* out) const {
    try {
        // Closed before the cut, so no late write lands behind it; a failing close still lets the
        // cut run.
        if (out) out->Close();
    } catch (const host::RuntimeError&) {
    }
    try {
        if (host::Exists(path_)) host::RandomFile(path_, 1, false).Truncate(length_);
    } catch (const host::RuntimeError&) {
    }
}

}  // namespace gvn
