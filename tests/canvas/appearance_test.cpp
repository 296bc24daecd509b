// The canvas's look: the scrollbar properties forwarded to both bars, the
// images handed to the compositor as native images, and the background tile.
#include "RepaintCountingCanvas.h"
#include "TestAccess.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>

using Access = ruVexGlidepaneTestAccess;
using framework::Color;
using framework::New;
using framework::Picture;
using framework::Ref;

namespace {
Ref<Picture> pictureOf(int width, int height) { return New<Picture>(width, height); }

// The handle gives an untyped reference, hence the cast through CFObject first. Nothing checks the
// type at run time, so pass only a handle known to hold an image, not an empty one and not one
// that holds a layer.
const QImage& imageOf(const native::CFHandle& handle) {
    return static_cast<native::CGImage*>(static_cast<native::CFObject*>(handle.get()))->Image();
}

QRgb pixel(const native::CFHandle& handle, int x, int y) { return imageOf(handle).pixel(x, y); }

// Replaces a handle by a fresh native object, to see that a setter gives it back.
void holdNativeObject(native::CFHandle& handle) {
    // The pixels are left unset: tests may look at whether the handle is filled and at the live
    // count, but not at the image's contents.
    handle.reset(native::CGImageCreateFromQImage(QImage(2, 2, QImage::Format_ARGB32)));
}
} // namespace

TEST(CanvasAppearance, ScrollbarPropertiesReachBothBars) {
    ruVexGlidepane canvas;
    // The stored default is not pushed to the bars the constructor made.
    EXPECT_EQ(canvas.ScrollBarSize(), 10);
    EXPECT_EQ(Access::scrollH(canvas)->Size(), 8);

    const Color fill(0xFEFFFE);
    const Color border(0x6A6A6A);
    canvas.setScrollbarColor(fill);
    canvas.setScrollbarBorderColor(border);
    canvas.setScrollBarSize(12);
    canvas.setScrollBarsHaveBorder(true);
    canvas.setScrollbarBorderSize(-2); // passed on unchecked
    Access::setUseAlpha(canvas, false);

    EXPECT_EQ(canvas.ScrollbarColor(), fill);
    EXPECT_EQ(canvas.ScrollbarBorderColor(), border);
    EXPECT_EQ(canvas.ScrollBarSize(), 12);
    EXPECT_TRUE(canvas.ScrollBarsHaveBorder());
    EXPECT_EQ(canvas.ScrollbarBorderSize(), -2);
    EXPECT_FALSE(Access::useAlpha(canvas));
    // The getters above would still pass if a setter reached just one bar, so the same values are
    // read back from each bar object as well.
    for (const auto& bar : {Access::scrollH(canvas), Access::scrollV(canvas)}) {
        EXPECT_EQ(bar->FillColor(), fill);
        EXPECT_EQ(bar->BorderColor(), border);
        EXPECT_EQ(bar->Size(), 12);
        EXPECT_TRUE(bar->HasBorder());
        EXPECT_EQ(bar->BorderWidth(), -2);
        EXPECT_FALSE(bar->UseAlpha);
    }
}

TEST(CanvasAppearance, ScrollingImageSizesTheLayerAndOwnsItsNativeImage) {
    // Counts are compared with this starting value, so native objects alive before the test do not
    // disturb it.
    const int baseline = native::LiveObjectCount();
    {
        // The inner block destroys the canvas before the last check, which therefore covers the
        // destructor too.
        RepaintCountingCanvas canvas;
        canvas.resize(300, 200);
        // Gives the setter a stale scaled copy to release; on an empty handle the check for it
        // below would pass without any work being done.
        holdNativeObject(Access::scrollingImageScaled(canvas));
        const auto first = pictureOf(640, 480);

        canvas.setScrollingImage(first);
        EXPECT_EQ(canvas.ScrollingLayerWidth(), 640);
        EXPECT_EQ(canvas.ScrollingLayerHeight(), 480);
        EXPECT_FALSE(Access::scrollingImageScaled(canvas)); // scaled again from the new image
        ASSERT_TRUE(Access::scrollingImage(canvas));
        EXPECT_EQ(imageOf(Access::scrollingImage(canvas)).size(), QSize(640, 480));
        // One object for the new image. Had the stale copy survived, this would be baseline + 2.
        EXPECT_EQ(native::LiveObjectCount(), baseline + 1);
        EXPECT_EQ(canvas.ScrollingImage(), first);

        // This also makes the layer 50 x 40, the size that has to survive the Nil further down.
        canvas.setScrollingImage(pictureOf(50, 40));
        EXPECT_EQ(native::LiveObjectCount(), baseline + 1); // the first image given back

        // Read only now, because the setters called before may have invalidated as well; the last
        // check wants the one repaint that Nil causes.
        const int invalidations = canvas.invalidations;
        canvas.setScrollingImage(nullptr);
        EXPECT_FALSE(Access::scrollingImage(canvas));
        EXPECT_EQ(native::LiveObjectCount(), baseline);
        EXPECT_EQ(canvas.ScrollingLayerWidth(), 50); // the layer keeps its size
        EXPECT_FALSE(canvas.ScrollingImage());
        EXPECT_EQ(canvas.invalidations, invalidations + 1);
    }
    EXPECT_EQ(native::LiveObjectCount(), baseline);
}

TEST(CanvasAppearance, OverlayAndBackdropImagesDroppedByNilWithoutARepaint) {
    const struct {
        const char* name;
        // std::function accepts a pointer to a member function and takes the canvas as its first
        // argument, so one loop can drive both properties.
        std::function<void(ruVexGlidepane&, const Ref<Picture>&)> set;
        std::function<Ref<Picture>(const ruVexGlidepane&)> get;
        // Returns a reference into the canvas, so each call sees the handle as the latest set left
        // it.
        native::CFHandle& (*handle)(ruVexGlidepane&);
    } properties[] = {
        {"OverlayImage", &ruVexGlidepane::setOverlayImage, &ruVexGlidepane::OverlayImage,
         &Access::overlayImageHandle},
        {"BackdropImage", &ruVexGlidepane::setBackdropImage, &ruVexGlidepane::BackdropImage,
         &Access::backdropImageHandle},
    };
    for (const auto& property : properties) {
        SCOPED_TRACE(property.name);
        const int baseline = native::LiveObjectCount();
        RepaintCountingCanvas canvas;
        const auto picture = pictureOf(30, 20);

        property.set(canvas, picture);
        EXPECT_EQ(canvas.invalidations, 1);
        EXPECT_EQ(property.get(canvas), picture);
        ASSERT_TRUE(property.handle(canvas));
        EXPECT_EQ(imageOf(property.handle(canvas)).size(), QSize(30, 20));

        property.set(canvas, pictureOf(8, 8));
        EXPECT_EQ(native::LiveObjectCount(), baseline + 1);

        property.set(canvas, nullptr);
        // The two sets with a picture made two invalidations; the Nil added none, unlike Nil for
        // the scrolling image.
        EXPECT_EQ(canvas.invalidations, 2);
        EXPECT_FALSE(property.handle(canvas));
        EXPECT_EQ(native::LiveObjectCount(), baseline);
        // The getter and the native handle part ways here: the image is no longer held for
        // drawing, yet the 8 x 8 picture is still returned. ScrollingImage, in contrast, returns
        // nothing after Nil.
        ASSERT_TRUE(property.get(canvas)); // the earlier picture is still reported
        EXPECT_EQ(property.get(canvas)->Width(), 8);
    }
}

TEST(CanvasAppearance, BackgroundTileIsThePatternOverTheColour) {
    const QRgb grey = qRgb(0x5B, 0x5B, 0x5B);
    const QRgb red = qRgb(255, 0, 0);
    const auto pattern = pictureOf(32, 16); // red on the left, transparent on the right
    pattern->Graphics()->setForeColor(Color(0xFF0000));
    // Covers 16 of the 32 columns, so (0, 0) shows the pattern and (31, 15) shows the colour
    // beneath it.
    pattern->Graphics()->FillRect(0, 0, 16, 16);

    // Without a usable pattern the tile is a plain square of 100 x 100. An image of no size is
    // treated the same way, though the getter still returns the picture that was set.
    const struct {
        const char* name;
        Ref<Picture> picture;
        int width, height;
        QRgb left, right; // at (0, 0) and at the far corner
    } cases[] = {
        {"no pattern", nullptr, 100, 100, grey, grey},
        {"a 32 x 16 pattern", pattern, 32, 16, red, grey},
        {"an empty picture", New<Picture>(QImage()), 100, 100, grey, grey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int baseline = native::LiveObjectCount();
        RepaintCountingCanvas canvas;
        canvas.setBackgroundColor(Color(0x5B5B5B));
        // Placed after the colour is set, so that the pattern setter is the one that has to
        // release it.
        holdNativeObject(Access::backgroundPatternLayer(canvas));

        canvas.setBackgroundPattern(c.picture);

        EXPECT_FALSE(Access::backgroundPatternLayer(canvas)); // rebuilt by the compositor
        const auto& tile = Access::backgroundPattern(canvas);
        ASSERT_TRUE(tile);
        const native::CGRect r = Access::tileRect(canvas);
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(pixel(tile, 0, 0), c.left);
        EXPECT_EQ(pixel(tile, c.width - 1, c.height - 1), c.right);
        EXPECT_EQ(canvas.BackgroundPattern(), c.picture);
        EXPECT_EQ(native::LiveObjectCount(), baseline + 1); // the one tile, earlier ones given back
    }
}

TEST(CanvasAppearance, NewBackgroundColourKeepsThePattern) {
    ruVexGlidepane canvas;
    const auto pattern = pictureOf(4, 4);
    pattern->Graphics()->setForeColor(Color(0x0000FF));
    pattern->Graphics()->FillRect(0, 0, 2, 2);

    // The pattern paints just its top-left 2 x 2 of 4 x 4 pixels, so (3, 3) shows what lies under
    // it and (0, 0) shows the pattern itself.
    canvas.setBackgroundPattern(pattern); // before any colour: clear under the pattern
    EXPECT_EQ(qAlpha(pixel(Access::backgroundPattern(canvas), 3, 3)), 0);

    // The tile has to be composed again from the stored pattern: filling it with green alone would
    // lose the blue at (0, 0).
    canvas.setBackgroundColor(Color(0x00FF00));
    EXPECT_EQ(canvas.BackgroundColor(), Color(0x00FF00));
    EXPECT_EQ(canvas.BackgroundPattern(), pattern);
    EXPECT_EQ(pixel(Access::backgroundPattern(canvas), 0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(pixel(Access::backgroundPattern(canvas), 3, 3), qRgb(0, 255, 0));
}
