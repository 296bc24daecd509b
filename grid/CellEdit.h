#pragma once
// CellEdit: the grid's in-place single-line text editor, a plain object that
// renders itself into a picture and reports to its owner through its events.
//
// Only the members the grid's model and painting rely on are declared here;
// the editor proper lives on its own branch and replaces this file.
#include "framework/Event.h"
#include "framework/Graphics.h"

#include <QString>

namespace ruVexTabulon {

class CellEdit {
public:
    CellEdit();
    virtual ~CellEdit() = default;
    CellEdit(const CellEdit&) = delete;
    CellEdit& operator=(const CellEdit&) = delete;

    // ---- events: each handler receives the editor first ----
    framework::Event<void(CellEdit&)> TextChange;
    framework::Event<void(CellEdit&, const QString& text)> Exited;
    framework::Event<void(CellEdit&)> NeedsDisplay;
    // True: the key is consumed and the editor ignores it.
    framework::Event<bool(CellEdit&, const QString& key)> KeyDown;

    // ---- placement and size, set by the grid before it paints the editor ----
    int Height = 0;      // pixels of the paint's drawing context
    int TextSize = 0;    // points before the backing scale
    int Top = 0;         // view pixels
    int Left = 0;        // view pixels
    int BackingScale = 1;

    int Width() const { return mWidth; }
    void setWidth(int width);
    // Column alignment codes: 0 and 1 left, 2 centre, 3 right.
    int Alignment() const { return mAlignment; }
    void setAlignment(int alignment);

    // Draws the rendered picture into (Left, Top, Width, Height) of g; renders
    // first when there is no picture yet or force is True.
    virtual void Paint(framework::Graphics& g, bool force);

private:
    int mWidth = 0;
    int mAlignment = 0;
};

} // namespace ruVexTabulon
