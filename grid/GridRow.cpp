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

// ---- compact texts ----
//
// Block layout (32-bit words): [count | wide flag] [end of text 0] ... [end of
// text count-1], then the characters. Ends count characters from the start of
// the characters.

namespace {
constexpr std::uint32_t WideFlag = 0x80000000u;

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
        if constexpr (std::is_same_v<View, QUtf8StringView>) {
            const QString converted = view.toString();
            for (QChar c : converted) *out++ = static_cast<Char>(c.unicode());
        } else {
            for (auto c : view) *out++ = static_cast<Char>(QChar(c).unicode());
        }
    });
    return out;
}
} // namespace

void GridRow::Texts::Deleter::operator()(std::uint32_t* block) const { std::free(block); }

template <class TextAt>
GridRow::Texts GridRow::Texts::Build(Int32 count, TextAt textAt) {
    Texts texts;
    if (count <= 0) return texts;
    std::size_t total = 0;
    bool wide = false;
    for (Int32 k = 0; k < count; ++k) {
        const QAnyStringView text = textAt(k);
        total += static_cast<std::size_t>(text.size());
        if (!wide && !fitsLatin1(text)) wide = true;
    }
    const std::size_t header = sizeof(std::uint32_t) * (static_cast<std::size_t>(count) + 1);
    auto* block = static_cast<std::uint32_t*>(std::malloc(header + total * (wide ? 2 : 1)));
    if (!block) throw std::bad_alloc();
    texts.mBlock.reset(block);
    block[0] = static_cast<std::uint32_t>(count) | (wide ? WideFlag : 0);
    std::uint32_t end = 0;
    char* const characters = reinterpret_cast<char*>(block) + header;
    char* narrow = characters;
    auto* utf16 = reinterpret_cast<char16_t*>(characters);
    for (Int32 k = 0; k < count; ++k) {
        const QAnyStringView text = textAt(k);
        if (wide) utf16 = copyText(text, utf16);
        else narrow = copyText(text, narrow);
        end += static_cast<std::uint32_t>(text.size());
        block[k + 1] = end;
    }
    return texts;
}

GridRow::Int32 GridRow::Texts::size() const {
    return mBlock ? static_cast<Int32>(mBlock.get()[0] & ~WideFlag) : 0;
}

QAnyStringView GridRow::Texts::view(Int32 i) const {
    const std::uint32_t* block = mBlock.get();
    const std::uint32_t count = block[0] & ~WideFlag;
    const std::uint32_t start = i == 0 ? 0 : block[i];
    const std::uint32_t length = block[i + 1] - start;
    const char* characters = reinterpret_cast<const char*>(block + count + 1);
    if (block[0] & WideFlag)
        return QStringView(reinterpret_cast<const char16_t*>(characters) + start, length);
    return QLatin1StringView(characters + start, length);
}

void GridRow::resizeTexts(Int32 count, Int32 replaced, const QString& replacement) {
    const Int32 old = mTexts.size();
    mTexts = Texts::Build(count, [&](Int32 k) -> QAnyStringView {
        if (k == replaced) return replacement;
        if (k < old) return mTexts.view(k);
        return QStringView();
    });
}

// ---- construction ----

GridRow::GridRow(const std::vector<QString>& texts)
    : mTexts(Texts::Build(static_cast<Int32>(texts.size()),
                          [&](Int32 k) -> QAnyStringView { return texts[static_cast<std::size_t>(k)]; })) {}

GridRow::~GridRow() = default;

// ---- the row's own state ----

GridRow::State& GridRow::state() {
    if (!mState) mState = std::make_unique<State>();
    return *mState;
}

QVariant GridRow::Tag() const { return mState ? mState->tag : QVariant(); }
void GridRow::setTag(const QVariant& tag) {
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
    if (i < 0 || i >= mTexts.size()) throw OutOfBoundsException("GridRow cell index out of bounds");
}

GridRow::Int32 GridRow::CellCount() const { return mTexts.size() - 1; }

QString GridRow::CellText(Int32 i) const {
    checkIndex(i);
    return mTexts.view(i).toString();
}

QAnyStringView GridRow::CellTextView(Int32 i) const {
    checkIndex(i);
    return mTexts.view(i);
}

void GridRow::setCellText(Int32 i, const QString& text) {
    checkIndex(i);
    if (static_cast<std::uint32_t>(i) < mValueCount) mValues[static_cast<std::size_t>(i)] = framework::Val(text);
    resizeTexts(mTexts.size(), i, text);
}

void GridRow::addColumn() { resizeTexts(mTexts.size() + 1); }

void GridRow::RemoveColumn() {
    if (mTexts.size() == 0) throw OutOfBoundsException("GridRow has no cell to remove");
    resizeTexts(mTexts.size() - 1);
    const auto cells = static_cast<std::size_t>(mTexts.size());
    if (mState) {
        if (mState->cellTags.size() > cells) mState->cellTags.resize(cells);
        if (mState->cellSelected.size() > cells) mState->cellSelected.resize(cells);
    }
    mValueCount = std::min<std::uint32_t>(mValueCount, static_cast<std::uint32_t>(cells));
}

// ---- per-cell state ----

namespace {
void checkNotNegative(framework::Int32 i) {
    if (i < 0) throw OutOfBoundsException("negative cell index");
}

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

bool GridRow::CellChecked(Int32 i) const { return readOr(mState ? mState->cellChecked : NoFlags, i, false); }
void GridRow::setCellChecked(Int32 i, bool value) { growAndStore(state().cellChecked, i, value, false); }

GridRow::Int32 GridRow::CellType(Int32 i, Int32 defaultType) const {
    const Int32 stored = readOr(mState ? mState->cellTypes : NoTypes, i, Int32(0));
    return stored != 0 ? stored : defaultType;
}
void GridRow::setCellType(Int32 i, const QVariant& value) {
    growAndStore(state().cellTypes, i, static_cast<Int32>(value.toInt()), Int32(0));
}

// ---- numeric values ----

double GridRow::CellVal(Int32 i) {
    checkNotNegative(i);
    const auto wanted = static_cast<std::uint32_t>(i);
    while (mValueCount <= wanted) {
        // Raises at the end of the texts; the values computed so far stay.
        const QAnyStringView text = CellTextView(static_cast<Int32>(mValueCount));
        if (mValueCount == mValueCapacity) {
            // Room for every cell at once: values never reach past the texts.
            const auto capacity = static_cast<std::uint32_t>(mTexts.size());
            auto values = std::make_unique<double[]>(capacity);
            std::copy_n(mValues.get(), mValueCount, values.get());
            mValues = std::move(values);
            mValueCapacity = capacity;
        }
        mValues[mValueCount++] = framework::Val(text);
    }
    return mValues[wanted];
}

} // namespace ruVexTabulon
