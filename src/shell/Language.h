#pragma once
// Language list, language files and the language map (LangTexts); the
// language window.

// Start-up load of the language texts (English first, then the profile's language).
int LoadLanguage();
// The language window 4 (item 24 of the language popup).
int OpenLanguageWindow();
