// Language list, language files and the language map.
#include "core/Language.h"

#include "foundation/FastString.h"
#include "platform/SystemFacts.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/CoreHooks.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Windows-1252 0x80-0x9F; the five unassigned bytes keep their C1 value as
// the system's conversion does. The rest of the code page is Latin-1.
const uint16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Takes the bytes after the byte-order mark, two per unit, low byte first. An odd last byte is
// dropped by the loop condition, and a surrogate without its partner becomes U+FFFD, so the result
// stays valid UTF-8.
std::string FromUtf16Le(std::string_view b) {
  std::string out;
  out.reserve(b.size());
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    uint32_t u = uint8_t(b[i]) | (uint32_t(uint8_t(b[i + 1])) << 8);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < b.size()) {
      const uint32_t lo = uint8_t(b[i + 2]) | (uint32_t(uint8_t(b[i + 3])) << 8);
      if (lo >= 0xDC00 && lo < 0xE000) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        // The extra step of i passes over the low half, which would otherwise be decoded again as
        // a lone surrogate.
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        i += 2;
      } else {
        // i stays on this unit, so the one after it is still decoded in its own right.
        u = 0xFFFD;
      }
    } else if (u >= 0xD800 && u < 0xE000) {
      u = 0xFFFD;
    }
    Utf8Append(out, u);
  }
  return out;
}

// The result is a view into the caller's text and lives no longer than it. Carriage returns are
// not trimmed; ParseLanguageFile removes them first.
std::string_view TrimBlanks(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Changes ASCII letters only. Bytes of multi-byte UTF-8 characters lie outside A to Z and pass
// unchanged, whatever the system locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Leading decimal number of text after blanks (optional sign); 0 when there is none.
int64_t LeadingFieldNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t n = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Checked before the multiplication, so n ends at 1000000009 at most and a long run of digits
    // cannot overflow.
    if (n > 100000000) break;  // far beyond any help number
    n = n * 10 + (s[i] - '0');
  }
  return negative ? -n : n;
}

// Field (0-based) of text split at "_"; "" when missing.
std::string_view UnderscoreField(std::string_view text, int index) {
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const size_t p = text.find('_', start);
    if (p == std::string_view::npos) return {};
    start = p + 1;
  }
  const size_t end = text.find('_', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The group must be written "[menu]" in lower case, since LanguageMapKey lowers the key but not
// the group.
bool IsHelpKey(const std::string& mapKey) { return mapKey.find("[menu]_help_") != std::string::npos; }

// Help number of a map key "[menu]_help_N"; -1 when it makes no help entry.
int64_t HelpNumber(const std::string& mapKey) {
  // "[menu]_help_7" splits into "[menu]", "help" and "7", so field 2 gives 7. A field without
  // digits gives 0, and a minus sign gives a negative number, which the callers skip as they do
  // -1.
  const int64_t n = LeadingFieldNumber(UnderscoreField(mapKey, 2));
  return n > HelpMenu_MaxEntry ? -1 : n;
}

// Page text of help entry n in language code: the first help page whose name
// holds code + "_" and whose second "_" field is n.
std::string HelpPage(const std::string& code, int64_t n) {
  const std::string tag = code + "_";
  for (const auto& [name, page] : Dictionaries->HelpTexts)
    if (name.find(tag) != std::string::npos && LeadingFieldNumber(UnderscoreField(name, 1)) == n) return page;
  return {};
}

std::vector<LanguageFileEntry> ReadLanguageFile(const std::string& path, bool* opened) {
  const std::string bytes = ReadWholeFile(path, opened);
  return ParseLanguageFile(DecodeLanguageText(bytes));
}

std::string LanguageFilePath(const std::string& code) { return Paths->LanguageDir + code + ".lan"; }

// English pass: every entry is stored (a later one wins); help keys make help entries.
void LoadBaseFile(bool translate) {
  bool opened = false;
  const auto entries = ReadLanguageFile(LanguageFilePath("en"), &opened);
  if (!opened) return;
  auto& help = Clubs->HelpMenu;
  for (const auto& e : entries) {
    const std::string key = LanguageMapKey(e);
    const std::string text = translate ? TranslateEscapes(e.value) : e.value;
    Dictionaries->LangTexts[key] = text;
    if (!IsHelpKey(key)) continue;
    const int64_t n = HelpNumber(key);
    if (n < 0) continue;
    // The help number is the index in the list, so the list grows to reach it: number 7 with three
    // entries present makes eight, and 3 to 6 stay default entries until their own keys come.
    // HelpNumber's upper limit keeps a file from growing it past 100.
    if (static_cast<size_t>(n) >= help.size()) help.resize(static_cast<size_t>(n) + 1);
    auto& entry = help[static_cast<size_t>(n)];
    entry.MenuId = n + Menu_HelpFirst;
    entry.Title = text;
    // Pages are looked up only on a reload; the start-up pass sets number and title alone.
    if (translate) entry.Page = HelpPage("en", n);
  }
}

// Pass of the chosen language over the English texts: empty keys and values
// leave the English text; help entries are retitled, never created.
void LoadOverlayFile(const std::string& code, bool translate) {
  // The code becomes part of a path, so it is checked before LanguageFilePath sees it.
  if (!IsValidLanguageCode(code)) return;
  bool opened = false;
  const auto entries = ReadLanguageFile(LanguageFilePath(code), &opened);
  if (!opened) return;
  auto& help = Clubs->HelpMenu;
  for (const auto& e : entries) {
    // An untranslated line such as "key=" must not blank out the English text already in the map.
    if (e.key.empty() || e.value.empty()) continue;
    const std::string key = LanguageMapKey(e);
    Dictionaries->LangTexts[key] = translate ? TranslateEscapes(e.value) : e.value;
    if (!IsHelpKey(key)) continue;
    const int64_t n = HelpNumber(key);
    // The English pass decides how many help entries there are; a number beyond them has its text
    // in the map but no entry to retitle.
    if (n < 0 || static_cast<size_t>(n) >= help.size()) continue;
    help[static_cast<size_t>(n)].Title = e.value;
    if (translate) help[static_cast<size_t>(n)].Page = HelpPage(code, n);
  }
}

// 0 when no hook is connected. LoadLanguage takes 1 alone as a reason to read the list again.
int Download(const std::string& fileName) {
  return Core_Hooks.DownloadLanguageFiles ? Core_Hooks.DownloadLanguageFiles(fileName, 0) : 0;
}

// The file name is lowered before the comparison but code is not, so code has to come in lower
// case to match. A folder that cannot be read ends the loop at once and counts as not installed.
bool LanguageFileInstalled(const std::string& code) {
  std::error_code ec;
  for (fs::directory_iterator it(Paths->LanguageDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lan") == 0 &&
        Lower(name.substr(0, name.size() - 4)) == code)
      return true;
  }
  return false;
}

std::vector<LanguageListLine> ReadLanguageListFile(bool* opened) {
  return ParseLanguageList(DecodeLanguageText(ReadWholeFile(Paths->LanguageDir + "language.txt", opened)));
}

// ISO 639-1 code of the locale, the program's code and the native name the
// system gives the language (compared with the display names of "language.txt").
struct LocaleLanguageRow {
  const char* iso;
  const char* code;
  const char* native;
};
const LocaleLanguageRow kLocaleLanguages[] = {
    {"bg", "bg", "български"}, {"cs", "cz", "čeština"},   {"da", "dk", "dansk"},
    {"de", "de", "Deutsch"},   {"el", "el", "Ελληνικά"},  {"en", "en", "English"},
    {"es", "es", "español"},   {"fi", "fi", "suomi"},     {"fr", "fr", "français"},
    {"hu", "hu", "magyar"},    {"is", "is", "íslenska"},  {"it", "it", "italiano"},
    {"nl", "nl", "Nederlands"}, {"no", "no", "norsk"},    {"nb", "no", "norsk"},
    {"nn", "no", "norsk"},     {"pl", "pl", "polski"},    {"pt", "pt", "português"},
    {"ro", "ro", "română"},    {"ru", "ru", "русский"},   {"hr", "hr", "hrvatski"},
    {"sr", "hr", "srpski"},    {"bs", "hr", "bosanski"},  {"sk", "sk", "slovenčina"},
    {"sq", "al", "shqip"},     {"sv", "se", "svenska"},   {"tr", "tr", "Türkçe"},
    {"id", "id", "Indonesia"}, {"uk", "ua", "українська"}, {"be", "by", "беларуская"},
    {"sl", "sl", "slovenščina"}, {"et", "ee", "eesti"},   {"lv", "lv", "latviešu"},
    {"lt", "lt", "lietuvių"},  {"hy", "am", "Հայերեն"},   {"mk", "mk", "македонски"},
    {"ka", "ge", "ქართული"},   {"fo", "fo", "føroyskt"},  {"mt", "mt", "Malti"},
    {"kk", "kz", "қазақ тілі"}, {"ky", "kg", "кыргызча"}, {"uz", "uz", "o‘zbek"},
};

// Compares exactly, so iso must be the bare lower-case language code. The result points into the
// static table and is null for a language without a row.
const LocaleLanguageRow* LocaleRow(std::string_view iso) {
  for (const auto& row : kLocaleLanguages)
    if (iso == row.iso) return &row;
  return nullptr;
}

}  // namespace

std::string DecodeLanguageText(std::string_view bytes) {
  // Both marks are cut off here; left in, they would become part of the first line and a group
  // header there would not be recognised.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return FromUtf16Le(bytes.substr(2));
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80)
      out += ch;
    else
      Utf8Append(out, b < 0xA0 ? kCp1252High[b - 0x80] : b);
  }
  return out;
}

std::vector<LanguageFileEntry> ParseLanguageFile(std::string_view text) {
  std::vector<LanguageFileEntry> entries;
  std::string group;
  bool inGroup = false;
  size_t pos = 0;
  // A last line without a newline is still read: end becomes the text size and pos one more, which
  // ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    // A semicolon starts a comment only at the front of a line; later in a value it is ordinary
    // text.
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      group = std::string(line.substr(1, line.size() - 2));
      inGroup = true;
      continue;
    }
    // Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c".
    const size_t eq = line.find('=');
    if (!inGroup || eq == std::string_view::npos) continue;
    entries.push_back({group, std::string(TrimBlanks(line.substr(0, eq))),
                       std::string(TrimBlanks(line.substr(eq + 1)))});
  }
  return entries;
}

// Group "menu" and key "Help_7" give "[menu]_help_7".
std::string LanguageMapKey(const LanguageFileEntry& e) { return "[" + e.group + "]_" + Lower(e.key); }

std::string TranslateEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is copied as it is.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    char c = 0;
    switch (text[i + 1]) {
      case '"': c = '"'; break;
      case '\\': c = '\\'; break;
      case 'a': c = '\a'; break;
      case 'b': c = '\b'; break;
      case 'f': c = '\f'; break;
      case 'n': c = '\n'; break;
      case 'r': c = '\r'; break;
      case 't': c = '\t'; break;
      case 'v': c = '\v'; break;
      default: break;
    }
    // 0 marks an unknown escape. Only the backslash is written here; the next round copies the
    // character after it.
    if (c == 0) {
      out += '\\';
      continue;
    }
    out += c;
    // Passes over the escaped character, so two backslashes followed by n give one backslash and
    // the letter n, not a line break.
    ++i;
  }
  return out;
}

// Blank and malformed lines are kept as entries, because ReadLanguageList derives menu ids from
// line positions. "de;Deutsch;12" gives code "de", name "Deutsch" and 12; missing fields stay
// empty or 0. Blanks around fields are not trimmed.
std::vector<LanguageListLine> ParseLanguageList(std::string_view text) {
  std::vector<LanguageListLine> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LanguageListLine l;
    const size_t a = line.find(';');
    l.code = std::string(line.substr(0, a));
    if (a != std::string_view::npos) {
      const size_t b = line.find(';', a + 1);
      l.name = std::string(line.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1));
      if (b != std::string_view::npos) l.fileId = LeadingFieldNumber(line.substr(b + 1));
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

// Letters alone leave no room for dots or path separators, so a code cannot lead out of the
// language folder.
bool IsValidLanguageCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 8) return false;
  return std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The order matters: the list gives the display name, English fills the map, then the profile's
// language replaces what it has. Failed downloads are not reported; the load goes on with the
// files there are.
int LoadLanguage() {
  // 1.-2. The display name of the profile's language.
  bool opened = false;
  auto list = ReadLanguageListFile(&opened);
  if (!opened && Download("language.txt") == 1) list = ReadLanguageListFile(&opened);
  for (const auto& line : list) {
    if (line.code == UserData->LanguageID) {
      UserData->Language = line.name;
      break;
    }
  }
  // 3.-4. English, the base of every language.
  std::error_code ec;
  const auto size = fs::file_size(LanguageFilePath("en"), ec);
  // An empty en.lan is fetched like a missing one. ec is tested first, as the size means nothing
  // after an error.
  if (ec || size < 1) Download("en.lan");
  LoadBaseFile(false);
  // 5. The profile's language over it.
  const std::string code = UserData->LanguageID;
  if (code == "en") return 1;
  // A language with no display name, neither from the list nor set earlier, falls back to English,
  // and no overlay is loaded. LanguageID keeps its value.
  if (UserData->Language.empty()) {
    UserData->Language = "English";
    return 1;
  }
  if (!IsValidLanguageCode(code)) return 1;
  if (!LanguageFileInstalled(code)) Download(code + ".lan");
  LoadOverlayFile(code, false);
  return 1;
}

// Works without downloading. English goes first so that keys the new language lacks do not keep
// the previous language's text.
int ReloadLanguage(const std::string& code) {
  LoadBaseFile(true);
  if (!code.empty() && code != "en") LoadOverlayFile(code, true);
  return 1;
}

// Every valid listed language first goes into AllLanguages; those with a file are then moved to
// InstalledLanguages, so an entry is in one list or the other.
int ReadLanguageList() {
  auto& installed = Lists->InstalledLanguages;
  auto& all = Lists->AllLanguages;
  installed.clear();
  all.clear();
  int index = 0;
  for (const auto& line : ReadLanguageListFile(nullptr)) {
    if (index >= Menu_LanguageCount) break;
    // The number advances even for a line with an invalid code, so ids follow the file: the first
    // line gets 300, the third 302 though the second is skipped. The limit above keeps the last at
    // 699.
    const int id = Menu_LanguageFirst + index++;
    if (IsValidLanguageCode(line.code)) all.push_back({id, line.name, line.code});
  }
  std::error_code ec;
  for (fs::directory_iterator it(Paths->LanguageDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lan") != 0) continue;
    // Cuts at the first dot, so "de.lan" and "DE.old.lan" both give "de".
    const std::string code = Lower(name.substr(0, name.find('.')));
    const auto found = std::find_if(all.begin(), all.end(), [&](const LanguageEntry& l) { return l.Code == code; });
    if (found == all.end()) continue;
    installed.push_back(*found);
    all.erase(found);
  }
  const auto byCode = [](const LanguageEntry& a, const LanguageEntry& b) { return a.Code < b.Code; };
  // Directory order is unspecified, so the menu order is made here; entries of equal code keep
  // their order.
  std::stable_sort(installed.begin(), installed.end(), byCode);
  std::stable_sort(all.begin(), all.end(), byCode);
  return 1;
}

std::string GetDefaultLanguage() {
  const LocaleLanguageRow* row = LocaleRow(LocaleLanguage());
  // Reading the list needs Paths, which is null until the data records are built; English is the
  // answer then. The name must equal the table's native name byte for byte, and only this display
  // name is returned, not the code.
  if (row && Paths) {
    for (const auto& line : ReadLanguageListFile(nullptr))
      if (line.name == row->native) return line.name;
  }
  return "English";
}

// Several locales can share one program code: "nb" and "nn" both give "no", "sr" and "bs" give
// "hr".
std::string LanguageCodeOfLocale(std::string_view iso) {
  const LocaleLanguageRow* row = LocaleRow(iso);
  return row ? row->code : "en";
}

std::string GetWindowsLanguageCode() { return LanguageCodeOfLocale(LocaleLanguage()); }
