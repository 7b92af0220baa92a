// The zone-check page of the clubs.
#include "net/ZoneCheckPage.h"

#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "foundation/FastString.h"

#include <algorithm>
#include <string_view>

namespace {

// Gives the list one element with its trailing comma; a triple with an empty part is dropped
// whole, so the page never gets a partly filled element.
void AddTriple(std::string& list, const std::string& call, const std::string& locator, const std::string& zone) {
  if (!call.empty() && !locator.empty() && !zone.empty()) list += "['" + call + "','" + locator + "','" + zone + "'],";
}

// The value of the ADIF field whose "NAME:" tag starts at tag: the length up to
// the next ">" (its leading digits), then that many characters. pos moves behind it.
std::string FieldValue(std::string_view text, size_t tag, size_t nameLength, size_t& pos) {
  // The search starts behind the name, so in "CALL:5>DL1AB" the length is the 5 between name and
  // ">".
  const size_t gt = text.find('>', tag + nameLength);
  if (gt == std::string_view::npos) {
    // Without a ">" the rest of the text holds no further field; pos at the end makes the caller's
    // next search fail.
    pos = text.size();
    return {};
  }
  size_t length = 0;
  // The digits stop counting once length reaches the text's size, so a huge number cannot
  // overflow.
  for (size_t i = tag + nameLength; i < gt && text[i] >= '0' && text[i] <= '9' && length < text.size(); ++i)
    length = length * 10 + static_cast<size_t>(text[i] - '0');
  const std::string_view rest = text.substr(gt + 1);
  const size_t bytes = Utf8Offset(rest, length);
  pos = gt + 1 + bytes;
  return std::string(rest.substr(0, bytes));
}

std::string AdifTriples(std::string_view text) {
  std::string list;
  size_t records = 0;
  for (size_t p = text.find("<EOR>"); p != std::string_view::npos; p = text.find("<EOR>", p + 5)) ++records;
  size_t pos = 0;
  for (size_t r = 0; r < records; ++r) {
    // pos may lie anywhere inside a record; the next "<EOR>" is the border that the field searches
    // below must not cross.
    const size_t eor = text.find("<EOR>", pos);
    if (eor == std::string_view::npos) break;
    // A field missing from this record skips it.
    auto field = [&](std::string_view name, std::string& value) {
      // Each search starts where the last value ended, so the fields are found only in the order
      // they are asked for.
      const size_t tag = text.find(name, pos);
      if (tag == std::string_view::npos || tag > eor) return false;
      value = FieldValue(text, tag, name.size(), pos);
      return true;
    };
    std::string call, locator, zone;
    const size_t zoneTag = [&] {
      if (!field("CALL:", call) || !field("GRIDSQUARE:", locator)) return std::string_view::npos;
      const size_t tag = text.find("ITUZ:2>", pos);
      // npos is larger than eor, so this covers a missing tag as well as one in a later record.
      return tag > eor ? std::string_view::npos : tag;
    }();
    if (zoneTag == std::string_view::npos) {
      // Restarts behind this record even if a too long length carried pos past its end.
      pos = eor + 5;
      continue;
    }
    // The two characters right before the next "<" after the tag.
    const size_t lt = std::min(text.find('<', zoneTag + 7), text.size());
    // In "ITUZ:2>28<" the "<" is at 9, so the zone is the "28" from 7.
    zone = std::string(text.substr(lt >= 2 ? lt - 2 : 0, lt >= 2 ? 2 : lt));
    // One past the "<" is enough to keep the same "<EOR>" from being found again.
    pos = eor + 1;
    AddTriple(list, call, locator, zone);
  }
  return list;
}

std::string ReportTriples(const std::string& text) {
  std::string list;
  const std::string block = GetField(text, 2, "\r\n\r\n");
  // The last line has no "\r\n": end becomes the block's size, and start then passes it, which
  // ends the loop.
  for (size_t start = 0; start <= block.size();) {
    const size_t end = std::min(block.find("\r\n", start), block.size());
    const std::string line = block.substr(start, end - start);
    start = end + 2;
    if (line.empty()) break;
    // A line without a space is taken whole as the call.
    AddTriple(list, line.substr(0, line.find(' ')), TrimSpaces(Utf8Mid(line, 55, 6)), TrimSpaces(Utf8Mid(line, 63, 2)));
  }
  return list;
}

}  // namespace

std::string ZoneCheckList(const std::string& award, const std::string& contacts) {
  std::string list = award == "mmpa" ? AdifTriples(contacts) : ReportTriples(contacts);
  // pop_back on an empty string is undefined, hence the check.
  if (!list.empty()) list.pop_back();  // the comma behind the last element
  return list;
}

int OpenZoneCheckPage(const std::string& award, const std::string& contacts) {
  const auto link = Dictionaries->Links.find("checkzones");
  const std::string base = link == Dictionaries->Links.end() ? std::string() : link->second;
  OpenWebAddress(base + award + ".php?qso=" + ZoneCheckList(award, contacts));
  return 0;
}
