#pragma once
// What both text logs (Digipan, MixW) write: one contact per line, fields
// separated by ";" and numbered from 1, the whole line upper-cased before a
// field is taken; a field past the line's end is empty.
#include "import/QsoPipeline.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The fields of a text-log line a reader may use (1..22).
inline constexpr size_t kTextLogFields = 22;
struct TextLogLine {
  std::string upper;                            // the line upper-cased
  std::string_view field[kTextLogFields + 1];  // field[n]: the n-th field of upper (field[0] unused)
};
void SplitTextLogLine(std::string_view line, TextLogLine& out);

// The time of day seconds after start, as hhmmss (wrapping past midnight).
// start is hours, minutes and seconds of one or two digits each (two taken
// when two follow), nothing else; "" when it is no time of day so written.
std::string TimeOfDayAfter(std::string_view start, int64_t seconds);

// The date of a date-and-time field: the integer value of its first eight
// characters (blanks, sign, "$" hex and "%" binary read), as decimal text.
std::string TextLogDate(std::string_view field);

// Empties every input (keeping the texts' memory for the next line).
void ClearQsoInputs(QsoInputs& in);
