#include "grid/CellEdit.h"

namespace ruVexTabulon {

CellEdit::CellEdit() = default;

void CellEdit::setWidth(int width) {
    mWidth = width;
    NeedsDisplay.Raise(*this);
}

void CellEdit::setAlignment(int alignment) {
    mAlignment = alignment;
    NeedsDisplay.Raise(*this);
}

void CellEdit::Paint(framework::Graphics& g, bool force) {}

} // namespace ruVexTabulon
