// The text routines count characters as code points, and read numbers.
#include "framework/Text.h"

#include <QString>
#include <gtest/gtest.h>
#include <charconv>
#include <cmath>
#include <string_view>

using namespace framework;

namespace {

const QString kEmoji = QString("\U0001F600"); // two UTF-16 units, one character

// Counts below zero and past the end are clamped by Left, not refused: -1 gives an empty text and
// 99 the whole of it. The emoji takes two UTF-16 units, so Left(text, 2) must return three units;
// a cut made by units would leave half a surrogate pair.
TEST(Text, CountsAndCutsByCodePointsAndNeverPastTheText) {
    const QString text = "a" + kEmoji + "bc";
    EXPECT_EQ(Len(text), 4);
    EXPECT_EQ(Len(""), 0);
    const struct {
        int count;
        QString want;
    } lefts[] = {{-1, ""}, {0, ""}, {2, "a" + kEmoji}, {4, text}, {99, text}};
    for (const auto& c : lefts) EXPECT_EQ(Left(text, c.count), c.want) << c.count;
    // Mid counts characters from 1, so start 2 is the emoji and start 3 is "bc". A start of 0
    // reads as 1, a count of -1 means up to the end, and start 5, one past the fourth character,
    // gives an empty text.
    const struct {
        int start, count;
        QString want;
    } mids[] = {{1, -1, text}, {0, -1, text}, {2, 1, kEmoji}, {3, -1, "bc"}, {3, 99, "bc"},
                {5, -1, ""},   {99, 2, ""},  {2, 0, ""}};
    for (const auto& c : mids) EXPECT_EQ(Mid(text, c.start, c.count), c.want) << c.start << "," << c.count;
    // A lone surrogate is a character of its own.
    EXPECT_EQ(Len(QString(QChar(0xD83D)) + "x"), 2);
}

// "\r\n" has to be matched before a lone "\r", or it would count twice: "\r\n\r" is one pair plus
// one single ending, hence "--".
TEST(Text, ReplacesEachLineEndingOnce) {
    const struct {
        QString in, want;
    } cases[] = {{"a\r\nb", "a-b"}, {"a\rb", "a-b"},      {"a\nb", "a-b"},
                 {"a\n\nb", "a--b"}, {"\r\n\r", "--"},   {"a\tb", "a\tb"}};
    for (const auto& c : cases) EXPECT_EQ(ReplaceLineEndings(c.in, "-"), c.want) << c.in.toStdString();
}

} // namespace

// Reading stops at the first character that cannot continue the number, so "1e" gives 1 and "1,5"
// gives 1. Overflow yields an infinity with the text's sign, underflow yields 0, and digits
// outside ASCII are not digits here.
TEST(Val, ReadsTheNumberAtTheStartOfATextAndNothingElse) {
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"10", 10},           {u"2.5", 2.5},       {u"  -7", -7},         {u"+3", 3},
        {u"50%", 50},          {u"3*", 3},          {u"abc", 0},           {u"", 0},
        {u"-", 0},             {u".5", 0.5},        {u"5.", 5},            {u"1e3", 1000},
        {u"1e", 1},            {u"2E-2", 0.02},     {u"12:3", 12},         {u"1,5", 1},
        {u"8472.13", 8472.13}, {u"0.1", 0.1},       {u"123456789012345678901234", 1.2345678901234568e23},
        {u"1e400", HUGE_VAL},  {u"-1e400", -HUGE_VAL}, {u"1e-400", 0},     {u"١٢", 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(framework::Val(text), c.value) << text.toStdString();
        // The same number whether the text is held as UTF-16 or Latin-1.
        if (text.toLatin1() == text.toUtf8()) {
            // The two encodings agree for ASCII text alone, so the Arabic digits skip this check.
            // The temporary byte array behind the view lives until the full expression ends, which
            // covers the call.
            EXPECT_EQ(framework::Val(QLatin1StringView(text.toLatin1())), c.value) << text.toStdString();
        }
    }
}

TEST(Val, DecimalFractionsReadExactlyAsTheNearestDouble) {
    // The short path must agree with a full conversion.
    for (std::string_view text : {"9999.99", "0.3", "1234567.891", "0.000001", "999999999999999", "4.35"}) {
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        EXPECT_EQ(framework::Val(QLatin1StringView(text.data(), qsizetype(text.size()))), expected) << text;
    }
}
