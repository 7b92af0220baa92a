// ERC awards (club 7) on the shared block: the general awards and the band
// groups. A band group is one row of kGroups (indexes, unit, entry threshold,
// prefix length, row layout, where the group ends); every award of the group
// is the block with the threshold walk from the entry threshold on, the band
// text cut from its code after the prefix and the group separator after the
// group's last award.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"

#include <array>
#include <vector>

namespace {

// Each layout stands for a fixed list of number pairs that Columns returns. Row_Five, Row_Six and
// Row_Seven end on a pair starting with 5, 6 and 7. Row_State has the same three first numbers as
// Row_Seven, but its middle pair holds 4 instead of 8.
enum RowLayout : uint8_t { Row_Five, Row_Six, Row_State, Row_Seven };

// Being constexpr, this lets Erc and the row builders on top of it be constexpr too. In each
// layout the last pair has 0 as its second number, so a new layout should keep that closing pair.
constexpr RowColumns Columns(RowLayout l) {
  switch (l) {
    case Row_Five: return {{5, 0}};
    case Row_Six: return {{5, 9}, {6, 0}};
    case Row_State: return {{5, 9}, {6, 4}, {7, 0}};
    // Breaks out to the return below the switch instead of returning here, so every path ends in a
    // return. A value outside the enum would also get the Row_Seven columns.
    case Row_Seven: break;
  }
  return {{5, 9}, {6, 8}, {7, 0}};
}

// What every ERC award shares: "ERC " summary lines of 30, "ERC-" report heads.
constexpr AwardRow Erc(int index, RowLayout layout = Row_Six) {
  // The designated initialisers set just the fields the ERC awards share; the rest keep the
  // defaults of AwardRow. The builders below start from this row and overwrite single fields, so a
  // change here reaches all of them except where they set the field again, as Dpt does with
  // notChecked.
  return {.index = index, .columns = Columns(layout), .w1 = 30, .summaryPrefix = "ERC ", .notChecked = "Not checked",
          .reportPrefix = "ERC-"};
}

// ------------------------------------------------------------ band groups

// Units of the four lines where they differ from the group's unit: below the
// entry threshold (report, summary) and with a class (report, summary).
struct BandGroup {
  // Both ends belong to the group: Rows loops from first up to and including last. 232 to 244
  // gives 13 awards, 2033 to 2044 gives 12.
  int first, last;
  // The texts begin with a space because they follow a number directly. The overrides that begin
  // with a slash, such as "/2 ERC officers", leave it out so that the number and the target read
  // as one fraction.
  std::string_view unit;
  // Smallest score at which the threshold walk starts. One value serves every award of the group,
  // so the first award and the band awards share it.
  int64_t entry;
  // Number of leading characters of the award code that are not band text. With 4, the band text
  // starts at the fifth character, so the value has to fit the codes of the whole group.
  int prefix;
  RowLayout layout;
  // Applies to the group's last award alone; GroupAward gives the others GroupEnd_None.
  GroupEnd end;
  // Empty means "use unit", so an override cannot ask for an empty text. The order matters because
  // the table fills them by position: a row that changes just the fourth has to pass {} three
  // times first, while the ERC officers row sets the first two and keeps unit for both lines with
  // a class.
  std::string_view plainUnit = {}, plainSummaryUnit = {}, classUnit = {}, classSummaryUnit = {};
};

// In the order of the club summary.
constexpr BandGroup kGroups[] = {
    {232, 244, " different african stations", 5, 4, Row_Six, GroupEnd_Band},
    {35, 47, " indonesian stations", 50, 3, Row_Six, GroupEnd_Band},
    {48, 60, " russian stations", 100, 3, Row_Six, GroupEnd_Band},
    {324, 336, " DXCCs worked", 25, 4, Row_Six, GroupEnd_Start},
    {2033, 2044, " DL Gridsquares", 5, 6, Row_Six, GroupEnd_Start},
    {820, 831, " EA Gridsquares", 5, 6, Row_Six, GroupEnd_Start},
    {952, 963, " JA Gridsquares", 2, 6, Row_Six, GroupEnd_Start},
    {2369, 2380, " LU Gridsquares", 5, 6, Row_Six, GroupEnd_Start},
    {1396, 1407, " ERC officers", 2, 7, Row_Six, GroupEnd_Start, "/2 ERC officers", "/2 ERC officers"},
    // The groups after the general awards.
    {74, 86, " US states", 25, 3, Row_State, GroupEnd_Band},
    {1925, 1936, " stations from Monaco", 2, 4, Row_Five, GroupEnd_Start},
    {1949, 1960, " stations from Mauritius", 2, 5, Row_Five, GroupEnd_Start},
    {2405, 2416, " stations from Rodrigues Island", 2, 5, Row_Five, GroupEnd_Start},
    {2129, 2140, " stations from Equatorial Guinea", 1, 4, Row_Five, GroupEnd_Start},
    {1877, 1888, " stations from Fiji", 2, 5, Row_Five, GroupEnd_Start},
    {2333, 2344, " stations from Tunesia", 2, 4, Row_Five, GroupEnd_Start},
    {1228, 1239, " stations from Vietnam", 2, 4, Row_Five, GroupEnd_Start},
    {1733, 1744, " stations from Azerbaijan", 2, 4, Row_Five, GroupEnd_Start},
    {1588, 1599, " stations from Georgia", 5, 4, Row_Five, GroupEnd_Start},
    {2249, 2260, " stations from Montenegro", 2, 4, Row_Five, GroupEnd_Start},
    {856, 867, " stations from Sri Lanka", 2, 4, Row_Five, GroupEnd_Start},
    {484, 495, " stations from Timor Leste", 2, 4, Row_Five, GroupEnd_Start},
    {724, 735, " stations from Israel", 2, 4, Row_Five, GroupEnd_Start},
    {1384, 1395, " stations from Cyprus", 5, 4, Row_Five, GroupEnd_Start, {}, {}, {}, " stations from Cyorus"},
    {1348, 1359, " stations from Tanzania", 2, 4, Row_Five, GroupEnd_Start},
    {1552, 1563, " stations from Nigeria", 2, 4, Row_Five, GroupEnd_Start},
    {1985, 1996, " stations from Madagasca", 1, 4, Row_Five, GroupEnd_Start, " stations from Madagascar"},
    {1000, 1011, " stations from Mauritania", 2, 4, Row_Five, GroupEnd_Start},
    {2345, 2356, " stations from Niger", 2, 4, Row_Five, GroupEnd_Start},
    {1937, 1948, " stations from Togo", 2, 4, Row_Five, GroupEnd_Start},
    {2081, 2092, " stations from Samoa", 2, 4, Row_Five, GroupEnd_Start},
    {1360, 1371, " stations from Uganda", 2, 4, Row_Five, GroupEnd_Start},
    {1072, 1083, " stations from Kenya", 2, 4, Row_Five, GroupEnd_Start},
    {1600, 1611, " stations from Senegal", 2, 4, Row_Six, GroupEnd_Start},
    {2189, 2200, " stations from Jamaica", 2, 4, Row_Five, GroupEnd_Start},
    {2477, 2488, " stations from Yemen", 2, 4, Row_Five, GroupEnd_Start},
    {1660, 1671, " stations from Lesotho", 2, 4, Row_Five, GroupEnd_Start},
    {1408, 1419, " stations from Malawi", 2, 4, Row_Five, GroupEnd_Start},
    {1564, 1575, " stations from Algeria", 2, 4, Row_Five, GroupEnd_Start},
    {1745, 1756, " stations from Barbados", 2, 4, Row_Five, GroupEnd_Start},
    {1757, 1768, " stations from Maldives", 2, 4, Row_Five, GroupEnd_Start},
    {2489, 2500, " stations from Guayana", 2, 4, Row_Five, GroupEnd_Start},
    {1048, 1059, " stations from Croatia", 5, 4, Row_Five, GroupEnd_Start},
    {1060, 1071, " stations from Ghana", 2, 4, Row_Five, GroupEnd_Start},
    {1132, 1143, " stations from Malta", 2, 4, Row_Five, GroupEnd_Start},
    {2525, 2536, " stations from Zambia", 1, 4, Row_Five, GroupEnd_Start},
    {580, 591, " stations from Kuwait", 2, 4, Row_Six, GroupEnd_Start},
    {448, 459, " stations from Malaysia", 2, 4, Row_Five, GroupEnd_Start},
    {1216, 1227, " stations from West Malaysia", 2, 5, Row_Five, GroupEnd_Start},
    {1372, 1383, " stations from Nepal", 2, 4, Row_Five, GroupEnd_Start},
    {2537, 2548, " stations from Democratic Republic of Congo", 1, 4, Row_Five, GroupEnd_Start},
    {2357, 2368, " stations from Burundi", 2, 4, Row_Five, GroupEnd_Start},
    {472, 483, " stations from Singapore", 2, 4, Row_Five, GroupEnd_Start},
    {1252, 1263, " stations from Rwanda", 2, 4, Row_Five, GroupEnd_Start},
    {1240, 1251, " stations from Trinidad and Tobago", 2, 4, Row_Five, GroupEnd_Start},
    {1853, 1864, " stations from Botswana", 2, 4, Row_Five, GroupEnd_Start},
    {2273, 2284, " stations from Tonga", 2, 4, Row_Five, GroupEnd_Start},
    {1829, 1840, " stations from Oman", 2, 4, Row_Five, GroupEnd_Start},
    {592, 603, " stations from United Arab Emirates", 2, 4, Row_Six, GroupEnd_Start},
    {1468, 1479, " stations from Qatar", 2, 4, Row_Six, GroupEnd_Start},
    {868, 879, " stations from Bahrain", 2, 4, Row_Five, GroupEnd_Start},
    {1697, 1708, " Antarctic stations", 2, 5, Row_Five, GroupEnd_Start},
    {1528, 1539, " stations from Pakistan", 2, 4, Row_Five, GroupEnd_Start},
    {1432, 1443, " portable stations", 5, 5, Row_Five, GroupEnd_Start},
    {337, 349, " stations from Asia", 25, 4, Row_Six, GroupEnd_Band},
    {388, 399, " stations from Brazil", 25, 4, Row_Six, GroupEnd_Start},
    {218, 230, " stations from Taiwan", 5, 4, Row_Six, GroupEnd_Band},
    {2501, 2512, " stations from Nauru", 2, 4, Row_Five, GroupEnd_Start},
    {1648, 1659, " stations from Andorra", 2, 4, Row_Five, GroupEnd_Start},
    {2261, 2272, " stations from Gambia", 1, 4, Row_Five, GroupEnd_Start},
    {1997, 2008, " stations from Mozambique", 1, 4, Row_Five, GroupEnd_Start},
    {285, 297, " stations from Chile", 5, 4, Row_Six, GroupEnd_Band},
    {205, 217, " stations from China", 5, 5, Row_Six, GroupEnd_Band},
    {916, 927, " stations from Morocco", 2, 4, Row_Six, GroupEnd_Start},
    {532, 543, " stations from Cuba", 5, 4, Row_Five, GroupEnd_Start},
    {2201, 2212, " stations from Bolivia", 2, 4, Row_Five, GroupEnd_Start},
    {712, 723, " stations from Portugal", 10, 4, Row_Five, GroupEnd_Start},
    {1769, 1780, " stations from Madeira", 2, 5, Row_Five, GroupEnd_Start},
    {1865, 1876, " stations from the Azores", 2, 4, Row_Five, GroupEnd_Start},
    {736, 747, " stations from Uruguay", 2, 4, Row_Five, GroupEnd_Start},
    {2141, 2152, " stations from Angola", 2, 4, Row_Five, GroupEnd_Start},
    {2177, 2188, " stations from Cape Verde", 2, 4, Row_Five, GroupEnd_Start},
    {179, 191, " stations from Germany", 50, 4, Row_Six, GroupEnd_Band},
    {772, 783, " stations from Philippines", 2, 4, Row_Five, GroupEnd_Start},
    {1973, 1984, " stations from Palestina", 1, 4, Row_Five, GroupEnd_Start},
    {1036, 1047, " stations from Bosnia-Herzegovina", 5, 4, Row_Five, GroupEnd_Start},
    {153, 165, " stations from Spain", 50, 4, Row_Six, GroupEnd_Band},
    {1192, 1203, " stations from Balearic Islands", 10, 6, Row_Six, GroupEnd_Start},
    {363, 375, " stations from Canary Islands", 5, 5, Row_Six, GroupEnd_Start},
    {2213, 2224, " stations from Ceuta and Melilla", 2, 5, Row_Five, GroupEnd_Start},
    {1781, 1792, " stations from Ireland", 5, 4, Row_Five, GroupEnd_Start},
    {1336, 1347, " stations from Armenia", 5, 4, Row_Five, GroupEnd_Start},
    {1288, 1299, " stations from Iran", 2, 4, Row_Five, GroupEnd_Start},
    {1504, 1515, " stations from Moldavia", 5, 4, Row_Five, GroupEnd_Start},
    {1540, 1551, " stations from Estonia", 5, 4, Row_Five, GroupEnd_Start},
    {350, 362, " stations from Europa", 50, 4, Row_Six, GroupEnd_Start},
    {1444, 1455, " stations from Belarus", 5, 4, Row_Five, GroupEnd_Start},
    {2225, 2236, " stations from Kyrgyzstan", 2, 4, Row_Five, GroupEnd_Start},
    {2429, 2440, " stations from Tajikistan", 2, 4, Row_Five, GroupEnd_Start},
    {2549, 2560, " stations from Turkmenistan", 2, 4, Row_Five, GroupEnd_Start},
    {2285, 2296, " stations from Guadeloupe", 2, 4, Row_Five, GroupEnd_Start},
    {2237, 2248, " stations from Mayotte", 2, 4, Row_Five, GroupEnd_Start},
    {2297, 2308, " stations from New Caledonia", 2, 4, Row_Five, GroupEnd_Start},
    {1492, 1503, " stations from Martinique", 2, 4, Row_Five, GroupEnd_Start},
    {140, 152, " stations from France", 25, 4, Row_Six, GroupEnd_Band},
    {2561, 2572, " stations from Wallis and Futuna", 1, 4, Row_Five, GroupEnd_Start},
    {2009, 2020, " stations from Reunion", 2, 5, Row_Five, GroupEnd_Start},
    {1180, 1191, " stations from England", 10, 3, Row_Five, GroupEnd_Start},
    {88, 100, " stations from the UK", 25, 4, Row_Six, GroupEnd_Band},
    {1817, 1828, " stations from the Isle of Man", 2, 4, Row_Five, GroupEnd_Start},
    {940, 951, " stations from Northern Ireland", 2, 4, Row_Six, GroupEnd_Start},
    {1805, 1816, " stations from Jersey", 2, 4, Row_Five, GroupEnd_Start},
    {1084, 1095, " stations from Scotland", 10, 4, Row_Five, GroupEnd_Start},
    {1420, 1431, " stations from Guernsey", 5, 4, Row_Five, GroupEnd_Start},
    {1156, 1167, " stations from Wales", 10, 4, Row_Five, GroupEnd_Start},
    {1144, 1155, " stations from Hungary", 5, 4, Row_Five, GroupEnd_Start},
    {988, 999, " stations from Switzerland", 5, 4, Row_Six, GroupEnd_Start},
    {1684, 1695, " stations from Liechtenstein", 2, 5, Row_Five, GroupEnd_Start},
    {311, 323, " stations from Ecuador", 2, 4, Row_Six, GroupEnd_Band},
    {1961, 1972, " stations from Haiti", 2, 4, Row_Six, GroupEnd_Start},
    {808, 819, " stations from Dominican Republic", 5, 4, Row_Five, GroupEnd_Start},
    {760, 771, " stations from Colombia", 5, 4, Row_Five, GroupEnd_Start},
    {784, 795, " stations from Republic of Korea", 2, 4, Row_Five, GroupEnd_Start},
    {628, 639, " stations from Panama", 2, 4, Row_Five, GroupEnd_Start},
    {1709, 1720, " stations from Honduras", 2, 4, Row_Five, GroupEnd_Start},
    {520, 531, " stations from Thailand", 2, 4, Row_Six, GroupEnd_Band},
    {880, 891, " stations from Saudi Arabia", 2, 4, Row_Six, GroupEnd_Start},
    {166, 178, " stations from Italy", 100, 4, Row_Six, GroupEnd_Band},
    {1721, 1732, " stations from Sardinia", 2, 4, Row_Six, GroupEnd_Start},
    {1276, 1287, " stations from Sicily", 5, 5, Row_Five, GroupEnd_Start},
    {2309, 2320, " stations from Djibouti", 2, 4, Row_Five, GroupEnd_Start},
    {101, 113, " japanese stations", 25, 4, Row_Six, GroupEnd_Band},
    {1300, 1311, " stations from Saint Lucia", 2, 4, Row_Five, GroupEnd_Start},
    {1480, 1491, " stations from Dominica", 2, 4, Row_Five, GroupEnd_Start},
    {1672, 1683, " stations from Mongolia", 2, 4, Row_Five, GroupEnd_Start},
    {2453, 2464, " stations from Jordan", 2, 4, Row_Five, GroupEnd_Start},
    {832, 843, " stations from Hawaii", 2, 5, Row_Five, GroupEnd_Start},
    {844, 855, " stations from Alaska", 2, 4, Row_Five, GroupEnd_Start},
    {664, 675, " stations from Puerto Rico", 2, 4, Row_Five, GroupEnd_Start},
    {2513, 2524, " stations from Virgin Islands", 2, 5, Row_Five, GroupEnd_Start},
    {259, 271, " stations from Argentina", 25, 4, Row_Six, GroupEnd_Band},
    {1012, 1023, " stations from Norway", 10, 4, Row_Five, GroupEnd_Start},
    {676, 687, " stations from Luxembourg", 10, 4, Row_Five, GroupEnd_Start},
    {1516, 1527, " stations from Lithuania", 5, 4, Row_Five, GroupEnd_Start},
    {1264, 1275, " stations from Bulgaria", 10, 4, Row_Five, GroupEnd_Start},
    {1324, 1335, " maritime mobile stations", 2, 4, Row_Five, GroupEnd_Start},
    {1624, 1635, " stations from Peru", 2, 4, Row_Five, GroupEnd_Start},
    {436, 447, " stations from Oceania", 25, 4, Row_Six, GroupEnd_Start},
    {976, 987, " stations from Lebanon", 2, 4, Row_Five, GroupEnd_Start},
    {652, 663, " stations from Austria", 10, 4, Row_Five, GroupEnd_Start},
    {688, 699, " stations from Finland", 10, 4, Row_Five, GroupEnd_Start},
    {2165, 2176, " stations from Åland Island", 2, 5, Row_Five, GroupEnd_Start},
    {892, 903, " stations from Czech Republic", 10, 4, Row_Six, GroupEnd_Start},
    {1168, 1179, " stations from Slovakia", 10, 4, Row_Five, GroupEnd_Start},
    {700, 711, " stations from Belgium", 10, 4, Row_Five, GroupEnd_Start},
    {1889, 1900, " stations from Greenland", 2, 4, Row_Five, GroupEnd_Start},
    {2465, 2476, " stations from Faroe Islands", 2, 4, Row_Five, GroupEnd_Start},
    {1120, 1131, " stations from Danmark", 5, 4, Row_Five, GroupEnd_Start},
    {904, 915, " stations from the Netherlands", 5, 4, Row_Six, GroupEnd_Start},
    {1901, 1912, " stations from Bonaire", 2, 5, Row_Five, GroupEnd_Start},
    {1612, 1623, " stations from Suriname", 2, 4, Row_Five, GroupEnd_Start},
    {1576, 1587, " QRP stations", 5, 5, Row_Five, GroupEnd_Start},
    {2393, 2404, " stations from Western Sahara", 2, 4, Row_Five, GroupEnd_Start},
    {2441, 2452, " stations from Bangladesh", 2, 4, Row_Five, GroupEnd_Start, {}, {}, " stations from Bangladesha"},
    {1913, 1924, " stations from Slovenia", 5, 4, Row_Six, GroupEnd_Start},
    {2093, 2104, " stations from Seychelles", 2, 4, Row_Five, GroupEnd_Start},
    {376, 387, " stations from South America", 50, 4, Row_Six, GroupEnd_Start},
    {192, 204, " stations from Poland", 50, 4, Row_Six, GroupEnd_Band},
    {928, 939, " stations from Egypt", 2, 4, Row_Six, GroupEnd_Start},
    {556, 567, " stations from Greece", 10, 4, Row_Five, GroupEnd_Start},
    {1636, 1647, " stations from Dodecanese", 5, 5, Row_Five, GroupEnd_Start},
    {2045, 2056, " stations from Crete", 5, 5, Row_Five, GroupEnd_Start},
    {412, 423, " stations from Turkey", 15, 4, Row_Five, GroupEnd_Band},
    {2117, 2128, " stations from Iceland", 2, 4, Row_Five, GroupEnd_Start},
    {640, 651, " stations from Costa Rica", 2, 4, Row_Five, GroupEnd_Start},
    {2381, 2392, " stations from Congo", 2, 4, Row_Five, GroupEnd_Start},
    {1096, 1107, " stations from Mali", 2, 4, Row_Five, GroupEnd_Start},
    {2153, 2164, " stations from Kaliningrad", 2, 5, Row_Five, GroupEnd_Start},
    {1204, 1215, " stations from Asiatic Russia", 10, 5, Row_Five, GroupEnd_Start},
    {1108, 1119, " stations from Kazakhstan", 5, 4, Row_Five, GroupEnd_Start},
    {568, 579, " stations from Ukraine", 10, 4, Row_Five, GroupEnd_Start},
    {127, 139, " stations from the United States", 100, 4, Row_Six, GroupEnd_Band},
    {964, 975, " stations from Namibia", 2, 4, Row_Five, GroupEnd_Start},
    {460, 471, " stations from Brunei Darussalam", 2, 4, Row_Five, GroupEnd_Start},
    {400, 411, " stations from Canada", 25, 4, Row_Five, GroupEnd_Band},
    {114, 126, " australian stations", 10, 4, Row_Six, GroupEnd_Band},
    {796, 807, " stations from Hong Kong", 2, 4, Row_Five, GroupEnd_Start},
    {508, 519, " stations from India", 2, 4, Row_Five, GroupEnd_Start},
    {1024, 1035, " stations from Mexico", 2, 4, Row_Five, GroupEnd_Start},
    {2057, 2068, " stations from Cambodia", 2, 4, Row_Five, GroupEnd_Start},
    {2069, 2080, " stations from Laos", 2, 4, Row_Five, GroupEnd_Start},
    {604, 615, " stations from YB9 Call Area", 2, 5, Row_Six, GroupEnd_Start},
    {1793, 1804, " stations from Iraq", 2, 4, Row_Five, GroupEnd_Start},
    {2573, 2584, " stations from Vanuatu", 1, 4, Row_Five, GroupEnd_Start},
    {1456, 1467, " stations from Latvia", 10, 4, Row_Five, GroupEnd_Start},
    {2321, 2332, " stations from Nicaragua", 2, 4, Row_Five, GroupEnd_Start},
    {424, 435, " stations from Romania", 25, 4, Row_Five, GroupEnd_Band},
    {2105, 2116, " stations from El Salvador", 2, 4, Row_Five, GroupEnd_Start},
    {2021, 2032, " stations from Serbia", 5, 4, Row_Five, GroupEnd_Start},
    {272, 284, " stations from Venezuela", 5, 4, Row_Five, GroupEnd_Band},
    {1841, 1852, " stations from Albania", 2, 4, Row_Five, GroupEnd_Start},
    {1312, 1323, " stations from Saint Helena", 2, 5, Row_Five, GroupEnd_Start},
    {2417, 2428, " stations from Cayman Islands", 2, 4, Row_Five, GroupEnd_Start},
    {496, 507, " stations from New Zealand", 5, 4, Row_Five, GroupEnd_Start},
    {748, 759, " stations from Paraguay", 2, 4, Row_Five, GroupEnd_Start},
    {544, 555, " stations from South Africa", 5, 4, Row_Five, GroupEnd_Start},
    {61, 73, " GRID squares", 100, 3, Row_Six, GroupEnd_Start},
    {298, 310, " US Gridsquares", 15, 5, Row_Six, GroupEnd_Band},
    {616, 627, " YB Gridsquares", 5, 4, Row_Six, GroupEnd_Start},
    {245, 258, " X aniversary stations", 2, 4, Row_Six, GroupEnd_Start, "/2 X aniversary stations", "/2 X aniversary stations"},
};

// The state loop leaves the District of Columbia out.
bool IsDistrictOfColumbia(const ViewRowReader& row) { return row.Text(6) == "DC"; }

// Turns one table row into the block's row for one award of the group. It is called once per index
// from first to last, and the results differ only in the index and, for the last one, the group
// end.
AwardRow GroupAward(const BandGroup& g, int index) {
  AwardRow r = Erc(index, g.layout);
  r.entry = g.entry;
  // The four texts are resolved here, so the finished row no longer depends on which overrides
  // were empty. For the officers group the two lines below the threshold get "/2 ERC officers" and
  // the two with a class get " ERC officers".
  r.unit = g.plainUnit.empty() ? g.unit : g.plainUnit;
  r.keyUnit = g.classUnit.empty() ? g.unit : g.classUnit;
  r.plainSummaryUnit = g.plainSummaryUnit.empty() ? g.unit : g.plainSummaryUnit;
  r.keyUnitSummary = g.classSummaryUnit.empty() ? g.unit : g.classSummaryUnit;
  r.summaryEnd = CRLF;
  r.notCheckedEnd = CRLF;
  r.bandPrefix = g.prefix;
  // The separator may follow only the last award, otherwise the group would be split in the
  // summary. For the group 35 to 47, awards 35 to 46 get GroupEnd_None and 47 gets GroupEnd_Band.
  // Extending a group therefore means moving its last index too.
  r.groupEnd = index == g.last ? g.end : GroupEnd_None;
  r.walkFromEntry = true;
  // The layout doubles as the mark of the US states group, 74 to 86, the one table row that uses
  // it. Giving Row_State to another group would also make that group skip its "DC" rows and set
  // noSanction.
  if (g.layout == Row_State) {
    r.skipRow = IsDistrictOfColumbia;
    r.noSanction = true;
  }
  return r;
}

// ------------------------------------------------------------ general awards

constexpr AwardRow ErcWalk(int index, std::string_view unit, int64_t entry, bool classKey = false) {
  // Builds a general award that walks its thresholds like a band group but has no band text, group
  // end or unit overrides. The line ends stay at the defaults of AwardRow, whereas GroupAward sets
  // them to CRLF.
  AwardRow r = Erc(index);
  r.entry = entry;
  r.unit = unit;
  // Without classKey, keyUnit keeps its default. Of the awards in Rows, 27 is the one that asks
  // for it, so its lines with a class carry the unit as well.
  if (classKey) r.keyUnit = unit;
  r.walkFromEntry = true;
  return r;
}

// DPT and DPTROS: fixed names, the walk whatever the score.
constexpr AwardRow Dpt(int index, std::string_view label, std::string_view summaryEnd, std::string_view notCheckedEnd) {
  // Awards 28 and 29 share the entry of 25 and the unit, and differ in label and line ends: one
  // CRLF for 28, CRLF2 for 29. Unlike ErcWalk, this does not set walkFromEntry. The lower-case
  // "not checked" replaces the text that Erc puts in.
  AwardRow r = Erc(index);
  r.label = label;
  r.entry = 25;
  r.unit = " DX entities";
  r.summaryEnd = summaryEnd;
  r.notChecked = "not checked";
  r.notCheckedEnd = notCheckedEnd;
  return r;
}

// Bands in the order the lines name them; the view's flag columns and the sum
// view's columns run from 2 m up.
constexpr const char* kBands[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "4M", "2M"};
// Has to equal the number of entries in kBands, since the loops below use it to index that array.
// It also fixes the layout of WorkNumbers: the bands fill slots 0 to 12 and CountArea keeps the
// number of areas in slot 13, so a further band would collide with that slot unless it is moved.
constexpr int kBandCount = 13;

// Continents and call areas per band (11, 30): the counters in WorkNumbers[0..12]
// (band order), the areas seen in WorkTexts[1] and their number in WorkNumbers[13].
struct AreaAward {
  // Selects the entry: AreaClasses compares it with the index of the award row, so each award
  // built by Areas needs an entry here.
  int index;
  // Serves both as the key in the Status map and as the class shown in the lines. The keys for the
  // single bands come from kBands instead.
  std::string_view baseKey;
  // Number of different areas needed over all bands together, compared with the score.
  int64_t base;
  std::string_view baseUnit;
  // Count needed on a single band. It equals base in both entries, but is tested against the band
  // counters and not against the score.
  int64_t band;
  std::string_view bandUnit;
  // Adds the "5BAND" class to the award. Its target of 25 is written into AreaClasses and into
  // kFiveBandUnit, so it does not follow from base or band.
  bool fiveBands;
};
constexpr AreaAward kAreaAwards[] = {
    {11, "BASIC", 5, "/5 continents", 5, "/5 continents on ", true},
    {30, "DEA", 9, "/9 EA call sign areas", 9, "/9 EA call sign areas on ", false},
};
// 25 is 5 continents times 5 bands; the same number stands as the threshold in AreaClasses and the
// two must change together.
constexpr std::string_view kFiveBandUnit = "/25 continents on 5 bands";

// Runs once for each row of the view and gathers everything AreaClasses needs later. The counters
// add up over the rows, so they must be 0 before the award's first row.
void CountArea(EvalRun& run, const ViewRowReader& row) {
  // The columns run the other way round from kBands: i = 0 (160M) reads column 19 and i = 12 (2M)
  // reads column 7. This happens before the check for a known area, so a repeated area still adds
  // its band values.
  for (int i = 0; i < kBandCount; ++i) run.WorkNumbers[static_cast<size_t>(i)] += row.Integer(19 - i);
  const std::string area(row.Text(6));
  std::string& seen = run.WorkTexts[1];
  // Counts an area the first time it appears. Rows with EU, EU and AS leave "EU;AS;" in the list
  // and 2 in slot 13. An empty area text is found at once in any string, so it adds to the bands
  // but not to the number of areas.
  if (seen.find(area) != std::string::npos) return;
  ++run.WorkNumbers[13];
  seen.append(area).append(";");
}

// The run object is shared by all awards, so what one leaves in these slots would be counted by
// the next. The loop takes references and clears the whole of WorkNumbers, not just the 14 slots
// CountArea uses.
void ClearCounters(EvalRun& run) {
  for (int64_t& n : run.WorkNumbers) n = 0;
  run.WorkTexts[1].clear();
}

// Runs after the rows have been counted and writes the award's lines: ResultLines[0] gets just the
// classes reached, ResultLines[1] a summary line for every class, reached or not. The Status
// entries are set in both cases, so an entry that is not reached becomes 0.
void AreaClasses(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  const AreaAward* w = nullptr;
  for (const AreaAward& x : kAreaAwards)
    if (x.index == b.index) w = &x;
  // With no entry for the index nothing is written: score, Status and lines stay as they were, and
  // the counters are not cleared.
  if (!w) return;
  // Adds to the score instead of setting it, so it builds on the 0 that ResetAwardTable leaves
  // before a run.
  a.score += run.WorkNumbers[13];
  std::string& result = run.ResultLines[0];
  std::string& summary = run.ResultLines[1];
  const std::string score = std::to_string(a.score);
  // The score decides only the base class. For award 11, 4 continents give Status "BASIC" 0 and a
  // summary line "4/5 continents"; with 5 the report gets its line too.
  const bool base = a.score >= w->base;
  a.Status[std::string(w->baseKey)] = base ? 1 : 0;
  if (base) result = CodeField("", a.award, w->baseKey, b.w0) + score + std::string(w->baseUnit) + "\r\n";
  summary = CodeField(b.summaryPrefix, a.award, w->baseKey, b.w1) + score + std::string(w->baseUnit) + "\r\n";
  if (w->fiveBands) {
    int64_t five = 0;
    // The indexes point into the band order of kBands. With 5 continents on each of four bands and
    // 4 on the fifth, the sum is 24 and "5BAND" stays 0; the fifth continent on the last band
    // makes it 25.
    for (int i : {9, 7, 5, 3, 1}) five += run.WorkNumbers[static_cast<size_t>(i)];  // 10, 15, 20, 40, 80 m
    const std::string text = std::to_string(five) + std::string(kFiveBandUnit) + "\r\n";
    a.Status["5BAND"] = five >= 25 ? 1 : 0;
    if (five >= 25) result += CodeField("", a.award, "5BAND", b.w0) + text;
    summary += CodeField(b.summaryPrefix, a.award, "5BAND", b.w1) + text;
  }
  for (int i = 0; i < kBandCount; ++i) {
    const int64_t n = run.WorkNumbers[static_cast<size_t>(i)];
    const std::string text = std::to_string(n) + std::string(w->bandUnit) + LowerBand(kBands[i]) + " band";
    // The band classes do not depend on the base class: each compares its own counter with the
    // band target and uses the kBands text as its key, so those texts have to match the keys of
    // the Status map.
    a.Status[kBands[i]] = n >= w->band ? 1 : 0;
    if (n >= w->band) result += CodeField("", a.award, kBands[i], b.w0) + text + "\r\n";
    // The line for 2M, the last band, gets no line break, unlike the summary lines SumClasses
    // writes.
    summary += CodeField(b.summaryPrefix, a.award, kBands[i], b.w1) + text + (i + 1 < kBandCount ? "\r\n" : "");
  }
  // Has to come last, because the band loop still reads the counters. Awards 11 and 30 use the
  // same slots, so without it the second would start from the first one's counts and areas;
  // MemberClasses also works with WorkTexts[1].
  ClearCounters(run);
}

// An award whose rows a function of its own reads and whose lines, ending in a
// line break of their own, another writes.
constexpr AwardRow OwnLines(int index, void (*onRow)(EvalRun&, const ViewRowReader&),
                            void (*classes)(EvalRun&, const AwardFamily&, const AwardRow&, panel&)) {
  // The two callbacks are plain function pointers and cannot carry state of their own, so whatever
  // onRow collects has to reach classes through the run's WorkNumbers and WorkTexts. reportEnd is
  // emptied because the lines bring their own breaks.
  AwardRow r = Erc(index);
  r.rule = Class_Own;
  r.reportEnd = "";
  r.onRow = onRow;
  r.classes = classes;
  return r;
}

// Pairs the two functions that share the counters. The number of rows is not the result here, so
// countColumn is CountNothing and AreaClasses supplies the score from the number of different
// areas.
constexpr AwardRow Areas(int index) {
  AwardRow r = OwnLines(index, CountArea, AreaClasses);
  r.countColumn = CountNothing;
  return r;
}

// Call areas and UK entities with a sum view (34, 87, 231, 33): the sum view's
// first row holds the per-band counts (2 m up) and the number of areas.
struct SumAward {
  // Matched against the award row's index in SumClasses; an award built by Sums without an entry
  // here would get no lines.
  int index;
  std::string_view baseKey;
  // One value for both tests: the total number of areas and the number on each single band. Award
  // 34 needs 8 areas in total for "WAACA" and 8 on 20M for the "20M" class.
  int64_t threshold;
  std::string_view baseUnit;
  bool bandAsKey;  // the result lines write the band as the key does ("160M")
};
constexpr SumAward kSumAwards[] = {
    {34, "WAACA", 8, "/8 australian callsign areas", false},
    {87, "WAGB", 7, "/7 UK DXCCs", true},
    {231, "WAICA", 10, "/10 indonesian callsign areas", false},
    {33, "WAJCA", 10, "/10 japanese callsign areas", false},
};

// Takes its figures from a second view instead of from counted rows, so it needs no work slots and
// has nothing to clear afterwards. The counters are local to the call.
void SumClasses(EvalRun& run, const AwardFamily& f, const AwardRow& b, panel& a) {
  const SumAward* w = nullptr;
  for (const SumAward& x : kSumAwards)
    if (x.index == b.index) w = &x;
  if (!w) return;
  // The braces set all counters to 0, so if the sum view yields no row, each band reads 0 and the
  // score keeps the value it had.
  std::array<int64_t, kBandCount> counter{};
  bool first = true;
  // The name is the award's own view name with secondView added directly. PlannedViews builds the
  // name the same way to have the view read ahead, so the two places must stay in step.
  QueryView(run, AwardViewName(f.club, b.index, a.award) + std::string(b.secondView), [&](const ViewRowReader& row) {
    // Returning does not end the query; any further rows are still delivered and ignored, so they
    // cannot overwrite the first row's figures.
    if (!first) return;
    first = false;
    // The order is reversed here as well, but starts at column 0: i = 0 (160M) reads column 12 and
    // i = 12 (2M) reads column 0. Column 13 holds the number of areas.
    for (int i = 0; i < kBandCount; ++i) counter[static_cast<size_t>(i)] = row.Integer(12 - i);
    a.score = row.Integer(13);
  });
  const std::string unit = std::to_string(a.score) + std::string(w->baseUnit) + "\r\n";
  const bool reached = a.score >= w->threshold;
  a.Status[std::string(w->baseKey)] = reached ? 1 : 0;
  std::string& result = run.ResultLines[0];
  std::string& summary = run.ResultLines[1];
  // The base line is written to the report even when the threshold is missed, then with an empty
  // class. This differs from AreaClasses, which leaves the line out.
  result = CodeField("", a.award, reached ? w->baseKey : "", b.w0) + unit;
  // The summary line passes the award code itself where the band lines pass their key, so it names
  // the award whether or not the class is reached.
  summary = CodeField(b.summaryPrefix, a.award, a.award, b.w1) + unit;
  for (int i = 0; i < kBandCount; ++i) {
    const int64_t n = counter[static_cast<size_t>(i)];
    const std::string lower = LowerBand(kBands[i]);
    // Set for every band, also to 0. For award 87, with a threshold of 7, 6 entities on a band
    // give 0 and no report line, but the summary still shows the 6.
    a.Status[kBands[i]] = n >= w->threshold ? 1 : 0;
    if (n >= w->threshold)
      result += CodeField("", a.award, kBands[i], b.w0) + std::to_string(n) + std::string(w->baseUnit) + " on " +
                (w->bandAsKey ? std::string(kBands[i]) : lower) + " band\r\n";
    // The summary uses the LowerBand form for all awards; bandAsKey affects the report line above
    // only.
    summary += CodeField(b.summaryPrefix, a.award, kBands[i], b.w1) + std::to_string(n) + std::string(w->baseUnit) +
               " on " + lower + " band\r\n";
  }
}

// Sets up an award whose score and lines all come from SumClasses. Award 87 is the one that passes
// false and so keeps the default label on its not-checked line.
constexpr AwardRow Sums(int index, bool hyphenLabel) {
  AwardRow r = Erc(index);
  r.countColumn = CountNothing;
  r.summaryEnd = CRLF;
  r.rule = Class_Own;
  r.classes = SumClasses;
  // A non-empty secondView also makes PlannedViews add the sum view to the plan. The text has no
  // space in front because it is joined to the view name as it stands.
  r.secondView = "sum";
  if (hyphenLabel) {  // the not-checked line reads "ERC-" + code
    r.ownPrefix = "ERC-";
    r.notCheckedLabel = NotChecked_OwnPrefix;
    r.notCheckedWidth = 30;
  }
  return r;
}

// Award 12: call signs worked on a fixed ladder; the catalogue's keys are not walked.
constexpr ClassTier kCallSignLadder[] = {
    {500, "BRONCE"},   {1000, "PLATA"},   {2000, "ORO"},     {3000, "PLATINO"}, {6000, "ESMERALDA"}, {10000, "DIAMANTE"},
    {11000, "11000"},  {12000, "12000"},  {13000, "13000"},  {15000, "15000"},  {18000, "18000"},     {20000, "20000"},
    {22000, "22000"},  {25000, "25000"},  {27500, "27500"},  {30000, "30000"},  {40000, "40000"},     {50000, "50000"},
};

// No entry threshold or unit is set: the ladder holds the thresholds, in rising order, and
// tierNoun the wording. The row refers to kCallSignLadder, which has static storage and so
// outlives it.
constexpr AwardRow CallSigns(int index) {
  AwardRow r = Erc(index);
  r.tierNoun = " call signs worked";
  r.rule = Class_FixedTiers;
  r.tiers = kCallSignLadder;
  return r;
}

// Award 1696: the class keys are call signs; a key is reached when one of the
// rows (kept in WorkTexts[1], one call per line) is that call.
void KeepCall(EvalRun& run, const ViewRowReader& row) {
  std::string& calls = run.WorkTexts[1];
  // The line break in front of the first call lets MemberClasses search for a call with a break on
  // both sides. With "ABC" stored as "\nABC\n", a search for "\nAB\n" fails, so part of a call
  // does not count as a match.
  if (calls.empty()) calls = "\n";
  calls.append(row.Text(1)).append("\n");
}

void MemberClasses(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  std::string& calls = run.WorkTexts[1];
  // Empty means that no row arrived, since KeepCall stores at least its line breaks. The Status
  // entries are not touched in this case and keep the 0 from ResetAwardTable.
  if (calls.empty()) {
    run.ResultLines[0] = CodeField("", a.award, "", b.w0) + "0 qsos with memorable members";
    run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, "", b.w1) + "0 qsos with  memorable members";
    return;
  }
  for (auto& [key, value] : a.Status) {
    // Each key gets 1 or 0 afresh, however many rows hold the call; duplicates in the list change
    // nothing.
    value = calls.find("\n" + key + "\n") != std::string::npos ? 1 : 0;
    const std::string text = (value ? "1 QSO with " : "0 QSOs with ") + key + "\r\n";
    run.ResultLines[0] = CodeField("", a.award, key, b.w0) + text;
    run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, key, b.w1) + text;
  }
  // Gives WorkTexts[1] back empty. CountArea uses the same text as its list of areas, and KeepCall
  // adds its leading break only when the text is empty.
  calls.clear();
}

// Joins the function that stores the calls with the one that looks them up. Unlike Areas it leaves
// countColumn alone, so the rows are counted by the default of AwardRow.
constexpr AwardRow MemorableMembers(int index) {
  AwardRow r = OwnLines(index, KeepCall, MemberClasses);
  r.summaryEnd = CRLF;
  r.notCheckedEnd = CRLF;
  return r;
}

// The member states of the EC (13-26): award 13 is the group's base, the others
// are its bands ("160M"); each reads [ERC base-code] and names itself base-code.
constexpr ClassTier kMemberStates[] = {{27, "", "/27 member states of the EC"}};

// The 14 awards from 13 to 26 differ only in index and group end. This is the one builder that
// uses Row_Seven, and it has a single threshold of 27 with an empty class name, which is why the
// class is hidden in both kinds of line.
constexpr AwardRow MemberStates(int index) {
  AwardRow r = Erc(index, Row_Seven);
  r.unit = "/27 member states of the EC";
  r.summaryEnd = CRLF;
  r.notCheckedEnd = CRLF;
  r.rule = Class_Single;
  r.tiers = kMemberStates;
  r.hideClass = Hide_OwnLine | Hide_SummaryLine;
  r.bandPrefix = 0;
  r.bandDropLast = true;
  // 26 is written out here and as the end of the loop in Rows; both have to change if the group
  // grows.
  r.groupEnd = index == 26 ? GroupEnd_Band : GroupEnd_None;
  // The same base index for the whole group, award 13 included.
  r.viewBase = 13;
  return r;
}

// Collects one row per award. RunAwardSteps finds a row by its award index, not by its place in
// this list, and an index without a row is evaluated only if a step function is registered for it.
// A new award therefore needs an entry here or in kGroups.
std::vector<AwardRow> Rows() {
  std::vector<AwardRow> rows = {
      ErcWalk(10, " centralamerican DXCCs", 5),
      ErcWalk(31, " african DXCCs", 10),
      Dpt(28, "DPT", CRLF, CRLF),
      Dpt(29, "DPTROS", CRLF2, CRLF2),
      ErcWalk(27, " southamerican DXCCs", 6, true),
      ErcWalk(32, " ERC members", 50),
      Areas(11),
      Areas(30),
      Sums(34, true),
      Sums(87, false),
      Sums(231, true),
      Sums(33, true),
      CallSigns(12),
      MemorableMembers(1696),
  };
  // The upper end is included, so this adds 14 rows, 13 to 26.
  for (int i = 13; i <= 26; ++i) rows.push_back(MemberStates(i));
  // The rows are copies, but their texts are views of string literals, so they remain valid after
  // the loop.
  for (const BandGroup& g : kGroups)
    for (int i = g.first; i <= g.last; ++i) rows.push_back(GroupAward(g, i));
  return rows;
}

}  // namespace

// Fills the ERC part of the step table that PlannedViews and RunAwardSteps read. It has to run
// before either of them looks up an ERC award.
void RegisterErcSteps(ClubSteps& steps) {
  // Both objects are static because the steps hold pointers to the family and its rows, which
  // RunAwardSteps follows long after this function has returned. They are built on the first call
  // only, and rows must come before family, which is initialised from it.
  static const std::vector<AwardRow> rows = Rows();
  static const AwardFamily family{.club = Club_ERC, .viewPrefix = "ERC ", .sanctionClub = Club_ERC, .rows = rows};
  RegisterFamily(steps, family);
}
