#pragma once
// The English texts the program ships (the language file of the fixtures) in
// the language records, so that a text read under the wrong key shows.
#include "core/GlobalRecords.h"
#include "core/Language.h"

#include <fstream>
#include <iterator>
#include <string>

inline void LoadEnglishTexts() {
  std::ifstream f(TC_SOURCE_DIR "/tests/fixtures/language/en.lan", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  for (const LanguageFileEntry& e : ParseLanguageFile(DecodeLanguageText(bytes)))
    Dictionaries->LangTexts[LanguageMapKey(e)] = e.value;
}
