// Grid model speed and memory against a peer, a vector-backed table model
// (with a table view for hit testing), over the same rows in one process:
// adding a million 4-cell rows, the bytes each row holds, a numeric and a
// text sort, removing one row, hit testing and cell rectangles. Rounds
// alternate which side goes first; each figure is the median of the rounds,
// printed with its ratio to the peer's (below 1: the grid is faster or smaller).
#include "bench/Median.h"
#include "grid/ruVexTabulon.h"
#include "tests/grid/TestAccess.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <random>
#include <string_view>
#include <vector>

namespace {

constexpr int kRows = 1000000;
constexpr int kColumns = 4;
constexpr int kRemovals = 20;
constexpr int kLookups = 200000;
constexpr int kViewWidth = 648;
constexpr int kViewHeight = 413;
constexpr int kRowHeight = 22;

using Row = std::array<QString, kColumns>;

// The demo's rows: the row number, then random numbers below 10000.
std::vector<Row> makeRows() {
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> fraction(0, 1);
    std::vector<Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows[std::size_t(i)][0] = QString::number(i);
        for (int c = 1; c < kColumns; ++c) rows[std::size_t(i)][std::size_t(c)] = QString::number(fraction(random) * 10000);
    }
    return rows;
}

// A fresh copy of a text, as a row generator would make it.
QString fresh(const QString& text) { return QString(text.constData(), text.size()); }

// Heap bytes in use, the mapped blocks of large allocations included.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double seconds(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e9;
}

// ---- the peer ----

class TableModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(mRows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        return mRows[std::size_t(index.row())][std::size_t(index.column())];
    }
    void addRow(const std::vector<QString>& cells) {
        const int at = int(mRows.size());
        beginInsertRows({}, at, at);
        Row row;
        for (int c = 0; c < kColumns; ++c) row[std::size_t(c)] = fresh(cells[std::size_t(c)]);
        mRows.push_back(std::move(row));
        endInsertRows();
    }
    void removeRow(int row) {
        beginRemoveRows({}, row, row);
        mRows.erase(mRows.begin() + row);
        endRemoveRows();
    }
    // A stable sort by the column's number (read once per row) or text.
    void sortBy(int column, bool numeric) {
        emit layoutAboutToBeChanged();
        std::vector<std::uint32_t> order(mRows.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = std::uint32_t(i);
        if (numeric) {
            std::vector<double> keys(mRows.size());
            for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = mRows[i][std::size_t(column)].toDouble();
            std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return keys[a] < keys[b]; });
        } else {
            std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) {
                return QString::compare(mRows[a][std::size_t(column)], mRows[b][std::size_t(column)],
                                        Qt::CaseInsensitive) < 0;
            });
        }
        std::vector<Row> sorted;
        sorted.reserve(mRows.size());
        for (auto i : order) sorted.push_back(std::move(mRows[i]));
        mRows = std::move(sorted);
        emit layoutChanged();
    }

private:
    std::vector<Row> mRows;
};

// ---- one round's figures ----

struct Figures {
    double addRows = 0;
    double bytesPerRow = 0;
    double numericSort = 0;
    double textSort = 0;
    double removeRow = 0;   // per removal
    double hitTest = 0;     // per lookup
    double rectFromCell = 0; // per lookup
};

std::vector<std::array<int, 2>> makePoints(int width, int height) {
    std::mt19937 random(7);
    std::vector<std::array<int, 2>> points(kLookups);
    for (auto& p : points) p = {int(random() % unsigned(width)), int(random() % unsigned(height))};
    return points;
}

// Adds every row through one reused list of texts, as the demo's generator
// does; the time and the heap growth per row go into f.
template <class Add>
void addAll(const std::vector<Row>& source, Figures& f, Add add) {
    std::vector<QString> cells(kColumns);
    const std::size_t before = heapInUse();
    f.addRows = seconds([&] {
        for (const Row& row : source) {
            std::copy(row.begin(), row.end(), cells.begin());
            add(cells);
        }
    });
    f.bytesPerRow = double(heapInUse() - before) / kRows;
}

Figures measureGrid(const std::vector<Row>& source) {
    using namespace ruVexTabulon;
    using Access = tabulonTestAccess;
    Figures f;
    auto grid = std::make_unique<tabulon>();
    grid->resize(kViewWidth, kViewHeight);
    grid->setColumnCount(kColumns);
    grid->setColumnWidths("100,100,120,*");
    grid->setHeadingHeight(20);

    addAll(source, f, [&](const std::vector<QString>& cells) { grid->AddRow(cells); });
    Access::addRowCompleteTimer(*grid)->Fire(); // the layout after the burst

    const auto sortBy = [&](int column, bool text) {
        grid->SortColumn = column;
        grid->StringSort = text;
        return seconds([&] { Access::doSort(*grid, Access::sortTimer(*grid).get()); });
    };
    f.numericSort = sortBy(1, false);
    f.textSort = sortBy(2, true);

    f.removeRow = seconds([&] {
        for (int i = 0; i < kRemovals; ++i) grid->RemoveRow(kRows / 2);
    }) / kRemovals;

    const auto points = makePoints(grid->ScrollingLayerWidth(), grid->ScrollingLayerHeight());
    long long sink = 0;
    f.hitTest = seconds([&] {
        for (const auto& p : points) sink += Access::cellFromXY(*grid, p[0], p[1])->Left;
    }) / kLookups;
    f.rectFromCell = seconds([&] {
        for (const auto& p : points) sink += Access::rectFromCell(*grid, p[1] / kRowHeight, p[0] % kColumns)->Left;
    }) / kLookups;
    if (sink == 42) std::printf(" ");
    return f;
}

Figures measurePeer(const std::vector<Row>& source) {
    Figures f;
    auto model = std::make_unique<TableModel>();
    QTableView view;
    view.resize(kViewWidth, kViewHeight);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(kRowHeight);
    view.setModel(model.get());

    addAll(source, f, [&](const std::vector<QString>& cells) { model->addRow(cells); });

    f.numericSort = seconds([&] { model->sortBy(1, true); });
    f.textSort = seconds([&] { model->sortBy(2, false); });
    f.removeRow = seconds([&] {
        for (int i = 0; i < kRemovals; ++i) model->removeRow(kRows / 2);
    }) / kRemovals;

    view.show();
    const auto points = makePoints(kViewWidth, kViewHeight);
    long long sink = 0;
    f.hitTest = seconds([&] {
        for (const auto& p : points) sink += view.indexAt(QPoint(p[0], p[1])).row();
    }) / kLookups;
    f.rectFromCell = seconds([&] {
        for (const auto& p : points) sink += view.visualRect(model->index(p[1] / kRowHeight, p[0] % kColumns)).left();
    }) / kLookups;
    if (sink == 42) std::printf(" ");
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The number of rounds may be given (5 by default), and "grid" after it
    // leaves the peer out, for profiling.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<Row> source = makeRows();
    if (argc > 2 && std::string_view(argv[2]) == "grid") {
        for (int round = 0; round < rounds; ++round) {
            const Figures f = measureGrid(source);
            std::printf("add %.3f s, %.1f B/row, numeric %.3f s, text %.3f s, remove %.3f ms\n", f.addRows,
                        f.bytesPerRow, f.numericSort, f.textSort, f.removeRow * 1e3);
        }
        return 0;
    }

    std::vector<Figures> grid, peer;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            grid.push_back(measureGrid(source));
            peer.push_back(measurePeer(source));
        } else {
            peer.push_back(measurePeer(source));
            grid.push_back(measureGrid(source));
        }
    }

    const struct {
        const char* name;
        double Figures::*field;
        double scale;
        const char* unit;
    } lines[] = {
        {"AddRow x 1,000,000", &Figures::addRows, 1, "s"},
        {"bytes per row", &Figures::bytesPerRow, 1, "B"},
        {"numeric sort, 1,000,000 rows", &Figures::numericSort, 1, "s"},
        {"text sort, 1,000,000 rows", &Figures::textSort, 1, "s"},
        {"RemoveRow of one row", &Figures::removeRow, 1e3, "ms"},
        {"hit test", &Figures::hitTest, 1e9, "ns"},
        {"RectFromCell", &Figures::rectFromCell, 1e9, "ns"},
    };
    std::printf("grid model vs vector-backed table model, median of %d rounds\n", rounds);
    for (const auto& line : lines) {
        std::vector<double> g, p;
        for (const Figures& f : grid) g.push_back(f.*line.field);
        for (const Figures& f : peer) p.push_back(f.*line.field);
        const double gm = median(g), pm = median(p);
        std::printf("%-30s grid %10.4f %s   peer %10.4f %s   ratio %.2f\n", line.name, gm * line.scale, line.unit,
                    pm * line.scale, line.unit, gm / pm);
    }
    return 0;
}
