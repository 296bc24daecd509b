// The ColumnWidths text and its translation into whole widths.
#include "grid/ruVexTabulon.h"

#include "framework/Text.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

namespace ruVexTabulon {

using framework::Max;
using framework::ToInteger;

QString tabulon::ColumnWidths() const {
    QStringList entries;
    entries.reserve(qsizetype(mColumnWidths.size()));
    for (const QString& entry : mColumnWidths) entries.append(entry);
    return entries.join(QLatin1Char(','));
}

void tabulon::setColumnWidths(const QString& value) {
    QString text = value;
    text.remove(QLatin1Char(' '));
    const QStringList entries = text.split(QLatin1Char(','));
    mColumnWidths.assign(entries.begin(), entries.end());
    // Entries beyond the column count stay; missing ones are shares.
    if (std::ssize(mColumnWidths) < ColumnCount()) mColumnWidths.resize(std::size_t(ColumnCount()), QStringLiteral("*"));
    CachedColumnWidths.clear();
    TranslateColumnWidths();
    reRender();
}

namespace {
// One entry of the ColumnWidths text, classified.
struct WidthEntry {
    enum Kind { Share, Percent, Fixed } kind = Share;
    double amount = 1; // share weight, percentage or layer units
};

// Up to this weight a share column gets remainder / T added once per unit of
// its weight, each addition rounded on its own as the widths expect; a larger
// weight gets one multiplication, so that no weight makes the translation slow.
constexpr double kAddedSharesUpTo = 4096;

double addShares(double width, double weight, double share) {
    if (weight > kAddedSharesUpTo) return Max(0, width + weight * share);
    for (double k = 0; k < weight; ++k) width = Max(0, width + share);
    return width;
}

WidthEntry classify(const QString& entry) {
    if (entry.contains(QLatin1Char('*'))) {
        // The number before the last character, at least 1.
        const int weight = ToInteger(framework::Val(QStringView(entry).chopped(1)));
        return {WidthEntry::Share, double(std::max(1, weight))};
    }
    if (entry.contains(QLatin1Char('%')))
        // A whole percentage, as the number pattern without decimals shows it.
        return {WidthEntry::Percent, framework::Round(framework::Val(entry))};
    return {WidthEntry::Fixed, framework::Val(entry)};
}
} // namespace

std::span<const tabulon::Int32> tabulon::TranslateColumnWidths() {
    if (CachedColumnWidths.empty()) translateIntoCache();
    return std::span(CachedColumnWidths).first(laidOutColumns());
}

// The widths of columns a lower count removed stay for their return, but
// are no layout: they would be painted, hit and reported to the owner.
std::size_t tabulon::laidOutColumns() const {
    return std::min(CachedColumnWidths.size(), std::size_t(ColumnCount()));
}

void tabulon::fitLayerToColumns() {
    const auto widths = TranslateColumnWidths();
    fitLayerWidth(std::accumulate(widths.begin(), widths.end(), 0.0));
}

void tabulon::fitLayerWidth(double total) {
    if (double(ScrollingLayerWidth()) != total) setScrollingLayerWidth(ToInteger(total));
}

// Share columns divide what the fixed and percentage columns leave, by
// weight; the widths are the differences of whole column edges, so they add
// up exactly to the whole total. The layer is made as wide as the columns.
void tabulon::translateIntoCache() {
    const Int32 columns = ColumnCount();
    std::vector<double> widths(std::size_t(columns), 0.0);
    // Share weights by column, 0 for the others; weights are not expanded
    // into lists, so no weight takes memory.
    std::vector<double> weights(std::size_t(columns), 0.0);
    double totalWeight = 0;
    for (Int32 i = 0; i < columns; ++i) {
        const WidthEntry entry = std::size_t(i) < mColumnWidths.size() ? classify(mColumnWidths[std::size_t(i)])
                                                                       : WidthEntry{};
        switch (entry.kind) {
        case WidthEntry::Share:
            weights[std::size_t(i)] = entry.amount;
            totalWeight += entry.amount;
            break;
        case WidthEntry::Percent: widths[std::size_t(i)] = Max(0, Width() * entry.amount / 100); break;
        case WidthEntry::Fixed: widths[std::size_t(i)] = Max(0, entry.amount); break;
        }
    }
    Int32 remainder = Width();
    for (double width : widths) remainder = ToInteger(remainder - width);
    remainder = std::max<Int32>(0, remainder);
    if (totalWeight > 0)
        for (std::size_t c = 0; c < widths.size(); ++c)
            if (weights[c] > 0) widths[c] = addShares(widths[c], weights[c], double(remainder) / totalWeight);

    double total = 0;
    Int32 edge = 0;
    CachedColumnWidths.reserve(std::size_t(columns));
    for (double width : widths) {
        total += width;
        CachedColumnWidths.push_back(ToInteger(total - edge));
        edge = ToInteger(total);
    }
    fitLayerWidth(total);
}

} // namespace ruVexTabulon
