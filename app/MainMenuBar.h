#pragma once
// The application's one menu bar: File (Quit) and Edit (Undo, Cut, Copy,
// Paste, Delete, Select All). Its items carry fixed names by which the rest
// of the program finds them ("EditCopy", "EditCut").
#include "framework/MenuBar.h"

class MainMenuBar : public framework::MenuBar {
public:
    // Builds both menus.
    MainMenuBar();

    void Untitled0(); // the File menu
    void Untitled1(); // the Edit menu
};

// The one menu bar, made on the first call.
framework::Ref<class MainMenuBar> MainMenuBar();

// The Edit menu's Copy and Cut items of the application's menu bar.
using framework::EditCopy;
using framework::EditCut;
