// The native 2-D graphics stand-ins: bottom-left coordinates, transparency
// groups and their interleaving with Graphics drawing, layers.
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Text.h"
#include "native/CoreGraphics.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace native;

namespace {
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kDarkRed = qRgb(100, 0, 0);

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

CGContext& contextOf(framework::Graphics& g) {
    return *static_cast<CGContext*>(static_cast<CFObject*>(g.Handle(framework::Graphics::HandleTypeCGContextRef)));
}

// A layer filled with one colour.
CFHandle solidLayer(CFTypeRef context, int width, int height, QRgb color) {
    CFHandle layer(CGLayerCreateWithContext(context, {float(width), float(height)}));
    static_cast<CGLayer*>(static_cast<CFObject*>(layer.get()))->Image().fill(color);
    return layer;
}

void fill(framework::Graphics& g, QRgb color, double x, double y, double width, double height) {
    g.setForeColor(framework::Color(color & 0xFFFFFF));
    g.FillRect(x, y, width, height);
}

// What draw(g, context) leaves on a transparent 100 x 100 image, its groups
// drawn straight through or buffered.
template <class Draw>
QImage drawnWithGroups(bool buffered, Draw draw) {
    QImage image = blank(100, 100);
    framework::Graphics g(image);
    contextOf(g).setBufferEveryGroup(buffered);
    draw(g, g.Handle(framework::Graphics::HandleTypeCGContextRef));
    return image;
}
} // namespace

TEST(NativeGraphics, TransparencyGroupsBoundTheirDrawing) {
    // Rectangles are native (bottom-left origin) on a 100 x 100 target; the
    // expected areas are top-down.
    const struct {
        CGRect outer;
        std::optional<CGRect> inner;
        QRect painted;
    } cases[] = {
        {{10, 20, 30, 40}, std::nullopt, {10, 40, 30, 40}},
        {{-50, -50, 80, 80}, std::nullopt, {0, 70, 30, 30}},  // cut at the target's edges
        {{0, 0, 100, 100}, CGRect{60, 0, 40, 100}, {60, 0, 40, 100}}, // nested group offset inside
        {{0, 0, 50, 100}, CGRect{25, 0, 75, 100}, {25, 0, 25, 100}},   // the outer bound holds
        {{200, 200, 10, 10}, std::nullopt, {}},                         // wholly outside: nothing
    };
    // Drawn straight through, and through buffers of their own.
    for (const bool buffered : {false, true}) {
        for (const auto& c : cases) {
            const QImage image = drawnWithGroups(buffered, [&](framework::Graphics& g, CFTypeRef context) {
                CGContextBeginTransparencyLayerWithRect(context, c.outer);
                if (c.inner) CGContextBeginTransparencyLayerWithRect(context, *c.inner);
                fill(g, kRed, 0, 0, 100, 100);
                if (c.inner) CGContextEndTransparencyLayer(context);
                CGContextEndTransparencyLayer(context);
                EXPECT_EQ(contextOf(g).OpenTransparencyLayers(), 0);
            });
            for (int y = 0; y < 100; y += 5) {
                for (int x = 0; x < 100; x += 5) {
                    const QRgb expected = c.painted.contains(x, y) ? kRed : qRgba(0, 0, 0, 0);
                    ASSERT_EQ(image.pixel(x, y), expected)
                        << c.outer.x << "," << c.outer.y << " at " << x << "," << y << (buffered ? " buffered" : "");
                }
            }
        }
    }
}

// A group composited at alpha below 1, or with another blend mode, is one
// picture: what it draws over itself is composited once. Its buffer serves the
// next group of that size.
TEST(NativeGraphics, TranslucentGroupsCompositeOnceAndKeepTheirBuffer) {
    const struct {
        double opacity;
        QPainter::CompositionMode mode;
        QRgb overlapped; // where the group drew twice, over blue
    } cases[] = {
        {0.5, QPainter::CompositionMode_SourceOver, qRgb(50, 0, 128)},
        {1, QPainter::CompositionMode_Plus, qRgb(100, 0, 255)},
    };
    for (const auto& c : cases) {
        QImage image = blank(100, 100);
        framework::Graphics g(image);
        const CFTypeRef context = g.Handle(framework::Graphics::HandleTypeCGContextRef);
        CGContext& native = contextOf(g);
        for (int frame = 0; frame < 3; ++frame) {
            fill(g, kBlue, 0, 0, 100, 100);
            g.Painter().setOpacity(c.opacity);
            g.Painter().setCompositionMode(c.mode);
            CGContextBeginTransparencyLayerWithRect(context, {0, 0, 100, 50});
            fill(g, kDarkRed, 0, 0, 100, 100);
            fill(g, kDarkRed, 0, 0, 50, 100);
            CGContextEndTransparencyLayer(context);
            g.Painter().setOpacity(1);
            g.Painter().setCompositionMode(QPainter::CompositionMode_SourceOver);
            EXPECT_EQ(native.SpareBuffers(), 1) << "frame " << frame;
        }
        EXPECT_EQ(image.pixel(25, 75), c.overlapped) << c.opacity;
        EXPECT_EQ(image.pixel(75, 75), c.overlapped) << c.opacity;
        EXPECT_EQ(image.pixel(25, 25), kBlue) << c.opacity; // outside the group
    }
}

TEST(NativeGraphics, GraphicsDrawingLandsInTheOpenGroupInCallOrder) {
    QImage image = blank(100, 100);
    {
        framework::Graphics g(image);
        const CFTypeRef context = g.Handle(framework::Graphics::HandleTypeCGContextRef);
        fill(g, kBlue, 0, 0, 100, 100);
        CGContextBeginTransparencyLayerWithRect(context, {0, 0, 100, 100});
        const CFHandle green = solidLayer(context, 100, 100, kGreen);
        CGContextDrawLayerInRect(context, {0, 50, 100, 50}, green.get()); // the top half
        fill(g, kRed, 0, 0, 50, 50);                                       // over the green
        CGContextEndTransparencyLayer(context);
    }
    EXPECT_EQ(image.pixel(25, 25), kRed);
    EXPECT_EQ(image.pixel(75, 25), kGreen);
    EXPECT_EQ(image.pixel(25, 75), kBlue);
}

// Graphics states pair up inside a group: one saved there ends with it, and a
// restore there never reaches a state saved before it.
TEST(NativeGraphics, GraphicsStatesSavedInsideAGroupEndWithIt) {
    const struct {
        const char* what;
        void (*inside)(CFTypeRef context);
    } cases[] = {
        {"saved and clipped, not restored",
         [](CFTypeRef context) {
             CGContextSaveGState(context);
             CGContextClipToRect(context, {0, 0, 10, 10});
         }},
        {"restored without a save", [](CFTypeRef context) { CGContextRestoreGState(context); }},
    };
    for (const bool buffered : {false, true}) {
        for (const auto& c : cases) {
            const QImage image = drawnWithGroups(buffered, [&](framework::Graphics& g, CFTypeRef context) {
                CGContextSaveGState(context);
                CGContextClipToRect(context, {0, 0, 50, 100}); // the left half
                CGContextBeginTransparencyLayerWithRect(context, {0, 0, 100, 100});
                c.inside(context);
                CGContextEndTransparencyLayer(context);
                fill(g, kRed, 0, 0, 100, 100);
                CGContextRestoreGState(context);
                fill(g, kBlue, 0, 50, 100, 50);
            });
            const auto where = testing::Message() << c.what << (buffered ? ", buffered" : "");
            EXPECT_EQ(image.pixel(40, 20), kRed) << where;      // nothing of the group's clip is left
            EXPECT_EQ(qAlpha(image.pixel(60, 20)), 0) << where; // the clip from before it held
            EXPECT_EQ(image.pixel(60, 70), kBlue) << where;     // and was restored after it
        }
    }
}

TEST(NativeGraphics, InterpolationQualityOutlastsAGroup) {
    QImage image = blank(10, 10);
    framework::Graphics g(image);
    const CFTypeRef context = g.Handle(framework::Graphics::HandleTypeCGContextRef);
    CGContextSetInterpolationQuality(context, CGInterpolationQuality::None);
    CGContextBeginTransparencyLayerWithRect(context, {0, 0, 10, 10});
    CGContextSetInterpolationQuality(context, CGInterpolationQuality::High);
    CGContextEndTransparencyLayer(context);
    EXPECT_EQ(contextOf(g).Interpolation(), CGInterpolationQuality::High);
    EXPECT_TRUE(g.Painter().testRenderHint(QPainter::SmoothPixmapTransform));
}

TEST(NativeGraphics, LayerDrawnAtAPointSitsOnItsLowerLeftCorner) {
    QImage image = blank(100, 100);
    {
        framework::Graphics g(image);
        const CFTypeRef context = g.Handle(framework::Graphics::HandleTypeCGContextRef);
        const CFHandle red = solidLayer(context, 10, 20, kRed);
        CGContextDrawLayerAtPoint(context, {5, 5}, red.get());
    }
    // Top-down: x 5..14, y 100 - 5 - 20 = 75..94.
    EXPECT_EQ(image.pixel(5, 75), kRed);
    EXPECT_EQ(image.pixel(14, 94), kRed);
    EXPECT_EQ(qAlpha(image.pixel(5, 74)), 0);
    EXPECT_EQ(qAlpha(image.pixel(5, 95)), 0);
    EXPECT_EQ(qAlpha(image.pixel(15, 80)), 0);
}

TEST(NativeGraphics, LayersAreMadeOnlyWhereABitmapCanHoldThem) {
    QImage image = blank(10, 10);
    framework::Graphics g(image);
    const CFTypeRef context = g.Handle(framework::Graphics::HandleTypeCGContextRef);
    const struct {
        CGSize asked;
        CGSize made; // 0 x 0: none made
    } cases[] = {
        {{15.5f, 2}, {16, 2}},
        {{32767, 1}, {32767, 1}},
        {{32768, 1}, {}},
        {{10000, 10000}, {}}, // beyond the pixel limit
        {{0, 10}, {}},
        {{-3, 10}, {}},
        {{std::nanf(""), 10}, {}},
        {{INFINITY, 10}, {}},
    };
    const int live = LiveObjectCount();
    for (const auto& c : cases) {
        const CFHandle layer(CGLayerCreateWithContext(context, c.asked));
        const CGSize size = CGLayerGetSize(layer.get());
        EXPECT_EQ(size.width, c.made.width) << c.asked.width << " x " << c.asked.height;
        EXPECT_EQ(size.height, c.made.height) << c.asked.width << " x " << c.asked.height;
        EXPECT_EQ(static_cast<bool>(layer), c.made.width > 0);
    }
    EXPECT_EQ(LiveObjectCount(), live);
    EXPECT_EQ(CGLayerCreateWithContext(nullptr, {10, 10}), nullptr);
}

// A picture's Graphics can be held beyond the pixels it paints on: once the
// picture goes or replaces its pixels, drawing through it does nothing.
TEST(PictureGraphics, OutlivingItsPixelsDrawsNothing) {
    const struct {
        const char* what;
        bool releasePicture; // else the mask is applied, replacing the pixels
        bool throughNativeGroup;
    } cases[] = {
        {"picture released", true, false},
        {"picture released, native group open", true, true},
        {"mask applied", false, false},
        {"mask applied, native group open", false, true},
    };
    for (const auto& c : cases) {
        auto picture = framework::New<framework::Picture>(40, 30, 32);
        framework::Ref<framework::Graphics> kept = picture->Graphics();
        CFTypeRef context = kept->Handle(framework::Graphics::HandleTypeCGContextRef);
        if (c.throughNativeGroup) CGContextBeginTransparencyLayerWithRect(context, {0, 0, 40, 30});
        if (c.releasePicture) {
            picture = nullptr;
        } else {
            picture->ApplyMask(picture->Mask(true));
        }
        fill(*kept, kRed, 0, 0, 10, 10);
        kept->DrawLine(0, 0, 20, 20);
        kept->DrawString("x", 2, 12);
        if (c.throughNativeGroup) CGContextEndTransparencyLayer(context);
        if (picture) {
            EXPECT_NE(picture->Image().pixel(2, 2), kRed) << c.what;
            fill(*picture->Graphics(), kGreen, 0, 0, 10, 10); // a new Graphics paints the new pixels
            EXPECT_EQ(picture->Image().pixel(2, 2), kGreen) << c.what;
        }
    }
}

// Transparency is any Double; every value gives a defined colour.
TEST(GraphicsTransparency, EveryValueGivesADefinedColour) {
    const struct {
        double transparency;
        int alpha; // of the red filled over a transparent image
    } cases[] = {
        {0, 255}, {100, 0}, {-50, 255}, {250, 0},
        {INFINITY, 0}, {-INFINITY, 255}, {NAN, 0},
    };
    for (const auto& c : cases) {
        QImage image = blank(4, 4);
        {
            framework::Graphics g(image);
            g.Transparency = c.transparency;
            fill(g, kRed, 0, 0, 4, 4);
        }
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), c.alpha) << c.transparency;
    }
}

// A string takes the font as it is set when it is drawn, whatever the string
// before it was drawn with.
TEST(GraphicsText, EachStringTakesTheFontSetForIt) {
    const struct {
        const char* what;
        void (*change)(framework::Graphics&);
        bool changesTheText;
    } cases[] = {
        {"size", [](framework::Graphics& g) { g.setTextSize(20); }, true},
        {"bold", [](framework::Graphics& g) { g.setBold(true); }, true},
        {"italic", [](framework::Graphics& g) { g.setItalic(true); }, true},
        {"family", [](framework::Graphics& g) { g.setTextFont("DejaVu Serif"); }, true},
        {"same size again", [](framework::Graphics& g) { g.setTextSize(g.TextSize()); }, false},
    };
    const auto draw = [](void (*change)(framework::Graphics&), bool drawBefore) {
        QImage image = blank(120, 40);
        framework::Graphics g(image);
        if (drawBefore) {
            g.DrawString("Wg", 2, 30);
            g.ClearRect(0, 0, 120, 40);
        }
        if (change) change(g);
        g.DrawString("Wg", 2, 30);
        return image;
    };
    const QImage plain = draw(nullptr, false);
    for (const auto& c : cases) {
        const QImage afterAnother = draw(c.change, true);
        EXPECT_TRUE(afterAnother == draw(c.change, false)) << c.what;
        EXPECT_EQ(afterAnother != plain, c.changesTheText) << c.what;
    }
}

// A range's glyph advance counts its characters wherever the line lays them
// out: a right-to-left run among them, or characters of a fallback font.
// A tab has no glyph.
TEST(GraphicsText, GlyphAdvanceIsWhatTheGlyphsOfARangeTakeInTheLine) {
    QImage image = blank(10, 10);
    framework::Graphics g(image);
    const QString texts[] = {"abc de", QString::fromUtf8("abc \u05D0\u05D1\u05D2 def"), QString::fromUtf8("\u05D0\u05D1\u05D2 abc def"),
                             QString::fromUtf8("ab 12 \u05D0\u05D1 34 cd"),
                             QString::fromUtf8("go \U0001D49C\U0001D4B7 \u05D0\u05D1 \U0001D4B8 on")};
    for (const QString& text : texts)
        for (int k = 0; k <= framework::Len(text); ++k) {
            const QString prefix = framework::Left(text, k);
            EXPECT_NEAR(g.GlyphAdvance(text, 0, int(prefix.size())), g.StringWidth(prefix), 0.01)
                << text.toStdString() << " " << k;
        }
    for (const QString& tabbed : {QString("ab\tcd e"), QString::fromUtf8("\u05D0\u05D1\t\u05D2 ab")}) {
        const int tab = int(tabbed.indexOf('\t'));
        EXPECT_NEAR(g.GlyphAdvance(tabbed, 0, int(tabbed.size())),
                    g.StringWidth(tabbed.left(tab)) + g.StringWidth(tabbed.mid(tab + 1)), 0.01)
            << tabbed.toStdString();
        EXPECT_EQ(g.GlyphAdvance(tabbed, tab, tab + 1), 0) << tabbed.toStdString();
    }
}

// A shaping parts where a cursor may stand and no glyph is shared.
TEST(GraphicsText, PartsWhereNoGlyphHoldsUnitsOfBothSides) {
    QImage image = blank(10, 10);
    framework::Graphics g(image);
    const struct {
        QString text;
        int position;
        int parting;
    } cases[] = {
        {"abc", 0, 0},
        {"abc", 1, 1},
        {"abc", 3, 3},
        {"abc", 9, 3},
        {QString::fromUtf8("xa\u0301\u0308b"), 3, 1},                // marks on their letter
        {QString::fromUtf8("xa\u0301\u0308b"), 4, 4},
        {QString::fromUtf8("\u0628\u0644\u0627\u0628"), 2, 1}, // lam-alef, one glyph
        {QString::fromUtf8("\u0628\u0644\u0627\u0628"), 3, 3},
        {QString::fromUtf8("a\U0001F600b"), 2, 1},              // inside a surrogate pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.LastPartingAt(c.text, c.position), c.parting) << c.text.toStdString() << " " << c.position;
}
