// The layer rectangle (scrollBounds, view pixels), the scroll limits derived
// from it, the layer size in layer units, the scroll position and the zoom
// anchor.
#include "canvas/ruVexGlidepane.h"

#include <cmath>

using framework::Floor;
using framework::Max;
using framework::Min;
using framework::New;
using framework::ToInteger;

namespace {
bool isFinite(const ruVexGeometry::DoubleRect& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}
} // namespace

// A rectangle with a side or corner that is no finite number places no layer
// and is ignored, so it never reaches a paint.
void ruVexGlidepane::setScrollBounds(const DoubleRectRef& r) {
    DoubleRect& layer = *r; // Nil raises before anything changes
    if (!isFinite(layer)) return;
    const int width = Width();
    const int height = Height();

    const bool moved = mbounds && (layer.left() != mbounds->left() || layer.top() != mbounds->top());
    if (mbounds) {
        if (layer.width() != mbounds->width()) NotifiedScrollPastX = false;
        if (layer.height() != mbounds->height()) NotifiedScrollPastY = false;
    }

    MaxXOffset = ToInteger(Max(0, layer.width() - width));
    MaxYOffset = ToInteger(Max(0, layer.height() - height));

    if (MaxXOffset > 0) XOffset = -layer.left();
    else layer.setLeft(Floor((width - layer.width()) / 2));
    if (MaxYOffset > 0) YOffset = -layer.top();
    else layer.setTop(Floor((height - layer.height()) / 2));

    mbounds = r;
    thumbsFollowLayer();
    if (moved && !IsClosed()) Scrolled.Raise(); // a closed canvas raises nothing more
}

namespace {
// A bar's thumb position for a layer edge; 0 while the bar has no usable scale.
double thumbPosition(double layerStart, double scale) {
    const double position = -layerStart / scale;
    return std::isfinite(position) ? position : 0;
}
} // namespace

// Stored in the bars' fields: their Value setters would move the layer.
void ruVexGlidepane::thumbsFollowLayer() {
    if (ScrollH) {
        ScrollH->mValue = thumbPosition(mbounds->left(), ScrollH->Scale);
        ScrollH->setLeft(ScrollH->mValue);
    }
    if (ScrollV) {
        ScrollV->mValue = thumbPosition(mbounds->top(), ScrollV->Scale);
        ScrollV->setTop(ScrollV->mValue);
    }
}

namespace {
// Pins an axis of a layer at least as long as the view: no gap after its end,
// none before its start.
double fittedStart(double start, double length, int viewLength) {
    if (length < viewLength) return Floor((viewLength - length) / 2);
    if (start + length <= viewLength) return viewLength - length;
    if (start > 0) return 0;
    return start;
}
} // namespace

// Each bar leaves room for the corner when the other has something to scroll.
void ruVexGlidepane::fitScrollbars() {
    if (!ScrollH || !ScrollV) return;
    ScrollH->HasCounterpart = ScrollV->Maximum() > 0;
    ScrollV->HasCounterpart = ScrollH->Maximum() > 0;
    ScrollV->AdjustBounds();
    ScrollH->AdjustBounds();
    thumbsFollowLayer();
}

void ruVexGlidepane::AdjustBounds() {
    const int width = Width();
    const int height = Height();
    if (LastBounds && LastBounds->Width == width && LastBounds->Height == height) return;

    DoubleRectRef r = mbounds->Clone();
    if (r->height() < height || MoverStateY == 0) r->setTop(fittedStart(r->top(), r->height(), height));
    if (r->width() < width || MoverStateX == 0) r->setLeft(fittedStart(r->left(), r->width(), width));

    if (!(*r == *mbounds)) {
        XOffset = -r->left();
        YOffset = -r->top();
        setScrollBounds(r);
    }
    // Over the re-fitted layer, so each thumb lies on its track.
    fitScrollbars();
    LastBounds = New<framework::Size>(width, height);
}

void ruVexGlidepane::setScrollingLayerSize(const Ref<framework::Size>& s) {
    if (!s) return;
    const bool wasDrawnDirectly = drawsLayersDirectly();
    const double zoomedWidth = s->Width * mZoom;
    const double zoomedHeight = s->Height * mZoom;
    DoubleRectRef r;
    if (mbounds) {
        r = mbounds->Clone();
        r->setWidth(zoomedWidth);
        r->setHeight(zoomedHeight);
    } else {
        r = New<DoubleRect>(0, 0, zoomedWidth, zoomedHeight, 0);
    }
    mScrollingLayerSize = s;
    setScrollBounds(r);

    LastBounds = nullptr;
    AdjustBounds();

    // What was queued is still to be drawn (cached modes would show it stale).
    keepQueuedRequestsOnLayer();
    framework::Canvas::Invalidate(false);

    fitScrollbars();

    // A layer that was too large for a cache left none behind: one that fits
    // again is cached from now on, so its caches are rebuilt whole.
    if (wasDrawnDirectly && !drawsLayersDirectly()) {
        RedrawScollingLayer();
        RedrawDragLayer();
    }
}

int ruVexGlidepane::ScrollingLayerWidth() const { return mScrollingLayerSize->Width; }
int ruVexGlidepane::ScrollingLayerHeight() const { return mScrollingLayerSize->Height; }

void ruVexGlidepane::setScrollingLayerWidth(int width) {
    if (width < 0) return;
    setScrollingLayerSize(New<framework::Size>(width, mScrollingLayerSize->Height));
}

void ruVexGlidepane::setScrollingLayerHeight(int height) {
    if (height < 0) return;
    setScrollingLayerSize(New<framework::Size>(mScrollingLayerSize->Width, height));
}

double ruVexGlidepane::ScrollPositionX() const { return -mbounds->left(); }
double ruVexGlidepane::ScrollPositionY() const { return -mbounds->top(); }

// Positions are taken within the scroll range 0...MaxXOffset (MaxYOffset): a
// larger value stops at the end instead of scrolling the content out of view.
void ruVexGlidepane::setScrollPositionX(double v) {
    if (std::isnan(v)) return; // no position to go to
    DoubleRectRef r = mbounds->Clone();
    r->setLeft(Min(0, Max(-double(MaxXOffset), -v)));
    setScrollBounds(r);
    Invalidate();
}

void ruVexGlidepane::setScrollPositionY(double v) {
    if (std::isnan(v)) return;
    DoubleRectRef r = mbounds->Clone();
    r->setTop(Min(0, Max(-double(MaxYOffset), -v)));
    setScrollBounds(r);
    Invalidate();
}

void ruVexGlidepane::setZoomPoint(const Ref<framework::Point>& p) {
    const double left = mbounds->left();
    const double top = mbounds->top();
    if (p) {
        mZoomPoint = p;
    } else {
        mZoomPoint = New<framework::Point>(ToInteger((-left + Width() / 2.0) / mZoom),
                                           ToInteger((-top + Height() / 2.0) / mZoom));
    }
    ZoomMousePoint = New<framework::Point>(ToInteger(mZoomPoint->X * mZoom + left),
                                           ToInteger(mZoomPoint->Y * mZoom + top));
}
