/*
 * Makes a canvas with no parent, resizes it and destroys it.
 */
#include "canvas/ruVexGlidepane.h"

#include <gtest/gtest.h>

TEST(Canvas, CanBeMadeAndDestroyed) {
    ruVexGlidepane canvas;
    canvas.resize(200, 100);
    EXPECT_EQ(canvas.Width(), 200);
}
