#pragma once
// A filled vector shape: an outline of straight lines, in shape coordinates,
// drawn by Graphics::DrawObject at a point.
#include "framework/Color.h"
#include "framework/Ref.h"

#include <QPolygonF>

namespace framework {

class FigureShape : public Object {
public:
    // Lines join into one outline; a line that does not start where the last
    // one ended starts from its own first point.
    void AddLine(double x1, double y1, double x2, double y2) {
        if (mOutline.isEmpty() || mOutline.last() != QPointF(x1, y1)) mOutline.append(QPointF(x1, y1));
        mOutline.append(QPointF(x2, y2));
    }
    const QPolygonF& Outline() const { return mOutline; }

    Color FillColor;
    // Opacity of the fill in percent: 0 draws nothing, 100 is opaque.
    double Fill = 0;

private:
    QPolygonF mOutline;
};

} // namespace framework
