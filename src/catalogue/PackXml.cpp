// The error box for an XML list of the member pack that did not parse.
#include "catalogue/CatalogueInternal.h"

#include "core/GlobalRecords.h"
#include "core/gui/GuiUtilities.h"

#include <expat.h>

std::string XmlErrorText(const XmlList& doc) {
  if (doc.status == 0) return {};
  if (doc.status == XML_ERROR_INVALID_TOKEN && doc.column == 1) return {};
  return "Error in the XML:\rMessage: " + doc.message + "\rLine: " + std::to_string(doc.line) +
         "   Character: " + std::to_string(doc.column);
}

int ShowXmlError(const XmlList& doc) {
  std::string text = XmlErrorText(doc);
  if (text.empty()) return 0;
  auto it = Dictionaries->LangTexts.find("[windows]_winerror");
  std::string title = it == Dictionaries->LangTexts.end() ? std::string() : it->second;
  ShowMessage(title, text, 0x10, 6, 0x100);
  return 0;
}
