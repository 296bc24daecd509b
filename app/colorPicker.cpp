/*
 * Stores a swatch's colour, paints it and opens the chooser on a press; both a pick and a set from
 * code go through mcolorSet.
 */
#include "app/colorPicker.h"

#include "framework/Dialogs.h"

colorPicker::colorPicker(QWidget* parent) : framework::Canvas(parent) {
    // Transparent: the window shows in the rounded corners.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void colorPicker::mcolorSet(framework::Color color) {
    mmcolor = color;
    // The field is stored first, so a handler that reads mcolor() already sees the new colour.
    if (Changed.IsAttached()) Changed.Raise(*this, mcolorGet());
    Invalidate(true);
}

bool colorPicker::Event_MouseDown(int, int) {
    if (framework::SelectColor(mmcolor, "Select a color")) mcolorSet(mmcolor);
    return false;
}

void colorPicker::Event_Paint(framework::Graphics& g, const std::vector<framework::Ref<framework::Rect>>&) {
    g.setForeColor(mcolor());
    g.FillRoundRect(0, 0, g.Width(), g.Height(), 10, 10);
    g.setForeColor(framework::Color(0x66000000));
    g.DrawRoundRect(0, 0, g.Width(), g.Height(), 10, 10);
}
