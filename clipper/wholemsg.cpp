// The whole-message clip: a message from one of the look-for names, or a
// recipe written freely, is copied whole into the names or free-form file.
#include <string>

#include "clipper/reap.h"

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

    // The message goes to its file as one record of the journaled batch, so
    // a stop never leaves part of it there.
    std::string rec;
    auto print = [&rec](std::string_view line) {
        rec += line;
        rec += "\r\n";
    };
    if (!s.message_copy.empty()) {
        const std::string_view first = s.message_copy.front();
        if (first.rfind(" BBS: ", 0) == 0) {
            print(std::string(75, '='));
        } else if (first.rfind("  Msg#:", 0) == 0) {
            print(" Area: Cooking " + std::string(59, '\xC4'));
        }
    }
    for (const std::string_view line : s.message_copy) print(RTrimmed(line));
    QueueRecord(s, nullptr, names ? 10 : 12, std::move(rec));
    s.messages_clipped += 1;
    SetScheme(s.ui, 1);
}

}  // namespace gvn::reap
