// Reference tables copied from the imported reference data, the per-club member
// views, the export view and the error views.
#include "checkdb/ViewFamilies.h"
#include "core/GlobalRecords.h"

#include <string>

namespace {

// One single-column table: how to create it, how to fill it, and which dictionary supplies the
// keys.
struct KeyTable {
  const char* create;
  const char* insert;
  // A pointer to member, so the constexpr tables below name a dictionary without needing the
  // Dictionaries object; it is applied to that object when the rows are inserted.
  TextMap AppDictionaries::*map;
};
// In creation order; VE (key and value) sits between LUloc and YBIOTA.
constexpr KeyTable kLocatorTables[] = {
    {"CREATE TABLE [RUloc] ([loc] CHAR(4))", "Insert into RUloc (loc) VALUES (?)", &AppDictionaries::RuLocators},
    {"CREATE TABLE [USloc] ([loc] CHAR(4))", "Insert into USloc (loc) VALUES (?)", &AppDictionaries::UsLocators},
    {"CREATE TABLE [YBloc] ([loc] CHAR(4))", "Insert into YBloc (loc) VALUES (?)", &AppDictionaries::YbLocators},
    {"CREATE TABLE [EAloc] ([loc] CHAR(4))", "Insert into EAloc (loc) VALUES (?)", &AppDictionaries::EaLocators},
    {"CREATE TABLE [ZLloc] ([loc] CHAR(4))", "Insert into ZLloc (loc) VALUES (?)", &AppDictionaries::ZlLocators},
    {"CREATE TABLE [JAloc] ([loc] CHAR(4))", "Insert into JAloc (loc) VALUES (?)", &AppDictionaries::JaLocators},
    {"CREATE TABLE [DLloc] ([loc] CHAR(4))", "Insert into DLloc (loc) VALUES (?)", &AppDictionaries::DlLocators},
    {"CREATE TABLE [LUloc] ([loc] CHAR(4))", "Insert into LUloc (loc) VALUES (?)", &AppDictionaries::LuLocators},
};
// Kept apart from the locator tables because VE is created between the two groups. The column is
// still called loc but is six characters wide.
constexpr KeyTable kIotaTables[] = {
    {"CREATE TABLE [YBIOTA] ([loc] CHAR(6))", "Insert into YBIOTA (loc) VALUES (?)", &AppDictionaries::YbIota},
    {"CREATE TABLE [GBIOTA] ([loc] CHAR(6))", "Insert into GBIOTA (loc) VALUES (?)", &AppDictionaries::GbIota},
};

// Just the map keys are stored; the values are ignored. If the insert cannot be prepared, the loop
// goes on with the next table and this one gets no rows. Each insert text must have exactly one
// placeholder.
void CreateKeyTables(CheckDbBuild& b, std::span<const KeyTable> tables) {
  for (const KeyTable& t : tables) {
    CheckDb_Run(b, t.create);
    RowInsert ins;
    if (!CheckDb_PrepareInsert(b, ins, t.insert)) continue;
    for (const auto& entry : Dictionaries->*t.map) CheckDb_InsertRow(b, ins, {entry.first});
  }
}

// One row per former call of each manager of the club (digit in krvcdg); a
// precs list "A,B," gives A, B and the empty text, an empty precs one empty row.
void InsertManagers(CheckDbBuild& b, RowInsert& ins, char clubDigit) {
  for (const man& m : Clubs->Managers) {
    if (m.krvcdg.find(clubDigit) == std::string::npos) continue;
    // A view into the manager's own text, so Clubs->Managers must not change during the loop.
    std::string_view precs = m.precs;
    for (;;) {
      size_t comma = precs.find(',');
      // Without a comma, find gives npos and substr takes the whole rest. "A,B," therefore inserts
      // A, then B, then the empty rest, and only then does the loop end.
      CheckDb_InsertRow(b, ins, {m.cs, precs.substr(0, comma)});
      if (comma == std::string_view::npos) break;
      precs.remove_prefix(comma + 1);
    }
  }
}

// The digit in krvcdg selects the table: 0 for manager, 9 for FT4DMC and 6 for FT8DMC. A manager
// with several digits goes into several tables.
void CreateManagerTables(CheckDbBuild& b) {
  RowInsert ins;
  CheckDb_Run(b, "CREATE TABLE [manager] ([cs] CHAR(15),[precs] CHAR(15));");
  if (CheckDb_PrepareInsert(b, ins, "Insert into manager (cs,precs) VALUES (?,?)")) InsertManagers(b, ins, '0');

  // This table has no former calls, so each matching manager gives one row, whatever precs holds.
  // The brackets are needed because the table name contains a space.
  CheckDb_Run(b, "CREATE TABLE [FT4DMC Manager] ([cs] CHAR(15),[pts] INTEGER);");
  if (CheckDb_PrepareInsert(b, ins, "Insert into [FT4DMC Manager] (cs,pts) VALUES (?,1)"))
    for (const man& m : Clubs->Managers)
      if (m.krvcdg.find('9') != std::string::npos) CheckDb_InsertRow(b, ins, {m.cs});

  // The points are the constant 1 in the statement, so a manager with three entries in precs has
  // three rows of one point each.
  CheckDb_Run(b, "CREATE TABLE [FT8DMC Manager] ([cs] CHAR(15),[precs] CHAR(15),[pts] INTEGER);");
  if (CheckDb_PrepareInsert(b, ins, "Insert into [FT8DMC Manager] (cs,precs,pts) VALUES (?,?,1)"))
    InsertManagers(b, ins, '6');
}

void CreateAreaTables(CheckDbBuild& b) {
  RowInsert ins;
  CheckDb_Run(b, "CREATE TABLE [skpa] ([area] CHAR(11),[ds] CHAR(5),[si] CHAR(11));");
  if (CheckDb_PrepareInsert(b, ins, "Insert into skpa (area,ds,si) VALUES (?,?,?)"))
    for (const skpa& s : Clubs->SkpaAreas) CheckDb_InsertRow(b, ins, {s.area, s.ds, s.si});

  // Members per Czech region CZ01..CZ14, by exact area code, members 0..krvAnz.
  long long counts[14] = {};
  // krvAnz is the index of the last member, not a count: 99 with 250 entries loaded means the
  // first 100 are read. A negative value reads none, and a value past the end reads the whole
  // list.
  size_t members = Clubs->MembersKrv.size();
  // The size is cast to signed so that a negative krvAnz compares as negative; an unsigned
  // comparison would turn it into a huge number.
  if (ProgramState->krvAnz + 1 < static_cast<int64_t>(members))
    members = ProgramState->krvAnz < 0 ? 0 : static_cast<size_t>(ProgramState->krvAnz + 1);
  for (size_t i = 0; i < members; ++i) {
    const std::string& a = Clubs->MembersKrv[i].area;
    // The size test comes first and guards the character accesses after it.
    if (a.size() == 4 && a[0] == 'C' && a[1] == 'Z' && a[2] >= '0' && a[2] <= '1' && a[3] >= '0' && a[3] <= '9') {
      int k = (a[2] - '0') * 10 + (a[3] - '0');
      // CZ00 and CZ15 to CZ19 pass the character test, so this range check keeps the index inside
      // counts. CZ12 gives k = 12 and raises counts[11].
      if (k >= 1 && k <= 14) ++counts[k - 1];
    }
  }
  // The three texts grow in one loop so that column k and its count keep the same position. The
  // insert text ends with an open VALUES bracket, which the last value closes.
  std::string create = "CREATE TABLE [czcount] (";
  std::string insert = "Insert into czcount (";
  std::string values;
  for (int k = 1; k <= 14; ++k) {
    std::string col = (k < 10 ? "CZ0" : "CZ") + std::to_string(k);
    create.append("[").append(col).append("] Int(3) Default 0").append(k < 14 ? "," : ");");
    insert.append(col).append(k < 14 ? "," : ") VALUES (");
    values.append(SqlNumber(counts[k - 1]).sql).append(k < 14 ? "," : ");");
  }
  // Exactly one row is inserted, and a region without members has 0 in it.
  CheckDb_Run(b, create);
  CheckDb_Run(b, insert + values);
}

// Member views "worked" + club code: contacts with members of the club.
struct MemberView {
  const char* club;
  const char* number;
  const char* valid;
  // Either empty or the start of an SQL concatenation, which puts the area in front of whatever
  // follows the slot. KRV, CDG and NDG use it.
  const char* areaPart;
};
constexpr MemberView kMemberViews[] = {
    {"KRV", "krvno", "valid_krv", "area||"},          {"CDG", "cdgno", "valid_cdg", "area||"},
    {"NDG", "ndgno", "valid_ndg", "area||"},          {"30MDG", "no30mdg", "valid_30mdg", ""},
    {"FT8DMC", "ft8dmcno", "valid_ft8dmc", ""},       {"ERC", "ercno", "valid_erc", ""},
    {"BCS", "bcsno", "valid_bcs", ""},                {"AGB", "agbno", "valid_agb", ""},
    {"YB6DXC", "yb6dxcno", "valid_yb6dxc", ""},       {"FT4DMC", "ft4dmcno", "valid_ft4dmc", ""},
};

// Runs in the order the tables are to be created, which is why VE is written out between the two
// CreateKeyTables calls. VE needs its own code because it stores the dictionary value as well as
// the key.
void CreateReferenceTables(CheckDbBuild& b) {
  CreateKeyTables(b, kLocatorTables);
  {
    RowInsert ins;
    CheckDb_Run(b, "CREATE TABLE [VE] ([pro] CHAR(2), [value] CHAR, CONSTRAINT [] PRIMARY KEY ([pro]))");
    if (CheckDb_PrepareInsert(b, ins, "Insert into VE (pro,value) VALUES (?,?)"))
      for (const auto& [key, value] : Dictionaries->VeLocators) CheckDb_InsertRow(b, ins, {key, value});
  }
  CreateKeyTables(b, kIotaTables);
  CreateManagerTables(b);
  CreateAreaTables(b);
}

// The KRV entry gives the view workedKRV, with its number column, validity test and area part
// filled into the template worked. ADIF follows once all member views are listed.
std::vector<ViewRow> SharedRows() {
  std::vector<ViewRow> rows;
  for (const MemberView& m : kMemberViews)
    rows.push_back({.code = std::string("worked") + m.club, .tmpl = "worked", .form = ClauseNone,
                    .slots = {{"no", SqlFixed(m.number)}, {"valid", SqlValidTest(m.valid)}, {"areapart", SqlFixed(m.areaPart)}}});
  rows.push_back({.code = "ADIF", .form = ClauseNone});
  return rows;
}

std::vector<ViewRow> ErrorRows() {
  std::vector<ViewRow> rows;
  for (const char* code : {"Error", "ErrorCQ", "ErrorITU", "ErrorStates"}) rows.push_back({.code = code, .form = ClauseNone});
  return rows;
}

}  // namespace

// Belongs to no single club, hence the -1 in place of a club constant. This family also carries
// the function that creates and fills the reference tables.
const ViewFamily ReferenceViews{.file = "shared.sql", .club = {"", -1}, .rows = SharedRows, .tables = CreateReferenceTables};
// Uses the same statement file as ReferenceViews but is a separate family with no tables of its
// own.
const ViewFamily ErrorViews{.file = "shared.sql", .club = {"", -1}, .rows = ErrorRows};
