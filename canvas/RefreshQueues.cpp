#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
void ruVexGlidepane::Refresh() {}
void ruVexGlidepane::RefreshRect(int, int, int, int) {}
void ruVexGlidepane::RefreshRectScrollingLayer(int, int, int, int) {}
void ruVexGlidepane::RefreshRectStaticLayer(int, int, int, int) {}
void ruVexGlidepane::RefreshRectDragLayer(int, int, int, int) {}
void ruVexGlidepane::Invalidate() {}
void ruVexGlidepane::invalidateScrolling(double, double, double, double) {}
void ruVexGlidepane::invalidateDrag(double, double, double, double) {}
void ruVexGlidepane::invalidateStatic(int, int, int, int) {}
void ruVexGlidepane::invalidateArea(const DoubleRectRef&) {}
void ruVexGlidepane::armRefreshTimer() {}
void ruVexGlidepane::RedrawScollingLayer() {}
void ruVexGlidepane::RedrawScollingLayer(const DoubleRectRef&) {}
void ruVexGlidepane::RedrawDragLayer() {}
void ruVexGlidepane::RedrawDragLayer(const DoubleRectRef&) {}
void ruVexGlidepane::RedrawStaticLayer() {}
void ruVexGlidepane::RedrawStaticLayer(const DoubleRectRef&) {}
void ruVexGlidepane::RefreshScroller(ruVexScrollerClass&, const DoubleRectRef&) {}
void ruVexGlidepane::RefreshTimerRun(framework::Timer&) {}
void ruVexGlidepane::queueClippedToView(const DoubleRectRef&, const DoubleRectRef&) {}
