// What both text logs write: a line cut into its fields, and their times and dates.
#include "import/TextLogLine.h"

#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "import/LogTextCoding.h"
#include "import/QsoPipelineInternal.h"
#include "import/ReaderFrame.h"

#include <cstdio>

void SplitTextLogLine(std::string_view line, TextLogLine& out) {
  out.upper.assign(line);
  UpperCaseInPlace(out.upper);
  const std::string_view u = out.upper;
  size_t start = 0;
  for (size_t n = 1; n <= kTextLogFields; ++n) {
    if (start > u.size()) {
      out.field[n] = {};
      continue;
    }
    size_t end = u.find(';', start);
    if (end == std::string_view::npos) end = u.size();
    out.field[n] = u.substr(start, end - start);
    start = end + 1;
  }
}

std::string TimeOfDayAfter(std::string_view start, int64_t seconds) {
  int part[3];
  size_t i = 0;
  for (int& p : part) {
    if (i >= start.size() || start[i] < '0' || start[i] > '9') return {};
    p = start[i++] - '0';
    if (i < start.size() && start[i] >= '0' && start[i] <= '9') p = p * 10 + (start[i++] - '0');
  }
  if (i != start.size() || part[0] > 23 || part[1] > 59 || part[2] > 59) return {};
  constexpr int64_t kDay = 86400;
  int64_t t = (part[0] * 3600 + part[1] * 60 + part[2] + seconds % kDay) % kDay;
  if (t < 0) t += kDay;
  char out[8];
  std::snprintf(out, sizeof out, "%02d%02d%02d", static_cast<int>(t / 3600), static_cast<int>(t / 60 % 60),
                static_cast<int>(t % 60));
  return out;
}

std::string TextLogDate(std::string_view field) {
  return std::to_string(pipeline_detail::ValueNumber(Utf8Left(field, 8)));
}

void ClearQsoInputs(QsoInputs& in) {
  for (const QsoInputField& f : kQsoInputFields) (in.*(f.field)).clear();
  in.overlong.clear();
}
