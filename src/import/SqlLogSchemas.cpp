// The statements per logbook type. Their texts are fixed: the other programs'
// tables are relied on only for the columns they name.
#include "import/SqlLogSchemas.h"

#include "core/Constants.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"

namespace {

// Builds the SQL texts that count and read the contacts of each SQLite and MySQL logbook type, and
// words the messages for a logbook that does not fit its type. SqliteLogQueries and
// MysqlLogQueries choose a constant Shape by log type, and Build joins its heads with the quoted
// table name, the mode filter and the order. HamOffice, the Core Data store with a call book and
// the station tables are put together by their own code. Rows are read by column position, so the
// selects keep one common column order and put constants where a logbook has nothing to give. No
// database is opened here.
struct Shape {
  std::string_view modeColumn, countHead, selectHead, order;
};

// The constant continues a condition that begins with the column, so the column comes first and is
// already quoted where it needs to be.
std::string ModeFilter(std::string_view modeColumn) { return std::string(modeColumn) + std::string(kNotPhoneOrWspr); }

// head + `name` + " WHERE " + filter (+ order).
std::string Join(std::string_view head, std::string_view name, const std::string& filter, std::string_view tail = "") {
  std::string s(head);
  // Without this the name would get two opening backticks, as QuoteSqlIdentifier adds its own: a
  // head ending in FROM ` and the name log give FROM `log`. The head must not be empty, since
  // pop_back on an empty string is undefined.
  s.pop_back();  // every head ends with the opening backtick
  s += QuoteSqlIdentifier(name);
  s += " WHERE ";
  s += filter;
  // The tail is added as it stands, so it has to begin with a space.
  s += tail;
  return s;
}

SqlLogQueries Build(const Shape& sh, std::string_view table) {
  SqlLogQueries q;
  // The filter is kept in the result as well as in both statements: MysqlLogQueries takes it from
  // there to build a second select with the same condition.
  q.filter = ModeFilter(sh.modeColumn);
  q.count = Join(sh.countHead, table, q.filter);
  q.select = Join(sh.selectHead, table, q.filter, sh.order);
  return q;
}

// ---- SQLite ----

constexpr Shape kMixw4{"`stMode`", "Select Count(`stCall`) As A FROM `",
                       R"q(SELECT `stCall`, strftime('%Y%m%d',`startTime`) AS QsoDate,strftime('%H%M%S',`startTime`) AS TimeOn,strftime('%Y%m%d',`endTime`) AS QsoDateOff,strftime('%H%M%S',`endTime`) AS TimeOff, '' AS Band, CAST(`frTX` AS REAL)/1000 AS Freq, `stMode`, `stName`, `stQth`, `iCqz`, `iItuz`, `stLOC`, `stIOTA`,  '0' AS TXpwr,'0' AS RXpwr, `stState`, `stInfo`,`stCont`,`stCNTY`,'0' As SWL,'','','',''  FROM `)q",
                       " ORDER BY `startTime` asc"};
// The casts to INT drop the fraction of the power, so 99.5 is read as 99.
constexpr Shape kLog4OmSqlite{"`Mode`", "Select Count(`Call`) As A FROM `",
                              R"q(SELECT `Call`, `QsoDate`,`TimeOn`,`QsoDateOff`,`TimeOff`, `Band`, `Freq`, `Mode`, `Name`, `Qth`, `Cqz`, `Ituz`, `GridSquare`, `Iota`,  CAST(`TxPwrDecimal` AS INT),CAST(`RxPwrDecimal` AS INT), `State`, `Comment`,`Cont`,`Cnty`,`SWL`,`SatName`,`SatMode`,'', `MyGridSquare`  FROM `)q",
                              " ORDER BY `QsoDate` || ' ' || `TimeOn` asc"};
// The IOTA reference is cut out of a longer text. In "IOTA","R":"EU-005" the value begins 12
// characters after the quote before IOTA; seven characters from there are EU-005 and its closing
// quote, which rtrim removes. A text without the mark gives an empty value. date() and time() give
// 2024-01-31 and 12:05:00, and replace makes them 20240131 and 120500.
constexpr Shape kLog4OmV2Sqlite{"`mode`", "Select Count(`callsign`) As A FROM `",
                                R"q(SELECT `callsign`, replace(date(`qsodate`),'-','') AS qsodateon,replace(time(`qsodate`),':','') as TimeOn,replace(date(`qsoenddate`),'-','') AS qsodateoff,replace(time(`qsoenddate`),':','') as TimeOff, `band`, `freq`, `mode`, `name`, `qth`, `cqzone`, `ituzone`, `gridsquare`, CASE WHEN instr(`contactreferences`,'"IOTA') <> 0 THEN rtrim(substr(`contactreferences`,instr(`contactreferences`,'"IOTA')+12,7),'"') ELSE '' END AS iota,  CAST(`txpwr` AS INT),CAST(`rxpwr` AS INT), `state`, `comment`,`cont`,`cnty`,`swl`,`satname`,`satmode`,'',`mygridsquare` FROM `)q",
                                " ORDER BY `qsodate` asc"};
// kHrdStandardMysql uses this select head too, so whatever is changed in it must stay valid in
// both SQLite and MySQL.
constexpr Shape kHrdSqlite{"`COL_MODE`", "Select Count(`COL_CALL`) As A FROM `",
                           R"q(SELECT `COL_CALL`, REPLACE(`COL_QSO_DATE`,'-','') AS QSO_DATE_ON, REPLACE(`COL_TIME_ON`,':','') AS TIME_ON, REPLACE(`COL_QSO_DATE_OFF`,'-','') AS QSO_DATE_OFF, REPLACE(`COL_TIME_OFF`,':','') AS TIME_OFF, `COL_BAND`, `COL_FREQ`, `COL_MODE`, `COL_NAME`, `COL_QTH`, `COL_CQZ`, `COL_ITUZ`, `COL_GRIDSQUARE`, `COL_IOTA`, `COL_TX_PWR`, `COL_RX_PWR`, `COL_STATE`, `COL_COMMENT`, `COL_CONT`, `COL_CNTY`,`COL_SWL`,`COL_SAT_NAME`,`COL_SAT_MODE`,`COL_SUBMODE`,`COL_MY_GRIDSQUARE` FROM `)q",
                           " ORDER BY `COL_QSO_DATE`,`COL_TIME_ON` asc"};
// TIME_ON gets seconds added, 1205 becoming 120500. Rec and RecSize follow after the 25 common
// columns, so they move none of them. DecodeHamOfficeRecord reads the end time, QTH, own locator
// and power from that record, which is why the select gives only constants for them.
constexpr Shape kHamOffice{"`MODE`", "Select Count(`CALL`) As A FROM `",
                           R"q(SELECT `CALL`, `QSO_DATE`, `TIME_ON`||'00' AS TIME_ON, `QSO_DATE` AS QSO_DATE_OFF, '' AS TIME_OFF,'' as BAND,`FREQ`, `MODE`, `NAME`, '' AS QTH, `CQZ`, `ITUZ`, `GRIDSQUARE`, `IOTA`, '0' as TXpwr, '0' AS RXpwr, `STATE`, `COMMENT`, `CONT`,`CNTY`,'0' As SWL,`SAT_NAME`,'','','', Rec, RecSize FROM `)q",
                           " ORDER BY `QSO_DATE`, `TIME_ON` asc"};
// The end is taken as three minutes after the start, for the date as well as the time, because a
// contact may run past midnight: 2024-01-31 23:58:00 ends at 20240201 and 000100.
constexpr Shape kSqlite23{"`mode`", "Select Count(`callsign`) As A FROM `",
                          R"q(SELECT `callsign`, replace(date(`datetime`),'-','') AS QSO_DATE_ON,replace(time(`datetime`),':','') as TIME_ON,replace(date(`datetime`,'+3 minutes'),'-','') AS QSO_DATE_OFF,replace(time(`datetime`,'+3 minutes'),':','') as TIME_OFF,  `band`, `qrg`, `mode`, `name`, `qth`, `cq`, `itu`, `locator`, `iota`, `power`, '0' as RXpwr, `state`, `note`, `cnt`,`county`,'0' As SWL,`satname`,`satmode`,'','' FROM `)q",
                          " ORDER BY `datetime`"};
// The added seconds move the stored time to the Unix count that 'unixepoch' expects: a stored 0
// comes out as 2001-01-01 00:00:00. Each of the four date and time columns needs the same shift,
// or start and end would lie years apart.
constexpr Shape kSqlite29{"`ZMODE`", "Select Count(`ZCALLSIGN`) As A FROM `",
                          R"q(SELECT `ZCALLSIGN`, replace(date(`ZDATETIME`+978307200,'unixepoch'),'-','') AS QSO_DATE_ON, replace(time(`ZDATETIME`+978307200,'unixepoch'),':','') as TIME_ON, replace(date(`ZDATETIME`+978307200,'unixepoch','+3 minutes'),'-','') AS QSO_DATE_OFF,replace(time(`ZDATETIME`+978307200,'unixepoch','+3 minutes'),':','') as TIME_OFF, `ZBAND`, `ZQRG`, `ZMODE`, `ZNAME`, `ZQTH`, `ZCQ`, `ZITU`, `ZLOCATOR`, `ZIOTA`, `ZPOWER`, '0' as RXpwr, `ZSTATE`, `ZNOTE`, `ZCNT`,`ZCOUNTY`,'0' As SWL,`ZSATNAME`,`ZSATMODE`,'','' FROM `)q",
                          " ORDER BY `ZDATETIME`"};
// The times are Unix seconds, so 86400 gives 19700102 and 000000. Start and end have their own
// columns here, and no end is made up from the start.
constexpr Shape kSqlite25{"`mode`", "Select Count(`call`) As A FROM `",
                          R"q(SELECT `call`, replace(date(`qso_start`,'unixepoch'),'-','') AS QSO_DATE_ON,replace(time(`qso_start`,'unixepoch'),':','') as TIME_ON,replace(date(`qso_done`,'unixepoch'),'-','') AS QSO_DATE_OFF,replace(time(`qso_done`,'unixepoch'),':','') as TIME_OFF,  `band_tx`, `tx_frequency`, `mode`, `first_name`, `city`, `cq_zone`, `itu`, `grid`, `iota`, `power`, '0' as RXpwr, `state`, `comments`, '' as CONT,`county`,'0' As SWL,`satellite`,'','',`my_grid` FROM `)q",
                          " ORDER BY `qso_start`"};
constexpr Shape kBkLog{"`modes`", "Select Count(`CALLop`) As A FROM `",
                       R"q(SELECT `CALLop`, `DateNumber`,`time_on`,'' AS QSO_DATE_OFF,'' AS TIME_OFF, `bands`, `freq`, `modes`, `Lfullname`, `qth`, `cqz`, `ituz`, `GRIDSQUARE`, `iota`,  0 As TXP,0 AS RXP, `state`, '' AS Comment,`Continent`,'' AS Cnty,'' AS SWL,'','',`submode`''  FROM `)q",
                       " ORDER BY `DateNumber` || ' ' || `time_on` asc"};

// HamOffice: one count per import table (UNION ALL), one select over all of them.
SqlLogQueries HamOfficeQueries(std::string_view tables) {
  // The names in tables are parted by '|'. For A|B the first pass takes A and goes on at index 2,
  // the second finds no further bar, takes B and stops. The loop runs at least once, so an empty
  // text still gives statements, on an empty table name.
  SqlLogQueries q;
  q.filter = ModeFilter(kHamOffice.modeColumn);
  size_t start = 0;
  for (;;) {
    const size_t bar = tables.find('|', start);
    const std::string_view name = tables.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    if (!q.count.empty()) {
      // UNION ALL keeps every count: with plain UNION two tables of 10 contacts each would give a
      // single row of 10. The select uses plain UNION, so rows equal in every column, Rec
      // included, come once, and the counts can add up to more than the rows read.
      q.count += " UNION ALL ";
      q.select += " UNION ";
    }
    q.count += Join(kHamOffice.countHead, name, q.filter);
    // No order is given here, because SQL allows ORDER BY in a compound select only after its last
    // part.
    q.select += Join(kHamOffice.selectHead, name, q.filter);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // This sorts the rows of all tables together, by the result columns QSO_DATE and TIME_ON.
  q.select += kHamOffice.order;
  return q;
}

// The Core Data store whose contacts join a call-book table.
SqlLogQueries Sqlite26Queries(std::string_view contacts, std::string_view callbook) {
  SqlLogQueries q;
  // The column stands unquoted at the very start of the filter, so that the select below can put
  // "a." before the whole text and get a.ZMODE, while the count over one table uses it as it is.
  q.filter = "ZMODE" + std::string(kNotPhoneOrWspr);
  const std::string a = QuoteSqlIdentifier(contacts), b = QuoteSqlIdentifier(callbook);
  q.count = "Select Count(ZCALLSIGN) As A FROM " + a + " WHERE " + q.filter;
  // The frequency is cut after six decimals: in 14.0740001 the point is character 3, so the first
  // 9 characters stay, 14.074000. The join gives only contacts whose ZCALLBOOKINFO meets a Z_PK of
  // the call book, whereas the count looks at the contacts table alone.
  q.select =
      "SELECT a.ZCALLSIGN,replace(date(a.ZDATE+978307200,'unixepoch'),'-','') as QSO_DATE_ON, "
      "replace(time(a.ZDATE+978307200,'unixepoch'),':','') as TIME_ON ,replace(date(a.ZDATE+978307200,'unixepoch','+3 "
      "minutes'),'-','') as QSO_DATE_OFF, replace(time(a.ZDATE+978307200,'unixepoch','+3 minutes'),':','') as "
      "TIME_OFF,a.ZBAND,substr(a.ZFREQUENCY,1,instr(a.ZFREQUENCY,'.')+6) as FREQ, a.ZMODE,b.ZFIRSTNAME, b.ZCITY, "
      "b.ZCQZONE,b.ZITUZONE, b.ZGRIDSQUARE, b.ZISLAND, a.ZPOWER, '0' AS RXPwr, b.ZSTATE,a.ZNOTE, '' AS CONT, "
      "b.ZCOUNTY,'0' As SWL,'','','','' FROM " +
      a + " as a," + b + " as b WHERE a.ZCALLBOOKINFO = b.Z_PK and a." + q.filter + " ORDER BY a.ZDATE";
  return q;
}

// ---- MySQL ----

constexpr std::string_view kLog4OmHead =
    R"q(SELECT `Call`, `QsoDate`,`TimeOn`,`QsoDateOff`,`TimeOff`, `Band`, `Freq`, `Mode`, `Name`, `Qth`, `Cqz`, `Ituz`, `GridSquare`, `Iota`,  CAST(`TxPwrDecimal` AS SIGNED),CAST(`RxPwrDecimal` AS SIGNED), `State`, `Comment`,`Cont`,`Cnty`,`SWL`,`SatName`,`PropMode`,'',`MyGridSquare`  FROM `)q";
// Differs from kLog4OmHead only in the two powers, read from TxPwr and RxPwr without a cast. The
// column positions are the same, so rows of either select are read alike. A column added to one
// head belongs in the other too.
constexpr std::string_view kLog4OmOldHead =
    R"q(SELECT `Call`, `QsoDate`,`TimeOn`,`QsoDateOff`,`TimeOff`, `Band`, `Freq`, `Mode`, `Name`, `Qth`, `Cqz`, `Ituz`, `GridSquare`, `Iota`,  `TxPwr`,`RxPwr`, `State`, `Comment`,`Cont`,`Cnty`,`SWL`,`SatName`,`PropMode`,'',`MyGridSquare`  FROM `)q";
// MariaDB reads "||" as OR unless its SQL mode says otherwise, which leaves the
// rows unordered; CONCAT is the date-and-time text in every mode.
constexpr Shape kLog4OmMysql{"`Mode`", "Select Count(`Call`) As A FROM `", kLog4OmHead,
                             " ORDER BY CONCAT(`QsoDate`, ' ', `TimeOn`) asc"};
// The search here is for IOTA without the quote before it, one character later than in the SQLite
// select, so the offset is 11 instead of 12 and meets the same value.
constexpr Shape kLog4OmV2Mysql{"`mode`", "Select Count(`callsign`) As A FROM `",
                               R"q(SELECT `callsign`, replace(date(`qsodate`),'-','') AS qsodateon,replace(time(`qsodate`),':','') as TimeOn,replace(date(`qsoenddate`),'-','') AS qsodateoff,replace(time(`qsoenddate`),':','') as TimeOff, `band`, `freq`, `mode`, `name`, `qth`, `cqzone`, `ituzone`, `gridsquare`, CASE WHEN instr(`contactreferences`,'IOTA') <> 0 THEN TRIM(TRAILING '"' FROM substr(`contactreferences`,instr(`contactreferences`,'IOTA')+11,7)) ELSE '' END AS iota,  CAST(`txpwr` AS SIGNED),CAST(`rxpwr` AS SIGNED), `state`, `comment`,`cont`,`cnty`,`swl`,`satname`,`propmode`,'',`mygridsquare` FROM `)q",
                               " ORDER BY `qsodate` asc"};
// Start and end each hold date and time in one text: from 20240131120500 the left 8 characters are
// the date 20240131 and the right 6 the time 120500.
constexpr Shape kMixwMysql{"`Mode`", "Select Count(`Call`) As A FROM `",
                           R"q(SELECT `Call`, Left(`StartTime`,8) as QSO_DATE_ON, Right(`StartTime`,6) as TIME_ON, Left(`EndTime`,8) as QSO_DATE_OFF, Right(`EndTime`,6) as TIME_OFF, '' As Band, `FqTX`, `Mode`, `Name`, `QTH`, `CQZ`, `ITUZ`, `WWLoc`, `Iota`, '0' As TXpwr, '0' As RXPwr,`Dom`, `Info`, `CONT`, `County`,'0' As SWL,'','','',''  FROM `)q",
                           " ORDER BY `StartTime` asc"};
constexpr Shape kHrdStandardMysql{"`COL_MODE`", "Select Count(`COL_CALL`) As A FROM `", kHrdSqlite.selectHead,
                                  " ORDER BY `COL_QSO_DATE`,`COL_TIME_ON` asc"};
// COL_TIME_ON and COL_TIME_OFF hold the date too: 2024-01-31 12:05:00 gives 20240131 from its left
// 10 characters and 120500 from its right 8. Ordering by COL_TIME_ON alone is therefore by date
// and time.
constexpr Shape kHrdSubmodeMysql{"`COL_MODE`", "Select Count(`COL_CALL`) As A FROM `",
                                 R"q(SELECT `COL_CALL`, REPLACE(Left(`COL_TIME_ON`,10),'-','') AS QSO_DATE_ON, REPLACE(Right(`COL_TIME_ON`,8),':','') AS TIME_ON, REPLACE(Left(`COL_TIME_OFF`,10),'-','') AS QSO_DATE_OFF, REPLACE(Right(`COL_TIME_OFF`,8),':','') AS TIME_OFF, `COL_BAND`, `COL_FREQ`, `COL_MODE`, `COL_NAME`, `COL_QTH`, `COL_CQZ`, `COL_ITUZ`, `COL_GRIDSQUARE`, `COL_IOTA`, `COL_TX_PWR`, `COL_RX_PWR`, `COL_STATE`, `COL_COMMENT`, `COL_CONT`, `COL_CNTY`,`COL_SWL`,`COL_SAT_NAME`,'',`COL_SUBMODE`,`COL_MY_GRIDSQUARE` FROM `)q",
                                 " ORDER BY `COL_TIME_ON` asc"};
// For a table without COL_SUBMODE: naming a missing column would fail the whole statement. The
// empty constant in its place keeps COL_MY_GRIDSQUARE at its position.
constexpr Shape kHrdNoSubmodeMysql{"`COL_MODE`", "Select Count(`COL_CALL`) As A FROM `",
                                   R"q(SELECT `COL_CALL`, REPLACE(Left(`COL_TIME_ON`,10),'-','') AS QSO_DATE_ON, REPLACE(Right(`COL_TIME_ON`,8),':','') AS TIME_ON, REPLACE(Left(`COL_TIME_OFF`,10),'-','') AS QSO_DATE_OFF, REPLACE(Right(`COL_TIME_OFF`,8),':','') AS TIME_OFF, `COL_BAND`, `COL_FREQ`, `COL_MODE`, `COL_NAME`, `COL_QTH`, `COL_CQZ`, `COL_ITUZ`, `COL_GRIDSQUARE`, `COL_IOTA`, `COL_TX_PWR`, `COL_RX_PWR`, `COL_STATE`, `COL_COMMENT`, `COL_CONT`, `COL_CNTY`,`COL_SWL`,`COL_SAT_NAME`,'','',`COL_MY_GRIDSQUARE` FROM `)q",
                                   " ORDER BY `COL_TIME_ON` asc"};
// A head alone and no Shape, because the filter also carries the station numbers, which Build does
// not know.
constexpr std::string_view kStationHead =
    R"q(SELECT `COL_CALL`, REPLACE(Left(`COL_TIME_ON`,10),'-','') AS QSO_DATE_ON, REPLACE(Right(`COL_TIME_ON`,8),':','') AS TIME_ON, REPLACE(Left(`COL_TIME_OFF`,10),'-','') AS QSO_DATE_OFF, REPLACE(Right(`COL_TIME_OFF`,8),':','') AS TIME_OFF, `COL_BAND`, `COL_FREQ`, `COL_MODE`, `COL_NAME`, `COL_QTH`, `COL_CQZ`, `COL_ITUZ`, `COL_GRIDSQUARE`, `COL_IOTA`, `COL_TX_PWR`, `COL_RX_PWR`, `COL_STATE`, `COL_COMMENT`, `COL_CONT`, `COL_CNTY`,`COL_SWL`,`COL_SAT_NAME`,`COL_SAT_MODE`,`COL_SUBMODE`,`COL_MY_GRIDSQUARE` FROM `)q";

}  // namespace

// A backtick inside the name is doubled, which both SQLite and MySQL read as one character of the
// name; left single it would end the name early. The name a`b becomes `a``b`.
std::string QuoteSqlIdentifier(std::string_view name) {
  std::string s = "`";
  for (char c : name) {
    if (c == '`') s += '`';
    s += c;
  }
  return s + "`";
}

// Which argument names the contacts table depends on the type: table for LogType_HrdSql and
// LogType_HamOffice (there a list), database for the others. LogType_Sqlite26 needs both, with the
// call book in table. A type that is not listed gives empty statements, which the caller has to
// test for.
SqlLogQueries SqliteLogQueries(int64_t logType, std::string_view database, std::string_view table) {
  switch (logType) {
    case LogType_Mixw4: return Build(kMixw4, database);
    case LogType_Log4OmSqlite: return Build(kLog4OmSqlite, database);
    case LogType_Log4OmV2: return Build(kLog4OmV2Sqlite, database);
    case LogType_HrdSql: return Build(kHrdSqlite, table);
    case LogType_HamOffice: return HamOfficeQueries(table);
    // Both types have the same columns. They differ later, in SqlLogRowInputs, which URL-decodes
    // the texts of LogType_Sqlite24.
    case LogType_Sqlite23:
    case LogType_Sqlite24: return Build(kSqlite23, database);
    case LogType_Sqlite29: return Build(kSqlite29, database);
    case LogType_Sqlite25: return Build(kSqlite25, database);
    case LogType_Sqlite26: return Sqlite26Queries(database, table);
    case LogType_BkLog: return Build(kBkLog, database);
    default: return {};
  }
}

// False only for the standard table name, in any ASCII letter case, whose columns are taken as
// known. The constant must stay in lower case, since only the letters of table are folded. The
// length test comes first and keeps the index inside both texts.
bool HrdNeedsSubmodeProbe(std::string_view table) {
  constexpr std::string_view standard = "table_hrd_contacts_v07";
  if (table.size() != standard.size()) return true;
  for (size_t i = 0; i < table.size(); ++i)
    if ((table[i] >= 'A' && table[i] <= 'Z' ? table[i] + 32 : table[i]) != standard[i]) return true;
  return false;
}

// An answer with a row means that the column exists; MysqlLogQueries takes this as hrdHasSubmode.
std::string HrdSubmodeProbe(std::string_view table) {
  return "SHOW FIELDS FROM " + QuoteSqlIdentifier(table) + " WHERE FIELD = 'COL_SUBMODE'";
}

// Everything before the first '|': contacts|3,7 gives contacts. Without a bar find returns npos
// and substr keeps the whole text.
std::string StationTableName(std::string_view table) { return std::string(table.substr(0, table.find('|'))); }

// Takes the part between the first and the second '|' and keeps the entries made of digits only,
// because the list goes into the SQL text without quotes. From contacts| 3, x7,12|Home comes 3,12.
// No bar, or no usable number, gives an empty text.
std::string StationIdList(std::string_view table) {
  const size_t bar = table.find('|');
  if (bar == std::string_view::npos) return {};
  std::string_view part = table.substr(bar + 1);
  part = part.substr(0, part.find('|'));
  std::string ids;
  size_t start = 0;
  for (;;) {
    const size_t comma = part.find(',', start);
    const std::string id = TrimSpaces(part.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    // Starting from "not empty" drops empty entries, which the loop over the characters would let
    // pass: 3,,7 gives 3,7.
    bool digits = !id.empty();
    for (char c : id) digits = digits && c >= '0' && c <= '9';
    if (digits) ids += (ids.empty() ? "" : ",") + id;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return ids;
}

// hrdHasSubmode matters only for an HRD table for which HrdNeedsSubmodeProbe is true, so the probe
// has to run before this call just in that case.
SqlLogQueries MysqlLogQueries(int64_t logType, std::string_view table, bool hrdHasSubmode) {
  switch (logType) {
    case LogType_MySqlLog4Om: {
      SqlLogQueries q = Build(kLog4OmMysql, table);
      // The second select, for tables with the older power columns, reuses the filter and order of
      // the first, so both read the same contacts in the same order.
      q.selectOld = Join(kLog4OmOldHead, table, q.filter, kLog4OmMysql.order);
      return q;
    }
    case LogType_MySqlLog4OmV2: return Build(kLog4OmV2Mysql, table);
    case LogType_MySqlMixw: return Build(kMixwMysql, table);
    case LogType_MySqlHrd:
      if (!HrdNeedsSubmodeProbe(table)) return Build(kHrdStandardMysql, table);
      return Build(hrdHasSubmode ? kHrdSubmodeMysql : kHrdNoSubmodeMysql, table);
    case LogType_MySqlStation: {
      // No station chosen: no statement (an empty IN list is no SQL).
      if (StationIdList(table).empty()) return {};
      const std::string name = StationTableName(table);
      SqlLogQueries q;
      // Limits both count and select to the chosen stations: contacts|3,12 ends in `station_id` IN
      // (3,12).
      q.filter = ModeFilter("`COL_MODE`") + " AND `station_id` IN (" + StationIdList(table) + ")";
      q.count = Join("Select Count(`COL_CALL`) As A FROM `", name, q.filter);
      q.select = Join(kStationHead, name, q.filter, " ORDER BY `COL_TIME_ON` asc");
      return q;
    }
    default: return {};
  }
}

namespace {

// An empty choice means that messages use the word "log". Several types may share a name, so the
// name does not lead back to the type.
struct LogbookKind {
  int64_t logType;
  const char* name;
  const char* choice = "";
  bool tablesPicked = false;  // its logs are tables of the file that the user picks
};
// Every kind read from a database, a database file or a dBase table.
constexpr LogbookKind kLogbookKinds[] = {
    {LogType_AirlinkExpress, "Airlink Express"},
    {LogType_DxKeeper, "DXKeeper"},
    {LogType_DxBase, "DXBase 2007"},
    {LogType_HrdMdb, "HRD"},
    {LogType_HrdDsn, "HRD"},
    {LogType_MySqlHrd, "HRD"},
    {LogType_HrdSql, "HRD"},
    {LogType_Log4OmSqlite, "Log4OM"},
    {LogType_MySqlLog4Om, "Log4OM"},
    {LogType_Log4OmV2, "Log4OM V2"},
    {LogType_MySqlLog4OmV2, "Log4OM V2"},
    {LogType_MixwMdb, "MixW"},
    {LogType_MixwDsn, "MixW"},
    {LogType_MySqlMixw, "MixW3"},
    {LogType_Mixw4, "MixW4"},
    {LogType_Kx0qlbLog, "KX0QLB", "log", true},
    {LogType_Swisslog, "Swisslog"},
    {LogType_Hamlog32, "Hamlog32"},
    {LogType_VqLog, "VQLog"},
    {LogType_HamOffice, "HamOffice", "log", true},
    {LogType_BkLog, "BKLog"},
    {LogType_CheckLogMdb, "CheckLog", "log"},
    {LogType_AcLog, "AC Log"},
    {LogType_LogHx, "LogHX", "log", true},
    {LogType_MySqlStation, "Wavelog", "station profile"},
};

// The pointer goes into the constant table and stays valid for the whole run. It is null for a
// type not kept there, so the functions below each test it.
const LogbookKind* KindOf(int64_t logType) {
  for (const LogbookKind& k : kLogbookKinds)
    if (k.logType == logType) return &k;
  return nullptr;
}

// The name in a message between quotes, or nothing.
std::string Named(std::string_view name) { return name.empty() ? "" : " \"" + std::string(name) + "\""; }

// The first of the tables whose columns lack column (SQL names match in any
// letter case); "" when each has it.
std::string TableLacking(const LogbookTablesRead& read, std::string_view column) {
  // Without a way to list columns no table can be blamed, and the message then leaves the name
  // out.
  if (!read.columnsOf) return "";
  const std::string wanted = AsciiUpper(std::string(column));
  for (const std::string& t : read.tables) {
    // A table for which columnsOf lists nothing counts as lacking the column.
    bool has = false;
    for (const std::string& c : read.columnsOf(t)) has = has || AsciiUpper(c) == wanted;
    if (!has) return t;
  }
  return "";
}

}  // namespace

std::string LogbookKindName(int64_t logType) {
  const LogbookKind* k = KindOf(logType);
  // An unlisted type still gets a text for the messages, such as "log type 99".
  return k ? k->name : "log type " + std::to_string(logType);
}

std::string LogbookChoiceName(int64_t logType) {
  const LogbookKind* k = KindOf(logType);
  return k ? k->choice : "";
}

bool LogbookTablesPicked(int64_t logType) {
  const LogbookKind* k = KindOf(logType);
  return k && k->tablesPicked;
}

// An empty table name leaves out the quotes as well, because Named then adds nothing, not even its
// space.
std::string NoLogbookTableMessage(const std::string& place, int64_t logType, std::string_view table) {
  return "The " + place + " holds no " + LogbookKindName(logType) + " logbook table" + Named(table) + ".";
}

std::string MissingLogbookColumnMessage(const std::string& place, int64_t logType, std::string_view table,
                                        std::string_view column) {
  return "The " + place + " holds no " + LogbookKindName(logType) + " logbook table" + Named(table) +
         ": the column" + Named(column) + " is missing.";
}

// The full stop is added here, so why must come without one.
std::string NoLogbookMessage(const std::string& place, int64_t logType, std::string_view why) {
  return "The " + place + " holds no " + LogbookKindName(logType) + " logbook: " + std::string(why) + ".";
}

std::string NoLogListMessage(const std::string& place, int64_t logType, std::string_view list) {
  return NoLogbookMessage(place, logType, "the log list" + Named(list) + " is missing");
}

// A kind with its own word for a choice uses it: LogType_MySqlStation gives "No Wavelog station
// profile is chosen", LogType_AcLog "No AC Log log is chosen".
std::string NothingChosenMessage(const std::string& place, int64_t logType) {
  const std::string choice = LogbookChoiceName(logType);
  return "No " + LogbookKindName(logType) + " " + (choice.empty() ? "log" : choice) + " is chosen in the " + place +
         ".";
}

// Turns SQLite's own error text into a message about the logbook. It goes by the exact beginning
// of the text; what follows is the name of the table or column. An empty result means that the
// error is of another kind and the caller must report it itself.
std::string LogbookShapeMessage(const std::string& place, int64_t logType, std::string_view sqliteError,
                                const LogbookTablesRead& read) {
  constexpr std::string_view table = "no such table: ", column = "no such column: ";
  // substr shortens itself to a text that is too short, so an empty or brief error simply does not
  // match.
  if (sqliteError.substr(0, table.size()) == table)
    return NoLogbookTableMessage(place, logType, sqliteError.substr(table.size()));
  if (sqliteError.substr(0, column.size()) != column) return "";
  const std::string_view missing = sqliteError.substr(column.size());
  // A table the user picked is named: the file has it, but not as a log of the kind.
  const std::string lacking = LogbookTablesPicked(logType) ? TableLacking(read, missing) : std::string();
  // For kinds whose tables are not picked, lacking is empty and the message names the column only.
  return MissingLogbookColumnMessage(place, logType, lacking, missing);
}
