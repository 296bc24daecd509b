// The canvas's look: the two built-in scrollbars, the background tile and the
// images the compositor draws behind and over the layers. The bars repaint
// nothing here; they drop their cached thumb when a value changes.
#include "canvas/ruVexGlidepane.h"

using framework::Color;
using framework::New;
using framework::Picture;
using framework::Ref;

// ---- scrollbars ----

void ruVexGlidepane::setScrollbarColor(Color c) {
    ScrollH->setFillColor(c);
    ScrollV->setFillColor(c);
    mScrollbarColor = c;
}

void ruVexGlidepane::setScrollbarBorderColor(Color c) {
    ScrollH->setBorderColor(c);
    ScrollV->setBorderColor(c);
    mScrollbarOutlineColor = c;
}

void ruVexGlidepane::setScrollBarSize(int n) {
    ScrollH->setSize(n);
    ScrollV->setSize(n);
    mScrollBarSize = n;
}

void ruVexGlidepane::setScrollBarsHaveBorder(bool b) {
    mScrollBarsHaveBorder = b;
    ScrollH->setHasBorder(b);
    ScrollV->setHasBorder(b);
}

void ruVexGlidepane::setScrollbarBorderSize(int n) {
    ScrollV->setBorderWidth(n);
    ScrollH->setBorderWidth(n);
    mScrollbarBorderSize = n;
}

// Read when a bar next builds its thumb picture.
void ruVexGlidepane::setUseAlpha(bool b) {
    mUseAlpha = b;
    ScrollH->UseAlpha = b;
    ScrollV->UseAlpha = b;
}

void ruVexGlidepane::setInterpolation(bool b) { mInterpolation = b; }

// ---- images ----

void ruVexGlidepane::setScrollingImage(const Ref<Picture>& p) {
    if (p) setScrollingLayerSize(New<framework::Size>(p->Width(), p->Height()));
    mImage.reset();
    ScrollingImageScaled.reset(); // the compositor scales the new image again
    if (p) mImage.reset(pictureToOSType(p));
    Invalidate();
    pImage = p;
}

// Nil stops drawing the image without repainting; the getter keeps answering
// the earlier picture.
void ruVexGlidepane::setOverlayImage(const Ref<Picture>& p) { storeFixedImage(p, mOverlayImage, pOverlayImage); }

void ruVexGlidepane::setBackdropImage(const Ref<Picture>& p) { storeFixedImage(p, mBackdropImage, pBackgroundImage); }

void ruVexGlidepane::storeFixedImage(const Ref<Picture>& p, native::CFHandle& image, Ref<Picture>& stored) {
    image.reset();
    if (!p) return;
    image.reset(pictureToOSType(p));
    Invalidate();
    stored = p;
}

// ---- background ----

namespace {
constexpr int kPlainTileSide = 100;

// The pattern over the background colour. An empty picture has nothing to
// repeat and gives the plain tile, so the tile is never 0 pixels on a side.
Ref<Picture> makeBackgroundTile(const Ref<Picture>& pattern, bool drawn, std::optional<Color> background) {
    auto tile = New<Picture>(drawn ? pattern->Width() : kPlainTileSide, drawn ? pattern->Height() : kPlainTileSide);
    framework::Graphics& g = *tile->Graphics();
    // Before a colour is set the tile stays transparent under the pattern.
    if (background) {
        g.setForeColor(*background);
        g.FillRect(0, 0, tile->Width(), tile->Height());
    }
    if (drawn) g.DrawPicture(pattern, 0, 0);
    return tile;
}
} // namespace

void ruVexGlidepane::setBackgroundPattern(const Ref<Picture>& p) {
    const Ref<Picture> tile = makeBackgroundTile(p, isPattern(p), mBackgroundColor);
    mBackgroundPattern.reset();
    CGBGPattern.reset(); // the compositor repeats the new tile into a new layer
    mBackgroundPattern.reset(pictureToOSType(tile));
    BGTileRect = CGRect{0, 0, float(native::CGImageGetWidth(mBackgroundPattern.get())),
                        float(native::CGImageGetHeight(mBackgroundPattern.get()))};
    Invalidate();
    pBackgroundPattern = p;
}

void ruVexGlidepane::setBackgroundColor(Color c) {
    mBackgroundColor = c;
    setBackgroundPattern(pBackgroundPattern); // the tile again, on the new colour
    Invalidate();
}
