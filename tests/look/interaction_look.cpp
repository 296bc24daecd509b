// A grid to use by hand under a virtual display: an editable column, a
// checkbox column with a check-all box, row and cell selection. Runs until
// the window closes.
#include "framework/Application.h"
#include "framework/Window.h"
#include "grid/ruVexTabulon.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    framework::Application app;
    framework::Window window;
    window.setTitle("Grid");
    auto* grid = new ruVexTabulon::tabulon(&window);
    grid->setGeometry(20, 20, 648, 413);
    grid->setHeadingBGColor(framework::Color(0x006F9B));
    grid->setListBackgroundColorB(framework::Color(0xE0F2FF));
    grid->setColumnCount(4);
    grid->setColumnWidths("100,100,120,*");
    grid->setHasHeading(true);
    grid->InitialValue = "col1\tcol2\tcol3\tcol4\rthis\tis\tsome\tdata";
    grid->CellSelectionMode = argc > 1 && QString(argv[1]) == "cells";
    grid->SelectionMode = 1;
    for (int r = 1; r < 60; ++r)
        grid->AddRow(std::vector<QString>{QString("row %1").arg(r), QString::number(r * 37 % 1000), "",
                                          QString("text %1").arg(r)});
    grid->setColumnType(1, ruVexTabulon::tabulon::CellTypeEditable);
    grid->setColumnType(2, ruVexTabulon::tabulon::CellTypeCheckBox);
    grid->setColumnCheckAll(2, true);
    window.resize(688, 453);
    window.show();
    return application.exec();
}
