// Row preparation shared by the SQLite and MySQL readers, and the HamOffice record.
#include "import/SqlLogRows.h"

#include "import/LogTextCoding.h"
#include "import/SqlLogSchemas.h"
#include "core/Constants.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "qso/QsoAnalysis.h"

#include <algorithm>
#include <vector>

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

std::string_view Trimmed(const std::string_view* cols, int count, int i) {
  if (i >= count) return {};
  std::string_view v = cols[i];
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v;
}

std::string Upper(std::string s) {
  UpperCaseInPlace(s);
  return s;
}

void UpperText(std::string& out, std::string_view v) {
  out.assign(v);
  UpperCaseInPlace(out);
}

// The URL-encoded texts of one layout, decoded as any text before their upper case.
void UrlUpperText(std::string& out, std::string_view v) {
  out = UpperCaseRecord(TrimSpaces(DecodeLogText(UrlDecodeText(v))));
}

}  // namespace

HamOfficeFields DecodeHamOfficeRecord(std::string_view rec, int64_t size) {
  HamOfficeFields f;
  if (size <= 0) return f;
  // The size comes from the file: no more than the record's own bytes are
  // looked at. Zeros past them, as a longer size gives, end every field and
  // match no marker.
  const std::string_view b = rec.substr(0, static_cast<uint64_t>(size) < rec.size() ? static_cast<size_t>(size) : rec.size());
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
  // Every input is assigned, so the buffers of the last row are reused.
  auto plain = [&](std::string& out, int i) { out.assign(Trimmed(cols, n, i)); };
  auto upper = [&](std::string& out, int i) {
    out.assign(Trimmed(cols, n, i));
    UpperCaseInPlace(out);
  };
  void (*text)(std::string&, std::string_view) = logType == LogType_Sqlite24 ? UrlUpperText : UpperText;
  upper(in.MODE, Row_Mode);
  upper(in.SUBMODE, Row_Submode);
  plain(in.QSO_DATE, Row_QsoDate);
  upper(in.CALL, Row_Call);
  plain(in.TIME_ON, Row_TimeOn);
  plain(in.TIME_OFF, Row_TimeOff);
  plain(in.FREQ, Row_Freq);
  upper(in.SAT_NAME, Row_SatName);
  upper(in.BAND, Row_Band);
  in.WKD.clear();
  text(in.NAME, Trimmed(cols, n, Row_Name));
  text(in.QTH, Trimmed(cols, n, Row_Qth));
  // A locator of one or two characters is no locator at all: not judged.
  upper(in.GRIDSQUARE, Row_Grid);
  if (Utf8Length(in.GRIDSQUARE) <= 2) in.GRIDSQUARE.clear();
  upper(in.MY_GRIDSQUARE, Row_MyGrid);
  plain(in.CQZ, Row_Cqz);
  plain(in.ITUZ, Row_Ituz);
  upper(in.IOTA, Row_Iota);
  upper(in.CONT, Row_Cont);
  plain(in.TX_PWR, Row_TxPwr);
  in.TX_POWER.clear();
  plain(in.RX_PWR, Row_RxPwr);
  // A spelled-out state name is no state code: the one the call or locator gives stays.
  upper(in.STATE, Row_State);
  if (Utf8Length(in.STATE) > 3) in.STATE.clear();
  text(in.CNTY, Trimmed(cols, n, Row_Cnty));
  plain(in.SWL, Row_Swl);
  text(in.COMMENT, Trimmed(cols, n, Row_Comment));
  in.NOTES.clear();
  in.overlong.clear();
  if (ham) {
    // The packed record's call sign wins, also an empty one.
    in.CALL = Upper(ham->call);
    in.TIME_OFF = ham->timeOff;
    in.QTH = ham->foundQth ? ham->qth : std::string();
    in.MY_GRIDSQUARE = ham->foundMyGrid ? ham->myGrid : std::string();
    in.TX_PWR = ham->foundTxPwr ? ham->txPwr : std::string();
  }
}
