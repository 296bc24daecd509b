// The colour swatch: its colour, its Changed event and its look.
#include "app/colorPicker.h"
#include "framework/Dialogs.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using framework::Color;

namespace {
// Installs a chooser with a fixed answer for as long as the object lives, and records the colour
// and prompt of each opening. The installed function points back at this object, so the destructor
// must remove it. Two of these must not overlap, because the end of either one clears the chooser
// for both.
struct Chooser {
    explicit Chooser(std::optional<Color> answer) {
        framework::SetColorChooser([this, answer](Color current, const QString& prompt) {
            opened.push_back(current);
            prompts.push_back(prompt);
            return answer;
        });
    }
    ~Chooser() { framework::SetColorChooser(nullptr); }
    std::vector<Color> opened;
    std::vector<QString> prompts;
};

} // namespace

TEST(colorPicker, SettingTheColourRaisesChangedEvenWhenItIsTheSame) {
    colorPicker swatch(nullptr);
    EXPECT_EQ(swatch.mcolor(), Color(0));
    swatch.setmcolor(Color(0x123456)); // no handler: stored, nothing raised
    std::vector<Color> changes;
    swatch.Changed.Attach([&](colorPicker& sender, Color c) {
        EXPECT_EQ(&sender, &swatch);
        EXPECT_EQ(sender.mcolor(), c) << "raised after the colour is stored";
        changes.push_back(c);
    });
    swatch.setmcolor(Color(0x123456));
    // Exactly one entry is expected. The first assignment came before the handler was attached,
    // and the second is reported although the colour did not change.
    EXPECT_EQ(changes, std::vector<Color>{Color(0x123456)});
}

TEST(colorPicker, APressOpensTheChooserAndOnlyAConfirmedColourIsRaised) {
    colorPicker swatch(nullptr);
    // The size puts the clicks at (9, 9) in the middle of the swatch.
    swatch.resize(18, 18);
    swatch.setmcolor(Color(0x00FF00));
    std::vector<Color> changes;
    swatch.Changed.Attach([&](colorPicker&, Color c) { changes.push_back(c); });
    {
        // Each case has its own block, so this chooser is removed before the next is installed. In
        // the other order its destructor would clear the new one.
        Chooser cancelled(std::nullopt);
        QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(9, 9));
        EXPECT_EQ(cancelled.opened, std::vector<Color>{Color(0x00FF00)});
        EXPECT_EQ(cancelled.prompts, std::vector<QString>{"Select a color"});
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(swatch.mcolor(), Color(0x00FF00));
    }
    {
        Chooser unchanged(Color(0x00FF00));
        QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(9, 9));
        // The whole list is compared: its single entry also shows that the cancelled case added
        // nothing.
        EXPECT_EQ(changes, std::vector<Color>{Color(0x00FF00)}) << "confirming the same colour still reports it";
    }
    {
        Chooser picked(Color(0x0000FF));
        QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(9, 9));
        EXPECT_EQ(changes.back(), Color(0x0000FF));
        EXPECT_EQ(swatch.mcolor(), Color(0x0000FF));
    }
}

TEST(colorPicker, PaintsARoundedSwatchEdgeToEdgeWithATranslucentOutline) {
    colorPicker swatch(nullptr);
    swatch.resize(18, 18);
    swatch.setmcolor(Color(0xFF0000));
    QImage image(18, 18, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Passing DrawChildren alone leaves out the widget's window background. The white fill then
    // stays visible wherever the swatch itself does not paint, which the corner check relies on.
    swatch.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(9, 9), QColor(255, 0, 0)) << "filled with the colour";
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "the corners are rounded off";
    // The middle of the top edge is clear of the rounded corners. Plain fill would give a red of
    // 255 and an opaque black outline 0, so a value between 40 and 200 means the two are blended.
    const QColor edge = image.pixelColor(9, 0);
    EXPECT_LT(edge.red(), 200) << "the outline darkens the edge";
    EXPECT_GT(edge.red(), 40) << "but lets the colour show through";
    // Equal green and blue mean that the outline darkens the red without tinting it.
    EXPECT_EQ(edge.green(), edge.blue());
}
