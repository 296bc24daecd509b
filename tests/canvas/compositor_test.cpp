// The canvas's drawing path: composited frames in every render mode, the
// arguments of the layer paint events, cached layers and their re-rendering,
// interpolation, rendering into a picture and the native handles.
#include "TestAccess.h"

#include "app/SampleLayer.h"
#include "framework/Shell.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

using Access = ruVexGlidepaneTestAccess;
using framework::Color;
using framework::Graphics;
using framework::New;
using framework::Picture;
using framework::Rect;
using framework::Ref;
using native::CFTypeRef;
using native::CGInterpolationQuality;
using ruVexGeometry::DoubleRect;
using ruVexGeometry::DoubleRectRef;

namespace {

// These colours are opaque and differ clearly from one another, so a single pixel tells which
// layer was drawn last at that point.
constexpr QRgb kBackground = qRgb(0, 0, 255);
constexpr QRgb kMarker = qRgb(255, 0, 0);
constexpr QRgb kFresh = qRgb(0, 255, 0);
constexpr QRgb kStatic = qRgb(255, 255, 0);
// What blank() leaves in a pixel that nothing draws on.
constexpr QRgb kNothing = qRgba(0, 0, 0, 0);

// The top byte of a Color means transparency, the reverse of QRgb's alpha, so it has to go: opaque
// red 0xFFFF0000 becomes 0xFF0000. Keeping the 0xFF would ask for a fully transparent colour.
Color colorOf(QRgb rgb) { return Color(rgb & 0xFFFFFF); }

// One raise of a layer paint event, as the handler saw it.
struct PaintCall {
    // The area is in layer units, and the origin is the layer point that falls on the Graphics's
    // (0, 0). The scale turns layer units into pixels.
    double left, top, width, height, scale, originX, originY;
    // Read from the canvas's own flag during the raise, since it is down again once the rendering
    // ends. Handlers that do not look at the flag store false.
    bool intoPicture;
    // Doubles are compared exactly, so the expected calls in the tests use whole numbers or
    // fractions such as 0.5 and 10.5 that a double holds without rounding.
    bool operator==(const PaintCall&) const = default;
};

// GoogleTest finds this operator by argument lookup and prints the calls with it when a comparison
// fails.
std::ostream& operator<<(std::ostream& out, const PaintCall& c) {
    return out << "area (" << c.left << ", " << c.top << ", " << c.width << ", " << c.height << ") scale "
               << c.scale << " origin (" << c.originX << ", " << c.originY << ")";
}

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and drawing on it blends with them, so it must be filled
    // first.
    image.fill(Qt::transparent);
    return image;
}

Ref<Picture> solidPicture(int width, int height, QRgb rgb) {
    auto picture = New<Picture>(width, height);
    // Writes the pixels directly instead of drawing, so a colour with alpha is stored rather than
    // blended over what was there.
    picture->Image().fill(rgb);
    return picture;
}

// Gives access to state that a Graphics does not show in its pixels, such as the interpolation
// quality. Use the reference only while the Graphics lives.
native::CGContext& contextOf(Graphics& g) {
    return *static_cast<native::CGContext*>(
        static_cast<native::CFObject*>(g.Handle(Graphics::HandleTypeCGContextRef)));
}

// An opened canvas in a host window, with a layer of the given size.
class CompositorTest : public ::testing::Test {
protected:
    // Tests call this repeatedly within one loop. Replacing the host deletes the old canvas, its
    // Qt child, so references into the previous canvas (handles, bars) are dead after this call.
    void open(QSize view, QSize layer) {
        calls.clear();
        // A fixed answer takes the place of real shell commands while the control opens, so that
        // the outcome does not depend on the machine. It must be set before OpenControl and is
        // taken away right after it.
        framework::Shell::SetRunner([](const QString&) { return QString("1\n"); });
        host = std::make_unique<QWidget>();
        host->resize(view);
        canvas = new ruVexGlidepane(host.get());
        canvas->resize(view);
        canvas->OpenControl();
        framework::Shell::SetRunner(nullptr);
        canvas->setScrollingLayerSize(New<framework::Size>(layer.width(), layer.height()));
    }

    // The zoom applied at once and the layer placed at (left, top) of the view.
    void place(double zoom, double left, double top) {
        // The field is written directly, so the bounds have to be brought into line by hand. A 400
        // x 300 layer at zoom 2 placed at (-30, -20) gets bounds of (-30, -20, 800, 600); a
        // negative left means scrolled to the right.
        Access::zoom(*canvas) = zoom;
        const Ref<framework::Size> size = canvas->ScrollingLayerSize();
        canvas->setScrollBounds(New<DoubleRect>(left, top, size->Width * zoom, size->Height * zoom, 0));
    }

    // What the control shows, painted through its paint event.
    QImage frame() {
        QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        // Magenta is none of the test colours, so a pixel the control leaves alone cannot pass for
        // the background or for a layer.
        image.fill(Qt::magenta);
        // Runs the paint event without the window being shown. It is also the step that turns
        // caches held as images into layers, which several tests depend on.
        canvas->render(&image);
        return image;
    }

    // The scrolling layer's handler fills `marker` (layer units) with `color`,
    // where a handler draws a layer point: (p - origin) * scale.
    void paintMarker(DoubleRect marker, QRgb color = kMarker) {
        canvas->PaintScrollingLayer.Attach([this, marker, color](Graphics& g, Graphics*, const DoubleRectRef& area,
                                                                 double scale, double originX, double originY) {
            // Each raise is recorded, including those that Refresh causes while it builds a cache.
            // Tests that compare the whole list clear it just before the step they are after.
            calls.push_back({area->left(), area->top(), area->width(), area->height(), scale, originX, originY,
                             Access::renderingIntoPicture(*canvas)});
            g.setForeColor(colorOf(color));
            // With the origin at 15 and a scale of 2, a marker at 60 is drawn at (60 - 15) * 2 =
            // 90.
            g.FillRect((marker.left() - originX) * scale, (marker.top() - originY) * scale, marker.width() * scale,
                       marker.height() * scale);
            // The answer counts for cached layers: after False, a repainted region of the
            // scrolling cache keeps its old pixels.
            return true;
        });
    }

    // The scrolling layer's handler fills each area it is given (at scale 1)
    // with the colour as it is at the time.
    void paintAreasWith(const QRgb& color) {
        // The colour is captured by reference, so the caller can change it between paints. It must
        // be a variable that outlives the painting.
        canvas->PaintScrollingLayer.Attach([&color](Graphics& g, Graphics*, const DoubleRectRef& a, double,
                                                    double ox, double oy) {
            g.setForeColor(colorOf(color));
            g.FillRect(a->left() - ox, a->top() - oy, a->width(), a->height());
            return true;
        });
    }

    std::unique_ptr<QWidget> host;
    // Owned by the host through Qt's parent and child relation; do not delete it separately.
    ruVexGlidepane* canvas = nullptr;
    // Filled by paintMarker's handler and by some handlers of the tests' own; open() empties it.
    std::vector<PaintCall> calls;
};

} // namespace

// ---- composited frames ----

TEST_F(CompositorTest, FrameInEveryRenderModeShowsTheLayerAtZoomAndScroll) {
    struct Case {
        int mode;
        double zoom, left, top;
    } cases[] = {
        {ruVexGlidepane::RenderModeVector, 1, -20, -10},      {ruVexGlidepane::RenderModeBitmap, 1, -20, -10},
        {ruVexGlidepane::RenderModeVector, 2, -30, -20},      {ruVexGlidepane::RenderModeBitmap, 2, -30, -20},
        {ruVexGlidepane::RenderModeVectorZoomedIn, 2, -30, -20},  // direct
        {ruVexGlidepane::RenderModeVectorZoomedOut, 2, -30, -20}, // cached
        {ruVexGlidepane::RenderModeVectorZoomedIn, 0.5, 0, -10},  // cached
        {ruVexGlidepane::RenderModeVectorZoomedOut, 0.5, 0, -10}, // direct
    };
    // At zoom 2 with the layer at (-30, -20) the marker starts at x = 60 * 2 - 30 = 90 and y = 40
    // * 2 - 20 = 60 and is 80 pixels wide. At zoom 0.5 and (0, -10) it starts at (30, 10) and is
    // 20 wide.
    const DoubleRect marker(60, 40, 40, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " zoom " << c.zoom);
        open({200, 100}, {400, 300});
        canvas->setBackgroundColor(colorOf(kBackground));
        // Written past the setter, so no mode switch queues or drops anything; the Refresh below
        // builds what the mode needs.
        Access::renderMode(*canvas) = c.mode;
        place(c.zoom, c.left, c.top);
        paintMarker(marker);
        // The static layer covers the marker's top-left corner.
        const int x = int(marker.left() * c.zoom + c.left);
        const int y = int(marker.top() * c.zoom + c.top);
        const int w = int(marker.width() * c.zoom);
        canvas->UseOverlayLayer = true;
        // This handler works in view pixels: x and y already include zoom and scroll, so the scale
        // it is given is not applied again.
        canvas->PaintOverlayLayer.Attach([x, y](Graphics& g, Graphics*, const Ref<Rect>&, double, double ox,
                                                double oy) {
            g.setForeColor(colorOf(kStatic));
            g.FillRect(x - ox, y - oy, 2, 2);
            return true;
        });
        canvas->Refresh(); // builds the caches of the cached modes

        const QImage image = frame();
        EXPECT_EQ(image.pixel(x, y), kStatic);
        // These probes lie within two pixels of the marker's edges, inside and outside, so a small
        // error in scale or offset shows. (x + 2, y + 2) is the first marker pixel diagonally past
        // the static square.
        EXPECT_EQ(image.pixel(x + 2, y + 2), kMarker);
        EXPECT_EQ(image.pixel(x + w - 2, y + 2), kMarker);
        EXPECT_EQ(image.pixel(x - 2, y + 2), kBackground);
        EXPECT_EQ(image.pixel(x + w + 1, y + 2), kBackground);
        EXPECT_EQ(image.pixel(x + 2, y - 2), kBackground);
        EXPECT_EQ(image.pixel(1, 99), kBackground);
    }
}

TEST_F(CompositorTest, ScrollbarsAreDrawnOnlyWhileShown) {
    // A bar needs both the built-in setting and an opacity above 0: it shows at 30, but not at 0,
    // and at 80 not without the setting.
    const struct {
        bool builtIn;
        int opacity;
        bool drawn;
    } cases[] = {{true, 80, true}, {true, 30, true}, {true, 0, false}, {false, 80, false}};
    for (const auto& c : cases) {
        open({200, 100}, {400, 300});
        canvas->setBackgroundColor(colorOf(kBackground));
        canvas->BuiltInScrollers = c.builtIn;
        ruVexScrollerClass& bar = *Access::scrollV(*canvas);
        bar.setOpacity(c.opacity);
        const DoubleRect& b = *bar.Bounds;
        // The probe is the middle of the bar, so a bar without length would leave nothing to test.
        ASSERT_GT(b.height(), 4);
        const QImage image = frame();
        // No layer handler is attached, so another colour than the background here can come only
        // from the bar.
        const QRgb middle = image.pixel(int(b.left() + b.width() / 2), int(b.top() + b.height() / 2));
        EXPECT_EQ(middle != kBackground, c.drawn) << c.builtIn << " " << c.opacity;
    }
}

// Transparency groups at alpha 1 draw straight onto the target; the frame
// must be the one that groups with buffers of their own give, pixel for pixel.
TEST_F(CompositorTest, FramesDrawnStraightThroughMatchGroupsWithBuffers) {
    const int modes[] = {ruVexGlidepane::RenderModeBitmap, ruVexGlidepane::RenderModeVector,
                         ruVexGlidepane::RenderModeVectorZoomedIn, ruVexGlidepane::RenderModeVectorZoomedOut};
    // Painted as the control's paint event paints: a painter on the target, here
    // over magenta so that any pixel left alone shows too.
    const auto paint = [this](bool buffered, const Access::Areas& areas) {
        QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        Graphics g(painter, image.width(), image.height());
        native::CGContext& context = contextOf(g);
        // Has to be set before the painting starts, since it decides how the groups opened during
        // the pass are drawn.
        context.setBufferEveryGroup(buffered);
        Access::paint(*canvas, g, areas);
        // Buffered groups leave spare buffers behind and straight ones leave none. Without this
        // check, two passes down the same path would compare equal and prove nothing.
        EXPECT_EQ(context.SpareBuffers() > 0, buffered); // the seam took the path it names
        return image;
    };
    const auto render = [this](bool buffered) {
        auto picture = New<Picture>(500, 400);
        contextOf(*picture->Graphics()).setBufferEveryGroup(buffered);
        canvas->RenderToGraphics(*picture->Graphics(), true, true, true);
        return picture->Image().copy();
    };
    const auto translucent = [](Graphics& g, double x, double y, double size, QRgb rgb) {
        // What a see-through fill gives depends on the pixels below it. An opaque one would match
        // even if the two paths blended differently.
        g.setForeColor(Color((rgb & 0xFFFFFF) | 0x60000000)); // a little transparent
        g.FillRect(x, y, size, size);
        g.setForeColor(Color(0x102030));
        g.DrawString("drag", x + 2, y + size / 2);
        return true;
    };
    for (const int mode : modes) {
        // One zoom below 1, one at 1 and one above it, so that the two mixed modes go through both
        // direct and cached drawing.
        for (const double zoom : {0.5, 1.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " zoom " << zoom);
            open({300, 200}, {500, 2200});
            canvas->setBackgroundColor(colorOf(kBackground));
            // The image is translucent as well. Setting it also gives the layer the image's size,
            // so it has to come before place(), which computes the bounds from the layer's size.
            canvas->setScrollingImage(solidPicture(400, 300, qRgba(0, 80, 0, 80)));
            canvas->setInterpolation(true);
            canvas->setrenderMode(mode);
            canvas->UseDragLayer = true;
            canvas->UseOverlayLayer = true;
            canvas->PaintScrollingLayer.Attach([](Graphics& g, Graphics*, const DoubleRectRef& area, double scale,
                                                  double ox, double oy) {
                return paintSampleLayer(g, area, scale, ox, oy);
            });
            canvas->PaintDragLayer.Attach([&](Graphics& g, Graphics*, const DoubleRectRef&, double scale, double ox,
                                              double oy) {
                return translucent(g, (130 - ox) * scale, (150 - oy) * scale, 90 * scale, kMarker);
            });
            canvas->PaintOverlayLayer.Attach([&](Graphics& g, Graphics*, const Ref<Rect>&, double, double ox,
                                                 double oy) { return translucent(g, 200 - ox, 20 - oy, 60, kStatic); });
            // At zoom 0.5 the layer is narrower than the view's 300 pixels, so it stays at the
            // left edge; at the larger zooms it is scrolled sideways too.
            place(zoom, zoom < 1 ? 0 : -37, -53);
            // Partial opacities make the bars blend with the layers below them.
            Access::scrollV(*canvas)->setOpacity(45);
            Access::scrollH(*canvas)->setOpacity(70);
            canvas->Refresh(); // builds the caches of the cached modes

            // An empty list means the whole control. The second list leaves out the strip 40
            // pixels wide below y = 90 at the left, where both passes must leave the same pixels
            // untouched.
            for (const Access::Areas& areas :
                 {Access::Areas{}, Access::Areas{New<Rect>(0, 0, 300, 90), New<Rect>(40, 90, 260, 110)}}) {
                const QImage straight = paint(false, areas);
                EXPECT_TRUE(straight == paint(true, areas)) << areas.size() << " rectangles";
                EXPECT_NE(straight.pixel(5, 5), qRgb(255, 0, 255)); // something was drawn
            }
            EXPECT_TRUE(render(false) == render(true)) << "into a picture";
        }
    }
}

TEST_F(CompositorTest, BackgroundTilesStartAtTheTopLeftAndFillTheHeight) {
    // A 100-pixel tile whose top rows are marked.
    auto tile = solidPicture(100, 100, kBackground);
    tile->Graphics()->setForeColor(colorOf(kMarker));
    tile->Graphics()->FillRect(0, 0, 100, 10);
    // The layer is made of whole tiles and is higher than the view: 250 / 100 gives 2, plus one
    // makes 300. An exact 200 also gets one more tile, 300, while 99 needs a single one.
    const struct {
        int height;
        int layerHeight;
    } cases[] = {{250, 300}, {200, 300}, {99, 100}};
    for (const auto& c : cases) {
        open({150, c.height}, {150, c.height});
        canvas->setBackgroundPattern(tile);
        const QImage image = frame();
        const native::CFHandle& layer = Access::backgroundPatternLayer(*canvas);
        ASSERT_TRUE(layer);
        EXPECT_EQ(native::CGLayerGetSize(layer.get()).height, c.layerHeight);
        EXPECT_EQ(native::CGLayerGetSize(layer.get()).width, 150);
        // x = 120 lies in the second column of tiles, so this also shows that the pattern repeats
        // sideways.
        EXPECT_EQ(image.pixel(120, 5), kMarker);
        EXPECT_EQ(image.pixel(120, 15), kBackground);
        // Row 105 is in the marked top of the second tile, and exists only in the taller views.
        if (c.height > 105) {
            EXPECT_EQ(image.pixel(5, 105), kMarker) << c.height;
        }
    }
}

TEST_F(CompositorTest, PlainBackgroundIsFilledWithTheColourOfItsTiles) {
    const QRgb colour = qRgb(0x5B, 0x5B, 0x5B);
    const auto frameWith = [&](const Ref<Picture>& pattern) {
        open({230, 170}, {100, 60}); // the background shows round the layer
        canvas->setBackgroundColor(colorOf(colour));
        canvas->setBackgroundPattern(pattern);
        paintMarker(DoubleRect(10, 10, 30, 30));
        QImage image = blank(230, 170);
        QPainter painter(&image);
        Graphics g(painter, 230, 170);
        // The second rectangle starts at x = 15, so (2, 160) belongs to neither and must stay as
        // blank() left it.
        Access::paint(*canvas, g, {New<Rect>(0, 0, 230, 100), New<Rect>(15, 100, 200, 70)});
        return image;
    };
    const QImage tiled = frameWith(solidPicture(100, 100, colour)); // a pattern: drawn from tiles
    // Has to be checked before the next frameWith, which opens a new canvas and so discards this
    // one's handles.
    ASSERT_TRUE(Access::backgroundPatternLayer(*canvas));
    const QImage filled = frameWith(nullptr);
    EXPECT_FALSE(Access::backgroundPatternLayer(*canvas)); // no bitmap of the control's size
    EXPECT_EQ(filled.pixel(2, 2), colour);
    EXPECT_EQ(filled.pixel(2, 160), kNothing); // outside both rectangles
    // The pattern has the background's own colour, so the two ways of drawing have to agree on
    // each pixel, the marker and the unpainted corner included.
    EXPECT_TRUE(filled == tiled);
}

TEST_F(CompositorTest, TileWithoutHeightIsSkipped) {
    open({100, 100}, {100, 100});
    // The handle is filled, but its image is 0 pixels high, so no number of tiles could fill the
    // view. The frame has to go on without building a tile layer.
    Access::backgroundPattern(*canvas).reset(native::CGImageCreateFromQImage(QImage()));
    EXPECT_NO_THROW(frame());
    EXPECT_FALSE(Access::backgroundPatternLayer(*canvas));
}

TEST_F(CompositorTest, BackdropAndOverlayImagesSitInTheLowerLeftCorner) {
    open({100, 80}, {100, 80});
    canvas->setBackgroundColor(colorOf(kBackground));
    canvas->setBackdropImage(solidPicture(30, 20, kMarker));
    canvas->setOverlayImage(solidPicture(10, 10, kStatic));
    // In a view 80 high the 30 x 20 backdrop covers x 0 to 29 and y 60 to 79, and the 10 x 10
    // overlay covers x 0 to 9 and y 70 to 79. Hence (20, 58) is just above the backdrop and (35,
    // 75) to its right.
    const QImage image = frame();
    EXPECT_EQ(image.pixel(5, 75), kStatic);   // the overlay over the backdrop
    EXPECT_EQ(image.pixel(20, 75), kMarker);  // the backdrop around it
    EXPECT_EQ(image.pixel(20, 58), kBackground);
    EXPECT_EQ(image.pixel(35, 75), kBackground);
}

// ---- the layer paint events of direct drawing ----

TEST_F(CompositorTest, DirectDrawingHandsEachRectangleOverInLayerUnits) {
    // In the first case the view's x = 10 is (10 + 100) / 2 = 55 in layer units and y = 20 is (20
    // + 40) / 2 = 30; 50 x 30 pixels become 25 x 15. The origin is the view's corner, (100 / 2, 40
    // / 2) = (50, 20), and not the rectangle's, so it is the same for each raise of a pass.
    struct Case {
        double zoom;
        DoubleRect bounds;
        std::vector<Rect> rects;
        std::vector<PaintCall> expected;
    } cases[] = {
        {2, {-100, -40, 2000, 1000}, {{10, 20, 50, 30}}, {{55, 30, 25, 15, 2, 50, 20, false}}},
        {0.5, {0, 0, 200, 150}, {{100, 50, 20, 10}}, {{200, 100, 40, 20, 0.5, 0, 0, false}}},
        // Touching the layer at a corner still counts; lying outside does not.
        {1, {50, 50, 100, 100}, {{0, 0, 50, 50}}, {{-50, -50, 50, 50, 1, -50, -50, false}}},
        {1, {50, 50, 100, 100}, {{0, 0, 40, 40}}, {}},
        // Two rectangles: two raises, each with its own area.
        {1, {0, 0, 400, 300}, {{0, 0, 10, 10}, {20, 30, 5, 5}},
         {{0, 0, 10, 10, 1, 0, 0, false}, {20, 30, 5, 5, 1, 0, 0, false}}},
        // No rectangle: the whole control.
        {1, {-10, -20, 400, 300}, {}, {{10, 20, 300, 200, 1, 10, 20, false}}},
    };
    for (const Case& c : cases) {
        open({300, 200}, {400, 300});
        Access::zoom(*canvas) = c.zoom;
        // Stored without the setter, so the drawing gets the bounds as the case gives them even
        // where they do not fit the layer, such as 2000 x 1000 for 400 x 300 at zoom 2.
        Access::bounds(*canvas) = New<DoubleRect>(c.bounds.left(), c.bounds.top(), c.bounds.width(),
                                                  c.bounds.height(), 0);
        paintMarker(DoubleRect(0, 0, 1, 1));
        std::vector<PaintCall> dragCalls;
        canvas->PaintDragLayer.Attach([&](Graphics&, Graphics*, const DoubleRectRef& a, double s, double ox,
                                          double oy) {
            dragCalls.push_back({a->left(), a->top(), a->width(), a->height(), s, ox, oy, false});
            // Answering False does not end the pass: the case with two rectangles still expects
            // two drag raises.
            return false;
        });
        QImage image = blank(300, 200);
        Graphics g(image);
        Access::Areas areas;
        // A case without rectangles passes an empty list on, which stands for the whole control.
        for (const Rect& r : c.rects) areas.push_back(New<Rect>(r));
        Access::paintCocoa(*canvas, g, areas);
        EXPECT_EQ(calls, c.expected) << "bounds left " << c.bounds.left();
        EXPECT_EQ(dragCalls, c.expected);
    }
}

TEST_F(CompositorTest, DragLayerHandlerAloneIsRaisedInDirectDrawing) {
    open({100, 100}, {100, 100});
    int raised = 0;
    // UseDragLayer is not set and the scrolling layer has no handler. In direct drawing an
    // attached drag handler is enough to be raised.
    canvas->PaintDragLayer.Attach([&](Graphics&, Graphics*, const DoubleRectRef&, double, double, double) {
        ++raised;
        return false;
    });
    frame();
    EXPECT_EQ(raised, 1);
}

TEST_F(CompositorTest, ResizingAndResizedFrameAPassThatSeesANewSize) {
    open({100, 100}, {100, 100});
    std::vector<std::string> order;
    canvas->Resizing.Attach([&] { order.push_back("resizing"); });
    canvas->Resized.Attach([&] { order.push_back("resized"); });
    canvas->PaintScrollingLayer.Attach([&](Graphics&, Graphics*, const DoubleRectRef&, double, double, double) {
        order.push_back("paint");
        return true;
    });
    // The first pass has no earlier size to compare with, so it counts as a resize.
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"resizing", "paint", "resized"}));
    order.clear();
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"paint"}));
    canvas->resize(120, 100);
    // Cleared after the resize, so that only what the next paint raises is recorded.
    order.clear();
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"resizing", "paint", "resized"}));
}

// ---- cached layers ----

TEST_F(CompositorTest, DirtyRectangleReplacesOnlyItsRegionOfTheCache) {
    // True replaces the region by what the handler drew, and False keeps the old pixels even
    // though the handler did draw. True without any drawing leaves the region clear, so the
    // background shows through: the old content is not kept underneath.
    const struct {
        std::optional<QRgb> repaint; // none: the handler draws nothing
        bool answer;
        QRgb inside;
    } cases[] = {{kFresh, true, kFresh}, {kFresh, false, kMarker}, {std::nullopt, true, kBackground}};
    for (const auto& c : cases) {
        open({100, 100}, {100, 100});
        canvas->setBackgroundColor(colorOf(kBackground));
        canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
        // The handler reads both variables by reference. It fills the whole cache with the marker
        // colour first and acts out the case afterwards.
        std::optional<QRgb> color = kMarker;
        bool answer = true;
        canvas->PaintScrollingLayer.Attach([&](Graphics& g, Graphics*, const DoubleRectRef& area, double scale,
                                               double ox, double oy) {
            calls.push_back({area->left(), area->top(), area->width(), area->height(), scale, ox, oy, false});
            if (color) {
                g.setForeColor(colorOf(*color));
                g.FillRect((area->left() - ox) * scale, (area->top() - oy) * scale, area->width() * scale,
                           area->height() * scale);
            }
            return answer;
        });
        canvas->Refresh();
        frame(); // the cache becomes a layer
        color = c.repaint;
        answer = c.answer;
        calls.clear();
        Access::redrawScrolling(*canvas, New<DoubleRect>(10.5, 10, 20, 20));
        // The area keeps its fraction, while the origin is the whole pixel at or before it: 10.5
        // gives 10, so the handler starts drawing at 0.5. An origin of 10.5 would shift the
        // drawing by half a pixel.
        EXPECT_EQ(calls, (std::vector<PaintCall>{{10.5, 10, 20, 20, 1, 10, 10, false}}));

        const QImage image = frame();
        EXPECT_EQ(image.pixel(15, 15), c.inside);
        EXPECT_EQ(image.pixel(29, 29), c.inside);
        EXPECT_EQ(image.pixel(5, 15), kMarker);
        // Rows 10 to 30 of a 100-pixel cache turned upside down are rows 70 to 90.
        EXPECT_EQ(image.pixel(15, 75), kMarker); // a flipped target would land here
        EXPECT_EQ(image.pixel(35, 35), kMarker);
    }
}

TEST_F(CompositorTest, RequestMadeWhileTheCacheIsAnImageIsAppliedAtThePaint) {
    // Scrolling layer and static layer: each rebuilt by Refresh, then changed
    // before any paint turned its cache into a layer.
    for (const bool scrolling : {true, false}) {
        SCOPED_TRACE(scrolling ? "scrolling" : "static");
        open({100, 100}, {100, 100});
        canvas->setBackgroundColor(colorOf(kBackground));
        canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
        // The overlay takes part only in the static round, so each round deals with one kind of
        // cache.
        canvas->UseOverlayLayer = !scrolling;
        QRgb color = kMarker;
        const auto fill = [&color](Graphics& g, double left, double top, double width, double height) {
            g.setForeColor(colorOf(color));
            g.FillRect(left, top, width, height);
            return true;
        };
        if (scrolling) {
            canvas->PaintScrollingLayer.Attach([&](Graphics& g, Graphics*, const DoubleRectRef& a, double,
                                                   double ox, double oy) {
                return fill(g, a->left() - ox, a->top() - oy, a->width(), a->height());
            });
        } else {
            canvas->PaintOverlayLayer.Attach([&](Graphics& g, Graphics*, const Ref<Rect>& a, double, double ox,
                                                 double oy) {
                return fill(g, a->Left - ox, a->Top - oy, a->Width, a->Height);
            });
        }
        frame(); // the first pass's resize, before any cache exists
        canvas->Refresh();
        // Changed after the rebuild, so green can come only from the waiting request. The marker
        // colour at (50, 50) then shows that the request was applied to its own rectangle and did
        // not rebuild the whole cache.
        color = kFresh;
        const auto dirty = New<DoubleRect>(10, 10, 20, 20);
        if (scrolling) Access::redrawScrolling(*canvas, dirty);
        else Access::redrawStatic(*canvas, dirty);

        const QImage image = frame();
        EXPECT_EQ(image.pixel(15, 15), kFresh);
        EXPECT_EQ(image.pixel(50, 50), kMarker);
    }
}

// A re-render asked for from inside a layer's paint (a handler's Refresh) is
// not served inside it: it waits for the next frame, which the view's
// invalidation brings, whether the cache was being rebuilt or repainted.
TEST_F(CompositorTest, ARefreshFromInsideALayerPaintWaitsForTheNextFrame) {
    open({200, 100}, {300, 200});
    canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    // Gets the first pass's resize out of the way before the raises are counted.
    frame();
    int raised = 0, running = 0, deepest = 0;
    bool refreshInside = false;
    canvas->PaintScrollingLayer.Attach([&](Graphics&, Graphics*, const DoubleRectRef&, double, double, double) {
        ++raised;
        // running is the number of raises in progress. A raise served inside another would bring
        // deepest to 2.
        deepest = std::max(deepest, ++running);
        // The flag is cleared before Refresh is called, so the handler asks just once; otherwise
        // the following raises would ask again and the count would not settle.
        if (std::exchange(refreshInside, false)) canvas->Refresh();
        --running;
        return true;
    });
    // In the first round Refresh has to build the cache. By the second, frame() has turned it into
    // a layer, and Refresh repaints it in place.
    for (const bool rebuilt : {true, false}) {
        SCOPED_TRACE(rebuilt ? "rebuilt" : "in place");
        refreshInside = true;
        raised = 0;
        // Emptied first, so that an entry found below was put there during this round.
        Access::viewQueue(*canvas).clear();
        canvas->Refresh();
        // Only the outer Refresh was served, although the handler asked for another while it ran.
        EXPECT_EQ(raised, 1);
        EXPECT_FALSE(Access::viewQueue(*canvas).empty());
        frame();
        EXPECT_EQ(raised, 2);
        // The waiting request was used up by the frame before, so a further frame raises nothing.
        frame();
        EXPECT_EQ(raised, 2);
    }
    EXPECT_EQ(deepest, 1);
}

// A hidden control gets no paint, so its caches stay images: the requests
// that wait for them are merged, and past a limit become one whole rebuild.
TEST_F(CompositorTest, RequestsWaitingForACacheStayFewWhileNoPaintComes) {
    open({100, 100}, {1000, 1000});
    canvas->setBackgroundColor(colorOf(kBackground));
    canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    QRgb color = kMarker;
    paintAreasWith(color);
    canvas->Refresh();
    color = kFresh;

    // Each 5 x 5 rectangle lies one pixel to the right of the last, so the union grows from x = 10
    // to 64 and stays 5 high.
    for (int i = 0; i < 50; ++i) Access::redrawScrolling(*canvas, New<DoubleRect>(10 + i, 10, 5, 5));
    EXPECT_EQ(Access::pendingScrolling(*canvas).size(), 1u); // overlapping: one union

    // 50 rows of 100 squares, 2 x 2 pixels each with gaps of 8 between them. None overlaps
    // another, so merging by overlap cannot help and the limit has to act.
    for (int i = 0; i < 5000; ++i)
        Access::redrawScrolling(*canvas, New<DoubleRect>(i % 100 * 10, 100 + i / 100 * 10, 2, 2));
    EXPECT_LE(Access::pendingScrolling(*canvas).size(), 64u);

    const QImage image = frame();
    // No request covers the second probe, (50, 50): the union ends at y = 15 and the squares start
    // at y = 100. Green there therefore proves the whole rebuild.
    EXPECT_EQ(image.pixel(12, 12), kFresh);
    EXPECT_EQ(image.pixel(50, 50), kFresh); // rebuilt whole: the handler now draws every area it is given
}

// Requests reach the cache's last row and column, and those queued before the
// layer changes size are served after it.
TEST_F(CompositorTest, QueuedRequestsReachEveryPixelOfTheCacheAndOutliveASizeChange) {
    open({100, 100}, {100, 100});
    canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    QRgb color = kMarker;
    paintAreasWith(color);
    // Fires the timer by hand, so that queued requests are served at a known point without an
    // event loop.
    const auto pass = [this] { Access::refreshTimer(*canvas)->Fire(); };
    pass(); // what the switch to cached drawing queued
    frame();
    color = kFresh;
    // Covers columns 95 to 99 and, on the next line, rows 95 to 99. A region cut one pixel short
    // would miss (99, 20) or (20, 99), while (50, 50) shows that the rest was not redrawn.
    canvas->RefreshRectScrollingLayer(95, 0, 5, 40); // up to the last column
    canvas->RefreshRectScrollingLayer(0, 95, 40, 5); // up to the last row
    pass();
    QImage image = frame();
    EXPECT_EQ(image.pixel(99, 20), kFresh);
    EXPECT_EQ(image.pixel(20, 99), kFresh);
    EXPECT_EQ(image.pixel(50, 50), kMarker);

    color = kStatic;
    canvas->RefreshRectScrollingLayer(10, 10, 20, 20);
    // The size changes between the request and the pass that serves it. A request dropped with the
    // old size would leave (15, 15) in the marker colour.
    canvas->setScrollingLayerHeight(150);
    pass();
    image = frame();
    EXPECT_EQ(image.pixel(15, 15), kStatic);
}

TEST_F(CompositorTest, DragCacheFollowsItsHandlersAnswers) {
    open({100, 100}, {100, 100});
    canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    canvas->UseDragLayer = true;
    bool answer = true;
    canvas->PaintDragLayer.Attach([&](Graphics&, Graphics*, const DoubleRectRef& a, double s, double ox, double oy) {
        calls.push_back({a->left(), a->top(), a->width(), a->height(), s, ox, oy, false});
        return answer;
    });
    // A reference to the canvas's own handle, so it follows each build and drop below.
    native::CFHandle& cache = Access::renderDrag(*canvas);

    // No cache: a whole-layer picture, told only the request's pixel rectangle.
    Access::redrawDrag(*canvas, New<DoubleRect>(10.2, 10, 19.5, 20));
    // The request is widened to whole pixels: 10.2 goes down to 10 and the right edge 29.7 up to
    // 30, so the width is 20. The origin is (0, 0) because the target is the whole layer.
    EXPECT_EQ(calls.back(), (PaintCall{10, 10, 20, 20, 1, 0, 0, false}));
    ASSERT_TRUE(cache);
    frame();
    EXPECT_EQ(native::CGLayerGetSize(cache.get()).height, 100);

    // Half a unit wide still covers one pixel; False drops the whole cache.
    answer = false;
    Access::redrawDrag(*canvas, New<DoubleRect>(5, 5, 0.5, 3));
    // With a cache present only the region is the target, so the origin moves to its corner, (5,
    // 5).
    EXPECT_EQ(calls.back(), (PaintCall{5, 5, 1, 3, 1, 5, 5, false}));
    EXPECT_FALSE(cache);

    Access::redrawDrag(*canvas, New<DoubleRect>(30, 30, 4, 4));
    // The cache was dropped, so this is a whole-layer picture again with its origin at (0, 0). It
    // is kept although the handler still answers False, which drops only a cache that was there
    // before.
    EXPECT_EQ(calls.back(), (PaintCall{30, 30, 4, 4, 1, 0, 0, false}));
    EXPECT_TRUE(cache);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(CompositorTest, SmallScrollingRequestsAndDirectDrawingBuildNoCache) {
    open({100, 100}, {100, 100});
    canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    paintMarker(DoubleRect(0, 0, 1, 1));
    // Less than one unit wide: the scrolling layer ignores such a request without raising the
    // handler, whereas the drag layer rounds it up to a pixel.
    Access::redrawScrolling(*canvas, New<DoubleRect>(10, 10, 0.5, 20));
    EXPECT_FALSE(Access::renderImage(*canvas));
    EXPECT_TRUE(calls.empty());

    canvas->Refresh();
    ASSERT_TRUE(Access::renderImage(*canvas));
    canvas->setrenderMode(ruVexGlidepane::RenderModeVector);
    // Direct drawing needs no cache, so the switch releases it at once.
    EXPECT_FALSE(Access::renderImage(*canvas));
    calls.clear();
    canvas->Refresh();
    EXPECT_FALSE(Access::renderImage(*canvas));
    // In a direct mode Refresh only asks for a repaint; the handler is raised when a frame is
    // drawn.
    EXPECT_TRUE(calls.empty());
}

TEST_F(CompositorTest, LayerTooLargeForAnyCacheIsDrawnDirectly) {
    // Different ways of being too large: 22,000 million pixels in all, 25 million pixels with
    // moderate sides, and only 8 million pixels but 40000 wide. A limit on the area or on the
    // sides alone would not do.
    const QSize sizes[] = {{1000, 22'000'000}, {5000, 5000}, {40000, 200}};
    const DoubleRect marker(20, 10, 30, 30);
    for (const QSize& layer : sizes) {
        SCOPED_TRACE(testing::Message() << layer.width() << " x " << layer.height());
        open({200, 100}, layer);
        canvas->setBackgroundColor(colorOf(kBackground));
        canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
        canvas->UseDragLayer = true;
        place(1, 0, 0);
        paintMarker(marker);
        // Counted after the setup, so the comparison shows what Refresh itself leaves alive,
        // half-built caches included.
        const int live = native::LiveObjectCount();
        EXPECT_NO_THROW(canvas->Refresh());
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(Access::renderImage(*canvas));
        EXPECT_FALSE(Access::renderDrag(*canvas));
        EXPECT_EQ(native::LiveObjectCount(), live);

        const QImage image = frame();
        ASSERT_EQ(calls.size(), 1u);
        // The one raise covers the 200 x 100 view and not the layer, so its cost does not grow
        // with the layer, even though the mode asks for caches.
        EXPECT_EQ(calls[0], (PaintCall{0, 0, 200, 100, 1, 0, 0, false}));
        EXPECT_EQ(image.pixel(22, 12), kMarker);
        EXPECT_EQ(image.pixel(52, 12), kBackground);
    }
}

TEST_F(CompositorTest, CachesAreRebuiltWholeWhenALayerTooLargeShrinksBack) {
    open({200, 100}, {200, 100});
    canvas->setBackgroundColor(colorOf(kBackground));
    canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    canvas->UseDragLayer = true;
    paintMarker(DoubleRect(20, 10, 30, 30));
    canvas->PaintDragLayer.Attach([](Graphics& g, Graphics*, const DoubleRectRef&, double scale, double ox,
                                     double oy) {
        g.setForeColor(colorOf(kFresh));
        g.FillRect((120 - ox) * scale, (10 - oy) * scale, 30 * scale, 30 * scale);
        return true;
    });
    canvas->Refresh();
    ASSERT_EQ(frame().pixel(22, 12), kMarker);

    // At this size the caches are given up, and the frame below must look the same when drawn
    // directly.
    canvas->setScrollingLayerSize(New<framework::Size>(5000, 5000)); // drawn directly from now on
    canvas->Refresh();
    ASSERT_FALSE(Access::renderImage(*canvas));
    ASSERT_EQ(frame().pixel(22, 12), kMarker);

    // No Refresh follows, so the next frame alone has to show both layers in full. The drag
    // handler's square covers x 120 to 149, which makes a missing drag cache visible at (122, 12).
    canvas->setScrollingLayerSize(New<framework::Size>(200, 100));
    const QImage image = frame();
    EXPECT_EQ(image.pixel(22, 12), kMarker);
    EXPECT_EQ(image.pixel(122, 12), kFresh);
    EXPECT_EQ(image.pixel(80, 80), kBackground);
}

// ---- render mode ----

TEST(RenderMode, DirectDrawingDependsOnModeAndZoom) {
    // Zoom 1 itself is the boundary: there mode 2 draws directly and mode 3 uses the cache. Values
    // outside the known modes, 7 and -1, fall back to the cache at either zoom.
    const struct {
        int mode;
        double zoom;
        bool direct;
    } cases[] = {
        {1, 0.5, true}, {1, 3, true},   {0, 1, false},   {0, 0.5, false}, {2, 1, true},   {2, 0.5, false},
        {3, 1, false},  {3, 0.5, true}, {7, 1, false},   {-1, 0.5, false},
    };
    ruVexGlidepane canvas;
    for (const auto& c : cases) {
        Access::renderMode(canvas) = c.mode;
        Access::zoom(canvas) = c.zoom;
        EXPECT_EQ(Access::isVectorMode(canvas), c.direct) << c.mode << " at " << c.zoom;
    }
}

TEST_F(CompositorTest, RenderModeSwitchReleasesOrRebuildsTheCaches) {
    // What counts is whether drawing is direct before and after, at the given zoom. Going to
    // direct drawing releases the caches and queues the view alone; ending in a cached mode queues
    // the layer as well, even from another cached mode, and keeps existing caches until they are
    // redrawn.
    const struct {
        int from;
        double zoom;
        int to;
        bool cachesKept;
        bool layerQueued;
        bool viewQueued;
    } cases[] = {
        {1, 1, 1, true, false, false},  // unchanged: no effect at all
        {0, 1, 0, true, false, false},
        {1, 1, 0, true, true, true},
        {1, 1, 3, true, true, true},    // cached at zoom 1
        {1, 1, 7, true, true, true},    // behaves as bitmap
        {0, 1, 1, false, false, true},
        {0, 0.5, 3, false, false, true}, // direct at zoom 0.5
        {0, 0.5, 2, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.zoom);
        open({100, 100}, {300, 200});
        canvas->UseDragLayer = true;
        // Set directly, so that the setter's effects are seen once only, at the switch under test.
        Access::renderMode(*canvas) = c.from;
        Access::zoom(*canvas) = c.zoom;
        canvas->Refresh();
        const bool hadCaches = Access::renderImage(*canvas) && Access::renderDrag(*canvas);
        // Refresh may have queued work and started the timer. Both are reset so that what is found
        // below comes from the switch.
        Access::scrollingQueue(*canvas).clear();
        Access::viewQueue(*canvas).clear();
        Access::refreshTimer(*canvas)->setMode(framework::Timer::ModeOff);

        canvas->setrenderMode(c.to);
        EXPECT_EQ(canvas->renderMode(), c.to);
        // A direct starting mode has built no caches, so there is nothing to keep and the column
        // is not checked.
        if (hadCaches) {
            EXPECT_EQ(bool(Access::renderImage(*canvas)), c.cachesKept);
            EXPECT_EQ(bool(Access::renderDrag(*canvas)), c.cachesKept);
        }
        EXPECT_EQ(!Access::scrollingQueue(*canvas).empty(), c.layerQueued);
        EXPECT_EQ(!Access::viewQueue(*canvas).empty(), c.viewQueued);
        // The single-shot timer runs exactly when the switch queued something; an unchanged mode
        // leaves it off.
        EXPECT_EQ(Access::refreshTimer(*canvas)->Mode(),
                  c.viewQueued ? framework::Timer::ModeSingle : framework::Timer::ModeOff);
    }
}

// ---- interpolation ----

TEST(Interpolation, QualityFollowsTheMotionState) {
    // The tests apply in order: without interpolation the quality is None whatever else holds; a
    // final drawing is High even in motion; otherwise it is High at rest and Low while zooming or
    // moving. Any velocity other than 0 counts as motion, 0.001 as well as -3.
    const struct {
        bool interpolate, final, zooming;
        double velocity;
        CGInterpolationQuality quality;
    } cases[] = {
        {false, true, false, 0, CGInterpolationQuality::None},
        {false, false, true, 5, CGInterpolationQuality::None},
        {true, true, true, 5, CGInterpolationQuality::High},
        {true, false, false, 0, CGInterpolationQuality::High},
        {true, false, true, 0, CGInterpolationQuality::Low},
        {true, false, false, 0.001, CGInterpolationQuality::Low},
        {true, false, false, -3, CGInterpolationQuality::Low},
    };
    ruVexGlidepane canvas;
    QImage image = blank(4, 4);
    Graphics g(image);
    for (const auto& c : cases) {
        Access::setZooming(canvas, c.zooming);
        Access::xVelocity(canvas) = 0;
        Access::yVelocity(canvas) = c.velocity;
        Access::setInterpolationQuality(canvas, g.Handle(Graphics::HandleTypeCGContextRef), c.interpolate, c.final);
        EXPECT_EQ(contextOf(g).Interpolation(), c.quality)
            << c.interpolate << c.final << c.zooming << " " << c.velocity;
    }
    // A missing context is tolerated and nothing is set.
    EXPECT_NO_THROW(Access::setInterpolationQuality(canvas, nullptr, true, true));
}

TEST(Interpolation, SlowFrameWithholdsSmoothingUntilTheCanvasRests) {
    // Each step runs in order on one canvas.
    const struct {
        bool zooming;
        double velocity;
        bool failed;       // set before the step (a slow frame), else left as it is
        bool interpolate, final;
        // A slow frame outranks the final flag: the first step answers True with final set, the
        // second, alike but for the slow frame, answers False.
        bool answer;
        bool failedAfter;
    } steps[] = {
        {true, 0, false, true, true, true, false},
        {true, 0, true, true, true, false, true},  // a slow frame while zooming
        {false, 4, false, true, true, false, true}, // still moving
        {false, 0, false, true, false, true, false}, // at rest: forgotten, and answered at once
        {false, 0, false, false, true, false, false},
        {true, 0, false, true, false, false, false},
    };
    ruVexGlidepane canvas;
    QImage image = blank(4, 4);
    Graphics g(image);
    for (const auto& s : steps) {
        Access::setZooming(canvas, s.zooming);
        Access::xVelocity(canvas) = s.velocity;
        // Only ever raised here. Clearing it is left to the call under test, which makes the order
        // of the steps matter.
        if (s.failed) Access::failedRenderTime(canvas) = true;
        EXPECT_EQ(Access::shouldInterpolate(canvas, s.interpolate, s.final), s.answer);
        EXPECT_EQ(Access::failedRenderTime(canvas), s.failedAfter);
        // The Graphics twin sets high or none from the same answer.
        Access::failedRenderTime(canvas) = s.failedAfter;
        // Called with the flag as the first call left it, so it must reach the same answer: still
        // withheld while moving, allowed once at rest.
        Access::setInterpolationQuality(canvas, g, s.interpolate, s.final);
        EXPECT_EQ(contextOf(g).Interpolation(), s.answer ? CGInterpolationQuality::High : CGInterpolationQuality::None);
    }
}

TEST_F(CompositorTest, ZoomedOutCacheUsesAPreScaledImageOnceTheZoomSettles) {
    open({100, 100}, {100, 100});
    // The image also gives the layer its size, 200 x 160, so at zoom 0.5 it fills 100 x 80 of the
    // view.
    canvas->setScrollingImage(solidPicture(200, 160, kMarker));
    canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    canvas->setInterpolation(true);
    place(0.5, 0, 0);
    // While the zoom changes, a copy made for one scale would not fit the next frame, so the frame
    // scales the full image and makes no copy.
    Access::setZooming(*canvas, true);
    const QImage zooming = frame();
    EXPECT_FALSE(Access::scrollingImageScaled(*canvas));
    EXPECT_EQ(zooming.pixel(50, 50), kMarker);

    // Fired by hand in place of waiting; this is what ends the zooming state.
    Access::reRenderZoomTimer(*canvas)->Fire();
    EXPECT_FALSE(Access::zooming(*canvas));
    const QImage settled = frame();
    const native::CFHandle& copy = Access::scrollingImageScaled(*canvas);
    ASSERT_TRUE(copy);
    // The copy has the size on screen: 200 * 0.5 = 100 and 160 * 0.5 = 80.
    EXPECT_EQ(native::CGLayerGetSize(copy.get()).width, 100);
    EXPECT_EQ(native::CGLayerGetSize(copy.get()).height, 80);
    EXPECT_EQ(settled.pixel(50, 50), kMarker);
    EXPECT_EQ(settled.pixel(50, 95), zooming.pixel(50, 95)); // below the image: the same

    // The next settling drops the copy; the next paint makes it again.
    Access::reRenderZoomTimer(*canvas)->Fire();
    EXPECT_FALSE(Access::scrollingImageScaled(*canvas));
}

// ---- the drawing routines on a Graphics ----

TEST(DrawingRoutines, ClipGraphicsClipsToThePartInsideTheGraphics) {
    // The second rectangle runs from x 90 to 140 and y -10 to 20; inside 100 x 100 that leaves 10
    // x 20 at (90, 0). The third lies wholly outside, so nothing may be drawn, which is not the
    // same as having no clip.
    const struct {
        QRect asked;
        QRect clipped;
    } cases[] = {{{10, 20, 30, 40}, {10, 20, 30, 40}}, {{90, -10, 50, 30}, {90, 0, 10, 20}}, {{200, 0, 5, 5}, {}}};
    ruVexGlidepane canvas;
    for (const auto& c : cases) {
        QImage image = blank(100, 100);
        {
            // The Graphics ends with this block, before the image's pixels are read.
            Graphics g(image);
            Access::clipGraphics(canvas, g, c.asked.x(), c.asked.y(), c.asked.width(), c.asked.height(), true);
            g.setForeColor(colorOf(kMarker));
            g.FillRect(0, 0, 100, 100);
            // With false the call undoes the clip set by the matching true call, and the rectangle
            // is ignored. Without it the fill below would be cut off in each of the cases.
            Access::clipGraphics(canvas, g, 0, 0, 0, 0, false);
            g.setForeColor(colorOf(kFresh));
            g.FillRect(0, 99, 1, 1); // drawn again after the restore
        }
        // Samples every third pixel and stops before row 99, which holds the mark drawn after the
        // restore.
        for (int y = 0; y < 99; y += 3)
            for (int x = 0; x < 100; x += 3)
                ASSERT_EQ(image.pixel(x, y), c.clipped.contains(x, y) ? kMarker : kNothing) << x << "," << y;
        EXPECT_EQ(image.pixel(0, 99), kFresh);
    }
}

TEST(DrawingRoutines, OSDrawPictureDrawsAScaledPartOrNothing) {
    // A 4 x 4 picture: its top-left 2 x 2 red, the rest green. Only the red
    // part drawn into 20 x 20 is red at (22, 22).
    auto picture = solidPicture(4, 4, kFresh);
    picture->Graphics()->setForeColor(colorOf(kMarker));
    picture->Graphics()->FillRect(0, 0, 2, 2);
    const struct {
        // Target left, top, width and height, then the same four for the part of the picture.
        std::array<double, 8> v;
        bool interpolate;
        bool drawn;
        CGInterpolationQuality quality;
    } cases[] = {
        {{10.9, 10, 20, 20, 0, 0, 2, 2}, true, true, CGInterpolationQuality::High},
        {{10, 10, 20, 20, 0, 0, 2, 2}, false, true, CGInterpolationQuality::None},
        {{10, 10, 0, 20, 0, 0, 2, 2}, true, false, CGInterpolationQuality::Low},
        {{10, 10, 20, 20, 0, 0, 2, -1}, true, false, CGInterpolationQuality::Low},
        {{10, 10, std::nan(""), 20, 0, 0, 2, 2}, true, false, CGInterpolationQuality::Low},
    };
    ruVexGlidepane canvas;
    for (const auto& c : cases) {
        QImage image = blank(40, 40);
        {
            Graphics g(image);
            // Starts from Low, which the routine sets in neither of its drawing cases. Finding Low
            // afterwards shows that it returned before touching the context.
            native::CGContextSetInterpolationQuality(g.Handle(Graphics::HandleTypeCGContextRef),
                                                     CGInterpolationQuality::Low);
            Access::osDrawPicture(canvas, g, picture, c.v, c.interpolate);
            EXPECT_EQ(contextOf(g).Interpolation(), c.quality);
        }
        EXPECT_EQ(image.pixel(12, 12), c.drawn ? kMarker : kNothing);
        EXPECT_EQ(image.pixel(22, 22), c.drawn ? kMarker : kNothing);
        EXPECT_EQ(image.pixel(30, 30), kNothing);
    }
    QImage image = blank(4, 4);
    Graphics g(image);
    // A Nil picture is ignored, whereas pictureToOSType raises an exception for it.
    EXPECT_NO_THROW(Access::osDrawPicture(canvas, g, nullptr, {0, 0, 1, 1, 0, 0, 1, 1}, true));
}

// ---- native handles ----

TEST_F(CompositorTest, PicturesBecomeImagesAndImagesBecomeLayers) {
    open({10, 10}, {10, 10});
    QImage target = blank(10, 10);
    Graphics g(target);
    const auto context = g.Handle(Graphics::HandleTypeCGContextRef);
    const int live = native::LiveObjectCount();
    for (const bool alpha : {true, false}) {
        // The two kinds differ in HasMask: the picture made with a depth of 32 has a mask, the
        // other has none. Both must end as the same kind of native object.
        const auto picture = alpha ? New<Picture>(6, 3) : New<Picture>(6, 3, 32);
        picture->Image().fill(kMarker);
        // The handle takes over the new reference and gives it back at the end of the round, which
        // is why live + 1 holds in the second round too.
        native::CFHandle handle(Access::pictureToOSType(*canvas, picture));
        EXPECT_EQ(picture->HasMask(), !alpha);
        EXPECT_EQ(native::CFGetTypeID(handle.get()), native::CGImageGetTypeID());
        EXPECT_EQ(native::CGImageGetWidth(handle.get()), 6);

        Access::toLayer(*canvas, handle, context);
        EXPECT_EQ(native::CFGetTypeID(handle.get()), native::CGLayerGetTypeID());
        EXPECT_EQ(native::CGLayerGetSize(handle.get()).width, 6);
        EXPECT_EQ(native::CGLayerGetSize(handle.get()).height, 3);
        EXPECT_EQ(native::LiveObjectCount(), live + 1); // the image was given back
        // The pointer itself is compared, since a fresh layer of the same type and size would pass
        // the checks above.
        const CFTypeRef layer = handle.get();
        Access::toLayer(*canvas, handle, context); // a layer stays the same layer
        EXPECT_EQ(handle.get(), layer);
    }
    native::CFHandle empty;
    Access::toLayer(*canvas, empty, context);
    EXPECT_FALSE(empty);
    EXPECT_THROW(Access::pictureToOSType(*canvas, nullptr), framework::NilObjectException);
}

// ---- rendering into a picture ----

TEST_F(CompositorTest, SnapshotSizeFollowsTheFlagsAndTheCap) {
    // The scrolling and drag layers ask for the layer's size, the overlay for the view's 300 x
    // 200. With both, the picture is large enough for either: a layer of 100 x 50 gives 300 x 200,
    // one of 800 x 5000 stays as it is. A side is capped at 32766, so 40000 becomes 32766.
    const struct {
        QSize layer;
        bool scrolling, drag, overlay;
        QSize expected; // empty: Nil
    } cases[] = {
        {{800, 5000}, true, false, false, {800, 5000}},
        {{800, 5000}, true, false, true, {800, 5000}},
        {{800, 5000}, false, true, false, {800, 5000}},
        {{800, 5000}, false, false, true, {300, 200}},
        {{100, 50}, true, false, true, {300, 200}},
        {{800, 5000}, false, false, false, {}},
        {{40000, 100}, true, false, false, {32766, 100}},
        {{0, 100}, true, false, false, {}},
        {{40000, 40000}, true, false, false, {}}, // capped, still more than a picture holds
    };
    for (const auto& c : cases) {
        open({300, 200}, c.layer);
        const Ref<Picture> picture = canvas->Snapshot(c.scrolling, c.drag, c.overlay);
        // A default QSize counts as empty, which is how the table marks the cases that give Nil.
        ASSERT_EQ(bool(picture), !c.expected.isEmpty()) << c.layer.width() << " x " << c.layer.height();
        if (picture) {
            EXPECT_EQ(picture->Width(), c.expected.width());
            EXPECT_EQ(picture->Height(), c.expected.height());
        }
    }
}

TEST_F(CompositorTest, SnapshotRendersTheLayerAtScaleOneAndLeavesTheViewAlone) {
    for (const int mode : {ruVexGlidepane::RenderModeVector, ruVexGlidepane::RenderModeBitmap}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        open({200, 100}, {300, 200});
        canvas->setrenderMode(mode);
        // Zoomed and scrolled on purpose. In the view the marker starts at 60 * 2 - 50 = 70, while
        // the snapshot must have it at 60 and still 40 wide.
        place(2, -50, -30);
        paintMarker(DoubleRect(60, 40, 40, 40));
        canvas->Refresh();
        frame();
        for (const PaintCall& call : calls) EXPECT_FALSE(call.intoPicture);
        calls.clear();
        // A copy of the values and not of the reference, so a change made to the bounds object
        // during the snapshot would show.
        const DoubleRect bounds = *canvas->scrollBounds();
        // Taken after frame() has made the cache a layer. Rendering into a picture replaces a
        // cache that is still an image, and the pointer would then differ. In vector mode it is
        // null both times.
        const CFTypeRef cache = Access::renderImage(*canvas).get();

        const Ref<Picture> picture = canvas->Snapshot(true, false, false);
        ASSERT_TRUE(picture);
        const QImage& pixels = picture->Image();
        EXPECT_EQ(pixels.pixel(62, 42), kMarker);
        EXPECT_EQ(pixels.pixel(99, 79), kMarker);
        EXPECT_EQ(pixels.pixel(58, 42), kNothing);
        EXPECT_EQ(pixels.pixel(101, 42), kNothing);
        if (mode == ruVexGlidepane::RenderModeVector) {
            // One raise for the whole layer at scale 1 with its origin at (0, 0), whatever part
            // the view shows.
            EXPECT_EQ(calls, (std::vector<PaintCall>{{0, 0, 300, 200, 1, 0, 0, true}}));
        } else {
            EXPECT_TRUE(calls.empty()); // drawn from the cache
        }
        EXPECT_TRUE(*canvas->scrollBounds() == bounds);
        EXPECT_EQ(canvas->Zoom(), 2);
        EXPECT_EQ(Access::renderImage(*canvas).get(), cache);
        // The flag must be down again, or later paints of the view would be taken for renderings
        // into a picture.
        EXPECT_FALSE(Access::renderingIntoPicture(*canvas));
    }
}

TEST_F(CompositorTest, RenderIntoPictureTurnsImagesIntoLayersWhateverTheFlags) {
    open({100, 100}, {100, 100});
    canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    canvas->UseDragLayer = true;
    canvas->setOverlayImage(solidPicture(10, 10, kStatic));
    canvas->Refresh(); // both caches are images now
    // Makes sure that the conversion is still to be done; a frame() before this point would have
    // done it already.
    ASSERT_EQ(native::CFGetTypeID(Access::renderImage(*canvas).get()), native::CGImageGetTypeID());
    auto picture = New<Picture>(100, 100);
    // Only the overlay is asked for, yet both caches are converted, so callers may not assume that
    // a layer left out is left untouched.
    canvas->RenderToGraphics(*picture->Graphics(), false, false, true);
    EXPECT_EQ(native::CFGetTypeID(Access::renderImage(*canvas).get()), native::CGLayerGetTypeID());
    EXPECT_EQ(native::CFGetTypeID(Access::renderDrag(*canvas).get()), native::CGLayerGetTypeID());
    // The 10 x 10 overlay image sits in the lower left corner of the picture, rows 90 to 99, so
    // row 85 stays clear.
    EXPECT_EQ(picture->Image().pixel(5, 95), kStatic);
    EXPECT_EQ(picture->Image().pixel(5, 85), kNothing);
}

// ---- lifetime ----

TEST_F(CompositorTest, CloseGivesBackEveryNativeObject) {
    // Counted before the canvas exists, so whatever it creates has to be gone at the end.
    const int live = native::LiveObjectCount();
    open({120, 90}, {300, 200});
    canvas->setBackgroundColor(colorOf(kBackground));
    canvas->setBackdropImage(solidPicture(20, 20, kMarker));
    canvas->setOverlayImage(solidPicture(20, 20, kStatic));
    canvas->setScrollingImage(solidPicture(300, 200, kFresh));
    canvas->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    canvas->UseDragLayer = true;
    canvas->UseOverlayLayer = true;
    Access::scrollV(*canvas)->setOpacity(80);
    canvas->Refresh();
    frame();
    Access::redrawScrolling(*canvas, New<DoubleRect>(0, 0, 10, 10));
    // Zooming out below 1 with a scrolling image is what makes the next frame build another native
    // object.
    place(0.5, 0, 0);
    frame(); // the pre-scaled copy
    canvas->Snapshot(true, true, true);
    // Guards the check after closing, which would mean nothing if no native object had been made.
    EXPECT_GT(native::LiveObjectCount(), live);

    canvas->CloseControl();
    EXPECT_EQ(native::LiveObjectCount(), live);
    // Destroying the canvas after CloseControl must not change the count again, so handles already
    // given back are not released twice.
    host.reset();
    EXPECT_EQ(native::LiveObjectCount(), live);
}
