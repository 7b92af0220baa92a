// The window-geometry store: a small XML document (parsed with expat) kept in
// memory and written out whole after every change.
#include "controls/WindowGeometry.h"

#include <expat.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "controls/WindowAnchors.h"
#include "platform/KnownFolders.h"
#include "platform/gui/Gui.h"

namespace {

// An element, or a run of text between elements (kept so that it is written back as it was).
struct XmlNode {
  bool isText = false;
  std::string name;  // element name, or the text of a text node
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlNode> children;
};

std::unique_ptr<XmlNode> g_document;  // the root element
std::string g_storePath;

struct ParseState {
  std::unique_ptr<XmlNode> root;
  std::vector<XmlNode*> open;
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* s = static_cast<ParseState*>(data);
  XmlNode node;
  node.name = name;
  for (int i = 0; attributes[i]; i += 2) node.attributes.emplace_back(attributes[i], attributes[i + 1]);
  XmlNode* added;
  if (s->open.empty()) {
    s->root = std::make_unique<XmlNode>(std::move(node));
    added = s->root.get();
  } else {
    s->open.back()->children.push_back(std::move(node));
    added = &s->open.back()->children.back();
  }
  s->open.push_back(added);
}

void OnEnd(void* data, const XML_Char*) { static_cast<ParseState*>(data)->open.pop_back(); }

void OnText(void* data, const XML_Char* text, int length) {
  auto* s = static_cast<ParseState*>(data);
  if (s->open.empty()) return;
  auto& children = s->open.back()->children;
  if (children.empty() || !children.back().isText) children.push_back(XmlNode{true, {}, {}, {}});
  children.back().name.append(text, size_t(length));
}

std::unique_ptr<XmlNode> Parse(const std::string& text) {
  if (text.empty()) return nullptr;
  ParseState state;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  const bool ok = XML_Parse(parser, text.data(), int(text.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok ? std::move(state.root) : nullptr;
}

std::string Escaped(const std::string& s, bool attribute) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"' && attribute) out += "&quot;";
    else out += c;
  }
  return out;
}

void Write(const XmlNode& node, std::string& out) {
  if (node.isText) {
    out += Escaped(node.name, false);
    return;
  }
  out += "<" + node.name;
  for (const auto& [key, value] : node.attributes) out += " " + key + "=\"" + Escaped(value, true) + "\"";
  if (node.children.empty()) {
    out += "/>";
    return;
  }
  out += ">";
  for (const XmlNode& child : node.children) Write(child, out);
  out += "</" + node.name + ">";
}

// Written beside the store and renamed over it, so that a failed write leaves the old file.
void SaveStore() {
  if (!g_document || g_storePath.empty()) return;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  Write(*g_document, out);
  const std::string temporary = g_storePath + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return;
    file << out;
    if (!file.flush()) return;
  }
  if (std::rename(temporary.c_str(), g_storePath.c_str()) != 0) std::remove(temporary.c_str());
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const std::string* Attribute(const XmlNode& node, const std::string& key) {
  for (const auto& [k, v] : node.attributes)
    if (k == key) return &v;
  return nullptr;
}

void SetAttribute(XmlNode& node, const std::string& key, const std::string& value) {
  for (auto& [k, v] : node.attributes)
    if (k == key) {
      v = value;
      return;
    }
  node.attributes.emplace_back(key, value);
}

int64_t Number(const XmlNode& node, const std::string& key) {
  const std::string* v = Attribute(node, key);
  if (!v) return 0;
  try {
    size_t used = 0;
    const long long n = std::stoll(*v, &used);
    return used == v->size() ? n : 0;
  } catch (...) {
    return 0;
  }
}

// The element of a window: the first in document order whose ID matches; its parent too.
XmlNode* FindWindowElement(XmlNode& node, const std::string& id, XmlNode** parent = nullptr) {
  if (node.isText) return nullptr;
  if (const std::string* v = Attribute(node, "ID"); v && SameIgnoringCase(*v, id)) return &node;
  for (XmlNode& child : node.children) {
    if (XmlNode* found = FindWindowElement(child, id, parent)) {
      if (parent && found == &child) *parent = &node;
      return found;
    }
  }
  return nullptr;
}

XmlNode* FindWindowElement(int window, XmlNode** parent = nullptr) {
  if (!g_document) return nullptr;
  if (parent) *parent = nullptr;
  return FindWindowElement(*g_document, std::to_string(window), parent);
}

// The first "Gadget" child and every later sibling (elements and text alike).
size_t FirstGadget(const XmlNode& element) {
  for (size_t i = 0; i < element.children.size(); ++i)
    if (!element.children[i].isText && element.children[i].name == "Gadget") return i;
  return element.children.size();
}

}  // namespace

std::string Resize_CreateSettingsFolder(const std::string& applicationName, const std::string& subFolder) {
  std::string path = Folder_Config();
  if (!subFolder.empty()) path = Path_WithSeparator(path + subFolder);
  path = Path_WithSeparator(path + applicationName);
  // The config folder itself may not exist yet on a fresh system.
  return Path_MakeFolders(path) ? path : std::string();
}

int Resize_OpenStore(const std::string& applicationName, const std::string& fileName, const std::string& subFolder) {
  std::string path = fileName;
  if (path.find_first_of("/\\") == std::string::npos) {
    // Without a settings folder the store lives in memory only, never in the working folder.
    const std::string folder = Resize_CreateSettingsFolder(applicationName, subFolder);
    path = folder.empty() ? std::string() : folder + fileName;
  }
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  g_document = Parse(text);
  if (!g_document) {
    // Missing, empty or malformed: a new document replaces it at the first write.
    g_document = std::make_unique<XmlNode>();
    g_document->name = "Registry";
  }
  g_storePath = path;
  return 1;
}

std::string Resize_StorePath() { return g_storePath; }

int Resize_SaveWindow(int window) {
  if (!IsWindow(window)) return 0;
  int64_t x, y, w, h;
  const int state = GetWindowState(window);
  if (state == WindowState_Normal) {
    x = WindowX(window);
    y = WindowY(window);
    w = WindowWidth(window);
    h = WindowHeight(window);
  } else {
    auto it = ResizeWindows.find(window);
    if (it == ResizeWindows.end()) return 0;
    x = it->second.PosX;
    y = it->second.PosY;
    w = it->second.InnerWidth;
    h = it->second.InnerHeight;
  }
  if (!g_document) return 0;
  XmlNode* element = FindWindowElement(window);
  if (!element) {
    XmlNode fresh;
    fresh.name = "Window";
    fresh.attributes.emplace_back("ID", std::to_string(window));
    g_document->children.push_back(std::move(fresh));
    element = &g_document->children.back();
  }
  SetAttribute(*element, "X", std::to_string(x));
  SetAttribute(*element, "Y", std::to_string(y));
  SetAttribute(*element, "Width", std::to_string(w));
  SetAttribute(*element, "Hight", std::to_string(h));
  SetAttribute(*element, "State", std::to_string(state));
  SaveStore();
  return 0;
}

int Resize_RestoreWindow(int window, int sizeOnly, int restoreState) {
  XmlNode* element = FindWindowElement(window);
  if (!element) return 0;
  const int64_t x = Number(*element, "X"), y = Number(*element, "Y");
  const int64_t w = Number(*element, "Width"), h = Number(*element, "Hight");
  const int64_t state = Number(*element, "State");
  ResizeWindowEntry& entry = ResizeWindows[window];
  entry.InnerWidth = w;
  entry.InnerHeight = h;
  if (IsWindow(window)) {
    if (GetWindowState(window) == WindowState_Maximize) SetWindowState(window, WindowState_Normal);
    // Where windows cannot be placed, only the size is restored.
    if (sizeOnly || !Gui_WindowPositionsWork()) ResizeWindow(window, Gui_Ignore, Gui_Ignore, int(w), int(h));
    else ResizeWindow(window, int(x), int(y), int(w), int(h));
    if (restoreState) SetWindowState(window, int(state));
    // Column widths of multi-column lists, when stored.
    element = FindWindowElement(window);
    for (size_t i = FirstGadget(*element); i < element->children.size(); ++i) {
      const XmlNode& gadgetNode = element->children[i];
      if (gadgetNode.isText) continue;
      const int gadget = int(Number(gadgetNode, "GID"));
      if (!IsGadget(gadget)) continue;
      for (const XmlNode& column : gadgetNode.children)
        if (!column.isText && IsListIcon(gadget))
          SetColumnWidth(gadget, int(Number(column, "pos")), int(Number(column, "width")));
    }
  }
  return 1;
}

int Resize_ForgetWindow(int window, int gadgetsOnly) {
  if (!g_document) return 0;
  XmlNode* parent = nullptr;
  XmlNode* element = FindWindowElement(window, &parent);
  if (element) {
    if (gadgetsOnly) {
      element->children.resize(FirstGadget(*element));
    } else if (parent) {
      for (auto it = parent->children.begin(); it != parent->children.end(); ++it)
        if (&*it == element) {
          parent->children.erase(it);
          break;
        }
    } else {
      // The root itself carried the ID: an empty root stays.
      g_document->attributes.clear();
      g_document->children.clear();
    }
  }
  SaveStore();
  return 0;
}
