#pragma once
// A labelled checkerboard of 100-unit cells for the scrolling layer, so that
// scrolling and zoom show while the grid is not there yet.
#include "framework/Graphics.h"
#include "geometry/DoubleRect.h"

#include <QString>
#include <algorithm>

inline bool paintSampleLayer(framework::Graphics& g, const ruVexGeometry::DoubleRectRef& area, double scale,
                             double originX, double originY) {
    constexpr int cell = 100;
    for (int row = std::max(0, int(area->top()) / cell); row * cell < area->bottom(); ++row) {
        for (int column = std::max(0, int(area->left()) / cell); column * cell < area->right(); ++column) {
            g.setForeColor((row + column) % 2 ? framework::Color::RGB(0xD8, 0xE4, 0xF0)
                                              : framework::Color::RGB(0xFF, 0xFF, 0xFF));
            const double x = (column * cell - originX) * scale;
            const double y = (row * cell - originY) * scale;
            g.FillRect(x, y, cell * scale, cell * scale);
            g.setForeColor(framework::Color::RGB(0x30, 0x30, 0x30));
            g.setTextSize(11 * scale);
            g.DrawString(QString("%1:%2").arg(row).arg(column), x + 6 * scale, y + 18 * scale);
        }
    }
    return true;
}
