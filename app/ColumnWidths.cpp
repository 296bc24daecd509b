#include "app/ColumnWidths.h"

#include "framework/Text.h"

#include <QStringList>

namespace {
// An entry read as the grid reads it: a share ("*", "n*") is relative and
// needs no bound; a percentage or a number of pixels does.
QString bounded(const QString& entry) {
    QString compact = entry;
    compact.remove(QLatin1Char(' '));
    if (compact.contains(QLatin1Char('*'))) return entry;
    const bool percent = compact.contains(QLatin1Char('%'));
    const double limit = percent ? kMaxColumnPercent : kMaxColumnPixels;
    if (framework::Val(compact) <= limit) return entry;
    return framework::Str(limit) + (percent ? QStringLiteral("%") : QString());
}
} // namespace

QString BoundedColumnWidths(const QString& typed) {
    QStringList entries = typed.split(QLatin1Char(','));
    for (QString& entry : entries) entry = bounded(entry);
    return entries.join(QLatin1Char(','));
}
