// XML lists: the child nodes of a document's root element with their attributes.
#include "core/XmlList.h"

#include <expat.h>

#include <algorithm>
#include <climits>

namespace {

struct XmlWalk {
  XmlList* out;
  int depth = 0;
};

void XMLCALL onStart(void* ud, const XML_Char* /*name*/, const XML_Char** atts) {
  auto* w = static_cast<XmlWalk*>(ud);
  if (++w->depth != 2) return;  // only children of the root element
  XmlChild& child = w->out->children.emplace_back();
  child.element = true;
  for (int i = 0; atts[i]; i += 2) child.attributes.emplace_back(atts[i], atts[i + 1]);
}
void XMLCALL onEnd(void* ud, const XML_Char*) { --static_cast<XmlWalk*>(ud)->depth; }
// Comments, CDATA sections and processing instructions are child nodes too.
void addNode(void* ud) {
  auto* w = static_cast<XmlWalk*>(ud);
  if (w->depth == 1) w->out->children.emplace_back();
}
void XMLCALL onComment(void* ud, const XML_Char*) { addNode(ud); }
void XMLCALL onCdata(void* ud) { addNode(ud); }
void XMLCALL onInstruction(void* ud, const XML_Char*, const XML_Char*) { addNode(ud); }

}  // namespace

std::string XmlChild::Attribute(std::string_view name) const {
  for (const auto& [k, v] : attributes)
    if (k == name) return v;
  return {};
}

XmlList ParseXmlList(std::string_view text) {
  XmlList doc;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (!parser) {
    doc.status = XML_ERROR_NO_MEMORY;
    doc.message = XML_ErrorString(XML_ERROR_NO_MEMORY);
    return doc;
  }
  XmlWalk walk{&doc};
  XML_SetUserData(parser, &walk);
  XML_SetElementHandler(parser, onStart, onEnd);
  XML_SetCommentHandler(parser, onComment);
  XML_SetStartCdataSectionHandler(parser, onCdata);
  XML_SetProcessingInstructionHandler(parser, onInstruction);
  bool ok = true;
  // Feed in pieces that fit expat's int length.
  const char* p = text.data();
  size_t left = text.size();
  while (ok && left > 0) {
    int n = static_cast<int>(std::min<size_t>(left, INT_MAX / 2));
    ok = XML_Parse(parser, p, n, 0) == XML_STATUS_OK;
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok) ok = XML_Parse(parser, p, 0, 1) == XML_STATUS_OK;
  if (!ok) {
    doc.status = XML_GetErrorCode(parser);
    doc.message = XML_ErrorString(XML_GetErrorCode(parser));
    doc.line = static_cast<int64_t>(XML_GetCurrentLineNumber(parser));
    doc.column = static_cast<int64_t>(XML_GetCurrentColumnNumber(parser)) + 1;
    doc.children.clear();  // a document that did not parse has no records
  }
  XML_ParserFree(parser);
  return doc;
}

