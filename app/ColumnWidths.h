#pragma once
// The column-width text typed into the main window, made safe to hand to the
// grid at every keystroke: a width the grid would take as millions of pixels
// (or a percentage or share as large) is brought down to a size a grid can
// lay out and paint; everything else passes as typed.
#include <QString>

// The largest number of pixels and percent an entry keeps. A share is
// relative to the others and needs no bound.
inline constexpr double kMaxColumnPixels = 5000;
inline constexpr double kMaxColumnPercent = 100;

QString BoundedColumnWidths(const QString& typed);
