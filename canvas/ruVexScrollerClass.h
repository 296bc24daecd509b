#pragma once
// One overlay scrollbar of the canvas: only a thumb, a rounded bar along the
// canvas's right (vertical) or bottom (horizontal) edge that fades in while
// there is something to scroll and fades out when idle. Its own rectangle
// (Left, Top, Width, Height, view pixels) is the thumb. Opacity is a
// percentage: 80 fully shown, 0 hidden.
//
// The bar does not own its canvas: Parent is a weak reference (the canvas
// owns the bar), so the two never keep each other alive.
#include "framework/Color.h"
#include "framework/Event.h"
#include "framework/Picture.h"
#include "framework/Ref.h"
#include "framework/Timer.h"
#include "framework/WeakRef.h"
#include "geometry/DoubleRect.h"
#include "native/CoreGraphics.h"

class ruVexGlidepane;

namespace framework {
class MouseCursor;
}

class ruVexScrollerClass : public framework::Object {
    friend class ruVexScrollerClassTestAccess; // white-box tests

public:
    using DoubleRectRef = ruVexGeometry::DoubleRectRef;

    ruVexScrollerClass(ruVexGlidepane& canvas, bool vertical, int size);
    ~ruVexScrollerClass() override;

    // Raised when the bar's look changes, with the area to repaint (view pixels).
    framework::Event<void(ruVexScrollerClass& sender, const DoubleRectRef& area)> Refresh;

    // ---- public fields ----
    double mValue = 0;
    framework::Ref<framework::Timer> VisibleTimer;
    double Scale = 0;
    DoubleRectRef Bounds;
    bool Autohide = true;
    double LastMS = 0;
    bool UseAlpha = false;
    native::CFHandle CGRendering;
    bool Dragging = false;
    bool HasCounterpart = true;

    // ---- input ----
    bool MouseMove(int x, int y);
    bool MouseDown(int x, int y);
    void MouseDrag(int x, int y);

    void AdjustBounds();
    void close();

    // ---- drawing and fading ----
    void DrawInto(framework::Graphics& g);
    void DrawInto(native::CFTypeRef context, int x, int y);
    void Show(bool immediately);
    void Hide(bool immediately);

    // ---- properties ----
    double Value() const { return mValue; }
    void setValue(double v);
    double Maximum() const { return mMaximum; }
    void setMaximum(double x);
    int Size() const { return mSize; }
    void setSize(int n);
    bool HasBorder() const { return mHasBorder; }
    void setHasBorder(bool b);
    int Opacity() const { return mOpacity; }
    void setOpacity(int n);
    framework::Color FillColor() const { return mFillColor; }
    void setFillColor(framework::Color c);
    framework::Color BorderColor() const { return mBorderColor; }
    void setBorderColor(framework::Color c);
    int BorderWidth() const { return mBorderWidth; }
    void setBorderWidth(int n);
    double Left() const { return mLeft; }
    void setLeft(double v);
    double Top() const { return mTop; }
    void setTop(double v);
    int Width() const { return mWidth; }
    void setWidth(int n);
    int Height() const { return mHeight; }
    void setHeight(int n);
    bool Visible() const { return mVisible; }

private:
    void setVisible(bool v);
    int Scrollength() const;
    void setScrollength(int n);
    int AvailableRange() const;
    void AnimateVisible(framework::Timer& t);
    void OSDrawPicture(framework::Graphics& g, const framework::Ref<framework::Picture>& p, double x,
                       double y, double width, double height, double sourceX, double sourceY,
                       double sourceWidth, double sourceHeight, bool, bool);
    // Builds Rendering when it is Nil; False when a thumb of this size cannot be pictured.
    bool buildRendering();
    void dropRendering() { Rendering = nullptr; }
    void stopFadeTimer();
    void takeCursor();
    void giveBackCursor();
    // The canvas; raises NilObjectException once it is gone.
    ruVexGlidepane& parent() const;

    double mMaximum = 0;
    framework::WeakRef<ruVexGlidepane, true> Parent; // a widget: watched by QPointer
    bool vertical = false;
    bool mVisible = false;
    bool mHovered = false; // the pointer was over the bar's strip at its last move
    framework::Int32 MouseDownx = 0;
    framework::Int32 MouseDownY = 0;
    framework::Ref<framework::MouseCursor> TempCursor;
    bool CursorTaken = false; // TempCursor holds the canvas's cursor (which may be Nil)
    framework::Int32 mSize = 0;
    framework::Int32 mWidth = 0;
    framework::Int32 mHeight = 0;
    double mLeft = 0;
    double mTop = 0;
    framework::Ref<framework::Picture> Rendering;
    bool mHasBorder = false;
    framework::Int32 mOpacity = 0;
    framework::Color mFillColor{0x000000};
    framework::Color mBorderColor{0x000000};
    framework::Int32 mBorderWidth = 1;
};
