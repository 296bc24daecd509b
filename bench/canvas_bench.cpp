// Canvas speed figures.
//
// One frame of an 800 x 600 view over rows of four text cells, drawn three
// ways in one process, interleaved, over the same rows and scroll positions:
// the canvas (its layer paint event drawing the rows through Graphics), a
// hand-written QWidget painting the visible rows with QPainter, and a
// QTableView over a plain QAbstractTableModel. Each is rendered into an
// offscreen image of its own with QWidget::render. Printed per zoom and row
// count: median microseconds per frame, the canvas's ratios to both peers and
// minor page faults per frame; then the time to queue many repaint requests.
#include "bench/Median.h"
#include "canvas/ruVexGlidepane.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// ---- the rows all three draw ----

constexpr int kFrames = 300; // timed per peer and setup, after a fifth as many to warm up
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr int kColumns = 4;
constexpr double kRowHeight = 22;    // layer units
constexpr double kColumnWidth = 200; // layer units
constexpr double kTextSize = 11;     // points at zoom 1
constexpr double kTextInset = 4;
constexpr double kBaseline = 15;
constexpr QRgb kRowColors[2] = {qRgb(0xFF, 0xFF, 0xFF), qRgb(0xEE, 0xF2, 0xF8)};
constexpr QRgb kTextColor = qRgb(0x20, 0x20, 0x20);
constexpr QRgb kBackground = qRgb(0xC0, 0xC0, 0xC0);

// As long at a million rows as at a thousand, so that only the row count differs.
QString cellText(int row, int column) {
    return QStringLiteral("%1:%2").arg(row + 1, 7, 10, QLatin1Char('0')).arg(column + 1);
}

// The rows that meet [top, bottom) in layer units.
struct RowRange {
    int first, end;
};
RowRange rowsMeeting(double top, double bottom, int rows) {
    const int first = std::clamp(int(std::floor(top / kRowHeight)), 0, rows);
    const int end = std::clamp(int(std::ceil(bottom / kRowHeight)), first, rows);
    return {first, end};
}

QFont textFont(double zoom) {
    QFont font("DejaVu Sans");
    font.setPointSizeF(kTextSize * zoom);
    return font;
}

framework::Color colorOf(QRgb rgb) { return framework::Color(rgb & 0xFFFFFF); }

// The canvas's scrolling layer: a layer point p is drawn at (p - origin) * scale.
bool paintRows(framework::Graphics& g, const ruVexGeometry::DoubleRect& area, double scale, double originX,
               double originY, int rows) {
    const RowRange range = rowsMeeting(area.top(), area.bottom(), rows);
    g.setTextSize(kTextSize * scale);
    for (int row = range.first; row < range.end; ++row) {
        const double y = (row * kRowHeight - originY) * scale;
        g.setForeColor(colorOf(kRowColors[row % 2]));
        g.FillRect(-originX * scale, y, kColumns * kColumnWidth * scale, kRowHeight * scale);
        g.setForeColor(colorOf(kTextColor));
        for (int column = 0; column < kColumns; ++column)
            g.DrawString(cellText(row, column), (column * kColumnWidth + kTextInset - originX) * scale,
                         y + kBaseline * scale);
    }
    return true;
}

// ---- the peers ----

// The same rows painted by hand with QPainter, placed as the canvas places them.
class RowsWidget : public QWidget {
public:
    RowsWidget(int rows, double zoom) : mRows(rows), mZoom(zoom), mFont(textFont(zoom)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void scrollTo(double left, double top) {
        mLeft = left;
        mTop = top;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(kBackground));
        painter.setFont(mFont);
        const double rowHeight = kRowHeight * mZoom;
        const double width = kColumns * kColumnWidth * mZoom;
        const RowRange range = rowsMeeting(-mTop / mZoom, (height() - mTop) / mZoom, mRows);
        for (int row = range.first; row < range.end; ++row) {
            const double y = mTop + row * rowHeight;
            painter.fillRect(QRectF(mLeft, y, width, rowHeight), QColor(kRowColors[row % 2]));
            painter.setPen(QColor(kTextColor));
            for (int column = 0; column < kColumns; ++column)
                painter.drawText(QPointF(mLeft + (column * kColumnWidth + kTextInset) * mZoom, y + kBaseline * mZoom),
                                 cellText(row, column));
        }
    }

private:
    int mRows;
    double mZoom;
    QFont mFont;
    double mLeft = 0;
    double mTop = 0;
};

class RowsModel : public QAbstractTableModel {
public:
    explicit RowsModel(int rows) : mRows(rows) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : mRows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return cellText(index.row(), index.column());
    }

private:
    int mRows;
};

// A table view showing nothing but the rows: no headers, grid, frame or bars.
std::unique_ptr<QTableView> makeTable(RowsModel& model, double zoom) {
    auto table = std::make_unique<QTableView>();
    table->setModel(&model);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(int(std::lround(kRowHeight * zoom)));
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setDefaultSectionSize(int(std::lround(kColumnWidth * zoom)));
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setAlternatingRowColors(true);
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, QColor(kRowColors[0]));
    palette.setColor(QPalette::AlternateBase, QColor(kRowColors[1]));
    palette.setColor(QPalette::Text, QColor(kTextColor));
    palette.setColor(QPalette::Window, QColor(kBackground));
    table->setPalette(palette);
    table->setFont(textFont(zoom));
    table->resize(kViewWidth, kViewHeight);
    return table;
}

std::unique_ptr<ruVexGlidepane> makeCanvas(int rows) {
    auto canvas = std::make_unique<ruVexGlidepane>();
    canvas->resize(kViewWidth, kViewHeight);
    canvas->setBackgroundColor(colorOf(kBackground));
    canvas->PaintScrollingLayer.Attach([rows](framework::Graphics& g, framework::Graphics*,
                                              const ruVexGeometry::DoubleRectRef& area, double scale, double x,
                                              double y) { return paintRows(g, *area, scale, x, y, rows); });
    canvas->setScrollingLayerSize(framework::New<framework::Size>(int(kColumns * kColumnWidth),
                                                                  int(rows * kRowHeight)));
    return canvas;
}

// Lets the event loop run: the zoom step, its settling and the first paints.
void settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// One peer's frames: their times and the page faults they took.
struct Samples {
    std::vector<double> microseconds;
    long faults = 0;
    double median() const { return ::median(microseconds); }
    double faultsPerFrame() const { return microseconds.empty() ? 0 : double(faults) / microseconds.size(); }
};

void timeFrame(QWidget& widget, QImage& target, Samples& samples) {
    const long faultsBefore = minorFaults();
    QElapsedTimer clock;
    clock.start();
    widget.render(&target);
    const double elapsed = clock.nsecsElapsed() / 1000.0;
    samples.faults += minorFaults() - faultsBefore;
    samples.microseconds.push_back(elapsed);
}

// The three ways of drawing one row count at one zoom, side by side.
class Setup {
public:
    static constexpr int kPeers = 3; // canvas, hand-written widget, table view
    Setup(int rows, double zoom)
        : mRows(rows), mZoom(zoom), mCanvas(makeCanvas(rows)), mHand(rows, zoom), mModel(rows),
          mTable(makeTable(mModel, zoom)) {
        mHand.resize(kViewWidth, kViewHeight);
        for (QWidget* peer : peers()) peer->show();
        mCanvas->setZoom(zoom);
        for (QImage& target : mTargets) target = QImage(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
        for (Samples& samples : mSamples) samples.microseconds.reserve(kFrames);
    }
    ~Setup() { mCanvas->CloseControl(); }

    int rows() const { return mRows; }
    double zoom() const { return mZoom; }
    const Samples& samples(int peer) const { return mSamples[peer]; }

    // Frame number frame of all three, each in its turn going first; frames
    // below 0 warm up and are not kept.
    void drawFrame(int frame) {
        // The same place for all three: a row spread over the whole layer and
        // an offset within it.
        const int viewRows = int(kViewHeight / (kRowHeight * mZoom)) + 2;
        const long long step = std::abs(frame);
        const int row = int((step * 7919) % std::max(1, mRows - viewRows));
        const int offset = int(std::lround((row * kRowHeight + double(step % 22)) * mZoom));
        mCanvas->setScrollPositionY(offset);
        mHand.scrollTo(mCanvas->scrollBounds()->left(), mCanvas->scrollBounds()->top());
        mTable->verticalScrollBar()->setValue(offset);
        const std::array<QWidget*, kPeers> all = peers();
        for (int i = 0; i < kPeers; ++i) {
            const int peer = (frame % kPeers + kPeers + i) % kPeers;
            Samples discarded;
            timeFrame(*all[peer], mTargets[peer], frame < 0 ? discarded : mSamples[peer]);
        }
    }

private:
    std::array<QWidget*, kPeers> peers() { return {mCanvas.get(), &mHand, mTable.get()}; }

    int mRows;
    double mZoom;
    std::unique_ptr<ruVexGlidepane> mCanvas;
    RowsWidget mHand;
    RowsModel mModel;
    std::unique_ptr<QTableView> mTable;
    std::array<QImage, kPeers> mTargets;
    std::array<Samples, kPeers> mSamples;
};

double microsecondsToQueue(ruVexGlidepane& canvas, int requests) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < requests; ++i) canvas.RefreshRectScrollingLayer((i * 37) % 700, (i * 53) % 500, 20, 20);
    return clock.nsecsElapsed() / 1000.0;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    constexpr int kRowCounts[] = {1000, 1000000};
    constexpr double kZooms[] = {0.5, 1, 3};

    std::vector<std::unique_ptr<Setup>> setups;
    for (const int rows : kRowCounts)
        for (const double zoom : kZooms) setups.push_back(std::make_unique<Setup>(rows, zoom));
    settle(250); // every zoom applied and settled, the first paints made
    for (int frame = -kFrames / 5; frame < kFrames; ++frame)
        for (const auto& setup : setups) setup->drawFrame(frame);

    std::printf("One 800 x 600 frame: median of %d, interleaved; microseconds, and minor page faults per frame\n",
                kFrames);
    std::printf("%9s %5s %8s %8s %8s %14s %13s %9s %7s %7s\n", "rows", "zoom", "canvas", "widget", "table",
                "canvas/widget", "canvas/table", "faults: c", "w", "t");
    bool met = true;
    for (const auto& setup : setups) {
        const Samples &canvas = setup->samples(0), &hand = setup->samples(1), &table = setup->samples(2);
        const double toWidget = canvas.median() / hand.median();
        const double toTable = canvas.median() / table.median();
        met = met && toWidget <= 1.2 && toTable <= 0.15 && canvas.faultsPerFrame() == 0;
        std::printf("%9d %5.1f %8.1f %8.1f %8.1f %13.2fx %12.3fx %9.2f %7.2f %7.2f\n", setup->rows(), setup->zoom(),
                    canvas.median(), hand.median(), table.median(), toWidget, toTable, canvas.faultsPerFrame(),
                    hand.faultsPerFrame(), table.faultsPerFrame());
    }
    const std::size_t zooms = std::size(kZooms);
    for (std::size_t z = 0; z < zooms; ++z) {
        const double ratio = setups[zooms + z]->samples(0).median() / setups[z]->samples(0).median();
        met = met && std::abs(ratio - 1) <= 0.1;
        std::printf("canvas, 1,000,000 rows / 1,000 rows at zoom %.1f: %.2fx\n", kZooms[z], ratio);
    }
    std::printf("goal (canvas <= 1.2x widget and <= 0.15x table, no faults, 1M rows within 10%% of 1k): %s\n",
                met ? "met" : "NOT met");
    setups.clear();

    auto canvas = makeCanvas(1000000);
    canvas->OpenControl();
    std::printf("queue 10,000 scrolling-layer requests: %.0f us\n", microsecondsToQueue(*canvas, 10000));
    canvas->CloseControl();
    return 0;
}
