#pragma once
// Language list ("language.txt"), language files (code + ".lan"), the
// language map Dictionaries->LangTexts and the help-menu entries. The language
// menu and window and the retranslation of open windows are in app/LanguageMenu.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- files
// Text of a language file or list as UTF-8: a UTF-8 or UTF-16 LE byte-order
// mark selects that encoding, anything else is read as Windows-1252.
std::string DecodeLanguageText(std::string_view bytes);

struct LanguageFileEntry {
  std::string group;  // as written
  std::string key;    // as written (the map key lower-cases it)
  std::string value;  // blanks and tabs around it removed, escapes untouched
};
// Entries of an INI-style language file in file order; entries before the
// first group, comments, empty lines and lines without "=" are left out.
std::vector<LanguageFileEntry> ParseLanguageFile(std::string_view utf8Text);
// "[" + group + "]_" + lower-case key.
std::string LanguageMapKey(const LanguageFileEntry& entry);
// Backslash escapes \" \\ \a \b \f \n \r \t \v; any other backslash stays.
std::string TranslateEscapes(std::string_view text);

struct LanguageListLine {
  std::string code;   // field 1
  std::string name;   // field 2 (display name)
  int64_t fileId = 0; // field 3 as written (not used as a menu id)
};
// Lines of "language.txt": "code;display name;id".
std::vector<LanguageListLine> ParseLanguageList(std::string_view utf8Text);

// Language codes become file names and URLs: 2 to 8 ASCII letters only.
bool IsValidLanguageCode(std::string_view code);

// Language menu items get ids of their own range, by their line in
// "language.txt", so that no downloaded id can fire another command.
inline constexpr int Menu_LanguageFirst = 300;
inline constexpr int Menu_LanguageCount = 400;
// Help entries beyond this number are not made into menu items.
inline constexpr int HelpMenu_MaxEntry = 99;

// ---------------------------------------------------------------- language map
// Start-up load: may download missing files, sets UserData->Language from
// "language.txt", fills LangTexts (escapes untranslated) and HelpMenu. 1.
int LoadLanguage();
// Reloads English and code from the local files with escapes translated;
// fills the help titles and pages. 1.
int ReloadLanguage(const std::string& code);
// Rebuilds Lists->InstalledLanguages and Lists->AllLanguages. 1.
int ReadLanguageList();
// Display name and code of the language of a new profile (from the locale).
std::string GetDefaultLanguage();
std::string GetWindowsLanguageCode();
// Program code of an ISO 639-1 language ("cs" -> "cz"); "en" when unknown.
std::string LanguageCodeOfLocale(std::string_view iso);
