// The ADX reader: loader (expat) and reader thread.
#include "import/AdxReader.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "import/LogTextCoding.h"
#include "import/LogTextCoding.h"
#include "import/LogTextStream.h"
#include "import/ReaderFrame.h"
#include "platform/gui/Gui.h"
#include "platform/gui/WorkerQueue.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <new>

namespace {

constexpr size_t kInputs = std::size(kQsoInputFields);
// A value is kept up to kReaderValueTake, so that the frame still sees it as
// too long, cuts it and names the field in the contact's errors.
constexpr size_t kKeep = kReaderValueTake;
// expat holds a piece of markup (a tag with its attributes, a comment, a
// processing instruction) whole until its end comes and scans it again with
// every piece of text it is given. It is given the text a slice at a time, and
// markup that outgrows a value's cap refuses the file: held memory and the
// scans stay bounded, and a cancel is looked at between slices.
constexpr size_t kSlice = kReaderFieldCap;
constexpr size_t kMarkupCap = kReaderFieldCap;

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Where the parse stands; depth 1 is the root element.
struct Parse {
  explicit Parse(AdxRecords& records) : out(records) {}
  AdxRecords& out;
  int depth = 0;
  bool containerTaken = false;  // only the first RECORDS counts
  bool inContainer = false;
  bool inRecord = false;
  int field = -1;               // input being read, -1 none
  uint32_t seen = 0;            // inputs of this record already read
  std::array<std::string, kInputs> value;
};

void OnStart(void* data, const XML_Char* name, const XML_Char**) {
  auto& p = *static_cast<Parse*>(data);
  ++p.depth;
  const std::string_view n(name);
  if (p.depth == 2 && !p.containerTaken && SameName(n, "RECORDS")) {
    p.containerTaken = p.inContainer = true;
  } else if (p.depth == 3 && p.inContainer && SameName(n, "RECORD")) {
    p.inRecord = true;
    p.seen = 0;
    for (std::string& v : p.value) v.clear();
  } else if (p.depth == 4 && p.inRecord) {
    for (size_t t = 0; t < kInputs; ++t) {
      if (!SameName(n, kQsoInputFields[t].name)) continue;
      if (!(p.seen & (1u << t))) {
        p.seen |= 1u << t;
        p.field = static_cast<int>(t);
      }
      break;
    }
  }
}

void OnText(void* data, const XML_Char* s, int len) {
  auto& p = *static_cast<Parse*>(data);
  if (p.field < 0 || p.depth != 4) return;  // only text directly inside a field element
  std::string& v = p.value[static_cast<size_t>(p.field)];
  if (v.size() < kKeep) v.append(s, std::min(static_cast<size_t>(len), kKeep - v.size()));
}

// A value as the ADIF reader leaves it: blanks and line breaks trimmed at the
// ends, line breaks inside turned into blanks.
void Tidy(std::string& v) {
  auto edge = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  size_t b = 0, e = v.size();
  while (b < e && edge(v[b])) ++b;
  while (e > b && edge(v[e - 1])) --e;
  v.erase(e);
  v.erase(0, b);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
}

void OnEnd(void* data, const XML_Char*) {
  auto& p = *static_cast<Parse*>(data);
  if (p.depth == 4 && p.field >= 0) {
    Tidy(p.value[static_cast<size_t>(p.field)]);
    p.field = -1;
  } else if (p.depth == 3 && p.inRecord) {
    p.inRecord = false;
    p.out.starts.push_back(p.out.values.size());
    for (const std::string& v : p.value) {
      p.out.values += v;
      p.out.lengths.push_back(static_cast<uint32_t>(v.size()));
    }
  } else if (p.depth == 2 && p.inContainer) {
    p.inContainer = false;
  }
  --p.depth;
}

}  // namespace

namespace {

// How the document's bytes are read: decided on the whole document first.
struct AdxCoding {
  bool utf16 = false;   // a mark said so, or a zero byte: little endian
  bool utf8 = true;     // else: valid UTF-8, or Windows-1252
};

// Goes through the document once, a piece at a time, to decide its coding.
AdxCoding ScanAdxCoding(LogTextStream& s) {
  AdxCoding c;
  c.utf16 = s.utf16 != 0;
  std::string piece, tail;
  while (!c.utf16 && !Worker_CancelRequested() && LogTextStream_Read(s, piece)) {
    if (piece.find('\0') != std::string::npos) c.utf16 = true;
    if (!c.utf8) continue;
    // A character cut at the piece's end is checked whole with the next piece.
    tail += piece;
    size_t whole = tail.size(), back = 0;
    while (back < 3 && whole > 0 && (static_cast<unsigned char>(tail[whole - 1]) & 0xC0) == 0x80) --whole, ++back;
    if (whole > 0 && static_cast<unsigned char>(tail[whole - 1]) >= 0xC0) --whole;
    else whole = tail.size();
    c.utf8 = IsUtf8Text(std::string_view(tail).substr(0, whole));
    tail.erase(0, whole);
  }
  if (!c.utf16 && c.utf8 && !tail.empty()) c.utf8 = IsUtf8Text(tail);
  return c;
}

// Parses the document from a stream opened on its start (a second one,
// opened the same way, is read first to decide the coding).
int64_t ParseAdx(LogTextStream& scan, LogTextStream& text, AdxRecords& records, std::string& error) {
  const AdxCoding coding = ScanAdxCoding(scan);
  if (coding.utf16 && !text.utf16) text.utf16 = 1;
  AdxRecords found;
  Parse p(found);
  // The text is UTF-8 now: an encoding declaration must not change how it is read.
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (!parser) throw std::bad_alloc();
  XML_SetUserData(parser, &p);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  bool ok = true, more = true, cancelled = false, overlong = false;
  uint64_t fed = 0;
  std::string piece;
  while (ok && more && !cancelled && LogTextStream_Read(text, piece)) {
    if (coding.utf16) {
      // UTF-16 is read up to its first zero unit.
      const size_t zero = piece.find('\0');
      if (zero != std::string::npos) piece.resize(zero), more = false;
    } else if (!coding.utf8) {
      piece = FromWindows1252(piece);
    }
    for (size_t at = 0; ok && at < piece.size(); at += kSlice) {
      if ((cancelled = Worker_CancelRequested())) break;
      const size_t n = std::min(kSlice, piece.size() - at);
      ok = XML_Parse(parser, piece.data() + at, static_cast<int>(n), XML_FALSE) == XML_STATUS_OK;
      fed += n;
      // Between two calls expat's position is the start of what it still holds.
      const XML_Index held = XML_GetCurrentByteIndex(parser);
      overlong = ok && held >= 0 && fed - static_cast<uint64_t>(held) > kMarkupCap;
      ok = ok && !overlong;
    }
  }
  cancelled = cancelled || Worker_CancelRequested();
  ok = ok && !cancelled && XML_Parse(parser, nullptr, 0, XML_TRUE) == XML_STATUS_OK;
  const std::string where = " (line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                            std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ")";
  if (overlong) {
    error = "it holds a tag, comment or processing instruction of more than " + std::to_string(kMarkupCap >> 10) +
            " KB" + where;
  } else if (!ok && !cancelled) {
    error = std::string("it is not a well-formed XML document: ") + XML_ErrorString(XML_GetErrorCode(parser)) + where;
  }
  XML_ParserFree(parser);
  // A cancelled parse ends quietly: the frame sees the cancel.
  if (!ok) return 0;
  const auto n = static_cast<int64_t>(found.size());
  if (records.size() == 0) {
    records = std::move(found);
  } else {
    const uint64_t base = records.values.size();
    records.values += found.values;
    for (uint64_t s : found.starts) records.starts.push_back(base + s);
    records.lengths.insert(records.lengths.end(), found.lengths.begin(), found.lengths.end());
  }
  return n;
}

}  // namespace

int64_t LoadAdxData(std::string_view bytes, AdxRecords& records, std::string& error) {
  LogTextStream scan, text;
  LogTextStream_OpenMemory(scan, bytes);
  LogTextStream_OpenMemory(text, bytes);
  return ParseAdx(scan, text, records, error);
}

int64_t LoadAdxFile(AdxRecords& records, std::string& error, const std::string& pathIn,
                    std::vector<LogFileRead>* taken) {
  const std::string path = pathIn.empty() && CurrentLogSource ? CurrentLogSource->File : pathIn;
  LogTextStream scan, text;
  if (!LogTextStream_Open(scan, path) || !LogTextStream_Open(text, path)) return -1;
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, LangText("[messages]_msgstatbar"), StatusFlag_BorderLess);
  auto tell = [&] {
    if (taken) taken->insert(taken->end(), {scan.fileRead, text.fileRead});
  };
  try {
    std::string why;
    const int64_t n = ParseAdx(scan, text, records, why);
    if (!why.empty()) error = "The ADX file " + path + " cannot be read: " + why + ".";
    tell();
    return n;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  tell();
  records = AdxRecords();
  error = "The ADX file " + path + " is too large to be read.";
  return 0;
}

void ReadAdxContact(const AdxRecords& records, size_t i, QsoInputs& in) {
  uint64_t at = records.starts[i];
  const uint32_t* length = records.lengths.data() + i * kInputs;
  for (size_t t = 0; t < kInputs; ++t) {
    std::string& v = in.*(kQsoInputFields[t].field);
    v.assign(records.values, at, length[t]);
    at += length[t];
    UpperCaseInPlace(v);
  }
}

void ReadAdxLog(int64_t parameter) {
  AdxRecords records;
  size_t next = 0;
  LogReader reader;
  reader.textFile = CurrentLogSource ? CurrentLogSource->File : std::string();
  reader.open = [&](std::string& error) { return LoadAdxFile(records, error, "", &reader.textFileReads); };
  reader.next = [&](QsoInputs& in) {
    if (next >= records.size()) return false;
    ReadAdxContact(records, next++, in);
    return true;
  };
  reader.close = [&] { records = AdxRecords(); };
  ReaderFrame_Run(reader, parameter);
}
