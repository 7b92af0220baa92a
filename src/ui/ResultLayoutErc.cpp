// Result layout of ERC: six continents, nearly every entry a group of one
// award family; World always stays. Award 28 goes to the bar of "DXCC".
#include "ui/ResultLayout.h"

namespace {

// Describes the ERC tabs as six lists, one for each category of the top bar, which RunResultLayout
// reads through ErcResultLayout. Group rows raise counter 2 and plain awards raise 1 and 2; five
// of the categories test both, so a single added item of either kind keeps them. Together the rows
// cover the awards 10 to 2584, each number once, and a new family has to keep clear of the ranges
// in all six lists. In this list award 31 is the only plain one; the other rows open a bar of
// their own, such as 145 for "DIAF".
constexpr LayoutItem kErcAfrica[] = {
    GroupRow("DIAF", 232, 244, 145), AwardRow(31), GroupRow("WD3B8", 1949, 1960, 320),
    GroupRow("WD3B9", 2405, 2416, 358), GroupRow("WD3C", 2129, 2140, 335), GroupRow("WD3V", 2333, 2344, 352),
    GroupRow("WD5H", 1348, 1359, 271), GroupRow("WD5N", 1552, 1563, 286), GroupRow("WD5R", 1985, 1996, 323),
    GroupRow("WD5T", 1000, 1011, 235), GroupRow("WD5U", 2345, 2356, 353), GroupRow("WD5V", 1937, 1948, 319),
    GroupRow("WD5X", 1360, 1371, 272), GroupRow("WD5Z", 1072, 1083, 243), GroupRow("WD6W", 1600, 1611, 288),
    GroupRow("WD7P", 1660, 1671, 295), GroupRow("WD7Q", 1408, 1419, 274), GroupRow("WD7X", 1564, 1575, 287),
    GroupRow("WD8Q", 1757, 1768, 304), GroupRow("WD9G", 1060, 1071, 245), GroupRow("WD9J", 2525, 2536, 368),
    GroupRow("WD9Q", 2537, 2548, 369), GroupRow("WD9U", 2357, 2368, 354), GroupRow("WD9X", 1252, 1263, 261),
    GroupRow("WDA2", 1853, 1864, 312), GroupRow("WDC5", 2261, 2272, 346), GroupRow("WDC9", 1997, 2008, 324),
    GroupRow("WDCN", 916, 927, 225), GroupRow("WDCT3", 1769, 1780, 305), GroupRow("WDD2", 2141, 2152, 336),
    GroupRow("WDD4", 2177, 2188, 339), GroupRow("WDEA8", 363, 375, 171), GroupRow("WDEA9", 2213, 2224, 344),
    GroupRow("WDFH", 2237, 2248, 341), GroupRow("WD_FR", 2009, 2020, 325), GroupRow("WDJ2", 2309, 2320, 350),
    GroupRow("WDS0", 2393, 2404, 357), GroupRow("WDS7", 2093, 2104, 332), GroupRow("WDSU", 928, 939, 230),
    GroupRow("WDTN", 2381, 2392, 356), GroupRow("WDTZ", 1096, 1107, 249), GroupRow("WDV5", 964, 975, 232),
    GroupRow("WDZD7", 1312, 1323, 266), GroupRow("WDZS", 544, 555, 196),
};

// Range lengths differ, so a last award cannot be derived from the first alone. Groups starting at
// 376 or above hold 12 awards, as "WDSA" does with 376 to 387, while those below hold 13 or 14, as
// "WAS" does with 74 to 86. The plain awards 10 and 27 stand between the groups and open no bar.
constexpr LayoutItem kErcAmerica[] = {
    AwardRow(10), GroupRow("GRIDLU", 2369, 2380, 355), AwardRow(27), GroupRow("WAS", 74, 86, 95),
    GroupRow("WD6Y", 2189, 2200, 342), GroupRow("WD8P", 1745, 1756, 303), GroupRow("WD8R", 2489, 2500, 365),
    GroupRow("WD9Y", 1240, 1251, 260), GroupRow("WDBR", 388, 399, 177), GroupRow("WDCA", 285, 297, 156),
    GroupRow("WDCO", 532, 543, 195), GroupRow("WDCP", 2201, 2212, 343), GroupRow("WDCX", 736, 747, 212),
    GroupRow("WDFG", 2285, 2296, 348), GroupRow("WDFM", 1492, 1503, 281), GroupRow("WDHC", 311, 323, 162),
    GroupRow("WDHH", 1961, 1972, 321), GroupRow("WDHI", 808, 819, 218), GroupRow("WDHK", 760, 771, 213),
    GroupRow("WDHP", 628, 639, 203), GroupRow("WDHR", 1709, 1720, 300), GroupRow("WDJ6", 1300, 1311, 265),
    GroupRow("WDJ7", 1480, 1491, 280), GroupRow("WDKL", 844, 855, 223), GroupRow("WDKP", 664, 675, 206),
    GroupRow("WDKP2", 2513, 2524, 367), GroupRow("WDLU", 259, 271, 149), GroupRow("WDOA", 1624, 1635, 292),
    GroupRow("WDOX", 1889, 1900, 315), GroupRow("WDPJ4", 1901, 1912, 316), GroupRow("WDPZ", 1612, 1623, 289),
    GroupRow("WDSA", 376, 387, 174), GroupRow("WDTI", 640, 651, 204), GroupRow("WDUS", 127, 139, 113),
    GroupRow("WDVE", 400, 411, 180), GroupRow("WDXE", 1024, 1035, 242), GroupRow("WDYN", 2321, 2332, 351),
    GroupRow("WDYS", 2105, 2116, 333), GroupRow("WDYV", 272, 284, 153), GroupRow("WDZF", 2417, 2428, 359),
    GroupRow("WDZP", 748, 759, 214), GroupRow("WGUSA", 298, 310, 159),
};

// Neither the award numbers nor the bar numbers follow the row order: "GRIDJA" with 952 opens bar
// 231, and "WDAS" further down starts at 337 and opens 165. Each row therefore names its first
// award, last award and bar in full, and a row can be moved without touching its numbers. If award
// 33 is the only item added, it raises both counters and Asia stays.
constexpr LayoutItem kErcAsia[] = {
    GroupRow("GRIDJA", 952, 963, 231), AwardRow(33), GroupRow("WD3W", 1228, 1239, 259),
    GroupRow("WD4J", 1733, 1744, 302), GroupRow("WD4L", 1588, 1599, 290), GroupRow("WD4S", 856, 867, 221),
    GroupRow("WD4X", 724, 735, 211), GroupRow("WD5B", 1384, 1395, 270), GroupRow("WD7O", 2477, 2488, 364),
    GroupRow("WD9K", 580, 591, 199), GroupRow("WD9M2", 1216, 1227, 258), GroupRow("WD9N", 1372, 1383, 268),
    GroupRow("WD9V", 472, 483, 190), GroupRow("WDA4", 1829, 1840, 310), GroupRow("WDA6", 592, 603, 200),
    GroupRow("WDA7", 1468, 1479, 279), GroupRow("WDA9", 868, 879, 222), GroupRow("WDAP", 1528, 1539, 284),
    GroupRow("WDAS", 337, 349, 165), GroupRow("WDBV", 218, 230, 137), GroupRow("WDCHI", 205, 217, 141),
    GroupRow("WDDU", 772, 783, 215), GroupRow("WDE4", 1973, 1984, 322), GroupRow("WDEK", 1336, 1347, 269),
    GroupRow("WDEP", 1288, 1299, 264), GroupRow("WDEX", 2225, 2236, 345), GroupRow("WDEY", 2429, 2440, 360),
    GroupRow("WDEZ", 2549, 2560, 370), GroupRow("WDHL", 784, 795, 216), GroupRow("WDHS", 520, 531, 194),
    GroupRow("WDHZ", 880, 891, 227), GroupRow("WDJA", 101, 113, 105), GroupRow("WDJT", 1672, 1683, 297),
    GroupRow("WDJY", 2453, 2464, 362), GroupRow("WDOD", 976, 987, 233), GroupRow("WDS2", 2441, 2452, 361),
    GroupRow("WDTA", 412, 423, 182), GroupRow("WDUA9", 1204, 1215, 257), GroupRow("WDUN", 1108, 1119, 248),
    GroupRow("WDVR", 796, 807, 217), GroupRow("WDVU", 508, 519, 193), GroupRow("WDXU", 2057, 2068, 329),
    GroupRow("WDXW", 2069, 2080, 330), GroupRow("WDYI", 1793, 1804, 308),
};

// "DPUE" is the one family row of the club: its status is looked up under the name "DPUE", while
// the other groups pass an empty key. It raises no counter either. If "DPUE" were the only item
// added, both counters would still be 0 at the end and Europe would be removed; any other row
// added here keeps it. Its range 13 to 26 holds 14 awards, one more than "WDGB" with 88 to 100.
constexpr LayoutItem kErcEurope[] = {
    GroupRow("WD3A", 1925, 1936, 318), GroupRow("WD9A", 1048, 1059, 244), GroupRow("WD9H", 1132, 1143, 251),
    AwardRow(30), FamilyRow("DPUE", 13, 26, 90), GroupRow("GRIDDL", 2033, 2044, 327),
    GroupRow("GRIDEA", 820, 831, 219), AwardRow(87), GroupRow("WD4O", 2249, 2260, 340),
    GroupRow("WDC3", 1648, 1659, 294), GroupRow("WDCT", 712, 723, 210), GroupRow("WDCU", 1865, 1876, 313),
    GroupRow("WDDL", 179, 191, 129), GroupRow("WDE7", 1036, 1047, 246), GroupRow("WDEA", 153, 165, 117),
    GroupRow("WDEA6", 1192, 1203, 256), GroupRow("WDEI", 1781, 1792, 306), GroupRow("WDER", 1504, 1515, 282),
    GroupRow("WDES", 1540, 1551, 285), GroupRow("WDEU", 350, 362, 168), GroupRow("WDEV", 1444, 1455, 277),
    GroupRow("WDFR", 140, 152, 121), GroupRow("WDG", 1180, 1191, 255), GroupRow("WDGB", 88, 100, 100),
    GroupRow("WDGD", 1817, 1828, 309), GroupRow("WDGI", 940, 951, 226), GroupRow("WDGJ", 1805, 1816, 307),
    GroupRow("WDGM", 1084, 1095, 247), GroupRow("WDGU", 1420, 1431, 275), GroupRow("WDGW", 1156, 1167, 253),
    GroupRow("WDHA", 1144, 1155, 252), GroupRow("WDHB", 988, 999, 234), GroupRow("WDHB0", 1684, 1695, 296),
    GroupRow("WDIK", 166, 178, 125), GroupRow("WDIS", 1721, 1732, 301), GroupRow("WDIT9", 1276, 1287, 263),
    GroupRow("WDLA", 1012, 1023, 236), GroupRow("WDLY", 1516, 1527, 283), GroupRow("WDLX", 676, 687, 207),
    GroupRow("WDLZ", 1264, 1275, 262), GroupRow("WDOE", 652, 663, 205), GroupRow("WDOH", 688, 699, 208),
    GroupRow("WDOH0", 2165, 2176, 338), GroupRow("WDOK", 892, 903, 228), GroupRow("WDOM", 1168, 1179, 254),
    GroupRow("WDON", 700, 711, 209), GroupRow("WDOY", 2465, 2476, 363), GroupRow("WDOZ", 1120, 1131, 250),
    GroupRow("WDPA", 904, 915, 229), GroupRow("WDS5", 1913, 1924, 317), GroupRow("WDSP", 192, 204, 133),
    GroupRow("WDSV", 556, 567, 197), GroupRow("WDSV5", 1636, 1647, 293), GroupRow("WDSV9", 2045, 2056, 328),
    GroupRow("WDTF", 2117, 2128, 334), GroupRow("WDUA2", 2153, 2164, 337), GroupRow("WDUR", 568, 579, 198),
    GroupRow("WDYL", 1456, 1467, 278), GroupRow("WDYO", 424, 435, 184), GroupRow("WDYU", 2021, 2032, 326),
    GroupRow("WDZA", 1841, 1852, 311),
};

// Holds the highest range of the club, 2573 to 2584 of "WDYJ". The plain awards 34 and 231 raise
// both counters and the groups only the second, which makes no difference here, as Oceania goes
// only when both are 0.
constexpr LayoutItem kErcOceania[] = {
    GroupRow("DII", 35, 47, 85), AwardRow(34), AwardRow(231), GroupRow("WDA3", 2273, 2284, 347),
    GroupRow("WD3D2", 1877, 1888, 314), GroupRow("WD4W", 484, 495, 191), GroupRow("WD5W", 2081, 2092, 331),
    GroupRow("WDC2", 2501, 2512, 366), GroupRow("WDFK", 2297, 2308, 349), GroupRow("WDFW", 2561, 2572, 371),
    GroupRow("WDKH6", 832, 843, 224), GroupRow("WDOC", 436, 447, 186), GroupRow("WDV8", 460, 471, 188),
    GroupRow("WDVK", 114, 126, 109), GroupRow("WDYB9", 604, 615, 201), GroupRow("WDYJ", 2573, 2584, 372),
    GroupRow("WDZL", 496, 507, 192), GroupRow("WGYB", 616, 627, 202),
};

// Award 28 names bar 238, the same one that the "DXCC" row after it opens, so RunItem adds it
// there and not to bar 70. The two rows must keep the same bar number. The zero before 238 is the
// plain item mode, which has to be written out to reach the last parameter. The counters raised
// here decide nothing, since the category is never removed.
constexpr LayoutItem kErcWorld[] = {
    AwardRow(11), AwardRow(12), GroupRow("DIR", 48, 60, 237), AwardRow(29),
    AwardRow(28, Counter1 | Counter2, 0, 238), GroupRow("DXCC", 324, 336, 238), AwardRow(1696), AwardRow(32),
    GroupRow("OFFICER", 1396, 1407, 273), GroupRow("WD9M", 448, 459, 239), GroupRow("WDANT", 1697, 1708, 299),
    GroupRow("WDARP", 1432, 1443, 276), GroupRow("WDMM", 1324, 1335, 267), GroupRow("WDQRP", 1576, 1587, 291),
    GroupRow("WGA", 61, 73, 240), GroupRow("XANN", 245, 258, 241),
};

// The codes are appended in row order, and a removed continent leaves none: with only Europe
// filled the tab state gains "12;14;". The world category needs its code written at once, because
// RunCategory returns for a category that is never removed before it gets to the later write. For
// the same reason its counters are not cleared at the end and pass on to whatever is built next.
// The others are removed by text together with their bar number, so a category whose text has
// changed in the meantime is left standing without a code.
constexpr LayoutItem kErc[] = {
    CategoryRow("[statistics]_africa", true, 39, kErcAfrica, kBothByText, "9;"),
    CategoryRow("[statistics]_america", true, 43, kErcAmerica, kBothByText, "10;"),
    CategoryRow("[statistics]_asia", true, 52, kErcAsia, kBothByText, "11;"),
    CategoryRow("[statistics]_europe", true, 58, kErcEurope, kBothByText, "12;"),
    CategoryRow("[statistics]_oceania", true, 64, kErcOceania, kBothByText, "13;"),
    CategoryRow("[statistics]_world", true, 70, kErcWorld, kBothStays, "14;", true),
};

}  // namespace

// All six categories sit directly on the top bar, so the retranslation of nested categories finds
// nothing to do for this club, although their texts are language keys.
std::span<const LayoutItem> ErcResultLayout() { return kErc; }
