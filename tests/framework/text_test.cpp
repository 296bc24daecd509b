// The text routines count characters as code points.
#include "framework/Text.h"

#include <gtest/gtest.h>

using namespace framework;

namespace {

const QString kEmoji = QString("\U0001F600"); // two UTF-16 units, one character

TEST(Text, CountsAndCutsByCodePointsAndNeverPastTheText) {
    const QString text = "a" + kEmoji + "bc";
    EXPECT_EQ(Len(text), 4);
    EXPECT_EQ(Len(""), 0);
    const struct {
        int count;
        QString want;
    } lefts[] = {{-1, ""}, {0, ""}, {2, "a" + kEmoji}, {4, text}, {99, text}};
    for (const auto& c : lefts) EXPECT_EQ(Left(text, c.count), c.want) << c.count;
    const struct {
        int start, count;
        QString want;
    } mids[] = {{1, -1, text}, {0, -1, text}, {2, 1, kEmoji}, {3, -1, "bc"}, {3, 99, "bc"},
                {5, -1, ""},   {99, 2, ""},  {2, 0, ""}};
    for (const auto& c : mids) EXPECT_EQ(Mid(text, c.start, c.count), c.want) << c.start << "," << c.count;
    // A lone surrogate is a character of its own.
    EXPECT_EQ(Len(QString(QChar(0xD83D)) + "x"), 2);
}

TEST(Text, ReplacesEachLineEndingOnce) {
    const struct {
        QString in, want;
    } cases[] = {{"a\r\nb", "a-b"}, {"a\rb", "a-b"},      {"a\nb", "a-b"},
                 {"a\n\nb", "a--b"}, {"\r\n\r", "--"},   {"a\tb", "a\tb"}};
    for (const auto& c : cases) EXPECT_EQ(ReplaceLineEndings(c.in, "-"), c.want) << c.in.toStdString();
}

} // namespace
