// The editor's model: construction, the text and selection properties, the
// state properties and the three timers.
#include "grid/CellEdit.h"

#include "framework/Numbers.h"

#include <algorithm>
#include <cstdlib>

namespace ruVexTabulon {

using framework::Timer;

namespace {
// Each tick toggles the caret, so it shows for 550 ms and hides for 550 ms, a full cycle of 1100
// ms.
constexpr int kCaretBlinkMs = 550;
constexpr int kRenderDelayMs = 5;

Timer& makeTimer(framework::Ref<Timer>& timer, int period) {
    timer = framework::New<Timer>();
    timer->setPeriod(period);
    return *timer;
}
} // namespace

CellEdit::CellEdit() : mFont(framework::Graphics::DefaultFont()) {
    // The handler captures this, as the other two do, which is why the destructor detaches all
    // three.
    makeTimer(CaretTimer, kCaretBlinkMs).Action.Attach([this](Timer& t) { CaretTimerRun(t); });
    CaretTimer->setMode(Timer::ModeMultiple);
    makeTimer(RenderTimer, kRenderDelayMs).Action.Attach([this](Timer& t) { RenderTimerRun(t); });
    // A virtual call inside a constructor reaches CellEdit's own DblTime, not an override. The
    // interval is read once, in seconds: 0.5 becomes 500 ms.
    makeTimer(tripleClickTimer, framework::ToInteger(DblTime() * 1000))
        .Action.Attach([this](Timer& t) { tripleClickTimerRun(t); });

    // Apostrophe, full stop, the digits and the colon, and the Latin letters
    // hold a word together; every code from 128 on does too (isWordChar).
    WordChar['\''] = WordChar['.'] = true;
    for (int c = '0'; c <= ':'; ++c) WordChar[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) WordChar[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) WordChar[c] = true;

    render = framework::New<framework::Picture>(1, 1);
}

CellEdit::~CellEdit() {
    for (auto* timer : {&CaretTimer, &RenderTimer, &tripleClickTimer}) (*timer)->Action.Detach();
}

// ---- text and selection ----

void CellEdit::setText(const QString& text) {
    mText = text;
    // Drawing later lets a caller place the caret after changing the text, so both show in the
    // same redraw.
    RenderTimer->setMode(Timer::ModeSingle);
    TextChange.Raise(*this);
}

int CellEdit::SelStart() const { return std::min(selA, selB); }

int CellEdit::SelLength() const {
    // Subtracted in 64 bits because the distance can exceed an int: from -1 to 2147483647 it is
    // 2147483648.
    const long long distance = std::llabs(static_cast<long long>(selA) - selB);
    return static_cast<int>(std::min<long long>(distance, framework::kInt32Max));
}

void CellEdit::setSelStart(int start) {
    // Read before either end moves. With selA 2 and selB 5, a start of 4 gives 4 and 7; with the
    // two swapped, selB becomes 4 and selA 7.
    const int length = SelLength();
    if (selA < selB) {
        selA = start;
        selB = framework::SaturatingAdd(start, length);
    } else {
        selB = start;
        selA = framework::SaturatingAdd(start, length);
    }
    applyCaretState(true);
}

void CellEdit::setSelLength(int length) {
    // The lower end stays put. Equal ends take the else branch, so widening a caret at 4 by 3
    // leaves selB at 4 and moves selA to 7.
    if (selA < selB) selB = framework::SaturatingAdd(selA, length);
    else selA = framework::SaturatingAdd(selB, length);
    applyCaretState(false);
    if (length != 0) invalidate(); // the caret, now hidden, leaves the picture
}

void CellEdit::applyCaretState(bool restartBlink) {
    CaretVisible = SelLength() == 0;
    if (!CaretVisible) {
        CaretTimer->setMode(Timer::ModeOff);
        return;
    }
    if (restartBlink) CaretTimer->setMode(Timer::ModeOff);
    CaretTimer->setMode(Timer::ModeMultiple);
}

// ---- placement, look and state ----

void CellEdit::setWidth(int width) {
    mWidth = width;
    renderNow();
}

void CellEdit::setAlignment(int alignment) {
    mAlignment = alignment;
    // Needed for text too long to fit: the render's own AdjustOffset(-1) only realigns text that
    // fits and never scrolls to a position.
    AdjustOffset(SelStart());
    renderNow();
}

void CellEdit::setHasFocus(bool focus) {
    mHasFocus = focus;
    if (focus) AdjustOffset(SelStart());
    renderNow();
}

void CellEdit::setActive(bool active) {
    mActive = active;
    renderNow();
}

void CellEdit::setVisible(bool visible) {
    mVisible = visible;
    NeedsDisplay.Raise(*this);
    // A running blink would render the hidden editor at every tick.
    if (!visible) CaretTimer->setMode(Timer::ModeOff);
    else if (SelLength() == 0) CaretTimer->setMode(Timer::ModeMultiple);
}

// ---- timers ----

void CellEdit::CaretTimerRun(Timer&) {
    CaretVisible = !CaretVisible;
    renderNow();
}

void CellEdit::RenderTimerRun(Timer&) { renderNow(); }

void CellEdit::tripleClickTimerRun(Timer&) { CanTripleClick = false; }

} // namespace ruVexTabulon
