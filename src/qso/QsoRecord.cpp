/*
 * Resets the contact record or its award flags, and appends numbered error lines that end in a
 * line break in one form and start with one in the other.
 */
#include "qso/QsoRecord.h"

#include <string>

std::atomic<int64_t> QsoErrorNumber{0};

void ClearQsoRecord(QsoRecord& q) { q = QsoRecord{}; }

void ClearAwardRelevance(QsoRecord& q) {
  q.valid_ndg = q.valid_cdg = q.valid_czkrv = q.valid_krv = q.valid_30mdg = q.valid_ft8dmc = q.valid_erc =
      q.valid_bcs = q.valid_agb = q.valid_yb6dxc = q.valid_ft4dmc = 0;
}

std::string ErrorLineNumber(int64_t number) {
  std::string n = std::to_string(number);
  // 12345 becomes "1234", while 7 is padded to "   7".
  if (n.size() >= 4) return n.substr(0, 4);
  return std::string(4 - n.size(), ' ') + n;
}

void AppendRunningError(QsoRecord& q, std::string_view text) {
  int64_t n = ++QsoErrorNumber;
  q.error += ErrorLineNumber(n);
  q.error += text;
  q.error += "\r\n";
}

void AppendLogError(std::string& field, int64_t& counter, std::string_view text) {
  ++counter;
  // Text already ending in "\r\n" gets no second break.
  if (!field.empty() && (field.size() < 2 || field.compare(field.size() - 2, 2, "\r\n") != 0)) field += "\r\n";
  field += ErrorLineNumber(counter);
  field += text;
}
