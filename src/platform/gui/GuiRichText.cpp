// Rich text for editors: the release notes arrive as RTF; editors here show plain text.
#include <QPlainTextEdit>

#include <cctype>
#include <cstring>

#include "platform/gui/GuiInternal.h"

namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | cp >> 6);
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | cp >> 12);
    out += char(0x80 | (cp >> 6 & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | cp >> 18);
    out += char(0x80 | (cp >> 12 & 0x3F));
    out += char(0x80 | (cp >> 6 & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Windows-1252 bytes 0x80-0x9F; the rest of the code page equals Latin-1.
uint32_t Cp1252(unsigned char b) {
  static const uint16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Gui_RtfToText(const std::string& rtf) {
  if (rtf.rfind("{\\rtf", 0) != 0) return rtf;
  static const char* const skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                        "listtable", "listoverridetable", "generator", "themedata", "latentstyles"};
  std::string out;
  struct Group {
    bool skip;
    int ucSkip;
  };
  std::vector<Group> stack{{false, 1}};
  int pendingSkip = 0;  // characters that stand in for the last \u
  size_t i = 0, n = rtf.size();
  auto put = [&](uint32_t cp) {
    if (stack.back().skip) return;
    if (pendingSkip > 0) {
      --pendingSkip;
      return;
    }
    AppendUtf8(out, cp);
  };
  while (i < n) {
    char c = rtf[i];
    if (c == '{') {
      stack.push_back(stack.back());
      ++i;
    } else if (c == '}') {
      if (stack.size() > 1) stack.pop_back();
      ++i;
    } else if (c == '\\') {
      ++i;
      if (i >= n) break;
      char d = rtf[i];
      if (d == '\\' || d == '{' || d == '}') {
        put(uint8_t(d));
        ++i;
      } else if (d == '\'') {
        int h1 = i + 1 < n ? Hex(rtf[i + 1]) : -1, h2 = i + 2 < n ? Hex(rtf[i + 2]) : -1;
        if (h1 >= 0 && h2 >= 0) put(Cp1252(uint8_t(h1 * 16 + h2)));
        i += 3;
      } else if (d == '*') {
        stack.back().skip = true;  // an optional destination this reader does not know
        ++i;
      } else if (d == '~') {
        put(0xA0);
        ++i;
      } else if (std::isalpha(uint8_t(d))) {
        size_t start = i;
        while (i < n && std::isalpha(uint8_t(rtf[i]))) ++i;
        std::string word = rtf.substr(start, i - start);
        bool hasArg = false, negative = false;
        long arg = 0;
        if (i < n && rtf[i] == '-') {
          negative = true;
          ++i;
        }
        while (i < n && std::isdigit(uint8_t(rtf[i]))) {
          hasArg = true;
          arg = arg * 10 + (rtf[i] - '0');
          ++i;
        }
        if (negative) arg = -arg;
        if (i < n && rtf[i] == ' ') ++i;  // the delimiter belongs to the control word
        if (word == "par" || word == "line") put('\n');
        else if (word == "tab") put('\t');
        else if (word == "u" && hasArg) {
          put(uint32_t(arg < 0 ? arg + 65536 : arg));
          pendingSkip = stack.back().ucSkip;
        } else if (word == "uc" && hasArg) stack.back().ucSkip = int(arg);
        else
          for (const char* s : skipped)
            if (word == s) stack.back().skip = true;
      } else {
        ++i;  // other control symbols carry no text
      }
    } else if (c == '\r' || c == '\n') {
      ++i;
    } else if (uint8_t(c) >= 0x80) {
      // Raw UTF-8 in the block: copied as it is, one sequence counting as one character.
      size_t len = 1;
      while (i + len < n && (uint8_t(rtf[i + len]) & 0xC0) == 0x80) ++len;
      if (!stack.back().skip) {
        if (pendingSkip > 0) --pendingSkip;
        else out.append(rtf, i, len);
      }
      i += len;
    } else {
      put(uint8_t(c));
      ++i;
    }
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

void SetEditorRichText(int gadget, const std::string& text) {
  std::string plain = Gui_RtfToText(text.substr(0, text.find('\0')));
  SetGadgetText(gadget, plain);
}
