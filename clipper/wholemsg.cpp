// The whole-message clip: a message from one of the look-for names, or a
// recipe written freely, is copied whole into the names or free-form file.
#include <string>

#include "clipper/reap.h"
#include "host/basic.h"
#include "host/files.h"

namespace gvn::reap {

void ClipWholeMessage(Session& s) {
    SetScheme(s.ui, 1);
    // Each kind needs its own option; a names message is never free-form.
    bool names = s.names_message && s.opt_names;
    bool free_form = !s.names_message && s.free_form && s.opt_free_form;
    if (!names && !free_form) return;
    Blank(11, 4, 70);
    SetScheme(s.ui, 6);
    const char* text =
        names ? "Clipping Message From List of NAMES!" : "Clipping Message as a FREEFORM RECIPE!!!";
    At(11, 4, std::string(" ***** ") + text + " ***** ");

    host::TextOut f(names ? s.names[10] : s.names[12], host::TextOut::kAppend);
    if (!s.message_copy.empty()) {
        const std::string& first = s.message_copy.front();
        if (first.rfind(" BBS: ", 0) == 0) {
            f.Print(std::string(75, '='));
        } else if (first.rfind("  Msg#:", 0) == 0) {
            f.Print(" Area: Cooking " + std::string(59, '\xC4'));
        }
    }
    for (const std::string& line : s.message_copy) f.Print(host::RTrim(line));
    f.Close();
    s.messages_clipped += 1;
    SetScheme(s.ui, 1);
}

}  // namespace gvn::reap
