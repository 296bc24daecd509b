// The grid's text and number orders and the stable sorts over them.
#include "grid/SortKeys.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using ruVexTabulon::CompareTexts;
using ruVexTabulon::StableNumberOrder;
using ruVexTabulon::StableTextOrder;

namespace {
// The order the sort must give: a stable sort by the full comparison.
std::vector<std::uint32_t> referenceOrder(const std::vector<QAnyStringView>& keys) {
    std::vector<std::uint32_t> order(keys.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](auto a, auto b) { return CompareTexts(keys[a], keys[b]) < 0; });
    return order;
}
} // namespace

TEST(SortKeys, TextOrderIgnoresCaseAndHolding) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        int sign;
    } cases[] = {
        {u"a", u"B", -1},  {u"B", u"a", 1},   {u"abc", u"ABC", 0}, {u"ab", u"abc", -1}, {u"", u"a", -1},
        {u"Ä", u"ä", 0},   {u"z", u"ä", -1},  {u"µ", u"ÿ", 1},     {u"10", u"9", -1},   {u"東", u"東京", -1},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(CompareTexts(a, b)), c.sign) << a.toStdString() << " " << b.toStdString();
        // Held as Latin-1 the same texts compare the same way.
        const QByteArray la = a.toLatin1(), lb = b.toLatin1();
        if (QString::fromLatin1(la) == a) {
            EXPECT_EQ(sign(CompareTexts(QLatin1StringView(la), b)), c.sign) << a.toStdString();
        }
        if (QString::fromLatin1(lb) == b) {
            EXPECT_EQ(sign(CompareTexts(a, QLatin1StringView(lb))), c.sign) << b.toStdString();
        }
    }
}

TEST(SortKeys, TextSortMatchesAStableSortByTheFullComparison) {
    // Short alphabets make long shared prefixes and many equal keys; some keys
    // are held as Latin-1, some need UTF-16 (µ folds beyond Latin-1).
    std::mt19937 random(3);
    const std::u16string alphabets[] = {u"aAbB", u"aAbBµÿ", u"xX東京"};
    for (const std::u16string& alphabet : alphabets) {
        std::vector<QString> utf16;
        std::vector<QByteArray> latin1;
        std::vector<QAnyStringView> keys;
        for (int i = 0; i < 3000; ++i) {
            QString text;
            const int length = int(random() % 12);
            for (int k = 0; k < length; ++k) text += QChar(alphabet[random() % alphabet.size()]);
            utf16.push_back(text);
        }
        for (const QString& text : utf16) latin1.push_back(text.toLatin1());
        for (std::size_t i = 0; i < utf16.size(); ++i) {
            const bool fits = QString::fromLatin1(latin1[i]) == utf16[i];
            keys.push_back(fits && i % 2 ? QAnyStringView(QLatin1StringView(latin1[i])) : QAnyStringView(utf16[i]));
        }
        EXPECT_EQ(StableTextOrder(keys), referenceOrder(keys));
    }
}

TEST(SortKeys, NumberSortIsStableAndNumeric) {
    const std::vector<double> keys = {10, 9, 100, -1, 0, -0.0, 9, 1e300, -HUGE_VAL, HUGE_VAL, 0.5};
    EXPECT_EQ(StableNumberOrder(keys), (std::vector<std::uint32_t>{8, 3, 4, 5, 10, 1, 6, 0, 2, 7, 9}));
}
