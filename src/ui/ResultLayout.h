#pragma once
// Per-club layouts of the result panel as tables: what goes on a club's top
// bar, which categories open which sub-bars, which awards and groups fill
// them, which item counters an added item raises and when a category stays.
// One builder (RunResultLayout) reads every club's table.
#include <cstdint>
#include <span>

enum LayoutKind : uint8_t {
  Layout_Award,     // AddAwardItem of one award
  Layout_Group,     // AddAwardItem of a group of one or two award ranges
  Layout_Direct,    // the award's code added straight to the bar: no score test, no mark
  Layout_Category,  // an item opening a bar that its own items fill
};
// The award key that the status refresh looks the operator's award up under.
enum LayoutRefresh : uint8_t {
  Refresh_Code,        // the award's own code
  Refresh_Name,        // the item's text (family groups sharing one entry)
  Refresh_ProfileKey,  // the profile's key of the award's code (CDG and NDG: without the club)
};
enum LayoutRemoval : uint8_t {
  Removal_Never,       // the category stays whatever its bar received
  Removal_ByText,      // the first item of the parent bar with the category's text
  Removal_ByPosition,  // the last item of the parent bar
};
enum LayoutCondition : uint8_t {
  When_Always,
  When_KrvNumberNotL,  // the KRV membership number does not end in "L"
  When_ReportHasEor,   // the award's report holds "<EOR>"
};
// Item counters as bits.
inline constexpr uint8_t Counter1 = 1, Counter2 = 2, Counter3 = 4;

struct LayoutItem {
  LayoutKind kind = Layout_Award;
  int award = 0, lastAward = 0, award2 = 0, lastAward2 = 0;
  int bar = 0;            // award, direct: its bar (0: the bar being filled); group, category: the bar it opens
  const char* text = "";  // group name, category text or language key
  bool textIsKey = false;
  int mode = 0;           // AwardItemMode of an award
  uint8_t raises = 0;     // counters raised when the item was added
  LayoutRefresh refresh = Refresh_Code;
  LayoutCondition when = When_Always;
  // Categories only.
  std::span<const LayoutItem> items{};
  uint8_t resets = 0;     // counters set to 0 when the category item stands
  uint8_t tests = 0;      // the category goes when all of these are 0 at its end
  LayoutRemoval removal = Removal_Never;
  const char* code = "";  // tab-state code written when it stays ("" none)
  bool codeAtOnce = false;  // the code is written as soon as the item stands
};

// The items of a club's top bar after its summary item (empty for 30MDG).
std::span<const LayoutItem> ResultLayoutOf(int club);
std::span<const LayoutItem> KrvResultLayout();
std::span<const LayoutItem> CdgResultLayout();
std::span<const LayoutItem> NdgResultLayout();
std::span<const LayoutItem> BcsResultLayout();
std::span<const LayoutItem> Yb6dxcResultLayout();
std::span<const LayoutItem> Ft8dmcResultLayout();
std::span<const LayoutItem> ErcResultLayout();
std::span<const LayoutItem> AgbResultLayout();
std::span<const LayoutItem> Ft4dmcResultLayout();

// The three item counters, carried from club to club within one build.
extern int ResultLayoutCounters[3];
// Runs the club's layout on its top bar 25 + club.
void RunResultLayout(int club);
// Category items below a top bar whose text is a language key (AGB's
// continents) get their texts anew; found by their first data value.
void RetranslateNestedResultCategories();

// ---------------------------------------------------------------- table rows
// A plain award item, raising counters 1 and 2 unless told otherwise.
constexpr LayoutItem AwardRow(int award, uint8_t raises = Counter1 | Counter2, int mode = 0, int bar = 0) {
  LayoutItem it;
  it.award = award;
  it.raises = raises;
  it.mode = mode;
  it.bar = bar;
  return it;
}
// A group item for award..lastAward opening subBar, raising counter 2 unless told otherwise.
constexpr LayoutItem GroupRow(const char* name, int award, int lastAward, int subBar, uint8_t raises = Counter2,
                              LayoutRefresh refresh = Refresh_Code, int award2 = 0, int lastAward2 = 0) {
  LayoutItem it;
  it.kind = Layout_Group;
  it.text = name;
  it.award = award;
  it.lastAward = lastAward;
  it.bar = subBar;
  it.raises = raises;
  it.refresh = refresh;
  it.award2 = award2;
  it.lastAward2 = lastAward2;
  return it;
}
// A group whose awards share the group's own entry among the operator's awards; it counts for nothing.
constexpr LayoutItem FamilyRow(const char* name, int award, int lastAward, int subBar) {
  return GroupRow(name, award, lastAward, subBar, 0, Refresh_Name);
}
// The award's code added straight to the bar being filled.
constexpr LayoutItem DirectRow(int award, LayoutCondition when = When_Always, const char* code = "") {
  LayoutItem it;
  it.kind = Layout_Direct;
  it.award = award;
  it.when = when;
  it.code = code;
  return it;
}
struct CategoryRule {
  uint8_t resets, tests;
  LayoutRemoval removal;
};
// The category rules of the layouts.
inline constexpr CategoryRule kBothByText{Counter1 | Counter2, Counter1 | Counter2, Removal_ByText};
inline constexpr CategoryRule kFirstByPosition{Counter1, Counter1, Removal_ByPosition};
inline constexpr CategoryRule kThirdByPosition{Counter3, Counter3, Removal_ByPosition};
inline constexpr CategoryRule kSecondByText{Counter2, Counter2, Removal_ByText};
inline constexpr CategoryRule kZodiacByText{Counter1 | Counter2, Counter2, Removal_ByText};
inline constexpr CategoryRule kBothStays{Counter1 | Counter2, 0, Removal_Never};
constexpr LayoutItem CategoryRow(const char* text, bool textIsKey, int subBar, std::span<const LayoutItem> items,
                                 CategoryRule rule, const char* code = "", bool codeAtOnce = false) {
  LayoutItem it;
  it.kind = Layout_Category;
  it.text = text;
  it.textIsKey = textIsKey;
  it.bar = subBar;
  it.items = items;
  it.resets = rule.resets;
  it.tests = rule.tests;
  it.removal = rule.removal;
  it.code = code;
  it.codeAtOnce = codeAtOnce;
  return it;
}
