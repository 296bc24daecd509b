#pragma once
// GridRow: one row of the grid. It holds its cells' texts and, beside each
// text, the state that was ever set on the cell (tag, numeric value, selected
// and checked flags, type), plus the row's own tag, selected flag and picture.
// A row knows nothing of the grid: no display order, widths or painting; a
// column is only an index into its lists.
//
// A million rows must stay cheap: the texts live in one compact block, and the
// per-cell lists and the rarely set row state take no memory until written.
#include "framework/Numbers.h"
#include "framework/Picture.h"
#include "framework/Ref.h"

#include <QAnyStringView>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace ruVexTabulon {

class GridRow {
public:
    using Int32 = framework::Int32;
    using PictureRef = framework::Ref<framework::Picture>;

    // Cell type codes.
    static constexpr Int32 CellTypeDefault = 0;
    static constexpr Int32 CellTypeNormal = 1;
    static constexpr Int32 CellTypeCheckBox = 2;
    static constexpr Int32 CellTypeEditable = 3;

    // A row with one cell per text, in order; the texts are copied.
    explicit GridRow(const std::vector<QString>& texts);
    ~GridRow();
    GridRow(const GridRow&) = delete;
    GridRow& operator=(const GridRow&) = delete;

    // ---- the row's own state ----
    bool Selected = false;
    QVariant Tag() const;
    void setTag(const QVariant& tag);
    PictureRef RowPicture() const;
    void setRowPicture(const PictureRef& picture);

    // ---- cell texts: the text list alone decides how many cells the row has ----
    // The last cell's index: cells - 1, -1 for a row without cells.
    Int32 CellCount() const;
    // OutOfBoundsException outside 0 ... CellCount; a failed write changes nothing.
    QString CellText(Int32 i) const;
    void setCellText(Int32 i, const QString& text);
    // The text at i without copying it; valid until the row's texts change.
    QAnyStringView CellTextView(Int32 i) const;
    // Appends one empty cell.
    void addColumn();
    // Removes the last cell and trims the tag, selected and value lists to the
    // cells left; OutOfBoundsException for a row without cells.
    void RemoveColumn();

    // ---- per-cell state: reads past a list's end give its default, writes grow it ----
    // A Variant holding False past the end of the tags; Nil for a filler tag.
    QVariant CellTag(Int32 i) const;
    void setCellTag(Int32 i, const QVariant& value);
    bool CellSelected(Int32 i) const;
    void setCellSelected(Int32 i, bool value);
    // The per-cell selected flags as stored (may be shorter or longer than the cells).
    const std::vector<bool>& CellSelectedArray() const;
    // Deselects every cell from column count on, whether the row has it or not.
    void KeepCellSelections(Int32 count);
    bool CellChecked(Int32 i) const;
    void setCellChecked(Int32 i, bool value);
    // The stored type code, or defaultType where the cell has none (or 0).
    Int32 CellType(Int32 i, Int32 defaultType) const;
    void setCellType(Int32 i, const QVariant& value);

    // Asks the processor to fetch the texts and values ahead of their use, for
    // walks over many rows.
    void PrefetchCells() const;

    // The numeric value of the text at i, computed once (cells 0 to i, in
    // order) and kept while the text is unchanged; OutOfBoundsException past
    // the last cell, after the values before it were kept.
    double CellVal(Int32 i);

private:
    // All cells in one heap block: the count, each text's end offset, a slot
    // per cell for its numeric value, then the characters, one byte each when
    // all of them are Latin-1, else UTF-16. A row without cells holds none.
    class Cells {
    public:
        Cells() = default;
        // count cells; textAt(k) gives text k as a QAnyStringView, and the
        // first kept values are copied from values.
        template <class TextAt>
        static Cells Build(Int32 count, TextAt textAt, const double* values, std::uint32_t kept);
        Int32 size() const;
        QAnyStringView view(Int32 i) const;
        double* values() const;
        const void* block() const { return mBlock.get(); }

    private:
        struct Deleter {
            void operator()(std::uint32_t* block) const;
        };
        std::unique_ptr<std::uint32_t, Deleter> mBlock;
    };
    // Makes the row count cells long: cells past the old end are empty, cell
    // replaced (if any) takes replacement, the others keep their text and value.
    void resizeCells(Int32 count, Int32 replaced = -1, const QString& replacement = {});

    // What is rarely set on a row, made on the first write.
    struct State {
        QVariant tag;
        PictureRef picture;
        std::vector<QVariant> cellTags;
        std::vector<bool> cellSelected;
        std::vector<bool> cellChecked;
        std::vector<Int32> cellTypes;
    };
    State& state();
    void checkIndex(Int32 i) const;

    Cells mCells;
    std::unique_ptr<State> mState;
    // The values of cells 0 to mValueCount - 1 are computed.
    std::uint32_t mValueCount = 0;
};

} // namespace ruVexTabulon
