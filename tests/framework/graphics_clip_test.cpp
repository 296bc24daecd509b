/*
 * Checks clipped drawing and filled outlines by painting on a small Picture and reading single
 * pixels back. The pictures start transparent, so an alpha of 0 means that nothing was drawn
 * there, and the probes sit close to the edges where an error of one pixel would show.
 */
#include "framework/FigureShape.h"
#include "framework/Picture.h"

#include <gtest/gtest.h>

using namespace framework;

// A clipped context draws with its origin at the clip's corner and nothing
// outside it; a clip of a clip stays inside both.
TEST(GraphicsClip, OriginAtTheCornerAndDrawingClipped) {
    Picture picture(40, 40);
    Graphics& g = *picture.Graphics();
    g.setForeColor(Color(0x102030));
    const Ref<Graphics> clip = g.Clip(10, 5, 20, 10);
    EXPECT_EQ(clip->Width(), 20);
    EXPECT_EQ(clip->Height(), 10);
    EXPECT_EQ(clip->ForeColor(), Color(0x102030));
    EXPECT_EQ(clip->Handle(Graphics::HandleTypeCGContextRef), nullptr);
    clip->FillRect(-100, -100, 1000, 1000);
    // The inner origin is 10 + 15 = 25 across and 5 down. Its width of 20 would reach x 44, but
    // the outer clip ends it at 29, and at y 14.
    const Ref<Graphics> inner = clip->Clip(15, 0, 20, 20);
    inner->setForeColor(Color(0xFF0000));
    inner->FillRect(0, 0, 20, 20);

    const QImage& image = picture.Image();
    EXPECT_EQ(qAlpha(image.pixel(9, 10)), 0);
    EXPECT_EQ(image.pixel(10, 5), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(image.pixel(24, 14), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(qAlpha(image.pixel(10, 15)), 0);
    EXPECT_EQ(image.pixel(25, 5), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(29, 14), qRgb(0xFF, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(30, 10)), 0);
    // The parent draws unclipped again afterwards.
    g.FillRect(0, 30, 40, 10);
    EXPECT_EQ(image.pixel(0, 35), qRgb(0x10, 0x20, 0x30));
}

TEST(FigureShape, FillsItsOutlineAtThePoint) {
    Picture picture(20, 20);
    FigureShape triangle;
    triangle.AddLine(0, 0, 10, 0);
    triangle.AddLine(10, 0, 5, 10);
    triangle.AddLine(5, 10, 0, 0);
    triangle.FillColor = Color(0x0000FF);
    Graphics& g = *picture.Graphics();
    g.DrawObject(triangle, 5, 5); // nothing: no fill
    EXPECT_EQ(qAlpha(picture.Image().pixel(10, 7)), 0);
    triangle.Fill = 100;
    // The offset moves the corners to (5, 5), (15, 5) and (10, 15). The pixel (6, 13) is inside
    // the bounding box but left of the slanted side, and (3, 3) would be painted if the offset
    // were ignored.
    g.DrawObject(triangle, 5, 5);
    EXPECT_EQ(picture.Image().pixel(10, 7), qRgb(0, 0, 0xFF));
    EXPECT_EQ(qAlpha(picture.Image().pixel(6, 13)), 0);
    EXPECT_EQ(qAlpha(picture.Image().pixel(3, 3)), 0);
}
