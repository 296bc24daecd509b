// The standard controls: their values and the events raised for them.
#include "framework/Application.h"
#include "framework/Controls.h"
#include "framework/Dialogs.h"
#include "tests/framework/RecordedReports.h"
#include "framework/Exceptions.h"

#include <QColorDialog>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace framework;

// The handlers count calls, so both a missing and a surplus event show. Setting a value from code
// has to raise the event once per real change.
TEST(Controls, ValuesSetFromCodeRaiseTheSameEventsAsTheUsers) {
    int actions = 0, changes = 0, texts = 0;
    CheckBox box(nullptr);
    box.Action.Attach([&](CheckBox& sender) {
        EXPECT_EQ(&sender, &box);
        ++actions;
    });
    box.setValue(true);
    EXPECT_EQ(box.State(), 1);
    box.setValue(true);
    EXPECT_EQ(actions, 1) << "no change, no Action";

    Slider slider(nullptr);
    slider.setMinimum(15);
    slider.setMaximum(50);
    // Attached after the range is set, so nothing the limits do to the value is counted.
    slider.ValueChanged.Attach([&](Slider&) { ++changes; });
    slider.setValue(22);
    // 99 is held to the maximum of 50. That is still a change from 22, hence the second event.
    slider.setValue(99);
    EXPECT_EQ(slider.Value(), 50);
    EXPECT_EQ(changes, 2);

    TextField field(nullptr);
    field.TextChange.Attach([&](TextField&) { ++texts; });
    field.setText("100,1");
    // The typed 0 lands after the text set from code, so the caret must be at the end. One event
    // comes from setText and one from the key.
    QTest::keyClick(&field, Qt::Key_0);
    EXPECT_EQ(field.Text(), "100,10");
    EXPECT_EQ(texts, 2);
}

// A handler of GotFocus that rewrites the text (the main window's width field
// does) must not run when a menu merely borrows the focus.
TEST(Controls, AMenuBorrowingTheFocusIsNoFocusChangeOfATextField) {
    TextField field(nullptr);
    int gained = 0, lost = 0;
    field.GotFocus.Attach([&](TextField&) { ++gained; });
    field.LostFocus.Attach([&](TextField&) { ++lost; });
    // Sends the focus events straight to the field, so the test needs neither a visible window nor
    // real keyboard focus.
    const auto focus = [&](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QApplication::sendEvent(&field, &event);
    };
    focus(QEvent::FocusIn, Qt::TabFocusReason);
    EXPECT_EQ(gained, 1);
    // Both halves of a borrowed focus carry the same reason, so the loss and the return must each
    // be ignored. Ignoring just one would leave the two counts uneven.
    for (const Qt::FocusReason borrowed : {Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
        focus(QEvent::FocusOut, borrowed);
        focus(QEvent::FocusIn, borrowed);
    }
    EXPECT_EQ(gained, 1) << "a menu, then the menu bar, borrowed the focus and gave it back";
    EXPECT_EQ(lost, 0);
    focus(QEvent::FocusOut, Qt::MouseFocusReason);
    EXPECT_EQ(lost, 1);
}

TEST(Controls, APopupKeepsNoChoiceWhenRowsAreAddedToIt) {
    PopupMenu popup(nullptr);
    int changes = 0;
    popup.Change.Attach([&](PopupMenu&) { ++changes; });
    popup.AddRow("Default");
    popup.AddRow("Normal");
    // A QComboBox picks its first row by itself when rows are added to an empty one. Here the
    // index must stay at -1 and no Change be raised.
    EXPECT_EQ(popup.ListIndex(), -1);
    EXPECT_EQ(changes, 0);
    popup.setListIndex(1);
    EXPECT_EQ(popup.Text(), "Normal");
    // An index beyond the rows clears the choice instead of failing. Going from 1 to -1 is a
    // change, so Change has been raised twice by now.
    popup.setListIndex(7);
    EXPECT_EQ(popup.ListIndex(), -1);
    EXPECT_EQ(changes, 2);
    // Reading is stricter than choosing: with two rows, index 2 throws.
    EXPECT_THROW(popup.List(2), OutOfBoundsException);

    // The new rows replace the old ones, 4 in all and not 6. A carriage return separates them
    // here; a later test uses line feeds.
    popup.setInitialValue("1000\r10000\r100000\r1000000");
    EXPECT_EQ(popup.ListCount(), 4);
    EXPECT_EQ(popup.List(3), "1000000");
}

TEST(Controls, APopupHearsAPressBeforeItsRowsShow) {
    PopupMenu popup(nullptr);
    popup.resize(80, 20);
    popup.AddRow("0");
    int presses = 0;
    // The handler rebuilds the rows during the press, so a list filled on demand is up to date
    // before it opens. Two rows afterwards prove that the rebuild took effect.
    popup.MouseDown.Attach([&](PopupMenu& sender, int x, int y) {
        ++presses;
        sender.DeleteAllRows();
        sender.AddRow("0");
        sender.AddRow("1");
        return true; // keep the rows from showing in this test
    });
    QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(popup.ListCount(), 2);
}

TEST(Controls, AWheelOverAClosedPopupLeavesItsChoiceTheKeyboardChangesIt) {
    PopupMenu popup(nullptr);
    popup.resize(80, 20);
    popup.setInitialValue("Left\nCenter\nRight");
    // The middle row is chosen so that a wheel notch in either direction would have a row to move
    // to.
    popup.setListIndex(1);
    int changes = 0;
    popup.Change.Attach([&](PopupMenu&) { ++changes; });
    for (const int notch : {-120, 120}) {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, popup.mapToGlobal(at), {}, {0, notch}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&popup, &wheel);
    }
    EXPECT_EQ(popup.ListIndex(), 1);
    EXPECT_EQ(changes, 0);
    // Shows that the choice can still be changed and that Change is connected, so the zero above
    // is not due to a dead handler.
    QTest::keyClick(&popup, Qt::Key_Down);
    EXPECT_EQ(popup.ListIndex(), 2);
    EXPECT_EQ(changes, 1);
}

// The size is checked in pixels, so it does not depend on the screen's resolution, and switching
// to italic must not lose it.
TEST(Controls, TextSizesAreInLayoutPoints) {
    Label label(nullptr);
    label.setTextSize(9);
    EXPECT_EQ(label.font().pixelSize(), 9);
    label.setItalic(true);
    EXPECT_TRUE(label.Italic());
    EXPECT_EQ(label.font().pixelSize(), 9);
    label.setTextAlign(Label::AlignRight);
    EXPECT_TRUE(label.alignment() & Qt::AlignRight);

    // A text wider than its box is drawn smaller, to stay whole.
    label.resize(22, 20);
    label.setTextSize(10);
    label.setText("Align");
    // The font shrinks until the text fits the 22 pixels. The size that was set is remembered, so
    // the wider label below returns to 10.
    EXPECT_LT(label.font().pixelSize(), 10);
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance("Align"), 22);
    label.show(); // a hidden widget hears of a new size when it shows
    label.resize(100, 20);
    EXPECT_EQ(label.font().pixelSize(), 10);
}

namespace {
// A popup whose face a test can look at.
class FacedPopup : public PopupMenu {
public:
    // The choice is looked up by its text and must be one of these rows, or the popup would show
    // no choice.
    FacedPopup(int width, const QString& choice) : PopupMenu(nullptr) {
        setInitialValue("Default\nNormal\nCheckBox\nEditable");
        setListIndex(findText(choice));
        resize(width, 15);
    }
    // Where the choice is drawn, and the bounds of the ink drawn there.
    QRect field() const {
        QStyleOptionComboBox option;
        // initStyleOption is protected in QComboBox, which is why the popup is subclassed for the
        // test.
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    }
    // Draws the widget into an image and unites all pixels darker than mid-grey within the text
    // field. This relies on dark text on a light face and on one image pixel per widget unit. With
    // no such pixel the rectangle stays empty.
    QRect ink() {
        const QImage face = grab().toImage();
        QRect bounds;
        const QRect f = field();
        for (int y = f.top(); y <= f.bottom(); ++y)
            for (int x = f.left(); x <= f.right(); ++x)
                if (qGray(face.pixel(x, y)) < 128) bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
};
} // namespace

// A choice that fits stays as it is; the palette's type popup, 74 x 15 at the
// default text size, is too narrow for "CheckBox".
TEST(Controls, APopupsChoiceWiderThanItsFaceIsDrawnSmallerThere) {
    const struct {
        const char* choice;
        bool fits;
    } cases[] = {{"CheckBox", false}, {"Normal", true}};
    for (const auto& c : cases) {
        // The 300-wide popup has room for either choice and serves as the reference for text at
        // its full size.
        FacedPopup narrow(74, c.choice), wide(300, c.choice);
        const QRect ink = narrow.ink(), whole = wide.ink();
        ASSERT_FALSE(ink.isEmpty()) << c.choice;
        // Ink in the field's last column would mean the text may run on beyond it, so it must end
        // before that.
        EXPECT_LT(ink.right(), narrow.field().right()) << c.choice << ": cut at the face's edge";
        if (c.fits) EXPECT_EQ(ink, whole) << c.choice;
        else EXPECT_LT(ink.height(), whole.height()) << c.choice;
    }
}

TEST(Dialogs, TheColourChooserWritesOnlyAConfirmedColour) {
    Color color(0x123456);
    // An empty answer stands for a cancelled dialog: SelectColor returns false and leaves the
    // caller's colour as it was.
    SetColorChooser([](Color, const QString&) { return std::nullopt; });
    EXPECT_FALSE(SelectColor(color, "Select a color"));
    EXPECT_EQ(color, Color(0x123456));
    SetColorChooser([](Color current, const QString& prompt) {
        EXPECT_EQ(prompt, "Select a color");
        // Adding 1 to the colour handed in shows both that the chooser starts from the current
        // colour and that its answer is written back: 0x123456 becomes 0x123457.
        return std::optional<Color>(Color(current.Value() + 1));
    });
    EXPECT_TRUE(SelectColor(color, "Select a color"));
    EXPECT_EQ(color, Color(0x123457));
    // The chooser is shared by the whole program, and the next test needs the real dialog.
    SetColorChooser(nullptr);
}

TEST(Dialogs, TheSystemColourChooserAnswersWhatTheUserConfirms) {
    // The real dialog, confirmed with the colour it opened on.
    QTimer::singleShot(0, [] {
        // SelectColor blocks until the dialog closes, so this has to be queued beforehand and runs
        // inside the dialog's own event loop.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QColorDialog*>(widget); dialog && dialog->isVisible()) dialog->accept();
    });
    Color color(0x336699);
    EXPECT_TRUE(SelectColor(color, "Select a color"));
    EXPECT_EQ(color, Color(0x336699));
}

TEST(Controls, AFailingHandlerIsReportedNotThrownIntoTheEventLoop) {
    // Must exist before the click: otherwise the suite's own report would fail this test. Its
    // destructor puts that report back.
    RecordedReports recorded;
    PushButton button(nullptr);
    button.resize(80, 20);
    // Qt does not support exceptions passing through its event loop, so the handler's exception
    // has to be caught on the way and reported, once and with its message.
    button.Action.Attach([](PushButton&) { throw NilObjectException("window gone"); });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(recorded.reports.size(), 1u);
    EXPECT_EQ(recorded.reports[0].message, "window gone");
}
