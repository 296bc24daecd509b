// Grid painting speed: one frame of the grid against two peers showing the
// same four columns of texts in the same view, timed in one process and
// interleaved: a hand-written widget that draws the visible cells' texts with
// QPainter each frame, and a table view over a vector-backed model. Views of
// 648 x 413 and 1000 x 700, zoom 0.5, 1 and 3, at the top and the middle of
// 1,000 and 1,000,000 rows; warm frames (the same position again, caches
// full) and cold ones (after a jump to a far row). Then long texts of three
// kinds, which are shortened, and a scroll through 100,000 rows, reporting what the
// caches hold at the end. Prints medians in microseconds and the ratios to
// the peers.
//
// `--profile warm|cold ZOOM ROWS WIDTH HEIGHT FRAMES [grid|hand|table]
// [interleave]` paints only one view of one configuration, each frame in
// profiledFrame (for callgrind's --toggle-collect), and prints its median.
// `--compare-forms warm|cold ZOOM ROWS WIDTH HEIGHT FRAMES` times the grid
// with compact cached pictures against one with whole ones, interleaved.
#include "bench/Median.h"
#include "grid/ruVexTabulon.h"
#include "tests/canvas/TestAccess.h"
#include "tests/grid/TestAccess.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace {
using Rows = std::vector<std::array<QString, 4>>;
constexpr int kRowHeight = 22;
constexpr int kHeadingHeight = 20;
constexpr int kWidths[4] = {100, 100, 120, -1}; // the last takes the rest
constexpr int kRepeats = 31;

// Numbers are padded, so every row's texts have the same lengths in a grid
// of 1,000 rows as in one of 1,000,000: the two differ only in row count.
Rows makeRows(int count) {
    Rows rows(static_cast<std::size_t>(count));
    const auto padded = [](int n, int digits) { return QString("%1").arg(n, digits, 10, QChar('0')); };
    for (int r = 0; r < count; ++r)
        rows[std::size_t(r)] = {"row " + padded(r, 6), padded(r * 37 % 100000, 5), "item " + padded(r % 977, 3),
                                "a longer text in the last column, row " + padded(r, 6)};
    return rows;
}

// Rows whose last text is 1,000 characters long, shortened in every view:
// the row's Latin text with a Hebrew letter in its middle one row in eight,
// or a row number among Arabic words and tabs, or among piles of marks.
enum class LongKind { Latin, TabsAndArabic, PilesOfMarks };
Rows makeLongRows(int count, LongKind kind) {
    Rows rows = makeRows(count);
    const QString arabic = QString::fromUtf8("\u0627\u0644\u0633\u0644\u0627\u0645\t\u0639\u0644\u064A\u0643\u0645 \u0641\u064A\t");
    const QString marks = QString::fromUtf8("a\u0301\u0308\u0351\u0352\u0353\u0363\u033E\u032Bb ");
    for (int r = 0; r < count; ++r) {
        QString& text = rows[std::size_t(r)][3];
        const QString piece = kind == LongKind::Latin ? text : text.left(10) + (kind == LongKind::TabsAndArabic ? arabic : marks);
        text = piece.repeated(1000 / int(piece.size()) + 1).left(1000);
        if (kind == LongKind::Latin && r % 8 == 0) text[500] = QChar(0x05D0);
    }
    return rows;
}

int columnWidth(int c, int viewWidth) { return kWidths[c] > 0 ? kWidths[c] : std::max(0, viewWidth - 320); }

QFont cellFont(double zoom) {
    QFont font = framework::Graphics::DefaultFont();
    font.setPointSizeF(framework::Graphics::DefaultTextSize * zoom);
    return font;
}

// Draws what is visible each frame: heading, row backgrounds and texts.
class HandWritten : public QWidget {
public:
    explicit HandWritten(const Rows& rows) : mRows(rows) {}
    double zoom = 1;
    double scrollY = 0; // view pixels

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(cellFont(zoom));
        const double rowHeight = kRowHeight * zoom;
        const double heading = kHeadingHeight * zoom;
        const int first = std::max(0, int((scrollY) / rowHeight));
        const int last = std::min(int(mRows.size()) - 1, int((scrollY + height()) / rowHeight));
        for (int r = first; r <= last; ++r) {
            const double y = heading + r * rowHeight - scrollY;
            p.fillRect(QRectF(0, y, width(), rowHeight), r % 2 ? QColor(0xE0F2FF) : QColor(Qt::white));
            double x = 0;
            for (int c = 0; c < 4; ++c) {
                const double w = columnWidth(c, width() / zoom) * zoom;
                p.setPen(Qt::black);
                p.drawText(QRectF(x + 3, y, w - 3, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                           mRows[std::size_t(r)][std::size_t(c)]);
                x += w;
            }
        }
        p.fillRect(QRectF(0, 0, width(), heading), QColor(0x006F9B));
        double x = 0;
        p.setPen(Qt::white);
        for (int c = 0; c < 4; ++c) {
            const double w = columnWidth(c, width() / zoom) * zoom;
            p.drawText(QRectF(x + 3, 0, w - 3, heading), Qt::AlignVCenter | Qt::AlignLeft, QString("col%1").arg(c + 1));
            x += w;
        }
    }

private:
    const Rows& mRows;
};

class Model : public QAbstractTableModel {
public:
    explicit Model(const Rows& rows) : mRows(rows) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(mRows.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return mRows[std::size_t(index.row())][std::size_t(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return QString("col%1").arg(section + 1);
    }

private:
    const Rows& mRows;
};

double timeOnce(const std::function<void()>& frame) {
    QElapsedTimer clock;
    clock.start();
    frame();
    return clock.nsecsElapsed() / 1000.0;
}

struct Views {
    ruVexTabulon::tabulon grid;
    HandWritten hand;
    Model model;
    QTableView table;
    QImage target;
    int rowCount;

    Views(const Rows& rows, QSize size) : hand(rows), model(rows), rowCount(int(rows.size())) {
        using T = ruVexTabulon::tabulonTestAccess;
        grid.resize(size);
        grid.setColumnCount(4);
        grid.setColumnWidths("100,100,120,*");
        grid.setHeadingHeight(kHeadingHeight);
        grid.setTextSize(12);
        grid.setHeadingBGColor(framework::Color(0x006F9B));
        grid.setListBackgroundColorB(framework::Color(0xE0F2FF));
        grid.ColumnHeadings = {"col1", "col2", "col3", "col4"};
        for (const auto& row : rows) grid.AddRow(std::vector<QString>(row.begin(), row.end()));
        T::addRowCompleteTimer(grid)->Fire();
        grid.show();
        hand.resize(size);
        hand.show();
        table.setModel(&model);
        table.resize(size);
        table.verticalHeader()->hide();
        table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table.horizontalHeader()->setStretchLastSection(true);
        table.show();
        target = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }

    void setZoom(double zoom) {
        using C = ruVexGlidepaneTestAccess;
        using T = ruVexTabulon::tabulonTestAccess;
        grid.setZoom(zoom);
        C::zoomTimer(grid)->Fire();
        T::zoomRerenderTimer(grid)->Fire();
        grid.setScrollPositionX(0);
        hand.zoom = zoom;
        table.setFont(cellFont(zoom));
        table.verticalHeader()->setDefaultSectionSize(int(kRowHeight * zoom));
        table.horizontalHeader()->setFixedHeight(int(kHeadingHeight * zoom));
        for (int c = 0; c < 3; ++c) table.setColumnWidth(c, int(kWidths[c] * zoom));
    }
    void moveTo(int row, double zoom) {
        grid.setScrollPositionY(row * kRowHeight * zoom);
        hand.scrollY = row * kRowHeight * zoom;
        table.scrollTo(model.index(row, 0), QAbstractItemView::PositionAtTop);
    }
    QWidget& view(int peer) {
        return peer == 0 ? static_cast<QWidget&>(grid) : peer == 1 ? static_cast<QWidget&>(hand) : table;
    }
    // One timed frame of the grid (0), the hand-written widget (1) or the table (2).
    double frame(int peer) { return timeOnce([&] { view(peer).render(&target); }); }
};

struct Figures {
    double grid, hand, table;
};
struct Measured {
    Figures warm, cold;
};

// Warm: the same position painted again. Cold: each frame after a jump far
// away. The grids of both row counts are measured together, each repeat in
// another order of views and of row counts, so a slow stretch of the machine
// falls on all of them alike.
std::vector<Measured> measure(const std::vector<Views*>& all, double zoom, bool middle) {
    std::vector<std::array<std::vector<double>, 3>> warm(all.size()), cold(all.size());
    for (int i = 0; i < kRepeats; ++i) {
        for (std::size_t n = 0; n < all.size(); ++n) {
            const std::size_t k = (n + std::size_t(i)) % all.size();
            Views& v = *all[k];
            const int row = middle ? v.rowCount / 2 : 0;
            const int far = (row + v.rowCount / 2 + 1000) % std::max(1, v.rowCount - 100);
            v.moveTo(row, zoom);
            for (int p = 0; p < 3; ++p) v.frame(p);
            for (int p = 0; p < 3; ++p) {
                const int peer = (p + i) % 3;
                warm[k][std::size_t(peer)].push_back(v.frame(peer));
            }
            // Alternates between two far rows, so every cold frame finds its
            // caches empty; each a full view from the end (64 rows at most).
            const int jump = i % 2 ? far : std::min(v.rowCount - 100, row + 500);
            v.moveTo(jump, zoom);
            for (int p = 0; p < 3; ++p) {
                const int peer = (p + i) % 3;
                cold[k][std::size_t(peer)].push_back(v.frame(peer));
            }
        }
    }
    std::vector<Measured> result;
    for (std::size_t k = 0; k < all.size(); ++k)
        result.push_back({{median(warm[k][0]), median(warm[k][1]), median(warm[k][2])},
                          {median(cold[k][0]), median(cold[k][1]), median(cold[k][2])}});
    return result;
}
} // namespace

// For a profiler: only the grid's frames of one configuration, each in
// profiledFrame (callgrind --toggle-collect=profiledFrame).
[[gnu::noinline]] void profiledFrame(QWidget& view, QImage& target) { view.render(&target); }

int profile(const QStringList& args) {
    const bool cold = args.value(0) == "cold";
    const double zoom = args.value(1, "1").toDouble();
    const Rows rows = makeRows(args.value(2, "1000").toInt());
    const QSize size(args.value(3, "648").toInt(), args.value(4, "413").toInt());
    const int frames = args.value(5, "20").toInt();
    const QString who = args.value(6, "grid");
    Views v(rows, size);
    QWidget& view = v.view(who == "hand" ? 1 : who == "table" ? 2 : 0);
    v.setZoom(zoom);
    v.frame(0); // the grid's first paint sets its layer height, which the scroll position needs
    const int row = int(rows.size() / 2);
    v.moveTo(row, zoom);
    // Optionally with the other views' frames between, as in the timed run.
    const bool interleave = args.value(7) == "interleave";
    view.render(&v.target);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        if (cold) v.moveTo(i % 2 ? row : std::min(v.rowCount - 100, row + 500), zoom);
        if (interleave)
            for (int peer = 0; peer < 3; ++peer)
                if (&v.view(peer) != &view) v.view(peer).render(&v.target);
        times.push_back(timeOnce([&] { profiledFrame(view, v.target); }));
    }
    std::printf("%s %s: median %.1f us over %d frames\n", qPrintable(who), cold ? "cold" : "warm", median(times), frames);
    return 0;
}

// The compact cached pictures (a text layer's ink alone, an opaque heading
// without alpha) against the whole ones, in one process: two grids, one
// built each way, their frames interleaved with the peers'.
int compareForms(const QStringList& args) {
    using T = ruVexTabulon::tabulonTestAccess;
    const bool cold = args.value(0) == "cold";
    const double zoom = args.value(1, "1").toDouble();
    const Rows rows = makeRows(args.value(2, "1000").toInt());
    const QSize size(args.value(3, "648").toInt(), args.value(4, "413").toInt());
    const int frames = args.value(5, "100").toInt();
    Views whole(rows, size), compact(rows, size);
    Views* both[2] = {&whole, &compact};
    const int row = int(rows.size() / 2);
    for (Views* v : both) {
        T::compactPictures() = v == &compact;
        v->setZoom(zoom);
        v->frame(0);
        v->moveTo(row, zoom);
        v->frame(0);
    }
    std::vector<double> times[2];
    for (int i = 0; i < frames; ++i) {
        for (int n = 0; n < 2; ++n) {
            const int k = (n + i) % 2;
            Views& v = *both[k];
            if (cold) v.moveTo(i % 2 ? row : std::min(v.rowCount - 100, row + 500), zoom);
            whole.frame(1);
            whole.frame(2);
            T::compactPictures() = k == 1;
            // Into the one target the peers drew into, as in the timed run.
            times[k].push_back(timeOnce([&] { v.grid.render(&whole.target); }));
        }
    }
    T::compactPictures() = true;
    std::printf("%s: whole %.1f us, compact %.1f us, compact / whole %.2f\n", cold ? "cold" : "warm",
                median(times[0]), median(times[1]), median(times[1]) / median(times[0]));
    return 0;
}

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (QStringList args = application.arguments(); args.size() > 1 && args[1] == "--profile")
        return profile(args.mid(2));
    if (QStringList args = application.arguments(); args.size() > 1 && args[1] == "--compare-forms")
        return compareForms(args.mid(2));
    const Rows small = makeRows(1000);
    const Rows large = makeRows(1000000);

    std::printf("%-10s %-5s %-4s %-7s %-5s %9s %9s %9s %8s %8s\n", "view", "rows", "zoom", "where", "frame", "grid",
                "hand", "table", "g/hand", "g/table");
    const auto print = [](QSize size, const char* rows, double zoom, int where, const Measured& m) {
        for (const auto& [name, f] : {std::pair{"warm", m.warm}, std::pair{"cold", m.cold}})
            std::printf("%4dx%-5d %-5s %-4.1f %-7s %-5s %9.1f %9.1f %9.1f %8.2f %8.3f\n", size.width(), size.height(),
                        rows, zoom, where ? "middle" : "top", name, f.grid, f.hand, f.table, f.grid / f.hand,
                        f.grid / f.table);
    };
    std::map<std::tuple<int, double, int, int>, Measured> figures; // (view, zoom, where, rows)
    for (const QSize size : {QSize(648, 413), QSize(1000, 700)}) {
        Views smallViews(small, size);
        Views largeViews(large, size);
        for (double zoom : {0.5, 1.0, 3.0}) {
            smallViews.setZoom(zoom);
            largeViews.setZoom(zoom);
            for (int where = 0; where < 2; ++where) {
                const std::vector<Measured> both = measure({&smallViews, &largeViews}, zoom, where == 1);
                for (int rows = 0; rows < 2; ++rows) {
                    figures[{size.width(), zoom, where, rows}] = both[std::size_t(rows)];
                    print(size, rows == 0 ? "1k" : "1M", zoom, where, both[std::size_t(rows)]);
                }
            }
        }
    }
    std::printf("\ngrid frame, 1M rows / 1k rows (measured together):\n");
    for (const auto& [key, f] : figures) {
        const auto [width, zoom, where, rows] = key;
        if (rows != 1) continue;
        const Measured& k = figures[{width, zoom, where, 0}];
        std::printf("  %4d wide, zoom %.1f, %-6s: warm %.2f, cold %.2f\n", width, zoom, where ? "middle" : "top",
                    f.warm.grid / k.warm.grid, f.cold.grid / k.cold.grid);
    }

    for (const auto& [kind, title] : {std::pair{LongKind::Latin, "one in eight with a Hebrew letter"},
                                      std::pair{LongKind::TabsAndArabic, "tabs and Arabic"},
                                      std::pair{LongKind::PilesOfMarks, "piles of marks"}}) {
        std::printf("\nlong texts, shortened (1,000 characters in the last column, %s):\n", title);
        const QSize size(648, 413);
        const Rows rows = makeLongRows(1000, kind);
        Views views(rows, size);
        views.setZoom(1);
        for (int where = 0; where < 2; ++where) print(size, "1k", 1, where, measure({&views}, 1, where == 1)[0]);
    }

    // A scroll through 100,000 rows, half a view at a time.
    using T = ruVexTabulon::tabulonTestAccess;
    Views views(large, QSize(648, 413));
    views.setZoom(1);
    int most = 0;
    const int step = 9;
    for (int row = 0; row < 100000; row += step) {
        views.moveTo(row, 1);
        views.grid.render(&views.target);
        most = std::max(most, T::renderedCells(views.grid)->Count() + T::renderedCellBGs(views.grid)->Count());
    }
    long long bytes = 0;
    int pictures = 0;
    for (const auto& cache : {T::renderedCells(views.grid), T::renderedCellBGs(views.grid)})
        for (const auto& key : cache->Keys()) {
            const auto picture = T::cachedPicture(cache, std::get<QString>(key));
            bytes += picture->Image().sizeInBytes();
            ++pictures;
        }
    if (const auto heading = T::renderedHeading(views.grid)) bytes += heading->Image().sizeInBytes(), ++pictures;
    const int visibleRows = (413 - kHeadingHeight) / kRowHeight + 2;
    std::printf("\nscroll through 100,000 rows (648 x 413, zoom 1, %d rows a step): %d cached pictures, %lld bytes "
                "at the end; at most %d cell pictures on the way; about %d cells visible\n",
                step, pictures, bytes, most, visibleRows * 4);
    return 0;
}
