// Looks at the grid as a user would: a window with a grid set up as the demo
// sets up its own, filled with rows, some selected, a checkbox column, a row
// picture and a sort column; screenshots at zoom 0.5, 1 and 3, at the top and
// scrolled down, saved into the folder given as the first argument. Not a
// test: run it under a virtual display and look at the pictures.
#include "framework/Application.h"
#include "framework/Window.h"
#include "grid/ruVexTabulon.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

namespace {

void shoot(QWidget& window, const QString& folder, const QString& name) {
    QTest::qWait(250);
    window.screen()->grabWindow(window.winId()).save(QDir(folder).filePath(name + ".png"));
}

framework::Ref<framework::Picture> rowPicture() {
    auto picture = framework::New<framework::Picture>(32, 32);
    auto& g = *picture->Graphics();
    g.setForeColor(framework::Color(0xD04020));
    g.FillOval(2, 2, 28, 28);
    return picture;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    framework::Application app;
    const QString folder = argc > 1 ? argv[1] : ".";

    framework::Window window;
    window.setTitle("Grid");
    auto* grid = new ruVexTabulon::tabulon(&window);
    grid->setGeometry(20, 20, 648, 413);
    grid->Friction = 50;
    grid->MinZoom = 0.5;
    grid->MaxZoom = 3.0;
    // What lies beyond the layer when it is smaller than the view.
    grid->setBackgroundColor(framework::Color(0x808890));
    grid->setHeadingBGColor(framework::Color(0x006F9B));
    grid->setHeadingTextColor(framework::Color(0xFEFFFE));
    grid->setListBackgroundColorB(framework::Color(0xE0F2FF));
    grid->setColumnCount(4);
    grid->setColumnWidths("100,100,120,*");
    grid->setHasHeading(true);
    grid->InitialValue = "col1\tcol2\tcol3\tcol4\rthis\tis\tsome\tdata";
    grid->CellSelectionMode = true;
    grid->SelectionMode = 1;
    window.resize(688, 453);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    for (int r = 1; r < 400; ++r)
        grid->AddRow(std::vector<QString>{QString("row %1").arg(r), QString::number(r * 37 % 1000),
                                          r % 3 ? "checked" : "", QString("a longer text in the last column, row %1").arg(r)});
    QTest::qWait(300);
    grid->setColumnType(2, ruVexTabulon::tabulon::CellTypeCheckBox);
    grid->setColumnCheckAll(2, true);
    grid->setColumnAlignment(1, ruVexTabulon::tabulon::AlignRight);
    for (int r = 0; r < 400; r += 3) grid->setCellChecked(r, 2, true);
    grid->setRowPicture(2, rowPicture());
    grid->setSelected(3, true);
    grid->setSelected(5, 1, true);
    grid->setCell(4, 0, "a text far too long to fit into its column");
    grid->SortColumn = 1;
    QTest::qWait(300);

    for (double zoom : {0.5, 1.0, 3.0}) {
        grid->setZoom(zoom);
        QTest::qWait(300);
        grid->setScrollPositionX(0);
        grid->setScrollPositionY(0);
        shoot(window, folder, QString("grid_zoom%1_top").arg(zoom));
        grid->setScrollPositionY(600 * zoom);
        shoot(window, folder, QString("grid_zoom%1_scrolled").arg(zoom));
    }
    return 0;
}
