// Row preparation shared by the SQLite and MySQL readers, and the HamOffice record.
#include "import/SqlLogRows.h"

#include "import/AdifReader.h"
#include "import/SqlLogSchemas.h"
#include "core/Constants.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "qso/QsoAnalysis.h"

#include <algorithm>

namespace {

// Bytes compare as signed: 128..255 lie below every limit and end a field.
bool EndsField(char c, int limit) { return static_cast<int8_t>(c) <= limit; }

size_t Find(std::string_view buf, size_t from, char marker) {
  return from >= buf.size() ? std::string_view::npos : buf.find(marker, from);
}

std::string FieldAt(std::string_view buf, size_t start, int limit) {
  size_t end = start;
  while (end < buf.size() && !EndsField(buf[end], limit)) ++end;
  return start < end ? std::string(buf.substr(start, end - start)) : std::string();
}

// Up to two bytes from start, cut at a zero byte.
std::string TwoBytes(std::string_view buf, size_t start) {
  std::string s;
  for (size_t i = start; i < start + 2 && i < buf.size() && buf[i] != '\0'; ++i) s += buf[i];
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Column(const std::string_view* cols, int count, int i) {
  return i < count ? TrimSpaces(cols[i]) : std::string();
}

std::string Upper(std::string s) {
  UpperCaseInPlace(s);
  return s;
}

}  // namespace

HamOfficeFields DecodeHamOfficeRecord(std::string_view rec, int64_t size) {
  HamOfficeFields f;
  if (size <= 0) return f;
  std::string buf(static_cast<size_t>(size), '\0');
  rec.copy(buf.data(), std::min(buf.size(), rec.size()));
  const std::string_view b(buf);
  if (size_t m = Find(b, 24, 2); m != std::string_view::npos) f.call = FieldAt(b, m + 1, 32);
  if (size_t m = Find(b, 25, '%'); m != std::string_view::npos) f.timeOff = TwoBytes(b, m + 1) + TwoBytes(b, m + 4) + "00";
  // The locator ends at '/' or below, so its digits (0 included) stay in it.
  if (size_t m = Find(b, 25, '*'); m != std::string_view::npos) {
    f.myGrid = Upper(std::string(Utf8Left(FieldAt(b, m + 1, 47), 6)));
    f.foundMyGrid = true;
  }
  if (size_t m = Find(b, 25, 20); m != std::string_view::npos) {
    f.qth = TrimSpaces(Upper(FieldAt(b, m + 1, 32)));
    f.foundQth = true;
  }
  for (size_t m = 25; m + 1 < b.size(); ++m) {
    if (static_cast<int8_t>(b[m]) < 32 && b[m + 1] == ' ') {
      f.txPwr = ExtractNumber(TrimSpaces(FieldAt(b, m + 2, 32)));
      f.foundTxPwr = true;
      break;
    }
  }
  return f;
}

std::string UrlDecodeText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      const int hi = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
      const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
      if (hi < 0 || lo < 0) break;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

void SqlLogRowInputs(const std::string_view* cols, int n, int64_t logType, const HamOfficeFields* ham, QsoInputs& in) {
  const bool url = logType == LogType_Sqlite24;
  auto text = [&](int i) { return Upper(Column(cols, n, i)); };
  auto urlText = [&](int i) { return url ? Upper(TrimSpaces(UrlDecodeText(Column(cols, n, i)))) : text(i); };
  in = QsoInputs{};
  in.MODE = text(Row_Mode);
  in.SUBMODE = text(Row_Submode);
  in.QSO_DATE = Column(cols, n, Row_QsoDate);
  in.CALL = text(Row_Call);
  in.TIME_ON = Column(cols, n, Row_TimeOn);
  in.TIME_OFF = Column(cols, n, Row_TimeOff);
  in.FREQ = Column(cols, n, Row_Freq);
  in.SAT_NAME = text(Row_SatName);
  in.BAND = text(Row_Band);
  in.NAME = urlText(Row_Name);
  in.QTH = urlText(Row_Qth);
  // A locator of one or two characters is no locator at all: not judged.
  in.GRIDSQUARE = text(Row_Grid);
  if (Utf8Length(in.GRIDSQUARE) <= 2) in.GRIDSQUARE.clear();
  in.MY_GRIDSQUARE = text(Row_MyGrid);
  in.CQZ = Column(cols, n, Row_Cqz);
  in.ITUZ = Column(cols, n, Row_Ituz);
  in.IOTA = text(Row_Iota);
  in.CONT = text(Row_Cont);
  in.TX_PWR = Column(cols, n, Row_TxPwr);
  in.RX_PWR = Column(cols, n, Row_RxPwr);
  // A spelled-out state name is no state code: the one the call or locator gives stays.
  in.STATE = text(Row_State);
  if (Utf8Length(in.STATE) > 3) in.STATE.clear();
  in.CNTY = urlText(Row_Cnty);
  in.SWL = Column(cols, n, Row_Swl);
  in.COMMENT = urlText(Row_Comment);
  if (ham) {
    // The packed record's call sign wins, also an empty one.
    in.CALL = Upper(ham->call);
    in.TIME_OFF = ham->timeOff;
    in.QTH = ham->foundQth ? ham->qth : std::string();
    in.MY_GRIDSQUARE = ham->foundMyGrid ? ham->myGrid : std::string();
    in.TX_PWR = ham->foundTxPwr ? ham->txPwr : std::string();
  }
}
