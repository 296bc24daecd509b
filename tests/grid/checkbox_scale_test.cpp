// In a process whose windows have a fractional backing scale (1.5).
#include "framework/Window.h"
#include "tests/grid/TestAccess.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace ruVexTabulon;
using T = tabulonTestAccess;

// Asks the grid for its checkbox pictures in a window scaled by 1.5 and checks that each state has
// its own picture of 36 by 36, which later calls return again. The scale holds for the whole
// process, so this test brings its own main.
TEST(CheckboxPictures, AreKeptAtAFractionalBackingScale) {
    framework::Window window;
    auto* grid = new tabulon(&window);
    ASSERT_DOUBLE_EQ(window.devicePixelRatioF(), 1.5);

    const auto checked = T::checkboxImage(*grid, true, grid);
    const auto unchecked = T::checkboxImage(*grid, false, grid);
    ASSERT_TRUE(checked && unchecked);
    EXPECT_EQ(checked->Width(), 36);
    EXPECT_EQ(checked->Height(), 36);
    EXPECT_NE(checked, unchecked);
    EXPECT_NE(checked->Image(), unchecked->Image());
    // The same pictures at every later call, whatever the colour asked for.
    EXPECT_EQ(T::checkboxImage(*grid, true, grid), checked);
    EXPECT_EQ(T::checkboxImage(*grid, false, grid), unchecked);
    EXPECT_TRUE(T::checkboxImage(*grid, true, nullptr).IsNil());
}

int main(int argc, char** argv) {
    // Both variables must be set before the QApplication is built, because Qt reads them while it
    // starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
