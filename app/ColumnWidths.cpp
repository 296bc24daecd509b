#include "app/ColumnWidths.h"

#include "framework/Text.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {
// An entry's leading number, as a reading of the number would take it, and what follows it.
const QRegularExpression& leadingNumber() {
    static const QRegularExpression number(
        R"(^\s*([+-]?(?:inf(?:inity)?|nan|(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))(.*)$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return number;
}

QString bounded(const QString& entry) {
    const QRegularExpressionMatch match = leadingNumber().match(entry);
    if (!match.hasMatch()) return entry;
    const QString rest = match.captured(2);
    const QString kind = rest.trimmed();
    const double limit = kind.startsWith('%') ? kMaxColumnPercent
                         : kind.startsWith('*') ? kMaxColumnShares
                                                : kMaxColumnPixels;
    const double value = match.captured(1).toDouble();
    if (std::isfinite(value) && value >= 0 && value <= limit) return entry;
    const double safe = std::isfinite(value) && value > 0 ? std::min(value, limit) : (value > 0 ? limit : 0);
    return framework::Str(safe) + rest;
}
} // namespace

QString BoundedColumnWidths(const QString& typed) {
    QStringList entries = typed.split(',');
    for (QString& entry : entries) entry = bounded(entry);
    return entries.join(',');
}
