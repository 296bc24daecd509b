#pragma once
// The framework's integer value types. They are reference types (held through
// Ref), so a cached Rect handed out twice is the same object.
#include "framework/Numbers.h"
#include "framework/Ref.h"

namespace framework {

class Point : public Object {
public:
    Point() = default;
    Point(Int32 x, Int32 y) : X(x), Y(y) {}
    Int32 X = 0;
    Int32 Y = 0;
    bool operator==(const Point& other) const { return X == other.X && Y == other.Y; }
};

class Size : public Object {
public:
    Size() = default;
    Size(Int32 width, Int32 height) : Width(width), Height(height) {}
    Int32 Width = 0;
    Int32 Height = 0;
    bool operator==(const Size& other) const { return Width == other.Width && Height == other.Height; }
};

class Rect : public Object {
public:
    Rect() = default;
    Rect(Int32 left, Int32 top, Int32 width, Int32 height)
        : Left(left), Top(top), Width(width), Height(height) {}

    Int32 Left = 0;
    Int32 Top = 0;
    Int32 Width = 0;
    Int32 Height = 0;

    // Saturate rather than overflow for rectangles at the ends of the range.
    Int32 Right() const { return SaturatingAdd(Left, Width); }
    Int32 Bottom() const { return SaturatingAdd(Top, Height); }

    bool operator==(const Rect& other) const {
        return Left == other.Left && Top == other.Top && Width == other.Width && Height == other.Height;
    }

    // True when other lies inside this rectangle, shared edges included.
    bool Contains(const Ref<Rect>& other) const {
        return Left <= other->Left && Top <= other->Top && other->Right() <= Right() &&
               other->Bottom() <= Bottom();
    }
};

} // namespace framework
