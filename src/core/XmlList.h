#pragma once
// XML lists: one document parsed with expat into the child nodes of its root
// element (elements with their attributes; comments, CDATA sections and
// processing instructions count as children without attributes).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XmlChild {
  bool element = false;  // comments, CDATA sections and instructions are children too
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string Attribute(std::string_view name) const;
};
struct XmlList {
  int status = 0;  // expat error code, 0 = parsed
  std::string message;
  int64_t line = 0;
  int64_t column = 0;  // 1-based character position
  std::vector<XmlChild> children;  // child nodes of the root element
};
// Parses one XML document and collects the children of its root element.
XmlList ParseXmlList(std::string_view text);
