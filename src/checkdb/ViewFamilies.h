#pragma once
// How the statements of the check database are written. Every table, reference
// row and award view of every club goes through these few functions, so that a
// value from the reference data can never change what a statement does:
//
//  - a value becomes SQL text only through the Sql* functions below (a quoted
//    text literal, digits, a quoted identifier, a re-quoted list);
//  - a view is a template body with {slots}, filled from named SqlPieces;
//  - each statement is prepared on its own and trailing text is refused.
//
// Adding a view family (one file per family beside Views_KRV1.cpp):
//   1. write the family as rows of ViewRow (code, lookup, clause form, template)
//      or as a small loop that calls CheckDb_View with its slot values;
//   2. put its creation function in the table of families in Log_Database.cpp,
//      at its place in the creation order, and declare it at the end of this file.
// Template notation: {clause} is the view's sanction clause in its clause form,
// {br} a line break (CR LF), {Bands6to160} etc. the band sets, any other {name}
// the slot of that name. A slot may not stand right after a quote: a text value
// brings its own quotes (write cont={C}, not cont='{C}').
#include <sqlite3.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// SQL text that may be spliced into a statement: made only by the functions below.
struct SqlPiece {
  std::string sql;
};

// 'v' with every single quote doubled.
SqlPiece SqlText(std::string_view v);
// v when it is one or more decimal digits, else the empty piece (dates yyyymmdd).
SqlPiece SqlDigits(std::string_view v);
// A number computed by the program.
SqlPiece SqlNumber(long long n);
// "name" with every double quote doubled: view and table names built from data.
SqlPiece SqlIdent(std::string_view name);
// 'a','b',... from plain members (quotes doubled); the empty list is empty.
SqlPiece SqlTextList(std::span<const std::string> members);
// A fragment written in the program itself (conditions of the family tables).
SqlPiece SqlFixed(std::string_view programText);

// Call signs and prefixes: letters, digits and "/", not empty.
bool IsCallSignText(std::string_view v);
// Parses a list stored in the reference data as SQL text literals separated by
// commas ('DL','F', 'G'). Returns false (and an empty list) when it is malformed:
// a member not in quotes, an unterminated quote, a missing comma.
bool ParseSqlTextList(std::string_view stored, std::vector<std::string>& out);
// A stored list, parsed and re-quoted: members failing `ok` are left out, and a
// malformed list gives the empty list. The stored text itself never reaches SQL.
SqlPiece SqlStoredList(std::string_view stored, bool (*ok)(std::string_view) = IsCallSignText);

// Band sets of the award rules, members quoted and comma-separated.
inline constexpr std::string_view Bands6to160 = "'6M','10M','12M','15M','17M','20M','30M','40M','60M','80M','160M'";
inline constexpr std::string_view Bands2to160 = "'2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','80M','160M'";
inline constexpr std::string_view Bands4to160 = "'4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','80M','160M'";
inline constexpr std::string_view Bands10to160 = "'10M','12M','15M','17M','20M','30M','40M','60M','80M','160M'";
inline constexpr std::string_view Bands10to160with75 = "'10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M'";
inline constexpr std::string_view Bands6to160with75 = "'6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M'";
inline constexpr std::string_view Bands23cmTo160 = "'23CM','70CM','2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','80M','160M'";
inline constexpr std::string_view Bands23cmTo160with75 = "'23CM','70CM','2M','4M','6M','10M','12M','15M','17M','20M','30M','40M','60M','75M','80M','160M'";

// Form of a view's sanction clause: lead + date + closing, or fallback date when
// the lookup finds none (empty fallback: the clause is empty). `none`: no lookup.
struct ClauseForm {
  std::string_view lead;
  std::string_view closing;
  std::string_view fallback;
  bool none = false;
};
inline constexpr ClauseForm ClauseAND{" qsodate>=", " AND", ""};
inline constexpr ClauseForm ClauseAnd{" qsodate>=", " And", ""};
inline constexpr ClauseForm ClauseA_AND{" a.qsodate>=", " AND", ""};
inline constexpr ClauseForm ClauseAND_Default20060610{" qsodate>=", " AND", "20060610"};
// The date alone (the template writes its own "qsodate>=").
inline constexpr ClauseForm ClauseDate_Default20000101{"", "", "20000101"};
inline constexpr ClauseForm ClauseNone{"", "", "", true};

// A view name prefix and the club index of its sanction lookups.
struct ViewClub {
  std::string_view prefix;  // "KRV ", "CDG-", ...
  int club;
};

// State of one creation run: the connection, the user's call sign for the
// lookups, and what went wrong (statements still run after a failure).
struct CheckDbBuild {
  sqlite3* db = nullptr;
  std::string call;
  int statements = 0;
  int failures = 0;
  std::string firstError;
  std::string text;  // reused statement buffer
};

// Runs one statement. Text after the first statement (other than blanks and ";")
// is refused and counts as a failure, as does any error.
bool CheckDb_Run(CheckDbBuild& b, std::string_view sql);
// The sanction clause of a lookup code for the build's call sign and the club.
SqlPiece CheckDb_Clause(const CheckDbBuild& b, std::string_view lookup, int club, const ClauseForm& form);

struct ViewSlot {
  std::string_view name;
  SqlPiece value;
};
// Fills a template into out. False (out holds the reason) on an unknown slot, a
// slot right after a quote, or an unclosed brace.
bool CheckDb_Fill(std::string& out, std::string_view tmpl, const SqlPiece& clause,
                  std::initializer_list<ViewSlot> slots);
// Creates the view prefix + code. The clause comes from a lookup of `lookup` (the
// code itself when empty) in the given form.
void CheckDb_View(CheckDbBuild& b, ViewClub club, std::string_view code, std::string_view lookup,
                  const ClauseForm& form, std::string_view tmpl, std::initializer_list<ViewSlot> slots = {});

// One view of a table of views; lookup empty = the view's own code.
struct ViewRow {
  std::string_view code;
  std::string_view lookup;
  const ClauseForm& form;
  std::string_view tmpl;
};
void CheckDb_Views(CheckDbBuild& b, ViewClub club, std::span<const ViewRow> rows);

// A prepared insert, run once per row with its values bound as texts (reference
// rows never pass through statement text).
struct RowInsert {
  sqlite3_stmt* stmt = nullptr;
  RowInsert() = default;
  RowInsert(const RowInsert&) = delete;
  RowInsert& operator=(const RowInsert&) = delete;
  ~RowInsert() { sqlite3_finalize(stmt); }
};
// Prepares sql (one statement with ? placeholders); false and a counted failure when it fails.
bool CheckDb_PrepareInsert(CheckDbBuild& b, RowInsert& ins, std::string_view sql);
// Binds values to ?1, ?2, ... and runs the insert; a failing row is counted and lost alone.
bool CheckDb_InsertRow(CheckDbBuild& b, RowInsert& ins, std::initializer_list<std::string_view> values);

// ---------------------------------------------------------------- families
// In creation order; Log_Database.cpp lists them in its table of families.
void CreateReferenceTables(CheckDbBuild& b);  // reference tables, member and ADIF views
void CreateKrvViews1(CheckDbBuild& b);        // KRV continent, regional and mode awards
void CreateErrorViews(CheckDbBuild& b);       // the four error views, last
