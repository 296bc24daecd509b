#include "framework/Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

// The longest prefix of a text that reads as a decimal number, without the
// sign, as Latin-1 characters: short numbers stay in the inline buffer.
class NumberScan {
public:
    template <class View>
    explicit NumberScan(View text);

    bool hasMantissa = false;
    bool negative = false;
    bool exponentNegative = false;
    const char* begin() const { return mLong.empty() ? mShort : mLong.data(); }
    const char* end() const { return begin() + mLength; }

private:
    void append(char32_t c) {
        if (mLength < sizeof(mShort)) {
            mShort[mLength++] = char(c);
            return;
        }
        if (mLong.empty()) mLong.assign(mShort, mLength);
        mLong += char(c);
        ++mLength;
    }
    char mShort[48];
    std::size_t mLength = 0;
    std::string mLong;
};

template <class View>
NumberScan::NumberScan(View text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto at = [&](qsizetype k) -> char32_t { return k < n ? char32_t(QChar(text[k]).unicode()) : 0; };
    while (i < n && (at(i) == ' ' || at(i) == '\t')) ++i;
    if (at(i) == '+' || at(i) == '-') negative = at(i++) == '-';
    while (isDigit(at(i))) { append(at(i++)); hasMantissa = true; }
    if (at(i) == '.' && (hasMantissa || isDigit(at(i + 1)))) {
        append('.');
        ++i;
        while (isDigit(at(i))) { append(at(i++)); hasMantissa = true; }
    }
    if (!hasMantissa) return;
    // An exponent counts only with at least one digit after it.
    if (at(i) == 'e' || at(i) == 'E') {
        qsizetype k = i + 1;
        bool minus = false;
        if (at(k) == '+' || at(k) == '-') minus = at(k++) == '-';
        if (isDigit(at(k))) {
            append('e');
            if (minus) append('-');
            exponentNegative = minus;
            while (isDigit(at(k))) append(at(k++));
        }
    }
}

// Digits with at most 15 significant digits and no exponent (the usual cell)
// are exact as an integer and a power of ten, whose one division or
// multiplication is correctly rounded; false for anything else.
bool readShortDecimal(const char* first, const char* last, double& value) {
    constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = -1; // digits after the point, -1 before it
    for (const char* p = first; p != last; ++p) {
        if (*p == '.') {
            fraction = 0;
            continue;
        }
        if (*p < '0' || *p > '9') return false;
        if (mantissa != 0 || *p != '0') ++digits;
        if (digits > 15) return false;
        mantissa = mantissa * 10 + std::uint64_t(*p - '0');
        if (fraction >= 0) ++fraction;
    }
    if (fraction > 22) return false;
    value = fraction > 0 ? double(mantissa) / powers[fraction] : double(mantissa);
    return true;
}

template <class View>
double readNumber(View text) {
    const NumberScan scan(text);
    if (!scan.hasMantissa) return 0;
    double value = 0;
    if (readShortDecimal(scan.begin(), scan.end(), value)) return scan.negative ? -value : value;
    if (std::from_chars(scan.begin(), scan.end(), value).ec == std::errc::result_out_of_range) {
        // Too large is an infinity, too small is 0.
        value = scan.exponentNegative ? 0.0 : HUGE_VAL;
    }
    return scan.negative ? -value : value;
}
} // namespace

double Val(QAnyStringView text) {
    return text.visit([](auto view) -> double {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            const QString converted = view.toString();
            return readNumber(QStringView(converted));
        } else {
            return readNumber(view);
        }
    });
}

} // namespace framework
