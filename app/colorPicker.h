#pragma once
// A colour swatch: shows one colour as a rounded rectangle and lets the user
// pick another with the system colour chooser, reporting each new colour
// through Changed. It knows nothing of what the colour is for.
#include "framework/Canvas.h"
#include "framework/Color.h"
#include "framework/Event.h"

class colorPicker : public framework::Canvas {
    Q_OBJECT
public:
    explicit colorPicker(QWidget* parent);

    // Setting the colour raises Changed (also with the colour it has) and repaints.
    framework::Color mcolor() const { return mcolorGet(); }
    void setmcolor(framework::Color color) { mcolorSet(color); }

    framework::Event<void(colorPicker&, framework::Color)> Changed;

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_Paint(framework::Graphics& g, const std::vector<framework::Ref<framework::Rect>>& areas) override;

private:
    framework::Color mcolorGet() const { return mmcolor; }
    void mcolorSet(framework::Color color);

    framework::Color mmcolor; // opaque black
};
