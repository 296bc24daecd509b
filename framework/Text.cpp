#include "framework/Text.h"

#include <charconv>
#include <cmath>
#include <string>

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


namespace {
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Collects the longest prefix of text that reads as a decimal number, as
// Latin-1 characters, without the sign.
struct Scan {
    std::string digits;
    bool negative = false;
    bool exponentNegative = false;
    bool hasMantissa = false;
};

template <class View>
Scan scanNumber(View text) {
    Scan scan;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto at = [&](qsizetype k) -> char32_t { return k < n ? char32_t(QChar(text[k]).unicode()) : 0; };
    while (i < n && (at(i) == ' ' || at(i) == '\t')) ++i;
    if (at(i) == '+' || at(i) == '-') scan.negative = at(i++) == '-';
    while (isDigit(at(i))) { scan.digits += char(at(i++)); scan.hasMantissa = true; }
    if (at(i) == '.' && (scan.hasMantissa || isDigit(at(i + 1)))) {
        scan.digits += '.';
        ++i;
        while (isDigit(at(i))) { scan.digits += char(at(i++)); scan.hasMantissa = true; }
    }
    if (!scan.hasMantissa) return scan;
    // An exponent counts only with at least one digit after it.
    if (at(i) == 'e' || at(i) == 'E') {
        qsizetype k = i + 1;
        bool negative = false;
        if (at(k) == '+' || at(k) == '-') negative = at(k++) == '-';
        if (isDigit(at(k))) {
            scan.digits += 'e';
            if (negative) scan.digits += '-';
            scan.exponentNegative = negative;
            while (isDigit(at(k))) scan.digits += char(at(k++));
        }
    }
    return scan;
}
} // namespace

double Val(QAnyStringView text) {
    const Scan scan = text.visit([](auto view) -> Scan {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            const QString converted = view.toString();
            return scanNumber(QStringView(converted));
        } else {
            return scanNumber(view);
        }
    });
    if (!scan.hasMantissa) return 0;
    double value = 0;
    const char* first = scan.digits.data();
    const char* last = first + scan.digits.size();
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is an infinity, too small is 0.
        value = scan.exponentNegative ? 0.0 : HUGE_VAL;
    }
    return scan.negative ? -value : value;
}

} // namespace framework
