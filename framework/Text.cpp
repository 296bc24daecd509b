#include "framework/Text.h"

namespace framework {

namespace {
// The UTF-16 index at which the character after the first count characters
// starts, from index from on; the text's size when it holds fewer.
qsizetype unitsFor(const QString& text, qsizetype from, qsizetype count) {
    qsizetype i = from;
    const qsizetype size = text.size();
    for (; count > 0 && i < size; --count)
        i += (text.at(i).isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    return i;
}
} // namespace

int Len(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++count) i = unitsFor(text, i, 1);
    return count;
}

QString Left(const QString& text, int count) {
    if (count <= 0) return {};
    return text.left(unitsFor(text, 0, count));
}

QString Mid(const QString& text, int start, int count) {
    const qsizetype begin = unitsFor(text, 0, qsizetype(start < 1 ? 1 : start) - 1);
    if (count < 0) return text.mid(begin);
    return text.mid(begin, unitsFor(text, begin, count) - begin);
}

QString ReplaceLineEndings(const QString& text, const QString& replacement) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            result += replacement;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace framework
