#include "common/qwktext.h"

#include <string>

#include "host/basic.h"

namespace gvn {

std::string QwkLayValue(std::string_view tmpl, std::string_view value) {
    std::string line(tmpl);
    value = value.substr(0, QwkText::kValueWidth);
    size_t at = QwkText::kValueColumn - 1;
    if (line.size() < at + value.size()) line.resize(at + value.size(), ' ');
    line.replace(at, value.size(), value);
    return line;
}

void QwkHeaderBlock(std::vector<std::string>& buffer, const QwkHeaderValues& v) {
    buffer.clear();
    buffer.emplace_back(75, '=');
    buffer.push_back(" BBS: " + v.board);
    buffer.push_back(QwkLayValue(QwkText::kDateTemplate, v.date) +
                     std::to_string(v.number < 0 ? -v.number : v.number));
    buffer.push_back(QwkLayValue(QwkText::kFromTemplate, v.sender));
    buffer.push_back(v.addressee ? QwkLayValue(QwkText::kToTemplate, *v.addressee)
                                 : std::string(QwkText::kToTemplate));
    buffer.push_back(QwkLayValue(QwkText::kSubjTemplate, host::LTrimmed(v.subject)) +
                     std::string(host::LTrimmed(v.conference)));
    buffer.emplace_back(75, '-');
    buffer.emplace_back();
}

}  // namespace gvn
