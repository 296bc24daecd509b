#include "canvas/ruVexGlidepane.h"

#include "framework/Numbers.h"

#include <algorithm>
#include <cstddef>

using framework::Ceil;
using framework::Floor;
using framework::Max;
using framework::New;
using ruVexGeometry::DoubleRect;
using ruVexGeometry::DoubleRectRef;

namespace {

using RectArray = std::vector<DoubleRectRef>;

// Origin rounded down, size rounded up and grown by 3 units, so antialiased
// edges of the request are re-rendered too.
DoubleRectRef grownRequest(double x, double y, double width, double height) {
    return New<DoubleRect>(Floor(x), Floor(y), Ceil(width) + 3, Ceil(height) + 3);
}

// Absorbs every entry that overlaps the pending rectangle (as it grows), then
// appends it. Only the new rectangle is compared, so entries need not be disjoint.
void mergeInto(RectArray& queue, DoubleRectRef pending) {
    for (std::size_t i = 0; i < queue.size();) {
        if (queue[i]->Overlaps(pending)) {
            pending = pending->Union(queue[i]);
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    queue.push_back(std::move(pending));
}

// Removes this very entry; false when it is no longer queued, because a
// request made during the pass merged it into an entry the next pass serves.
bool takeFromQueue(RectArray& queue, const DoubleRectRef& entry) {
    const auto found = std::find(queue.rbegin(), queue.rend(), entry);
    if (found == queue.rend()) return false;
    queue.erase(std::next(found).base());
    return true;
}

// Union of overlapping entries, so the framework gets as few rectangles as
// possible; a union stored lower down is compared again when reached.
void mergeOverlapping(RectArray& queue) {
    for (auto i = static_cast<std::ptrdiff_t>(queue.size()) - 1; i >= 0; --i) {
        for (auto j = i - 1; j >= 0; --j) {
            if (queue[i]->Overlaps(queue[j])) {
                queue[j] = queue[i]->Union(queue[j]);
                queue.erase(queue.begin() + i);
                break;
            }
        }
    }
}

} // namespace

// ---- public refresh operations ----

void ruVexGlidepane::Refresh() {
    RedrawScollingLayer();
    RedrawDragLayer();
    RedrawStaticLayer();
    invalidateArea(ViewArea());
}

void ruVexGlidepane::RefreshRect(int x, int y, int width, int height) {
    invalidateDrag(x, y, width, height);
    invalidateScrolling(x, y, width, height);
}

void ruVexGlidepane::RefreshRectScrollingLayer(int x, int y, int width, int height) {
    invalidateScrolling(x, y, width, height);
}

void ruVexGlidepane::RefreshRectStaticLayer(int x, int y, int width, int height) {
    invalidateStatic(x, y, width, height);
}

void ruVexGlidepane::RefreshRectDragLayer(int x, int y, int width, int height) {
    invalidateDrag(x, y, width, height);
}

void ruVexGlidepane::Invalidate() { invalidateArea(ViewArea()); }

// ---- queueing ----

void ruVexGlidepane::invalidateScrolling(double x, double y, double width, double height) {
    DoubleRectRef r = clippedToLayer(grownRequest(x, y, width, height));
    if (!r) return;
    mergeInto(InvalidRegionsScrolling, r);

    // Cut the new entry at the view's edges so the pass can serve the visible
    // pieces now and keep the hidden ones queued.
    const auto visible = New<DoubleRect>(Max(0, -mbounds->left() / mZoom), Max(0, -mbounds->top() / mZoom),
                                         Width() / mZoom, Height() / mZoom);
    const DoubleRectRef last = InvalidRegionsScrolling.back();
    if (visible->Intersects(last)) {
        const RectArray pieces = last->operator_divide(visible);
        InvalidRegionsScrolling.pop_back();
        InvalidRegionsScrolling.insert(InvalidRegionsScrolling.end(), pieces.begin(), pieces.end());
    }
    armRefreshTimer();
}

// The part of a scrolling request on the layer, its last row and column
// included; Nil when it misses the layer. A request that contains the whole
// layer stays whole.
DoubleRectRef ruVexGlidepane::clippedToLayer(const DoubleRectRef& r) const {
    const DoubleRectRef layer = LayerArea();
    if (!layer->Overlaps(r)) return nullptr;
    return r->Intersects(layer) ? r->Intersection(layer) : r;
}

// After a size change the scrolling requests keep to the new layer; the drag
// queue keeps its entries as they are, and the pass skips what lies outside.
void ruVexGlidepane::keepQueuedRequestsOnLayer() {
    RectArray kept;
    for (const DoubleRectRef& entry : InvalidRegionsScrolling)
        if (const DoubleRectRef onLayer = clippedToLayer(entry)) kept.push_back(onLayer);
    InvalidRegionsScrolling = std::move(kept);
}

void ruVexGlidepane::invalidateDrag(double x, double y, double width, double height) {
    mergeInto(InvalidRegionsDrag, grownRequest(x, y, width, height)->Intersection(LayerArea()));
    armRefreshTimer();
}

void ruVexGlidepane::invalidateStatic(int x, int y, int width, int height) {
    const auto r = New<DoubleRect>(x, y, width, height);
    const auto overlapping = std::find_if(InvalidRegionsStatic.begin(), InvalidRegionsStatic.end(),
                                          [&](const DoubleRectRef& entry) { return entry->Overlaps(r); });
    if (overlapping != InvalidRegionsStatic.end()) {
        *overlapping = r->Union(*overlapping);
    } else {
        InvalidRegionsStatic.push_back(r);
    }
    armRefreshTimer();
}

void ruVexGlidepane::invalidateArea(const DoubleRectRef& area) {
    if (!area) return;
    // A copy: callers such as the scrollbars pass rectangles they move later.
    mergeInto(InvalidRegions, area->Clone());
    armRefreshTimer();
}

// An armed timer is left alone, so later requests never postpone the pass.
void ruVexGlidepane::armRefreshTimer() {
    if (RefreshTimer && RefreshTimer->Mode() == framework::Timer::ModeOff) {
        RefreshTimer->setMode(framework::Timer::ModeSingle);
    }
}

// ---- re-rendering now ----

void ruVexGlidepane::RedrawScollingLayer() {
    RedrawScollingLayer(LayerArea());
}

void ruVexGlidepane::RedrawScollingLayer(const DoubleRectRef& area) { RedrawScollingLayerCG(area); }

void ruVexGlidepane::RedrawDragLayer() {
    RedrawDragLayer(LayerArea());
}

void ruVexGlidepane::RedrawDragLayer(const DoubleRectRef& area) { RedrawDragLayerCG(area); }

void ruVexGlidepane::RedrawStaticLayer() { RedrawStaticLayer(ViewArea()); }

void ruVexGlidepane::RedrawStaticLayer(const DoubleRectRef& area) { RedrawStaticLayerCG(area); }

void ruVexGlidepane::RefreshScroller(ruVexScrollerClass&, const DoubleRectRef& area) { invalidateArea(area); }

// ---- requests that wait for a cache ----

// Until a paint turns a rebuilt cache into a layer its requests wait; a
// hidden control gets no paint, so they are merged, and a flood of disjoint
// ones becomes one whole rebuild.
void ruVexGlidepane::waitForCache(PendingRequests& pending, const DoubleRectRef& area,
                                  const DoubleRectRef& wholeLayer) {
    if (pending.whole) return;
    mergeInto(pending.areas, area->Clone());
    if (pending.areas.size() <= MaxPendingRequests) return;
    pending.areas.clear();
    pending.whole = wholeLayer;
}

// ---- the refresh pass ----
//
// Each layer step serves only the entries queued when it began: handlers it
// raises (the layer paint events) may queue more, and those wait for
// the next pass, which their queueing arms (the single-shot timer reads as off
// while its action runs). So the pass always ends and never walks past a queue's
// end. The same holds for the view rectangles the pass queues itself: they arm
// one further pass, which normally finds nothing to do.
// The paint is the one that notices a new control size and raises Resizing;
// the pass only re-fits the layer first (AdjustBounds does nothing while the
// size is the one it last fitted), so its view rectangles are the new ones.
void ruVexGlidepane::RefreshTimerRun(framework::Timer&) {
    AdjustBounds();

    const DoubleRectRef view = ViewArea();
    const auto toView = [this](const DoubleRect& c) {
        return New<DoubleRect>(c.left() * mZoom + mbounds->left(), c.top() * mZoom + mbounds->top(),
                               c.width() * mZoom, c.height() * mZoom);
    };

    const RectArray scrolling = InvalidRegionsScrolling;
    for (auto entry = scrolling.rbegin(); entry != scrolling.rend(); ++entry) {
        const DoubleRectRef onView = toView(**entry);
        // Off-screen regions stay queued until a pass finds them visible.
        if (!view->Overlaps(onView)) continue;
        if (!takeFromQueue(InvalidRegionsScrolling, *entry)) continue;
        if (!isVectorMode()) RedrawScollingLayer(*entry);
        queueClippedToView(onView, view);
    }

    const RectArray drag = InvalidRegionsDrag;
    for (auto entry = drag.rbegin(); entry != drag.rend(); ++entry) {
        if (!takeFromQueue(InvalidRegionsDrag, *entry)) continue;
        const DoubleRect& e = **entry;
        // Grown to cover what is drawn around the region (shadows, outlines).
        const auto grown = New<DoubleRect>(e.left() - 5, e.top() - 5, e.width() + 10, e.height() + 10);
        const DoubleRectRef onView = toView(*grown);
        if (!isVectorMode()) RedrawDragLayer(grown);
        queueClippedToView(onView, view);
    }

    // Static rectangles are view pixels already and are re-rendered in every mode.
    const RectArray statics = InvalidRegionsStatic;
    for (auto entry = statics.rbegin(); entry != statics.rend(); ++entry) {
        if (!takeFromQueue(InvalidRegionsStatic, *entry)) continue;
        RedrawStaticLayer(*entry);
        invalidateArea(*entry);
    }

    mergeOverlapping(InvalidRegions);
    while (!InvalidRegions.empty()) {
        const DoubleRectRef area = InvalidRegions.back();
        InvalidRegions.pop_back();
        const auto r = area->ToRect();
        framework::Canvas::Invalidate(r->Left, r->Top, r->Width, r->Height, false);
    }
}

void ruVexGlidepane::queueClippedToView(const DoubleRectRef& p, const DoubleRectRef& view) {
    if (p->Contains(view)) {
        invalidateArea(view);
    } else if (p->Intersects(view)) {
        invalidateArea(p->Intersection(view));
    } else {
        invalidateArea(p);
    }
}
