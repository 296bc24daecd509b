#pragma once
// ruVexTabulon::CellEdit: the grid's in-place, single-line text editor.
//
// A plain object, not a control: it has no window and draws nothing on screen
// by itself. It holds a text, a two-ended selection (an anchor and a moving
// end), a horizontal scroll offset and a focus state, renders itself into a
// backing picture and reports to its owner only through its events. The owner
// places it (view pixels), hands it keys, presses, drags and drops, and copies
// its picture into its own drawing with Paint.
//
// Positions lie between characters (code points): 0 before the first, the
// text's length after the last. The setters store what they are given; the
// callers keep positions within the text.
#include "framework/DragItem.h"
#include "framework/Event.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Ref.h"
#include "framework/Timer.h"

#include <QFont>
#include <QString>
#include <array>

namespace ruVexTabulon {

class CellEdit : public framework::Object {
    friend class CellEditTestAccess; // white-box tests

public:
    // Alignment codes, those of the grid's columns.
    static constexpr int AlignDefault = 0;
    static constexpr int AlignLeft = 1;
    static constexpr int AlignCenter = 2;
    static constexpr int AlignRight = 3;

    // Starts the caret blink; the editor is invisible, unfocused and empty.
    CellEdit();
    ~CellEdit() override;
    CellEdit(const CellEdit&) = delete;
    CellEdit& operator=(const CellEdit&) = delete;

    // ---- events: the owner hears of the editor only through these; each
    //      handler receives the editor first ----
    // After every change of the text, the owner's loading of one included.
    framework::Event<void(CellEdit&)> TextChange;
    // Return or line feed reached the editor's own key handling, or text was dropped.
    framework::Event<void(CellEdit&, const QString& text)> Exited;
    // The picture was redrawn, or the visibility changed: paint the editor again.
    framework::Event<void(CellEdit&)> NeedsDisplay;
    // Raised first for every key; True consumes the key and the editor leaves it alone.
    framework::Event<bool(CellEdit&, const QString& key)> KeyDown;

    // ---- text and selection ----
    QString Text() const { return mText; }
    // Keeps the selection as it is; the redraw follows 5 ms later.
    void setText(const QString& text);
    int SelStart() const;
    // Keeps the length and which end is the anchor; restarts the blink of a caret.
    void setSelStart(int start);
    int SelLength() const;
    // Keeps the start; a caret blinks, a range hides it.
    void setSelLength(int length);
    virtual void SelectAll();

    // ---- placement, size and look, written by the owner ----
    // View pixels; setting it redraws.
    int Width() const { return mWidth; }
    void setWidth(int width);
    // View pixels; writing it redraws nothing.
    int Height = 0;
    // Where Paint puts the picture in the owner's drawing context (view pixels).
    int Left = 0;
    int Top = 0;
    // Picture pixels per view pixel.
    int BackingScale = 1;
    // Font name (empty: the default font) and size in points before the
    // backing scale (0: the default size).
    QString TextFont;
    int TextSize = 0;
    // An alignment code; text that fits is placed by it.
    int Alignment() const { return mAlignment; }
    void setAlignment(int alignment);

    // ---- state: the caret shows only while focused and active ----
    bool HasFocus() const { return mHasFocus; }
    void setHasFocus(bool focus);
    bool Active() const { return mActive; }
    void setActive(bool active);
    bool Visible() const { return mVisible; }
    void setVisible(bool visible);

    // ---- drawing ----
    // Draws the picture into (Left, Top, Width, Height) of g, rendering it
    // first (without an event) when there is none yet or force is True.
    virtual void Paint(framework::Graphics& g, bool force);
    // Drops the picture and renders it anew without an event (after a move).
    virtual void invalidate();

    // ---- keys: the text of one key, as the framework hands it over ----
    // Offers the key to the KeyDown event, then edits or moves the caret;
    // answers True.
    virtual bool HandleKeyDown(const QString& key);

    // ---- pointer: x in view pixels from the editor's left edge; y unused ----
    // Places the caret (answers True: the editor takes the press).
    virtual bool MouseDown(int x, int y);
    // Selects the word under the pointer; within the double-click interval
    // after that, the whole text.
    virtual void doubleclick(int x, int y);
    // Extends the selection from the press to x.
    virtual void MouseDrag(int x);
    virtual void MouseUp(int x);
    // x of the last press.
    int LastDownX = 0;

    // ---- clipboard and dropped text (always kept on one line) ----
    // Copies the selection; False when nothing is selected.
    virtual bool CopyText();
    // Replaces the selection with the clipboard's text; False when it has none.
    virtual bool PasteText();
    // The caret follows a text drag (answers True: the editor accepts it).
    virtual bool DragOver(int x);
    // The dropped text replaces the selection and stays selected.
    virtual void Drop(const framework::Ref<framework::DragItem>& obj);

    // The system double-click interval in seconds (0 when there is none).
    virtual double DblTime();

private:
    // ---- rendering and horizontal scrolling ----
    void doRender(bool silent);
    void AdjustOffset(int position);
    int IndexFromX(int x);
    // Width of the first count characters, in picture pixels.
    double measure(int count) const;
    // The picture's size and the text size it is drawn at, in picture pixels.
    long long pictureWidth() const;
    long long pictureHeight() const;
    double pictureTextSize() const;

    // ---- editing ----
    // The modifier keys as they are while a key is handled.
    struct Modifiers {
        bool shift = false;
        bool option = false;
        bool command = false;
    };
    int NextWord(int position, bool forward) const;
    bool isWordChar(char32_t code) const;
    void moveLeft(const Modifiers& held, int end);
    void moveRight(const Modifiers& held, int start, int textLength);
    // A caret at position, nothing selected.
    void placeCaret(int position);
    // The selection's moving end to position; the anchor stays.
    void extendTo(int position);
    // Puts s in place of the selection; the selection itself is left alone.
    void replaceSelection(const QString& s);
    // The caret position under x, within the text.
    int positionAt(int x);
    // Redraws and raises NeedsDisplay.
    void renderNow() { doRender(false); }

    // ---- timers ----
    void CaretTimerRun(framework::Timer& t);
    void RenderTimerRun(framework::Timer& t);
    void tripleClickTimerRun(framework::Timer& t);
    // Shows the caret with a fresh blink, or hides it while a range is selected.
    void applyCaretState(bool restartBlink);

    QString mText;
    int selA = 0; // the anchor
    int selB = 0; // the moving end, where the caret is
    int mWidth = 0;
    int mAlignment = 0;
    int xOffset = 0; // picture pixels: the text starts at x = 3 - xOffset
    framework::Ref<framework::Timer> CaretTimer;
    bool CaretVisible = false;
    bool mHasFocus = false;
    bool mActive = false;
    framework::Ref<framework::Picture> render;
    QFont mFont; // the font of the last render, which widths are measured in
    double mRenderedTextSize = 0;
    framework::Ref<framework::Timer> RenderTimer;
    std::array<bool, 129> WordChar{};
    framework::Ref<framework::Timer> tripleClickTimer;
    bool CanTripleClick = false;
    bool mVisible = false;
};

} // namespace ruVexTabulon
