// Result layout of FT8DMC: six continents of awards and family groups, the
// "FTDMC" bar inside World.
#include "ui/ResultLayout.h"

namespace {

// Builds at compile time the tree of rows for the FT8DMC results and hands it out as a view.
// Continent tables list single awards by number beside groups and families that cover a first and
// a last award number; the top table wraps each of them in a category, and Ft8dmcResultLayout
// returns that table. The tables refer to one another by name, so an inner table has to be
// declared before the category that uses it: kFt8Ftdmc before kFt8World, and the continents before
// kFt8dmc. Rows don't run in numeric order, so an award's number says nothing about its place.
constexpr LayoutItem kFt8Africa[] = {
    AwardRow(370), AwardRow(369), AwardRow(385), AwardRow(341), AwardRow(357), AwardRow(360), AwardRow(361),
    AwardRow(342), AwardRow(343), AwardRow(344), AwardRow(365), AwardRow(366), AwardRow(362), AwardRow(367),
    AwardRow(345), AwardRow(354), AwardRow(355), AwardRow(346), AwardRow(347), AwardRow(348), AwardRow(349),
    AwardRow(358), AwardRow(356), AwardRow(363), AwardRow(350), AwardRow(368), AwardRow(364), AwardRow(351),
    AwardRow(359), AwardRow(28), GroupRow("WAMP", 449, 460, 167), GroupRow("WMSC", 503, 514, 179),
};

// The WAS family covers awards 69 to 81, and the same range stands in kReportWords of
// ResultPanel.cpp, where a new award 75 is reported as "WAS". A change to the range here needs the
// same change there.
constexpr LayoutItem kFt8America[] = {
    AwardRow(393), AwardRow(394), AwardRow(395), AwardRow(396), AwardRow(397), AwardRow(398), AwardRow(399),
    AwardRow(303), AwardRow(209), AwardRow(400), AwardRow(308), AwardRow(176), GroupRow("WARA", 149, 159, 114),
    FamilyRow("WAS", 69, 81, 87), AwardRow(29), AwardRow(210), AwardRow(259), GroupRow("WCARA", 408, 419, 146),
    AwardRow(326), AwardRow(178), AwardRow(406), AwardRow(316), GroupRow("WDRS", 490, 501, 173), AwardRow(309),
    AwardRow(329), AwardRow(305), AwardRow(442), AwardRow(278), AwardRow(337), AwardRow(306),
};

// WCPA ends at 224 and WCP starts at 225, so the two ranges adjoin although WCP is listed first.
// WAGCC gives 15 as both ends of its range and names a second pair, 420 and 428.
constexpr LayoutItem kFt8Asia[] = {
    AwardRow(148), AwardRow(386), AwardRow(13), AwardRow(314), AwardRow(403), AwardRow(352), AwardRow(292),
    AwardRow(402), AwardRow(298), AwardRow(376), AwardRow(377), AwardRow(353), AwardRow(378), AwardRow(379),
    GroupRow("WAGCC", 15, 15, 150, 0, Refresh_Code, 420, 428), AwardRow(17), AwardRow(441), AwardRow(258),
    AwardRow(380), AwardRow(381), AwardRow(382), AwardRow(383), AwardRow(444), AwardRow(384),
    GroupRow("WCP", 225, 238, 134), GroupRow("WCPA", 211, 224, 130), AwardRow(528), AwardRow(310), AwardRow(299),
    AwardRow(276), AwardRow(291), AwardRow(275), GroupRow("WKSA", 244, 257, 138), AwardRow(179), AwardRow(489),
    AwardRow(280), AwardRow(21), AwardRow(281), AwardRow(336), AwardRow(277), AwardRow(283), AwardRow(443),
    AwardRow(260), AwardRow(282), GroupRow("WTSA", 261, 274, 142), AwardRow(279),
};

// The WSCA, WBA and WBSA families adjoin: 96 to 109, 110 to 121 and 122 to 134, with 95 as a
// single row just below. Moving one boundary means moving its neighbour's, and the matching
// entries of kReportWords too.
constexpr LayoutItem kFt8Europe[] = {
    AwardRow(313), AwardRow(401), AwardRow(319), AwardRow(287), AwardRow(289), AwardRow(320), AwardRow(430),
    AwardRow(387), AwardRow(284), AwardRow(315), AwardRow(301), AwardRow(321), AwardRow(431), AwardRow(433),
    AwardRow(405), AwardRow(322), AwardRow(338), AwardRow(323), AwardRow(324), AwardRow(290), AwardRow(302),
    AwardRow(325), AwardRow(11), AwardRow(448), AwardRow(447), AwardRow(27), AwardRow(30), AwardRow(16),
    AwardRow(18), AwardRow(461), AwardRow(19), AwardRow(462), AwardRow(331), AwardRow(95),
    FamilyRow("WBA", 110, 121, 106), AwardRow(327), FamilyRow("WBSA", 122, 134, 110), AwardRow(293), AwardRow(335),
    AwardRow(160), AwardRow(294), AwardRow(304), AwardRow(328), AwardRow(333), AwardRow(300), AwardRow(288),
    AwardRow(434), AwardRow(312), AwardRow(334), AwardRow(317), AwardRow(332), AwardRow(435), AwardRow(295),
    GroupRow("WPPA", 181, 194, 126), GroupRow("WPSA", 195, 208, 122), AwardRow(296), FamilyRow("WSCA", 96, 109, 102),
    AwardRow(318), AwardRow(330), AwardRow(297), AwardRow(307), AwardRow(530),
};

constexpr LayoutItem kFt8Oceania[] = {
    AwardRow(391), AwardRow(407), AwardRow(20), AwardRow(388), AwardRow(390), AwardRow(371),
    GroupRow("WAIA", 84, 94, 92), AwardRow(31), AwardRow(340), AwardRow(372), AwardRow(373), AwardRow(389),
    AwardRow(22), AwardRow(32), AwardRow(374), AwardRow(375), AwardRow(392), AwardRow(311), AwardRow(82),
    GroupRow("WIIA", 33, 43, 97), GroupRow("WIPA", 161, 171, 118), AwardRow(172), AwardRow(437), AwardRow(438),
};

// These rows pass Counter3, which no other row of this layout does, and their category in
// kFt8World is the one that uses kThirdByPosition.
constexpr LayoutItem kFt8Ftdmc[] = {
    AwardRow(180, Counter3), AwardRow(339, Counter3), AwardRow(429, Counter3),
};

// OHCA 44 to 56 and WAZ 57 to 68 adjoin, and WAS in kFt8America goes on from 69, so neighbouring
// ranges can sit in different continents. WAZ is also reported by one word through kReportWords.
constexpr LayoutItem kFt8World[] = {
    AwardRow(239), AwardRow(286), AwardRow(529), AwardRow(436),
    CategoryRow("FTDMC", false, 152, kFt8Ftdmc, kThirdByPosition), GroupRow("OHCA", 44, 56, 170), AwardRow(439),
    AwardRow(440), AwardRow(175), AwardRow(12), AwardRow(10), AwardRow(240), FamilyRow("WAZ", 57, 68, 155),
    AwardRow(285), AwardRow(177), AwardRow(23), AwardRow(24), AwardRow(14), AwardRow(432), AwardRow(445),
    GroupRow("WMS", 476, 488, 158), GroupRow("WPS", 515, 527, 161), GroupRow("WPX", 136, 147, 164), AwardRow(446),
    AwardRow(241), AwardRow(242), AwardRow(243), AwardRow(173), AwardRow(174), AwardRow(135), AwardRow(404),
    AwardRow(502), AwardRow(26), AwardRow(83), AwardRow(25),
};

// Names passed with true have the bracketed form that LangText takes elsewhere, while the plain
// "FTDMC" inside World goes with false. The closing codes 9 to 14 stay clear of the "0;" of the
// summary and the 5 to 8 of the error items in ResultPanel.cpp.
constexpr LayoutItem kFt8dmc[] = {
    CategoryRow("[statistics]_africa", true, 38, kFt8Africa, kBothByText, "9;"),
    CategoryRow("[statistics]_america", true, 47, kFt8America, kBothByText, "10;"),
    CategoryRow("[statistics]_asia", true, 54, kFt8Asia, kBothByText, "11;"),
    CategoryRow("[statistics]_europe", true, 61, kFt8Europe, kBothByText, "12;"),
    CategoryRow("[statistics]_oceania", true, 66, kFt8Oceania, kBothByText, "13;"),
    CategoryRow("[statistics]_world", true, 71, kFt8World, kBothByText, "14;"),
};

}  // namespace

// The span refers to an array with static storage, so it stays valid for the whole run and the
// caller frees nothing.
std::span<const LayoutItem> Ft8dmcResultLayout() { return kFt8dmc; }
