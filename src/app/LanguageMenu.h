#pragma once
// The language popup menu 50, the language window 4 and the retranslation of
// every open window after a change of language.
#include "core/Language.h"

#include <string>

// ---------------------------------------------------------------- menu, window
int BuildLanguageMenu();
// Menu handler of the language items (reads EventMenu()).
void OnLanguageMenu();
// The language window 4 (item 24 of the language popup).
int OpenLanguageWindow();
// Gadgets of window 4.
inline constexpr int Gadget_LanguageCombo = 406;
inline constexpr int Gadget_LanguageCancel = 407;
inline constexpr int Gadget_LanguageDelete = 408;
// Its Cancel and Delete buttons.
void OnLanguageWindowButton(int gadget);

// ---------------------------------------------------------------- retranslation
// Reloads the language map for code and writes the new texts into every open
// window, menu, tooltip and tab. 0.
int RetranslateUI(const std::string& code);
