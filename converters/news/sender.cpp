// The poster's name and address as the three From: forms give them:
//   address (Name)        "Name" <address>        Name <address>
#include <algorithm>
#include <cstring>
#include <string>

#include "converters/news/news.h"
#include "host/basic.h"

namespace news {

namespace {

constexpr size_t npos = std::string_view::npos;

// The text from `from` up to `end`, or to the value's end when the closing
// character is missing or stands before its opening partner.
std::string_view UpTo(std::string_view v, size_t from, size_t end) {
    if (from > v.size()) return {};
    if (end == npos || end < from) return v.substr(from);
    return v.substr(from, end - from);
}

}  // namespace

void SenderName(std::string_view value, Sender& out) {
    // The value followed by 20 blanks, left-trimmed, cut to 60: built in
    // place, as every sender line of a big file comes through here.
    char buf[60];
    std::string_view lead = host::LTrimmed(value);
    size_t len = 0;
    if (!lead.empty()) {
        len = std::min<size_t>(lead.size(), sizeof buf);
        std::memcpy(buf, lead.data(), len);
        size_t padded = std::min<size_t>(lead.size() + 20, sizeof buf);
        std::memset(buf + len, ' ', padded - len);
        len = padded;
    }
    std::string_view v(buf, len);
    size_t paren = v.find('('), angle = v.find('<'), quote = v.find('"');
    bool named = true;
    std::string_view name, address;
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
        address = host::RTrimmed(v);
    }
    out.name.assign(name.substr(0, 30));
    out.address.assign(address.substr(0, 65));
}

Sender SenderName(std::string_view value) {
    Sender s;
    SenderName(value, s);
    return s;
}

}  // namespace news
