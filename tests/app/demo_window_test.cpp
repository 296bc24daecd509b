// The main window: as it is built, and what its controls do to the grid.
#include "tests/app/DemoFixture.h"

#include "framework/System.h"

#include <QtTest/QTest>

using framework::Color;

namespace {
bool isRandomCell(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && value >= 0 && value < 10000;
}
} // namespace

TEST_F(DemoFixture, TheMainWindowIsBuiltAsLaidOut) {
    EXPECT_EQ(main->Title(), "Tabulon");
    EXPECT_EQ(main->Width(), 688);
    EXPECT_EQ(main->Height(), 590);
    EXPECT_EQ(main->Frame(), framework::Window::FrameDocument);
    EXPECT_TRUE(main->CloseButton() && main->MinimizeButton() && main->MaximizeButton());
    EXPECT_TRUE(main->MenuBar() == MainMenuBar()) << "the application's own bar";
    EXPECT_TRUE(main->FileQuit());
    EXPECT_TRUE(main->EditCopy() == MainMenuBar()->FindItem("EditCopy"));

    const struct {
        const char* name;
        QRect place;
        QString text;
    } controls[] = {
        {"PushButton1", {20, 535, 108, 20}, "Add Row"},   {"PushButton2", {151, 535, 89, 20}, "AddRows x"},
        {"PushButton3", {424, 535, 108, 20}, "Add Column"}, {"Label1", {588, 570, 100, 20}, "Untitled"},
        {"Label3", {622, 16, 53, 20}, "100%"},            {"Slider1", {103, 17, 504, 23}, ""},
        {"Label2", {47, 14, 43, 20}, "Zoom:"},            {"Label4", {7, 52, 100, 20}, "ColumnWidths:"},
        {"TextField1", {120, 52, 512, 22}, "100,100,120,*"}, {"RowCountPopup", {245, 535, 120, 20}, "1000"},
        {"tabulon1", {20, 107, 648, 413}, ""},            {"ThreadCheckbox", {202, 566, 95, 20}, "From Thread"},
        {"Label5", {39, 82, 610, 20}, "Right-Click a cell to change cell type"},
    };
    // The places in the table count from the top of the content area, while geometry() counts from
    // the top of the window, so each is moved down by the difference of the two heights.
    const int barHeight = main->height() - main->Height();
    for (const auto& c : controls) {
        auto& widget = main->Control<QWidget>(c.name);
        EXPECT_EQ(widget.geometry(), c.place.translated(0, barHeight)) << c.name;
        // Stays empty for a widget of none of the types below, which is what the rows for the
        // slider and the grid expect.
        QString text;
        if (auto* button = dynamic_cast<QAbstractButton*>(&widget)) text = button->text();
        if (auto* label = dynamic_cast<QLabel*>(&widget)) text = label->text();
        if (auto* field = dynamic_cast<QLineEdit*>(&widget)) text = field->text();
        if (auto* popup = dynamic_cast<QComboBox*>(&widget)) text = popup->currentText();
        EXPECT_EQ(text, c.text) << c.name;
    }
    EXPECT_EQ(main->Label1().TextSize(), 9);
    EXPECT_EQ(main->Label2().TextAlign(), framework::Label::AlignRight);
    EXPECT_TRUE(main->Label5().Italic());
    EXPECT_EQ(main->Label5().TextAlign(), framework::Label::AlignCenter);
    EXPECT_EQ(main->ThreadCheckbox().font().pixelSize(), 10);
    EXPECT_FALSE(main->ThreadCheckbox().Value());
    // The slider counts in percent and the grid in factors: 50 to 300 here matches the grid's 0.5
    // to 3.0 below.
    EXPECT_EQ(main->Slider1().Minimum(), 50);
    EXPECT_EQ(main->Slider1().Maximum(), 300);
    EXPECT_EQ(main->Slider1().Value(), 100);
    EXPECT_EQ(main->RowCountPopup().ListCount(), 4);
    EXPECT_EQ(main->RowCountPopup().List(3), "1000000");
    EXPECT_EQ(main->Timer1().Mode(), framework::Timer::ModeOff);
    EXPECT_EQ(main->Timer1().Period(), 500);
    EXPECT_EQ(main->Thread1().State(), framework::Thread::NotRunning);

    EXPECT_EQ(grid().Zoom(), 1.0);
    EXPECT_EQ(grid().MinZoom, 0.5);
    EXPECT_EQ(grid().MaxZoom, 3.0);
    EXPECT_EQ(grid().ColumnWidths(), "100,100,120,*");
    EXPECT_EQ(grid().ColumnCount(), 4);
    EXPECT_EQ(grid().ScrollBarSize(), 12);
    EXPECT_EQ(grid().ScrollbarColor(), Color(0xFEFFFE));
}

// The window grows by 100 across and 50 down. Controls locked on opposite edges stretch, as the
// grid does from 648 by 413 to 748 by 463; those locked only to the right or bottom move, as
// Label3 does from 622 to 722.
TEST_F(DemoFixture, ResizingKeepsEachControlsDistanceToItsLockedEdges) {
    const int barHeight = main->height() - main->Height();
    main->resize(main->width() + 100, main->height() + 50);
    const struct {
        const char* name;
        QRect place;
    } moved[] = {
        {"tabulon1", {20, 107, 748, 463}}, {"PushButton1", {20, 585, 108, 20}}, {"RowCountPopup", {245, 585, 120, 20}},
        {"Label1", {688, 620, 100, 20}},   {"Slider1", {103, 17, 604, 23}},     {"TextField1", {120, 52, 612, 22}},
        {"Label5", {39, 82, 710, 20}},     {"Label3", {722, 16, 53, 20}},       {"Label2", {47, 14, 43, 20}},
        {"Label4", {7, 52, 100, 20}},
    };
    for (const auto& c : moved)
        EXPECT_EQ(main->Control<QWidget>(c.name).geometry(), c.place.translated(0, barHeight)) << c.name;
}

TEST_F(DemoFixture, AddRowAndAddRowsNumberTheirRowsAfterTheOnesThere) {
    // The window opens with one row, so the first added row has index 1 and is numbered 1. An
    // ASSERT is used because the cell reads below need the row to exist.
    ASSERT_EQ(grid().ListCount, 1);
    EXPECT_EQ(grid().Cell(0, 0), "this");
    main->PushButton1().click();
    ASSERT_EQ(grid().ListCount, 2);
    EXPECT_EQ(grid().Cell(1, 0), "1");
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(isRandomCell(grid().Cell(1, c))) << grid().Cell(1, c).toStdString();
    EXPECT_EQ(main->Timer1().Mode(), framework::Timer::ModeOff) << "Add Row leaves the frame-rate timer alone";

    main->PushButton2().click();
    // Two rows plus the popup's initial 1000 make 1002, so the last row has index and number 1001.
    ASSERT_EQ(grid().ListCount, 1002);
    EXPECT_EQ(grid().Cell(2, 0), "2");
    EXPECT_EQ(grid().Cell(1001, 0), "1001");
    EXPECT_TRUE(isRandomCell(grid().Cell(1001, 3)));
    EXPECT_EQ(main->Timer1().Mode(), framework::Timer::ModeMultiple);
}

TEST_F(DemoFixture, AddRowsFromTheThreadYieldsAndAddsNothingWhileItRuns) {
    // Every reading of the clock moves it 1 ms: a slice covers a few rows.
    double now = 0;
    // Time moves only when it is read, so the length of a slice depends on the number of readings
    // and not on the machine's speed.
    framework::System::SetClock([&] { return now += 1000; });
    main->ThreadCheckbox().setValue(true);
    main->RowCountPopup().setListIndex(0);
    main->PushButton2().click();
    EXPECT_EQ(main->Thread1().State(), framework::Thread::Running);
    // The slice is run by hand, which lets the test look at the grid between two turns of the
    // thread.
    main->Thread1().RunSlice();
    const int afterOneSlice = grid().ListCount;
    EXPECT_GT(afterOneSlice, 1);
    EXPECT_LT(afterOneSlice, 1001) << "the thread hands the main thread its turn";
    EXPECT_EQ(main->Timer1().Mode(), framework::Timer::ModeOff) << "no frame-rate updates while rows arrive";
    main->PushButton2().click(); // running: adds nothing more
    // Finishing takes more than ten further slices, so the work is really divided. The helper
    // gives up after 100000 slices, so a generator that never ends fails the test instead of
    // hanging it.
    EXPECT_GT(runThread(), 10);
    // The clock refers to the local variable now, so it has to be removed before that goes out of
    // scope.
    framework::System::SetClock(nullptr);
    // The opening row plus one batch of 1000: a second batch from the click made during the run
    // would show here.
    EXPECT_EQ(grid().ListCount, 1001);
    EXPECT_EQ(grid().Cell(1000, 0), "1000");
    EXPECT_EQ(main->Timer1().Mode(), framework::Timer::ModeMultiple);
    EXPECT_EQ(main->Thread1().State(), framework::Thread::NotRunning);
}

TEST_F(DemoFixture, TheRowCountPopupSetsTheBatchSize) {
    main->RowCountPopup().setListIndex(1);
    main->PushButton2().click();
    // The second entry stands for 10000 rows, added to the one already there.
    EXPECT_EQ(grid().ListCount, 10001);
}

TEST_F(DemoFixture, AddColumnAddsAColumnThatNewRowsFill) {
    main->PushButton3().click();
    EXPECT_EQ(grid().ColumnCount(), 5);
    // The new column's width is appended to the existing text, leaving the earlier entries as they
    // were.
    EXPECT_EQ(grid().ColumnWidths(), "100,100,120,*,100");
    ASSERT_EQ(grid().ColumnHeadings.size(), 5u);
    EXPECT_EQ(grid().ColumnHeadings[4], "NewCol");
    // Rows already present stay blank in the new column; only rows added later get a value there.
    EXPECT_EQ(grid().Cell(0, 4), "");
    main->PushButton1().click();
    EXPECT_TRUE(isRandomCell(grid().Cell(1, 4)));
}

TEST_F(DemoFixture, TheSliderZoomsTheGridAndTheLabelFollowsTheZoom) {
    main->Slider1().setValue(150);
    // The label changes at once, while the grid's zoom waits for its timer, which applyZoom fires
    // by hand.
    EXPECT_EQ(main->Label3().Text(), "150%");
    applyZoom();
    EXPECT_DOUBLE_EQ(grid().Zoom(), 1.5);
    EXPECT_EQ(main->Label3().Text(), "150%");
    grid().setZoom(2.25); // a pinch: the label follows, the slider stays
    applyZoom();
    EXPECT_EQ(main->Label3().Text(), "225%");
    // The zoom came from the grid, so the slider keeps its last value of 150 although the grid is
    // at 225%.
    EXPECT_EQ(main->Slider1().Value(), 150);
}

TEST_F(DemoFixture, TheWidthFieldShowsTheWidthTextAndAppliesEachKeystroke) {
    auto& field = main->TextField1();
    EXPECT_EQ(field.Text(), "100,100,120,*") << "the field opens with the grid's widths";
    // Two widths for four columns, with stray blanks: the normalised form trims the blanks and
    // fills the missing columns with a star.
    grid().setColumnWidths(" 50 ,*");
    field.setFocus();
    EXPECT_EQ(field.Text(), "50,*,*,*") << "focusing shows the grid's normalised widths";
    // With everything selected, the first key replaces the old text instead of adding to it.
    field.selectAll();
    QTest::keyClicks(&field, "100,1");
    EXPECT_EQ(grid().ColumnWidths(), "100,1,*,*") << "a partly typed width list is applied";
    // These keys continue the earlier "100,1" to make "100,10,20%,2*". That works only if the
    // field keeps the raw typed text; had it been rewritten as "100,1,*,*", they would land after
    // the stars.
    QTest::keyClicks(&field, "0,20%,2*");
    EXPECT_EQ(grid().ColumnWidths(), "100,10,20%,2*");
}

TEST_F(DemoFixture, AHugeOrMalformedWidthNeitherExhaustsMemoryNorHangsThePaint) {
    grid().setZoom(3); // the largest cell pictures
    applyZoom();
    // The texts cover numbers beyond the range of int, infinity, a negative and a NaN, four widths
    // whose sum overflows an int, and an overlong percentage beside a huge share.
    for (const char* typed : {"99999999999,1e308", "inf,-1e9,nan", "2147483647,2147483647,2147483647,2147483647",
                              "12345678901234567890%,9e99*"}) {
        main->TextField1().setText(typed);
        const auto widths = grid().CachedColumnWidths;
        // Wider than int, so that the sum itself cannot overflow if the bounds fail to hold.
        long long total = 0;
        for (int w : widths) {
            EXPECT_GE(w, 0) << typed;
            EXPECT_LE(w, 5000) << typed;
            total += w;
        }
        EXPECT_LE(total, 4 * 5000);
        // Grabbing forces a real paint although the window is offscreen, so oversized cell
        // pictures or an endless loop would show up here.
        const QImage shot = grid().grab().toImage(); // paints the grid once
        EXPECT_FALSE(shot.isNull()) << typed;
    }
}

TEST_F(DemoFixture, TheFrameRateStaysAFiniteNumber) {
    main->Timer1().Fire();
    EXPECT_EQ(main->Label1().Text(), "Untitled") << "nothing painted yet: no rate to show";
    // The rate is 1000000 divided by the duration: 20000 gives 50 and 3000 gives 333. The order of
    // cases matters, because 0 and -5 leave the label as it was, still at 333fps. Rates too large
    // for an int, and NaN, show the int maximum 2147483647; a very long frame rounds to 0.
    const struct {
        double duration;
        const char* text;
    } cases[] = {{20000, "50fps"}, {3000, "333fps"}, {0, "333fps"}, {-5, "333fps"}, {1e-300, "2147483647fps"},
                 {std::numeric_limits<double>::quiet_NaN(), "2147483647fps"}, {1e12, "0fps"}};
    for (const auto& c : cases) {
        grid().LastFrameDuration = c.duration;
        main->Timer1().Fire();
        EXPECT_EQ(main->Label1().Text(), c.text) << c.duration;
    }
}

TEST_F(DemoFixture, ClosingTheMainWindowEndsTheGeneratorAndQuits) {
    double now = 0;
    // Steps of 10000 per reading end the slice early, so the generator still has rows to add when
    // the window closes.
    framework::System::SetClock([&] { return now += 10000; });
    main->ThreadCheckbox().setValue(true);
    main->PushButton2().click();
    main->Thread1().RunSlice();
    ASSERT_EQ(main->Thread1().State(), framework::Thread::Running);
    // The thread and the row count are noted before the close, to be compared with what remains
    // afterwards. The window can still be read then, as the fixture flushes deferred deletions
    // only in TearDown.
    auto& thread = main->Thread1();
    const int rows = grid().ListCount;
    main->Close();
    framework::System::SetClock(nullptr);
    EXPECT_EQ(thread.State(), framework::Thread::NotRunning);
    // The fixture's quit handler counts the request, so the test process goes on running.
    EXPECT_EQ(quits, 1);
    // A slice that arrives late, after the thread was stopped, must do nothing.
    thread.RunSlice();
    EXPECT_EQ(main->tabulon1().ListCount, rows) << "no row arrives after the close";
}

TEST_F(DemoFixture, AfterItClosesTheAccessorMakesAFreshMainWindow) {
    main->PushButton1().click();
    main->Close();
    // The word class is needed because the accessor function has the same name as the type and
    // hides it.
    class DemoWindow& fresh = DemoWindow();
    EXPECT_NE(&fresh, main);
    // One row and not two: the row added to the closed window is not carried over.
    EXPECT_EQ(fresh.tabulon1().ListCount, 1);
    // Keeps the fixture's pointer, and so grid(), on the window that is still open.
    main = &fresh;
}

TEST_F(DemoFixture, WithTheGridFocusedCopyAndCutAreTheGridsOwnCommands) {
    EXPECT_TRUE(grid().HasMenuHandler("EditCopy"));
    EXPECT_TRUE(grid().HasMenuHandler("EditCut"));
    int copies = 0, cuts = 0;
    // The comma counts the call and then answers true. The counters show whether a menu choice
    // reached the grid.
    grid().EditCopyHandler.Attach([&] { return ++copies, true; });
    grid().EditCutHandler.Attach([&] { return ++cuts, true; });
    grid().setFocus();
    // The rest of the test depends on the grid having the focus, so it stops here if the focus did
    // not move.
    ASSERT_EQ(QApplication::focusWidget(), &grid());
    framework::EnableMenuItems(*MainMenuBar());
    EXPECT_FALSE(EditCopy()->Enabled) << "nothing selected";
    EXPECT_FALSE(EditCut()->Enabled);
    // Choosing a disabled item is refused and answers false, and the handler does not run.
    EXPECT_FALSE(framework::ChooseMenuItem(*MainMenuBar(), EditCopy()));
    EXPECT_EQ(copies, 0);
    grid().setSelected(0, 0, true);
    // The enabled state is not read live: the items have to be refreshed again after the selection
    // changes.
    framework::EnableMenuItems(*MainMenuBar());
    EXPECT_TRUE(EditCopy()->Enabled);
    EXPECT_TRUE(EditCut()->Enabled);
    EXPECT_TRUE(framework::ChooseMenuItem(*MainMenuBar(), EditCopy()));
    EXPECT_TRUE(framework::ChooseMenuItem(*MainMenuBar(), EditCut()));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(cuts, 1);
}
