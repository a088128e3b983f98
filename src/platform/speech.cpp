#include "platform/speech.h"

#include <QRegularExpression>

namespace platform {

std::vector<std::string> SpokenWords(const std::string& phrase)
{
    constexpr QChar kCurlyApostrophe(u'\u2019');
    const QRegularExpression word(R"([\p{L}\p{N}]+('[\p{L}\p{N}]+)*)");
    const QString text = QString::fromStdString(phrase).toLower().replace(kCurlyApostrophe, '\'');

    std::vector<std::string> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(text))
        words.push_back(match.captured().toStdString());
    return words;
}

} // namespace platform
