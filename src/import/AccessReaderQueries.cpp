// The statements of the Access logbooks, in SQLite's dialect. The logbook
// programs' own statements were written for Access; each is translated once
// here: Format(d,'yyyymmdd'/'hhnnss') becomes strftime (a date with "/" read
// as one with "-"), "&" a concatenation in which a missing value is the empty
// text, IIf iif or CASE, Left/Right substr, CInt a cast, TOP 1 LIMIT 1.
// Names from the log source enter only as quoted identifiers or, for the
// CheckLog list, as the checked literals they are.
#include "core/Constants.h"
#include "import/AccessReader.h"
#include "import/SqlLogSchemas.h"

namespace {

// kNotPhoneOrWspr follows the column directly, so it has to bring its own operator. The result has
// no WHERE; Assemble or the count prefix supplies it.
std::string Filter(std::string_view column) { return "[" + std::string(column) + "]" + std::string(kNotPhoneOrWspr); }
// SQLite's strftime reads dates with "-" only, hence the replace: '2024/03/09' gives '20240309'. A
// missing or unreadable value gives NULL, not an error.
std::string Day(std::string_view x) { return "strftime('%Y%m%d', replace(" + std::string(x) + ",'/','-'))"; }
// Takes a full date-time or a time alone: '2024-03-09 18:05:00' and '18:05:00' both give '180500'.
// VqLog relies on the second form.
std::string Clock(std::string_view x) { return "strftime('%H%M%S', replace(" + std::string(x) + ",'/','-'))"; }
// Positions 1 to 4: date and time on, date and time off, from date-time values.
std::string OnOff(std::string_view dateOn, std::string_view timeOn, std::string_view dateOff,
                  std::string_view timeOff) {
  // Assemble sorts a select over several tables by the aliases QSO_DATE_ON and TIME_ON, so they
  // must keep these names.
  return Day(dateOn) + " AS QSO_DATE_ON, " + Clock(timeOn) + " AS TIME_ON, " + Day(dateOff) + " AS QSO_DATE_OFF, " +
         Clock(timeOff) + " AS TIME_OFF";
}

// One program's statements: count prefix and select text, both ending before
// the table name when the table comes from the log source (named), else
// before the filter.
struct Schema {
  // order belongs to a select over one table; with several tables Assemble leaves it out and sorts
  // by the aliases instead.
  std::string filter, countPrefix, select, order;
  bool named = false;  // the table name of the log source follows the texts
};

// Joins a schema's texts into the count and the select, both with the same filter. names matters
// only for a named schema; tables is passed through for the source to copy.
AccessQueries Assemble(const Schema& s, const std::vector<std::string>& names, std::vector<std::string> tables) {
  AccessQueries q;
  q.filter = s.filter;
  q.tables = std::move(tables);
  if (!s.named) {
    q.count = s.countPrefix + s.filter;
    q.select = s.select + s.filter + s.order;
    return q;
  }
  // Without a usable name count and select stay empty, so there is no statement to run.
  if (names.empty()) return q;
  if (names.size() == 1) {
    const std::string t = QuoteSqlIdentifier(names[0]);
    q.count = s.countPrefix + t + " WHERE " + s.filter;
    q.select = s.select + t + " WHERE " + s.filter + s.order;
    return q;
  }
  // Several tables: one part each; the counts keep equal rows (UNION ALL).
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string t = QuoteSqlIdentifier(names[i]);
    // The count returns one row per table, and whoever reads it must add them up. Two logs of 5
    // contacts each give the rows 5 and 5; a plain UNION would merge them into a single 5.
    q.count += (i ? " UNION ALL " : "") + s.countPrefix + t + " WHERE " + s.filter;
    // UNION, unlike the count's UNION ALL, drops rows equal in every column, so a contact held
    // alike in two logs comes once. The select can therefore return fewer rows than the counts add
    // up to.
    q.select += (i ? " UNION " : "") + s.select + t + " WHERE " + s.filter;
  }
  // A compound select takes one ORDER BY, at its end, and it must refer to result columns. The
  // schema's own order names source columns, so it cannot serve here.
  q.select += " ORDER BY QSO_DATE_ON, TIME_ON asc";
  return q;
}

// Columns are read by position, so the order of this list matters more than its aliases; other
// schemas fill a place they have no column for with '' or '0'. Date and time are selected as
// stored. In the sort, ifnull is needed because || with a NULL gives NULL, which would lose the
// other half of the key.
Schema Airlink() {
  return {Filter("MODE"), "Select Count([CALL]) As A FROM [LogBook] WHERE ",
          "SELECT [CALL], [QSO_DATE] as QSO_DATE_ON,[TIME_ON], [QSO_DATE] as QSO_DATE_OFF,[TIME_OFF], [BAND], [FREQ], "
          "[MODE], [NAME], [QTH], [CQZ], [ITUZ], [GRIDSQUARE], [IOTA], [TX_PWR], [RX_PWR], [STATE], [COMMENT], "
          "[CONT],[COUNTY],[SWL],[SAT_NAME],[SAT_MODE],[SUBMODE],[MY_GRIDSQUARE] FROM [LogBook] WHERE ",
          " ORDER BY ifnull([QSO_DATE],'') || ifnull([TIME_ON],'') asc"};
}

// The join fetches the station's own grid from QTHs, so a contact whose MYQTHID matches no row
// there is not selected. Column names present in both tables need the [QSOs] prefix, or SQLite
// rejects them as ambiguous. A negative power such as -1 becomes '0', while a missing one stays
// NULL.
Schema DxKeeper() {
  return {Filter("Mode"), "Select Count([Call]) As A FROM [QSOs] WHERE ",
          "SELECT [Call], " + OnOff("[QSO_Begin]", "[QSO_Begin]", "[QSO_End]", "[QSO_End]") +
              ", [Band], [Freq], [Mode], [QSOs].[Name], [QTH], [CQZ], [ITUZ], [GRIDSQUARE], "
              "[QSOs].[IOTA], iif([TX_Power]<0,'0',[TX_Power]) AS TXpwr, iif([RX_PWR]<0,'0',[RX_PWR]) AS RXpwr, "
              "[QSOs].[State], [Comment], [CONT],[CNTY],'0' As SWL,[SAT_NAME],[PROP_MODE],[APP_DXKeeper_SUBMODE],"
              "[QTHs].[Grid] FROM [QSOs] INNER JOIN [QTHs] ON [QSOs].[MYQTHID]=[QTHs].[MYQTHID] WHERE ",
          " ORDER BY [QSO_Begin]"};
}

Schema DxBase() {
  // Band and mode are codes stored as text; compared as text whatever the column holds.
  static constexpr const char* kBands[] = {"2m", "6m", "10m", "12m", "15m", "17m", "20m", "30m", "40m", "80m", "160m"};
  std::string band = "CASE CAST([QSO-BAND] AS TEXT)";
  // The index is the stored code: '0' gives 2m, '3' gives 12m, '10' gives 160m. The bound 11 is
  // the length of kBands and must change with it.
  for (int i = 0; i < 11; ++i) band += " WHEN '" + std::to_string(i) + "' THEN '" + kBands[i] + "'";
  // An unknown or missing code gives an empty band.
  band += " ELSE '' END";
  // Modes are numbers here, so the shared text filter is not used: codes up to 4 and missing ones
  // are left out. Code 6 takes its mode from the submode column, and a code above 7 passes with an
  // empty mode.
  return {"CAST([QSO-MODE] AS INTEGER)>4", "Select Count([QSO-CALL]) As A FROM [QSO-TAB] WHERE ",
          "SELECT [QSO-CALL], [QSO-DATE] as QSO_DATE_ON, [QSO-TIME] as TIME_ON, [QSO-DATE] as QSO_DATE_OFF, "
          "[QSO-ENDTIME] as TIME_OFF, " +
              band +
              ", [QSO-FREQ] , CASE CAST([QSO-MODE] AS TEXT) WHEN '5' THEN 'RTTY' WHEN '7' THEN 'SSTV' WHEN '6' THEN "
              "[QSO-SUBMODE] ELSE '' END, [QSO-NAME],[QSO-QTH], [QSO-CQ-ZONE], [QSO-ITU-ZONE], [QSO-GRID], "
              "[QSO-IOTA], [QSO-POWER], '0' as RXpwr,[QSO-STATE] ,[QSO-NOTE], '' AS Continent,'','0' As SWL,"
              "[QSO-SAT],[QSO-SATMODE],'','' FROM [QSO-TAB] WHERE ",
          " ORDER BY [QSO-DATE] asc, [QSO-TIME] asc"};
}

// Start and end are texts with the date in the first eight characters and the time in the last
// six: '20240309180500' gives '20240309' and '180500'. They need no strftime, and sorting the text
// sorts by time.
Schema Mixw() {
  return {Filter("Mode"), "Select Count([Call]) As A FROM [QSO] WHERE ",
          "SELECT [Call], substr([StartTime],1,8) as QSO_DATE_ON, substr([StartTime],-6) as TIME_ON, "
          "substr([EndTime],1,8) as QSO_DATE_OFF, substr([EndTime],-6) as TIME_OFF, '' As Band, [FqTX], [Mode], "
          "[Name], [QTH], [CQZ], [ITUZ], [WWLoc], [Iota], '0' As TXpwr, '0' As RXPwr,[Dom], [Info], [CONT], "
          "[County],'0','','','' As SWL,'','','','' FROM [QSO] WHERE ",
          " ORDER BY [StartTime] asc"};
}

constexpr std::string_view kHrdContacts = "TABLE_HRD_CONTACTS_V01";

// A named schema: its prefix and select end in "From ", and Assemble adds the quoted table and the
// WHERE.
Schema HrdLogbook() {
  return {Filter("MODE"), "SELECT Count([Station]) As a From ",
          "SELECT [Station], " + OnOff("[StartTime]", "[StartTime]", "[EndTime]", "[EndTime]") +
              ", [BandMHz], [Frequency], [Mode], [Name], [QTH], [LocationCqZone], [LocationItuZone], "
              "[Locator], [IOTA],  [MyPower], '0' as RXPwr, [LocationState], [Remark], [LocationContinent],"
              "[LocationCounty],'0' AS SWL,'','','', [MyLocator] From ",
          " ORDER BY [StartTime] asc", true};
}

// submode says whether COL_SUBMODE exists. Naming a column the table lacks would fail the whole
// statement, so '' holds its place otherwise.
Schema HrdContacts(bool submode) {
  return {Filter("COL_MODE"), "Select Count([COL_CALL]) As A FROM ",
          "SELECT COL_CALL, " + OnOff("[COL_TIME_ON]", "[COL_TIME_ON]", "[COL_TIME_OFF]", "[COL_TIME_OFF]") +
              ", [COL_BAND], [COL_FREQ], [COL_MODE], [COL_NAME], [COL_QTH], [COL_CQZ], [COL_ITUZ], "
              "[COL_GRIDSQUARE], [COL_IOTA], [COL_TX_PWR], [COL_RX_PWR], [COL_STATE], [COL_COMMENT], [COL_CONT],"
              "[COL_CNTY],[COL_SWL],[COL_SAT_NAME],''," +
              (submode ? "[COL_SUBMODE]" : "''") + ", [COL_MY_GRIDSQUARE] FROM ",
          " ORDER BY [COL_TIME_ON] asc", true};
}

// L_DATE serves as the date of both ends, and L_DURATION is read as the clock time of the end.
Schema Swisslog() {
  return {Filter("MODE"), "SELECT Count([L_CALL]) As a From [QSO] WHERE ",
          "SELECT [L_CALL], " + OnOff("[L_DATE]", "[L_TIME]", "[L_DATE]", "[L_DURATION]") +
              ", [BAND], [L_QRG], [MODE], [L_OPERATOR], [P_QTH], [P_WAZ], [P_ITU], [P_QTHLOCATOR], "
              "[P_IOTA], [MY_POWER], '0' as RXpwr, [P_REGION], [L_NOTE],[P_CONTINENT],[P_SUB_REGION],'0' AS SWL,"
              "[L_SAT_NAME],[L_SAT_MODE],'', [MY_QTHLOCATOR] FROM [QSO] WHERE ",
          " ORDER BY [L_DATE],[L_TIME] asc"};
}

// The band place is left empty and [QSOBand] goes into the frequency place. The end repeats the
// start's date and time.
Schema Kx0qlb() {
  return {Filter("QSOMode"), "Select Count([CallSign]) As A FROM ",
          "SELECT [CallSign], " + OnOff("[QSODate]", "[QSOTime]", "[QSODate]", "[QSOTime]") +
              ",'' as BAND,[QSOBand], [QSOMode], [OMName], [OMQTH], [CQZone], [ITUZone], [Grid], [IOTA], "
              "'0' as TXpwr, '0' AS RXpwr, [State], [QSOAddInfo], [Continent],'' as Cnty,'0' As SWL,[SAT_NAME],"
              "[PROP_MODE],'','' FROM ",
          " ORDER BY [QSODate], [QSOTime] asc", true};
}

// wide selects the layout with DateQSO_Off, TimeQSO_Off and Continent. In the narrow one the end
// repeats the start and the continent is empty. Both give the same number of columns in the same
// order.
Schema LogHx(bool wide) {
  return {
      Filter("Mode"), "Select Count([Call]) As A FROM ",
      "SELECT [Call], " +
          OnOff("[DateQSO]", "[TimeQSO]", wide ? "[DateQSO_Off]" : "[DateQSO]", wide ? "[TimeQSO_Off]" : "[TimeQSO]") +
          ",[BandADIF],[Freq], [Mode], [Name], [QTH], [WAZ], [ITU], [WWLoc], [IOTA], [MYPower], "
          "[PWR], [State], [Info], " +
          (wide ? "[Continent]" : "'' AS Continent") +
          ",[County],'0' As SWL,[SATName],[SATmode],[SubMode],[MyLocator] FROM ",
      " ORDER BY DateQSO, TimeQSO asc", true};
}

// The unit is appended to the band, so '20' becomes '20M'; a missing band becomes just 'M'.
Schema AcLog() {
  return {Filter("fldMode"), "SELECT Count([fldCall]) As a From [tblContacts] WHERE ",
          "SELECT [fldCall], " + OnOff("[fldDateStr]", "[fldTimeOnStr]", "[fldDateStr]", "[fldTimeOffStr]") +
              ", ifnull([fldBand],'') || 'M', [fldFrequency], [fldMode], [fldNameR], [fldQTHGroup], "
              "[fldCQZone], [fldITUZone], [fldGridR], [fldIOTA], [fldPower], '0' As RXpwr, [fldState], [fldComments],"
              "[fldContinent],[fldCountyR],'0' As SWL,[fldSatName],[fldPropMode],'', [fldGridS] FROM [tblContacts] "
              "WHERE ",
          " ORDER BY [fldDateStr],[fldTimeOnStr] asc"};
}

// state and iota are finished SQL expressions from VqLogDiplomaColumns and go in unquoted, so pass
// nothing unchecked. The first ten characters of a date-time are its date and the last eight its
// time: '2024-03-09 18:05:00' splits into '2024-03-09' and '18:05:00'.
Schema VqLog(const std::string& state, const std::string& iota) {
  return {Filter("Modo"), "SELECT Count([Estacion]) As a From [Log] WHERE ",
          "SELECT [Estacion], " +
              OnOff("substr([FechaHora],1,10)", "substr([FechaHora],-8)", "substr([HoraFin],1,10)",
                    "substr([HoraFin],-8)") +
              ", '' as BAND, [Frecuencia], [Modo], [Nombre], [Poblacion], [ZonaCQ], [ZonaITU], [Locator], " + iota +
              ", [OutPwr], '0' As RXpwr, " + state +
              ", [Observacio],[Continente],'' As Cnty,[SWL],[Satellite],[TipoPropa],'',[MiLocator] FROM [Log] WHERE ",
          " ORDER BY [FechaHora] asc"};
}

bool AllDigits(std::string_view s) {
  // An empty text is refused, so a diploma that was not found cannot yield the column name
  // [Diploma].
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::vector<std::string> SplitTableList(std::string_view table) {
  std::vector<std::string> names;
  size_t start = 0;
  for (;;) {
    const size_t bar = table.find('|', start);
    const std::string_view name = table.substr(start, bar == std::string_view::npos ? bar : bar - start);
    // One bad name refuses the whole list, not just itself: an empty input, "A||B" and "A|" all
    // give no names. A "]" is refused because it would close a bracketed identifier early.
    if (name.empty() || name.find(']') != std::string_view::npos) return {};
    names.emplace_back(name);
    if (bar == std::string_view::npos) return names;
    // After a trailing bar start equals the length; substr allows that and gives an empty name,
    // which the check above refuses.
    start = bar + 1;
  }
}

// AccessLogQueries puts an accepted list into its IN (...) as it stands, so this check must stay
// strict: any text outside the literals would become part of the statement.
bool IsQuotedNameList(std::string_view list) {
  size_t i = 0;
  for (;;) {
    // Each round must begin with a quote, so an empty list, a trailing comma and a blank after a
    // comma are all refused.
    if (i >= list.size() || list[i] != '\'') return false;
    ++i;
    for (;;) {  // inside a literal: a quote ends it unless it is doubled
      // The text ended inside a literal, that is, without a closing quote.
      if (i >= list.size()) return false;
      if (list[i] == '\'') {
        if (i + 1 < list.size() && list[i + 1] == '\'') {
          // Steps over both quotes of a pair: in 'O''B' the quote at index 2 has another after it,
          // so reading goes on at index 4, the B.
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      ++i;
    }
    if (i == list.size()) return true;
    if (list[i] != ',') return false;
    ++i;
  }
}

std::vector<std::string> LogbookTables::All() const {
  std::vector<std::string> all = own;
  all.insert(all.end(), probed.begin(), probed.end());
  return all;
}

// A file source copies just the tables named here, so a table newly used by a statement must be
// added here too.
LogbookTables AccessTablesOf(int64_t logType, std::string_view table) {
  switch (logType) {
    case LogType_AirlinkExpress:
      return {{"LogBook"}, {}};
    case LogType_DxKeeper:
      return {{"QSOs", "QTHs"}, {}};
    case LogType_DxBase:
      return {{"QSO-TAB"}, {}};
    case LogType_MixwMdb:
    case LogType_MixwDsn:
      return {{"QSO"}, {}};
    case LogType_HrdMdb:
    case LogType_HrdDsn: {
      std::vector<std::string> t = SplitTableList(table);
      // HRD statements read one table, so "A|B" is refused just like an empty name.
      if (t.size() != 1) return {};
      // The contacts-table layout probes a fixed table for its submode column.
      if (t[0] != "TBL_LOGBOOK" && t[0] != kHrdContacts) return {t, {std::string(kHrdContacts)}};
      // Nothing further to probe: the logbook layout has no submode question, and the contacts
      // table is itself the one asked.
      return {t, {}};
    }
    case LogType_Kx0qlbLog:
    case LogType_LogHx:
      return {SplitTableList(table), {}};
    case LogType_Swisslog:
      return {{"QSO"}, {}};
    case LogType_VqLog:
      return {{"Log"}, {}};
    case LogType_CheckLogMdb:
      // The logs are rows of one table, named by a list of literals.
      if (!IsQuotedNameList(table)) return {};
      // The names in the list are values of LOGNAME, not tables, so they do not appear here.
      return {{"LOGS"}, {}};
    case LogType_AcLog:
      return {{"tblContacts"}, {}};
    default:
      return {};
  }
}

std::pair<std::string, std::string> VqLogDiplomaColumns(const AccessProbe* config) {
  // Empty literals as defaults, so the select keeps its column count when a diploma is not found.
  std::pair<std::string, std::string> columns{"'' AS WAS", "'' AS IOTA"};
  if (!config || !config->firstValue) return columns;
  const std::string was = config->firstValue("SELECT Numero From Diplomas WHERE Archivo = 'WAS.mdb'");
  // The number becomes part of a column name: '12' gives [Diploma12]. Digits alone are let through
  // because the text goes into the statement unquoted.
  if (AllDigits(was)) columns.first = "[Diploma" + was + "]";
  const std::string iota = config->firstValue("SELECT Numero From Diplomas WHERE Archivo = 'IOTA.mdb'");
  if (AllDigits(iota)) columns.second = "[Diploma" + iota + "]";
  return columns;
}

AccessQueries AccessLogQueries(int64_t logType, std::string_view table, const AccessProbe* probe) {
  const std::vector<std::string> none;
  // Both the table list and the statements come from the same table argument, so what is copied
  // matches what is read.
  const std::vector<std::string> tables = AccessTablesOf(logType, table).All();
  switch (logType) {
    case LogType_AirlinkExpress:
      return Assemble(Airlink(), none, tables);
    case LogType_DxKeeper:
      return Assemble(DxKeeper(), none, tables);
    case LogType_DxBase:
      return Assemble(DxBase(), none, tables);
    case LogType_MixwMdb:
    case LogType_MixwDsn:
      return Assemble(Mixw(), none, tables);
    case LogType_Swisslog:
      return Assemble(Swisslog(), none, tables);
    case LogType_AcLog:
      return Assemble(AcLog(), none, tables);
    case LogType_HrdMdb:
    case LogType_HrdDsn: {
      const std::vector<std::string> names = SplitTableList(table);
      if (names.size() != 1) return {};  // no table, a refused one, or a list where one table belongs
      // Compared exactly; every other name is taken to have the contacts layout.
      if (names[0] == "TBL_LOGBOOK") return Assemble(HrdLogbook(), names, tables);
      // Stays false when there is no probe or it finds no columns; the select then carries an
      // empty submode instead of failing.
      bool submode = false;
      if (probe && probe->columnsOf)
        for (std::string c : probe->columnsOf(std::string(kHrdContacts))) {
          for (char& ch : c) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
          if (c == "COL_SUBMODE") submode = true;
        }
      return Assemble(HrdContacts(submode), names, tables);
    }
    case LogType_Kx0qlbLog:
      return Assemble(Kx0qlb(), SplitTableList(table), tables);
    case LogType_LogHx: {
      const std::vector<std::string> names = SplitTableList(table);
      // Unlike HRD there is no fallback: without a probe the layout is unknown, so no statement is
      // made.
      if (names.empty() || !probe || !probe->columnsOf) return {};
      const std::vector<std::string> columns = probe->columnsOf(names[0]);
      if (columns.empty()) return {};  // the first table is missing
      // Only the first table is asked, and its layout is used for every table of the list: 85
      // columns or more mean the wide one, 84 the narrow one.
      return Assemble(LogHx(columns.size() >= 85), names, tables);
    }
    case LogType_CheckLogMdb: {
      // Must come before the list is put into the statement below.
      if (!IsQuotedNameList(table)) return {};
      AccessQueries q;
      q.tables = tables;
      // Starts with AND, unlike the filters of the other types, because it follows the LOGNAME
      // condition.
      q.filter = " AND [QSOMode]" + std::string(kNotPhoneOrWspr);
      // Shared by count and select, so both cover the same contacts.
      const std::string where = " FROM [LOGS] WHERE [LOGNAME] IN (" + std::string(table) + ")" + q.filter;
      q.count = "Select Count([OMCALL]) As A" + where;
      q.select = "SELECT [OMCALL], " + OnOff("[QSODATE]", "[QSODATE]", "[QSODATE]", "[QSODATE]") +
                 ",[QSOBAND],[QSOFREQ], [QSOMODE], [OMNAME], [OMQTH], [CQZONE], [ITUZONE], [GRIDSQUARE], "
                 "[IOTA], '0' as TXpwr, '0' AS RXpwr, [STATE], '', [CONTINENT],'' as Cnty,'0' As SWL,'','','',''" +
                 where + " ORDER BY [QSODATE], [QSOTIME] asc";
      return q;
    }
    case LogType_VqLog: {
      // Here the probe asks VQLog's config.mdb, not the logbook. It may be null: the state and
      // IOTA columns are then empty.
      const auto [state, iota] = VqLogDiplomaColumns(probe);
      return Assemble(VqLog(state, iota), none, tables);
    }
    default:
      return {};
  }
}
