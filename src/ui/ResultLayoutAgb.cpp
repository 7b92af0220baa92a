// Result layout of AGB: "JT" with its groups and the zones, "AGB" with its
// continents (award items that mark two levels), "Zodiac".
#include "ui/ResultLayout.h"

#include "ui/AwardItems.h"

namespace {

// Describes the AGB tabs as constant rows that RunResultLayout reads through AgbResultLayout. The
// lists are built from the inside out, since a category row holds a span over its child list and
// that list has to be declared first. Taken together the rows cover the awards 10 to 751 without a
// gap or a repeat, so a changed range must be matched by its neighbour. The zones raise counter 1
// instead of the group default 2, because "Zones" tests only counter 1 and would otherwise be
// removed even when filled. Each zone holds 20 awards, such as 443 to 462 for "Zone01".
constexpr LayoutItem kAgbZones[] = {
    GroupRow("Zone01", 443, 462, 381, Counter1), GroupRow("Zone02", 463, 482, 382, Counter1),
    GroupRow("Zone03", 483, 502, 383, Counter1), GroupRow("Zone04", 523, 542, 384, Counter1),
    GroupRow("Zone05", 543, 562, 385, Counter1), GroupRow("Zone06", 592, 611, 386, Counter1),
    GroupRow("Zone07", 612, 631, 387, Counter1), GroupRow("Zone08", 632, 651, 388, Counter1),
    GroupRow("Zone09", 652, 671, 389, Counter1), GroupRow("Zone10", 672, 691, 390, Counter1),
    GroupRow("Zone11", 692, 711, 391, Counter1), GroupRow("Zone12", 712, 731, 392, Counter1),
    GroupRow("Zone13", 732, 751, 393, Counter1), GroupRow("Zone14", 204, 223, 374, Counter1),
    GroupRow("Zone15", 224, 243, 375, Counter1), GroupRow("Zone16", 244, 263, 376, Counter1),
    GroupRow("Zone17", 264, 283, 377, Counter1), GroupRow("Zone18", 284, 303, 378, Counter1),
    GroupRow("Zone19", 304, 323, 379, Counter1), GroupRow("Zone20", 324, 343, 380, Counter1),
};

// The groups raise counter 2 and "Zones" tests counter 1, so a filled "FT4" cannot keep an empty
// "Zones" alive. "Zones" is removed by position, as the last item of bar 40 at the moment its own
// rows are done. The row order is not the number order: "JT9" with 46 to 54 stands before "JT65"
// with 37 to 45.
constexpr LayoutItem kAgbJt[] = {
    GroupRow("FT4", 10, 18, 88), GroupRow("FT8", 19, 27, 93), GroupRow("JS8", 28, 36, 98),
    GroupRow("JT9", 46, 54, 103), GroupRow("JT65", 37, 45, 107), GroupRow("T10", 55, 63, 111),
    GroupRow("BalticSea", 64, 83, 115), GroupRow("BlackSea", 84, 103, 119), GroupRow("Countries", 104, 123, 123),
    GroupRow("Europe", 124, 143, 127), GroupRow("Locators", 144, 163, 131), GroupRow("Prefixes", 164, 183, 135),
    GroupRow("Scandinavia", 184, 203, 139), GroupRow("YLLA", 563, 583, 169), GroupRow("YLSA", 503, 522, 166),
    CategoryRow("Zones", false, 143, kAgbZones, kFirstByPosition),
};

// The two counters serve two levels: 1 keeps this category, 2 keeps the outer "AGB". They are the
// defaults of AwardRow, written out because the mode comes after them in the parameter list. This
// list and the five continents split the awards 345 to 430 among them, each number once.
constexpr LayoutItem kAgbWorld[] = {
    AwardRow(345, Counter1 | Counter2, AwardItem_Nested), AwardRow(346, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(347, Counter1 | Counter2, AwardItem_Nested), AwardRow(348, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(350, Counter1 | Counter2, AwardItem_Nested), AwardRow(349, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(351, Counter1 | Counter2, AwardItem_Nested),
};

// When one of these awards is added, the counters 1 and 2 go up; the category stays and clears
// only 1. America then starts from 0 in counter 1 and is still removed if it receives nothing.
constexpr LayoutItem kAgbAfrica[] = {
    AwardRow(392, Counter1 | Counter2, AwardItem_Nested), AwardRow(395, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(422, Counter1 | Counter2, AwardItem_Nested), AwardRow(430, Counter1 | Counter2, AwardItem_Nested),
};

// The numbers are scattered between 369 and 428, with the gaps filled by the other continents, so
// a range cannot replace the single rows.
constexpr LayoutItem kAgbAmerica[] = {
    AwardRow(391, Counter1 | Counter2, AwardItem_Nested), AwardRow(376, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(394, Counter1 | Counter2, AwardItem_Nested), AwardRow(401, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(402, Counter1 | Counter2, AwardItem_Nested), AwardRow(403, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(370, Counter1 | Counter2, AwardItem_Nested), AwardRow(412, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(381, Counter1 | Counter2, AwardItem_Nested), AwardRow(369, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(415, Counter1 | Counter2, AwardItem_Nested), AwardRow(371, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(423, Counter1 | Counter2, AwardItem_Nested), AwardRow(426, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(428, Counter1 | Counter2, AwardItem_Nested),
};

// An award moved to another continent has to leave this list, or it would be added to two bars and
// counted in both.
constexpr LayoutItem kAgbAsia[] = {
    AwardRow(383, Counter1 | Counter2, AwardItem_Nested), AwardRow(384, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(385, Counter1 | Counter2, AwardItem_Nested), AwardRow(386, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(388, Counter1 | Counter2, AwardItem_Nested), AwardRow(389, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(390, Counter1 | Counter2, AwardItem_Nested), AwardRow(375, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(404, Counter1 | Counter2, AwardItem_Nested), AwardRow(405, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(406, Counter1 | Counter2, AwardItem_Nested), AwardRow(411, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(378, Counter1 | Counter2, AwardItem_Nested), AwardRow(368, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(361, Counter1 | Counter2, AwardItem_Nested), AwardRow(425, Counter1 | Counter2, AwardItem_Nested),
};

// With 40 rows the longest of the lists. It runs from 352 to 429 with gaps, and its order does not
// follow the numbers: 379 comes first and 352 ninth.
constexpr LayoutItem kAgbEurope[] = {
    AwardRow(379, Counter1 | Counter2, AwardItem_Nested), AwardRow(393, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(362, Counter1 | Counter2, AwardItem_Nested), AwardRow(398, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(363, Counter1 | Counter2, AwardItem_Nested), AwardRow(400, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(399, Counter1 | Counter2, AwardItem_Nested), AwardRow(359, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(352, Counter1 | Counter2, AwardItem_Nested), AwardRow(364, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(377, Counter1 | Counter2, AwardItem_Nested), AwardRow(407, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(408, Counter1 | Counter2, AwardItem_Nested), AwardRow(409, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(380, Counter1 | Counter2, AwardItem_Nested), AwardRow(396, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(365, Counter1 | Counter2, AwardItem_Nested), AwardRow(410, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(413, Counter1 | Counter2, AwardItem_Nested), AwardRow(353, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(414, Counter1 | Counter2, AwardItem_Nested), AwardRow(382, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(416, Counter1 | Counter2, AwardItem_Nested), AwardRow(354, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(417, Counter1 | Counter2, AwardItem_Nested), AwardRow(366, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(418, Counter1 | Counter2, AwardItem_Nested), AwardRow(367, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(355, Counter1 | Counter2, AwardItem_Nested), AwardRow(419, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(420, Counter1 | Counter2, AwardItem_Nested), AwardRow(358, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(421, Counter1 | Counter2, AwardItem_Nested), AwardRow(356, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(357, Counter1 | Counter2, AwardItem_Nested), AwardRow(372, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(360, Counter1 | Counter2, AwardItem_Nested), AwardRow(374, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(427, Counter1 | Counter2, AwardItem_Nested), AwardRow(429, Counter1 | Counter2, AwardItem_Nested),
};

// The last continent to run; if it stays, counter 1 is back at 0, while counter 2 still holds what
// "AD", award 344 and all six lists raised.
constexpr LayoutItem kAgbOceania[] = {
    AwardRow(387, Counter1 | Counter2, AwardItem_Nested), AwardRow(397, Counter1 | Counter2, AwardItem_Nested),
    AwardRow(424, Counter1 | Counter2, AwardItem_Nested), AwardRow(373, Counter1 | Counter2, AwardItem_Nested),
};

// Award 344 also raises counter 1, which does no harm to the test of the world category, because
// that one resets counter 1 before its own rows run. Counter 2 must not be reset by the inner
// categories: it gathers the whole bar, so "AD" alone, or a single award of one continent, is
// enough to keep "AGB". The texts here are language keys below a top bar, the case that
// RetranslateNestedResultCategories handles.
constexpr LayoutItem kAgbAgb[] = {
    GroupRow("AD", 584, 591, 172), AwardRow(344),
    CategoryRow("[statistics]_world", true, 147, kAgbWorld, kFirstByPosition),
    CategoryRow("[statistics]_africa", true, 151, kAgbAfrica, kFirstByPosition),
    CategoryRow("[statistics]_america", true, 154, kAgbAmerica, kFirstByPosition),
    CategoryRow("[statistics]_asia", true, 157, kAgbAsia, kFirstByPosition),
    CategoryRow("[statistics]_europe", true, 160, kAgbEurope, kFirstByPosition),
    CategoryRow("[statistics]_oceania", true, 163, kAgbOceania, kFirstByPosition),
};

// The rows raise both counters, but only counter 2 is tested; counter 1 is merely cleared at the
// start and again when the category stays.
constexpr LayoutItem kAgbZodiac[] = {
    AwardRow(431), AwardRow(432), AwardRow(433), AwardRow(434), AwardRow(435), AwardRow(436), AwardRow(437),
    AwardRow(438), AwardRow(439), AwardRow(440), AwardRow(441), AwardRow(442),
};

// "JT" stays even when empty and writes no code. Since it never reaches the closing reset, its
// counters are still raised afterwards; "AGB" therefore resets counter 2 before its rows, and each
// continent resets counter 1. The other two append their code only when they stay: with both kept
// the tab state gains "-1;-1;", with an empty "Zodiac" just "-1;".
constexpr LayoutItem kAgb[] = {
    CategoryRow("JT", false, 40, kAgbJt, kBothStays), CategoryRow("AGB", false, 48, kAgbAgb, kSecondByText, "-1;"),
    CategoryRow("Zodiac", false, 55, kAgbZodiac, kZodiacByText, "-1;"),
};

}  // namespace

// The span points at the constant table itself, which lives as long as the program, so callers may
// keep it without a copy.
std::span<const LayoutItem> AgbResultLayout() { return kAgb; }
