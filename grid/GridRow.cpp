#include "grid/GridRow.h"

#include "framework/Exceptions.h"
#include "framework/Text.h"

#include <QStringView>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ruVexTabulon {

using framework::OutOfBoundsException;

// ---- the cells' block ----
//
// Layout: one 32-bit word [count | wide flag], a 32-bit end offset per text
// (counting characters from the start of the characters), padding to 8 bytes,
// a double per cell, then the characters.

namespace {
// The top bit of the first word is free for this because a count is a positive 32-bit signed
// number.
constexpr std::uint32_t WideFlag = 0x80000000u;

// Rounds the header words up to a multiple of 8 so that the doubles are aligned. Two cells need 3
// words, 12 bytes, so the values start at 16 and the characters at 32.
std::size_t valuesOffset(std::size_t count) { return (sizeof(std::uint32_t) * (count + 1) + 7) / 8 * 8; }
std::size_t charactersOffset(std::size_t count) { return valuesOffset(count) + sizeof(double) * count; }

// One character outside Latin-1 in any text makes the whole block UTF-16.
bool fitsLatin1(QAnyStringView text) {
    return text.visit([](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) return QtPrivate::isLatin1(view);
        else if constexpr (std::is_same_v<View, QLatin1StringView>) return true;
        else return QtPrivate::isLatin1(QStringView(view.toString()));
    });
}

// Copies text into out as characters of type Char (Latin-1 only when it fits).
template <class Char>
Char* copyText(QAnyStringView text, Char* out) {
    text.visit([&](auto view) {
        using View = decltype(view);
        // UTF-8 bytes are not characters, so such text is converted before it is copied one unit
        // at a time.
        if constexpr (std::is_same_v<View, QUtf8StringView>) {
            const QString converted = view.toString();
            for (QChar c : converted) *out++ = static_cast<Char>(c.unicode());
        } else {
            for (auto c : view) *out++ = static_cast<Char>(QChar(c).unicode());
        }
    });
    // The position after the last character written, where Build puts the next text.
    return out;
}
} // namespace

// The block comes from malloc, so it must go back through free, not delete.
void GridRow::Cells::Deleter::operator()(std::uint32_t* block) const { std::free(block); }

// Calls textAt twice per cell, first to measure and then to copy, so it must give the same text
// both times. Value slots from kept onwards stay uninitialised; the caller must not read them
// before writing them.
template <class TextAt>
GridRow::Cells GridRow::Cells::Build(Int32 count, TextAt textAt, const double* values, std::uint32_t kept) {
    Cells cells;
    if (count <= 0) return cells;
    const auto n = std::size_t(count);
    std::size_t total = 0;
    bool wide = false;
    for (Int32 k = 0; k < count; ++k) {
        const QAnyStringView text = textAt(k);
        total += std::size_t(text.size());
        if (!wide && !fitsLatin1(text)) wide = true;
    }
    // The texts "ab", "c" and "" take 16 bytes of header, 24 of values and 3 characters: 43 bytes
    // narrow, 46 wide.
    auto* block = static_cast<std::uint32_t*>(std::malloc(charactersOffset(n) + total * (wide ? 2 : 1)));
    if (!block) throw std::bad_alloc();
    cells.mBlock.reset(block);
    block[0] = std::uint32_t(count) | (wide ? WideFlag : 0);
    if (kept > 0) std::copy_n(values, std::min<std::size_t>(kept, n), cells.values());
    char* const characters = reinterpret_cast<char*>(block) + charactersOffset(n);
    char* narrow = characters;
    auto* utf16 = reinterpret_cast<char16_t*>(characters);
    std::uint32_t end = 0;
    for (Int32 k = 0; k < count; ++k) {
        const QAnyStringView text = textAt(k);
        if (wide) utf16 = copyText(text, utf16);
        else narrow = copyText(text, narrow);
        end += std::uint32_t(text.size());
        // Word k + 1 holds the end of text k, since word 0 is the count. For "ab" and "c" the ends
        // are 2 and 3.
        block[k + 1] = end;
    }
    return cells;
}

GridRow::Int32 GridRow::Cells::size() const { return mBlock ? Int32(mBlock.get()[0] & ~WideFlag) : 0; }

double* GridRow::Cells::values() const {
    return reinterpret_cast<double*>(reinterpret_cast<char*>(mBlock.get()) + valuesOffset(std::size_t(size())));
}

QAnyStringView GridRow::Cells::view(Int32 i) const {
    const std::uint32_t* block = mBlock.get();
    const std::size_t count = block[0] & ~WideFlag;
    // Text i starts where text i - 1 ends, at block[i]; for cell 0 that word is the header, so its
    // start is given as 0.
    const std::uint32_t start = i == 0 ? 0 : block[i];
    const std::uint32_t length = block[i + 1] - start;
    const char* characters = reinterpret_cast<const char*>(block) + charactersOffset(count);
    if (block[0] & WideFlag) return QStringView(reinterpret_cast<const char16_t*>(characters) + start, length);
    return QLatin1StringView(characters + start, length);
}

// The lambda reads the old block while the new one is filled; the assignment frees the old one
// only after Build has returned. If the allocation throws, the row is unchanged.
void GridRow::resizeCells(Int32 count, Int32 replaced, const QString& replacement) {
    const Int32 old = mCells.size();
    mCells = Cells::Build(
        count,
        [&](Int32 k) -> QAnyStringView {
            if (k == replaced) return replacement;
            if (k < old) return mCells.view(k);
            return QStringView();
        },
        old > 0 ? mCells.values() : nullptr, mValueCount);
    // A shorter row cannot keep more computed values than it has cells; a longer one keeps its
    // prefix, and the new cells are parsed when asked for.
    mValueCount = std::min(mValueCount, std::uint32_t(std::max<Int32>(0, count)));
}

// ---- construction ----

GridRow::GridRow(const std::vector<QString>& texts)
    : mCells(Cells::Build(
          Int32(texts.size()), [&](Int32 k) -> QAnyStringView { return texts[std::size_t(k)]; }, nullptr, 0)) {}

GridRow::~GridRow() = default;

// ---- the row's own state ----

GridRow::State& GridRow::state() {
    if (!mState) mState = std::make_unique<State>();
    return *mState;
}

QVariant GridRow::Tag() const { return mState ? mState->tag : QVariant(); }
void GridRow::setTag(const QVariant& tag) {
    // A null tag is what a row without State reports already, so none is allocated for it. With a
    // State present, the null is stored and clears the old tag.
    if (!mState && tag.isNull()) return;
    state().tag = tag;
}

GridRow::PictureRef GridRow::RowPicture() const { return mState ? mState->picture : PictureRef(); }
void GridRow::setRowPicture(const PictureRef& picture) {
    if (!mState && !picture) return;
    state().picture = picture;
}

// ---- cell texts ----

void GridRow::checkIndex(Int32 i) const {
    if (i < 0 || i >= mCells.size()) throw OutOfBoundsException("GridRow cell index out of bounds");
}

GridRow::Int32 GridRow::CellCount() const { return mCells.size() - 1; }

QString GridRow::CellText(Int32 i) const {
    checkIndex(i);
    return mCells.view(i).toString();
}

QAnyStringView GridRow::CellTextView(Int32 i) const {
    checkIndex(i);
    return mCells.view(i);
}

void GridRow::setCellText(Int32 i, const QString& text) {
    checkIndex(i);
    // Texts lie end to end, so replacing one rebuilds the block, at a cost that grows with the
    // row's whole text. The old number of cell i is carried over too and has to be overwritten
    // below.
    resizeCells(mCells.size(), i, text);
    // A value already computed follows its text; a later one is left to CellVal.
    if (std::uint32_t(i) < mValueCount) mCells.values()[i] = framework::Val(text);
}

void GridRow::addColumn() { resizeCells(mCells.size() + 1); }

void GridRow::RemoveColumn() {
    if (mCells.size() == 0) throw OutOfBoundsException("GridRow has no cell to remove");
    resizeCells(mCells.size() - 1);
    const auto cells = std::size_t(mCells.size());
    if (mState && mState->cellTags.size() > cells) mState->cellTags.resize(cells);
    KeepCellSelections(Int32(cells));
}

// ---- per-cell state ----

namespace {
void checkNotNegative(framework::Int32 i) {
    if (i < 0) throw OutOfBoundsException("negative cell index");
}

// Writing index 5 to an empty list makes it 6 long, with filler in 0 to 4. The index is not
// compared with the number of cells.
template <class T>
void growAndStore(std::vector<T>& list, framework::Int32 i, const T& value, const T& filler) {
    checkNotNegative(i);
    const auto index = static_cast<std::size_t>(i);
    if (list.size() <= index) list.resize(index + 1, filler);
    list[index] = value;
}

template <class T>
T readOr(const std::vector<T>& list, framework::Int32 i, const T& fallback) {
    checkNotNegative(i);
    const auto index = static_cast<std::size_t>(i);
    return index < list.size() ? T(list[index]) : fallback;
}

const std::vector<bool> NoFlags;
const std::vector<QVariant> NoTags;
const std::vector<framework::Int32> NoTypes;
} // namespace

QVariant GridRow::CellTag(Int32 i) const { return readOr(mState ? mState->cellTags : NoTags, i, QVariant(false)); }
void GridRow::setCellTag(Int32 i, const QVariant& value) { growAndStore(state().cellTags, i, value, QVariant()); }

bool GridRow::CellSelected(Int32 i) const { return readOr(CellSelectedArray(), i, false); }
void GridRow::setCellSelected(Int32 i, bool value) { growAndStore(state().cellSelected, i, value, false); }
const std::vector<bool>& GridRow::CellSelectedArray() const { return mState ? mState->cellSelected : NoFlags; }

void GridRow::KeepCellSelections(Int32 count) {
    const auto kept = static_cast<std::size_t>(std::max<Int32>(0, count));
    if (mState && mState->cellSelected.size() > kept) mState->cellSelected.resize(kept);
}

bool GridRow::CellChecked(Int32 i) const { return readOr(mState ? mState->cellChecked : NoFlags, i, false); }
void GridRow::setCellChecked(Int32 i, bool value) { growAndStore(state().cellChecked, i, value, false); }

GridRow::Int32 GridRow::CellType(Int32 i, Int32 defaultType) const {
    // Zero doubles as filler and as "not set", so storing 0 returns a cell to the default type.
    const Int32 stored = readOr(mState ? mState->cellTypes : NoTypes, i, Int32(0));
    return stored != 0 ? stored : defaultType;
}
void GridRow::setCellType(Int32 i, const QVariant& value) {
    growAndStore(state().cellTypes, i, static_cast<Int32>(value.toInt()), Int32(0));
}

// ---- numeric values ----

void GridRow::PrefetchCells() const { __builtin_prefetch(mCells.block()); }

// With 2 values computed, asking for cell 4 parses cells 2, 3 and 4; asking again parses nothing.
// The count rises only after a value is stored, so an exception leaves the prefix valid.
double GridRow::CellVal(Int32 i) {
    checkNotNegative(i);
    const auto wanted = std::uint32_t(i);
    while (mValueCount <= wanted) {
        // Raises at the end of the cells; the values computed so far stay.
        const QAnyStringView text = CellTextView(Int32(mValueCount));
        mCells.values()[mValueCount] = framework::Val(text);
        ++mValueCount;
    }
    return mCells.values()[wanted];
}

} // namespace ruVexTabulon
