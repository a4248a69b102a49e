// The poster's name and address as the three From: forms give them:
//   address (Name)        "Name" <address>        Name <address>
#include <string>

#include "converters/news/news.h"
#include "host/basic.h"

namespace news {

namespace {

constexpr size_t npos = std::string::npos;

// The text from `from` up to `end`, or to the value's end when the closing
// character is missing or stands before its opening partner.
std::string UpTo(const std::string& v, size_t from, size_t end) {
    if (from > v.size()) return {};
    if (end == npos || end < from) return v.substr(from);
    return v.substr(from, end - from);
}

}  // namespace

Sender SenderName(std::string_view value) {
    std::string v = host::LTrim(std::string(value) + std::string(20, ' '));
    if (v.size() > 60) v.resize(60);
    size_t paren = v.find('('), angle = v.find('<'), quote = v.find('"');
    bool named = true;
    std::string name, address;
    if (paren != npos && angle == npos) {
        name = UpTo(v, paren + 1, v.find(')', paren + 1));
        address = v.substr(0, paren);
    } else if (quote != npos && angle != npos && angle >= 1) {
        // Up to the last quote (the last "(" when there is one), looked for
        // from the next-to-last character back.
        char closing = paren != npos ? '(' : '"';
        size_t end = v.size() >= 2 ? v.rfind(closing, v.size() - 2) : npos;
        if (end != npos && end <= quote) end = npos;
        name = UpTo(v, quote + 1, end);
        size_t close = v.find('>', angle);
        address = close == npos ? v.substr(angle) : v.substr(angle, close - angle + 1);
    } else if (angle != npos) {
        address = v.substr(angle);
        name = paren != npos ? UpTo(v, paren + 1, v.find(')', paren + 1)) : v.substr(0, angle);
    } else {
        named = false;
    }
    if (!named && v.size() > 10) {
        name = v.substr(0, 30);
        address = host::RTrim(v);
    }
    Sender s;
    s.name = name.substr(0, 30);
    s.address = address.substr(0, 65);
    return s;
}

}  // namespace news
