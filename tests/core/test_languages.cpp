// Language list, language files and the language map.
#include "TestHome.h"
#include "core/Language.h"
#include "core/CoreHooks.h"
#include "core/Utilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_downloads;
int RecordDownload(const std::string& name, int) {
  g_downloads.push_back(name);
  return 0;
}

class Languages : public ::testing::Test {
 protected:
  TestHome env;
  void SetUp() override {
    env.Start();
    g_downloads.clear();
    Core_Hooks = CoreHooks{};
    Core_Hooks.DownloadLanguageFiles = RecordDownload;
  }
  void TearDown() override {
    Core_Hooks = CoreHooks{};
    env.Stop();
  }
  static void InstallFixture(const char* name) {
    fs::copy_file(fs::path(TC_FIXTURES) / "language" / name, Paths->LanguageDir + name,
                  fs::copy_options::overwrite_existing);
  }
  static void Put(const std::string& name, const std::string& bytes) { WriteText(Paths->LanguageDir + name, bytes); }
  static std::string Text(const std::string& key) { return LangText(key); }
};

TEST(LanguageFile, LinesOfAnIniFile) {
  const auto entries = ParseLanguageFile(
      "before=not read\r\n"
      "[windows]\r\n"
      "  ; a comment\r\n"
      "\r\n"
      "no equals sign here\r\n"
      "\t Title \t=  Main window  \r\n"
      "empty=\r\n"
      "=no key\r\n"
      "[Buttons]\n"
      "Close=Close=it\n"
      "[not a group=1\n"
      "x = y");
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(LanguageMapKey(entries[0]), "[windows]_title");
  EXPECT_EQ(entries[0].value, "Main window");
  EXPECT_EQ(entries[1].value, "");
  EXPECT_EQ(entries[2].key, "");
  // The group keeps its case, the key does not; the value keeps its own "=".
  EXPECT_EQ(LanguageMapKey(entries[3]), "[Buttons]_close");
  EXPECT_EQ(entries[3].value, "Close=it");
  EXPECT_EQ(entries[4].key, "[not a group");
  EXPECT_EQ(LanguageMapKey(entries[5]), "[Buttons]_x");
}

TEST(LanguageFile, EncodingsByByteOrderMark) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"utf-8 bom", "\xEF\xBB\xBF\xC3\xA4=\xE2\x82\xAC", "\xC3\xA4=\xE2\x82\xAC"},
      {"utf-16 le bom", std::string("\xFF\xFE" "a\0=\0\xE4\0\x3D\xD8\x00\xDE", 12), "a=\xC3\xA4\xF0\x9F\x98\x80"},
      {"utf-16 lone half", std::string("\xFF\xFE\x00\xD8x\0", 6), "\xEF\xBF\xBDx"},
      {"windows-1252", "\x80 \xE4 \x81 \x9F", "\xE2\x82\xAC \xC3\xA4 \xC2\x81 \xC5\xB8"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeLanguageText(c.bytes), c.text) << c.name;
}

TEST(LanguageFile, EscapesAreTranslatedOnRequest) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{R"(a\nb)", "a\nb"},       {R"(\"q\")", "\"q\""}, {R"(c:\\x)", "c:\\x"},
               {R"(\t\r\a\b\f\v)", "\t\r\a\b\f\v"}, {R"(\x\)", "\\x\\"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(TranslateEscapes(c.in), c.out) << c.in;
}

TEST(LanguageFile, LanguageListFieldsAndCodes) {
  const auto lines = ParseLanguageList("de;Deutsch;21\r\nfr;Fran\xC3\xA7" "ais\nxx\n;;\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].code, "de");
  EXPECT_EQ(lines[0].name, "Deutsch");
  EXPECT_EQ(lines[0].fileId, 21);
  EXPECT_EQ(lines[1].name, "Fran\xC3\xA7" "ais");
  EXPECT_EQ(lines[1].fileId, 0);
  EXPECT_EQ(lines[2].name, "");
  for (const char* bad : {"", "e", "../en", "en.lan", "de_DE", "abcdefghi", "d e"})
    EXPECT_FALSE(IsValidLanguageCode(bad)) << bad;
  for (const char* good : {"en", "DE", "pt", "abcdefgh"}) EXPECT_TRUE(IsValidLanguageCode(good)) << good;
}

TEST_F(Languages, ChosenLanguageOverEnglish) {
  for (const char* f : {"en.lan", "de.lan", "language.txt"}) InstallFixture(f);
  UserData->LanguageID = "de";
  UserData->Language = "English";
  EXPECT_EQ(LoadLanguage(), 1);
  EXPECT_TRUE(g_downloads.empty());
  EXPECT_EQ(UserData->Language, "Deutsch");
  EXPECT_EQ(Text("[buttons]_close"), "Schlie\xC3\x9F" "en");
  EXPECT_EQ(Text("[buttons]_save"), "Speichern");
  EXPECT_EQ(Text("[buttons]_apply"), "Apply");  // an empty value leaves English
  EXPECT_EQ(Text("[buttons]_delete"), "Delete");  // "[Buttons]" is another group
  EXPECT_EQ(Text("[Buttons]_delete"), "L\xC3\xB6schen");
  EXPECT_EQ(Text("[start]_nurdeutsch"), "Nur in dieser Sprache");
  EXPECT_EQ(Text("[start]_no such key"), "");
  // Escapes stay as written until the reload.
  EXPECT_EQ(Text("[messages]_msgrestart2"), "Bitte starten Sie das Programm neu.\\nDanke.");
  ReloadLanguage("de");
  EXPECT_EQ(Text("[messages]_msgrestart2"), "Bitte starten Sie das Programm neu.\nDanke.");
  // Help: English makes the entries, German renames them but adds none.
  ASSERT_EQ(Clubs->HelpMenu.size(), 3u);
  EXPECT_EQ(Clubs->HelpMenu[1].MenuId, 143);
  EXPECT_EQ(Clubs->HelpMenu[1].Title, "Handbuch");
  EXPECT_EQ(Clubs->HelpMenu[2].Title, "Frequently asked questions");
  EXPECT_EQ(Clubs->HelpMenu[0].MenuId, 0);
  EXPECT_EQ(Text("[menu]_help_5"), "Nur auf Deutsch");
}

TEST_F(Languages, EnglishCodeReadsOnlyTheEnglishFile) {
  for (const char* f : {"en.lan", "de.lan", "language.txt"}) InstallFixture(f);
  UserData->LanguageID = "en";
  UserData->Language = "Deutsch";
  LoadLanguage();
  EXPECT_EQ(UserData->Language, "English");
  EXPECT_EQ(Text("[buttons]_close"), "Close");
}

TEST_F(Languages, MissingFilesAreDownloadedOnlyForSafeNames) {
  struct Case {
    const char* code;
    std::vector<std::string> downloads;
  } cases[] = {
      {"de", {"language.txt", "en.lan", "de.lan"}},
      {"en", {"language.txt", "en.lan"}},
      {"../../x", {"language.txt", "en.lan"}},
  };
  for (const auto& c : cases) {
    g_downloads.clear();
    UserData->LanguageID = c.code;
    UserData->Language = "Deutsch";
    EXPECT_EQ(LoadLanguage(), 1);
    EXPECT_EQ(g_downloads, c.downloads) << c.code;
  }
  // An empty English file counts as missing.
  Put("en.lan", "");
  Put("language.txt", "");
  g_downloads.clear();
  UserData->LanguageID = "en";
  LoadLanguage();
  EXPECT_EQ(g_downloads, std::vector<std::string>{"en.lan"});
}

TEST_F(Languages, OddFilesLoadWhatTheyHold) {
  std::string huge(1 << 20, 'x');
  Put("en.lan", "[buttons]\nclose=first\nclose=second\n" "broken line\n[messages]\nhuge=" + huge + "\n");
  // A file in UTF-16 is read as such.
  std::string u16 = "\xFF\xFE";
  for (char c : std::string("[buttons]\nok=\xE4\n")) u16 += std::string{c, '\0'};
  Put("xy.lan", u16);
  UserData->LanguageID = "xy";
  UserData->Language = "X";
  LoadLanguage();
  EXPECT_EQ(Text("[buttons]_close"), "second");
  EXPECT_EQ(Text("[messages]_huge"), huge);
  EXPECT_EQ(Text("[buttons]_ok"), "\xC3\xA4");
}

TEST_F(Languages, HelpEntriesFromEnglishOnly) {
  Put("en.lan", "[menu]\nhelp_1=One\nhelp_3=Three\nhelp_-2=Minus\nhelp_100000000=Huge\n");
  Put("de.lan", "[menu]\nhelp_4=Vier\nhelp_3=Drei\n");
  Dictionaries->HelpTexts = {{"en_1.html", "<p>one</p>"}, {"en_3.html", "<p>three</p>"}, {"de_3.html", "<p>drei</p>"}};
  ReloadLanguage("de");
  const auto& help = Clubs->HelpMenu;
  ASSERT_EQ(help.size(), 4u);
  EXPECT_EQ(help[1].MenuId, 143);
  EXPECT_EQ(help[1].Page, "<p>one</p>");
  EXPECT_EQ(help[2].MenuId, 0);
  EXPECT_EQ(help[2].Title, "");
  EXPECT_EQ(help[3].MenuId, 145);
  EXPECT_EQ(help[3].Title, "Drei");
  EXPECT_EQ(help[3].Page, "<p>drei</p>");
  EXPECT_EQ(Text("[menu]_help_-2"), "Minus");
  EXPECT_EQ(Text("[menu]_help_4"), "Vier");
}

TEST_F(Languages, InstalledAndDownloadableLists) {
  InstallFixture("language.txt");
  Put("en.lan", "[x]\n");
  Put("DE.lan", "[x]\n");           // a file name in capitals counts for "de"
  Put("it.lan", "[x]\n");           // not listed: in neither list
  Put("language.txt", "\xEF\xBB\xBFpt;Portugu\xC3\xAAs;5\nen;English;29\nde;Deutsch;31\n../x;Bad;7\nfr;Fran\xC3\xA7" "ais;91\n");
  ReadLanguageList();
  const auto& installed = Lists->InstalledLanguages;
  const auto& all = Lists->AllLanguages;
  ASSERT_EQ(installed.size(), 2u);
  EXPECT_EQ(installed[0].Code, "de");
  EXPECT_EQ(installed[1].Code, "en");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Code, "fr");
  EXPECT_EQ(all[1].Code, "pt");
  // Menu ids come from the language range by line, never from the file (29 is Exit, 91 a link).
  EXPECT_EQ(installed[1].MenuId, Menu_LanguageFirst + 1);
  EXPECT_EQ(installed[0].MenuId, Menu_LanguageFirst + 2);
  EXPECT_EQ(all[0].MenuId, Menu_LanguageFirst + 4);
}

TEST_F(Languages, DefaultsOfANewProfile) {
  struct Case {
    const char* iso;
    const char* code;
  } cases[] = {{"de", "de"}, {"cs", "cz"}, {"sv", "se"}, {"uk", "ua"}, {"sr", "hr"}, {"ja", "en"}, {"", "en"}};
  for (const auto& c : cases) EXPECT_EQ(LanguageCodeOfLocale(c.iso), c.code) << c.iso;
  InstallFixture("language.txt");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(GetDefaultLanguage(), "Deutsch");
  EXPECT_EQ(GetWindowsLanguageCode(), "de");
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(GetDefaultLanguage(), "English");
  EXPECT_EQ(GetWindowsLanguageCode(), "en");
  unsetenv("LC_ALL");
}

// Every key the program looks up has an English text in the sample file.
TEST(LanguageFixture, EnglishFileHoldsTheKeysInUse) {
  const auto entries = ParseLanguageFile(DecodeLanguageText(ReadText(std::string(TC_FIXTURES) + "/language/en.lan")));
  std::set<std::string> keys;
  for (const auto& e : entries) keys.insert(LanguageMapKey(e));
  for (const char* key : {"[windows]_winerror", "[messages]_msgrestart2", "[buttons]_apply", "[tabs]_taberror",
                          "[start]_tbbtndonate", "[menu]_ctxft4dmc", "[user]_lbllig", "[statistics]_southamerica",
                          "[myawards]_requested", "[about]_txt1", "[init]_importmembers"})
    EXPECT_TRUE(keys.count(key)) << key;
  for (const auto& e : entries) EXPECT_FALSE(e.value.empty()) << LanguageMapKey(e);
}

}  // namespace
