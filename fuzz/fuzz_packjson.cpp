// Fuzzes the JSON-into-records path of the data packs: the first input byte
// chooses the record the rest is read into (award table, award tree, zone
// polygons, DXCC entities). Three properties are checked besides memory safety:
// - a record the pack reader fills reads back the same (as a document, key
//   order aside) after writing it and parsing that as a stored file;
// - the stored-file parser agrees with the library's own parser: the same
//   document for every text the library accepts, refused only beyond the
//   nesting limit;
// - the shape the pack check asks of the entry the record comes from only
//   narrows the syntax check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/DataPackKinds.h"
#include "core/PackJson.h"
#include "core/JsonRecord.h"
#include "core/Structures.h"

namespace {

using Doc = nlohmann::ordered_json;

bool DeeperThanLimit(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The record as compact text; "" when a text in it is not valid UTF-8 (no document holds it).
template <class T>
std::string Written(const T& record) {
  Doc j;
  tcjson::writeValue(j, record);
  try {
    return j.dump();
  } catch (const nlohmann::json::type_error&) {
    return {};
  }
}

template <class T>
void RoundTrip(std::string_view text) {
  T record{};
  if (!PackJson_Read(text, record)) return;
  const std::string once = Written(record);
  if (once.empty()) return;
  const Doc doc = ParseJsonDocument(once);
  if (doc.is_discarded()) std::abort();
  T again{};
  tcjson::readValue(doc, again);
  // Compared as sorted documents: hash maps write their keys in no fixed order.
  if (nlohmann::json::parse(Written(again)) != nlohmann::json::parse(once)) std::abort();
}

void SameDocument(std::string_view text) {
  const Doc ours = ParseJsonDocument(text);
  const Doc theirs = Doc::parse(text, nullptr, false);
  if (theirs.is_discarded()) {
    if (!ours.is_discarded()) std::abort();
    return;
  }
  if (ours.is_discarded()) {
    if (!DeeperThanLimit(text)) std::abort();
    return;
  }
  if (ours != theirs) std::abort();
}

void ShapeNarrows(std::string_view text, std::string_view entry) {
  for (const DataPackKind& k : DataPackKinds())
    for (const DataPackEntry& e : k.required)
      if (e.name == entry && PackJson_Valid(text, e.shape) && !PackJson_Valid(text)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int which = data[0] % 4;
  switch (which) {
    case 0: RoundTrip<decltype(ClubData::AwardPanels)>(text); break;
    case 1: RoundTrip<decltype(AppDictionaries::AwardTree)>(text); break;
    case 2: RoundTrip<decltype(AppDictionaries::CqZones)>(text); break;
    default: RoundTrip<decltype(ClubData::DxccEntities)>(text); break;
  }
  static constexpr const char* kEntries[] = {"awdn.json", "awards.json", "cq.json", "dxcc.json"};
  ShapeNarrows(text, kEntries[which]);
  SameDocument(text);
  return 0;
}
