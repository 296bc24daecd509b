#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
void ruVexGlidepane::PaintCocoa(Graphics&, const std::vector<Ref<framework::Rect>>&) {}
void ruVexGlidepane::RedrawScollingLayerCG(const DoubleRectRef&) {}
void ruVexGlidepane::RedrawDragLayerCG(const DoubleRectRef&) {}
void ruVexGlidepane::RedrawStaticLayerCG(const DoubleRectRef&) {}
native::CFTypeRef ruVexGlidepane::pictureToOSType(const Ref<framework::Picture>&) { return nullptr; }
bool ruVexGlidepane::ShouldInterpolate(bool, bool) { return false; }
void ruVexGlidepane::ReRenderZoom(framework::Timer&) {}
void ruVexGlidepane::RenderToGraphics(Graphics&, bool, bool, bool) {}
framework::Ref<framework::Picture> ruVexGlidepane::Snapshot(bool, bool, bool) { return nullptr; }
int ruVexGlidepane::BackingScale() { return 1; }
