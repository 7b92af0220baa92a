// Result layout of KRV: two awards on the top bar when their reports hold
// ADIF records, four categories with their groups below.
#include "ui/ResultLayout.h"

namespace {

// Left out for members whose number ends in "L".
constexpr LayoutItem AwardRow99 = [] {
  // Starts from the ordinary row of award 99 and changes just the condition, so whatever else
  // AwardRow sets stays the same as in the rows around it. The result is a constant, which is why
  // kDxi lists it without a call.
  LayoutItem it = AwardRow(99);
  it.when = When_KrvNumberNotL;
  return it;
}();

// RUPA gives 148 as both first and last, a range of a single award. Award 54 is the one award row
// of this layout with an explicit second argument.
constexpr LayoutItem kEun[] = {
    AwardRow(106), AwardRow(17), AwardRow(18), AwardRow(19), AwardRow(100), AwardRow(20), AwardRow(21),
    GroupRow("DKPA", 129, 130, 84), AwardRow(22), FamilyRow("KRVCZ", 132, 146, 89), AwardRow(23), AwardRow(96),
    AwardRow(24), AwardRow(25), AwardRow(127), AwardRow(26), GroupRow("ITPA", 27, 52, 94), AwardRow(53),
    AwardRow(97), GroupRow("PLPA", 117, 118, 99), AwardRow(54, 0), GroupRow("PTPA", 55, 60, 104), AwardRow(115),
    AwardRow(125), AwardRow(120), AwardRow(123), AwardRow(101), AwardRow(122), GroupRow("RUPA", 148, 148, 108),
    AwardRow(110), AwardRow(153), FamilyRow("UKPA", 61, 66, 112), AwardRow(119),
};

// Award 131 is a DirectRow like 10 and 124 in the top table. Those are also the KRV awards for
// which the save buttons in ResultList.cpp propose an .adi name.
constexpr LayoutItem kEui[] = {
    AwardRow(114), AwardRow(103), AwardRow(102), AwardRow(111), AwardRow(112), DirectRow(131), AwardRow(83),
    AwardRow(84), AwardRow(13), AwardRow(104),
};

// Some ranges adjoin across the listing order: BRPA ends at 179 and ARGPA starts at 180, SKPA ends
// at 194 and CNPA starts at 195.
constexpr LayoutItem kDxn[] = {
    GroupRow("ARGPA", 180, 182, 136), GroupRow("BRPA", 175, 179, 132), GroupRow("CANPA", 157, 170, 124),
    GroupRow("CNPA", 195, 197, 148), AwardRow(156), AwardRow(147), GroupRow("JAPA", 171, 172, 128), AwardRow(109),
    GroupRow("RSAPA", 184, 187, 140), GroupRow("SKPA", 188, 194, 144), AwardRow(155),
};

// Awards 173, 174 and 183 fill gaps between the ranges of kDxn, so widening a group there can take
// in an award that already has its row here.
constexpr LayoutItem kDxi[] = {
    AwardRow(11), AwardRow(174), AwardRow(12), FamilyRow("BQPA", 67, 72, 116), AwardRow(73), AwardRow99,
    AwardRow(128), AwardRow(93), AwardRow(74), AwardRow(75), AwardRow(149), FamilyRow("KRVMA", 76, 82, 120),
    AwardRow(108), AwardRow(95), AwardRow(85), AwardRow(86), AwardRow(154), AwardRow(87), AwardRow(88), AwardRow(89),
    AwardRow(14), AwardRow(173), AwardRow(15), AwardRow(107), AwardRow(116), AwardRow(90), AwardRow(91),
    AwardRow(126), AwardRow(183), AwardRow(16), AwardRow(121), AwardRow(98), AwardRow(152), AwardRow(92),
    AwardRow(151), AwardRow(113), AwardRow(150), AwardRow(105), AwardRow(94),
};

// The two direct rows share the code "-1;", while the categories have 1 to 4, below the 5 to 8 of
// the error items.
constexpr LayoutItem kKrvTop[] = {
    DirectRow(10, When_ReportHasEor, "-1;"), DirectRow(124, When_ReportHasEor, "-1;"),
    CategoryRow("[tabs]_eun", true, 35, kEun, kBothByText, "1;"),
    CategoryRow("[tabs]_eui", true, 44, kEui, kBothByText, "2;"),
    CategoryRow("[tabs]_dxn", true, 50, kDxn, kBothByText, "3;"),
    CategoryRow("[tabs]_dxi", true, 57, kDxi, kBothByText, "4;"),
};

}  // namespace

// The rows live in static storage, so the returned view needs no owner.
std::span<const LayoutItem> KrvResultLayout() { return kKrvTop; }
