#pragma once
// What the two FT8DMC award files share: the summary prefix, the two result
// lines, the band suffix of the loops and the scalar queries of single counts.
#include "evaluation/AwardRows.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kFt8dmcPrefix = "FT8DMC-";
// Result columns of most rows after the standard four.
inline constexpr RowColumns L_A{{5, 5}, {6, 0}};
inline constexpr RowColumns L_B{{5, 0}};

// Both lines: the own line at 20 and the summary line at 30, each label with its key.
void Ft8dmcLines(EvalRun& run, const panel& a, std::string_view key, std::string_view tail, std::string_view summaryKey,
                 std::string_view summaryTail);
// " on " + the code from position `cut` + "m band" when the code is longer, else "".
std::string Ft8dmcBandSuffix(std::string_view code, int cut);
// Column 0 of the first row of a statement written by the program (0 when it fails).
int64_t Ft8dmcScalar(EvalRun& run, const std::string& sql);
// The second half of the club's awards (Ft8dmcAwardRows2.cpp).
void RegisterFt8dmcSteps2(ClubSteps& steps);
