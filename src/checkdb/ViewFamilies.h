#pragma once
// How the statements of the check database are written. Every table, reference
// row and award view of every club goes through these few functions, so that a
// value from the reference data can never change what a statement does:
//
//  - a value becomes SQL text only through the Sql* functions below (a quoted
//    text literal, digits, a quoted identifier, a re-quoted list);
//  - a view is a template with {slots} from its family's .sql file, filled from
//    named SqlPieces;
//  - each statement is prepared on its own and trailing text is refused.
//
// A view family is one file views/<name>.sql (its templates, compiled in at
// build time) and one ViewFamily record whose rows function lists the views in
// creation order; see docs/architecture.md ("A view family") for adding one.
//
// Template files: a line "@name" starts the template of that name; the lines
// after it, without their indentation, joined by one blank, are its text. Lines
// starting with "--" are comments, blank lines are skipped; a carriage return, a
// blank at the end of a line or text before the first "@name" is refused.
// Slots: {clause} and {inner} are the view's sanction clauses, {br} a line break
// (CR LF), {sp} one blank (a part that begins with one), {qsotime} the hh:mm form of time_on, {Bands6to160} etc. the band sets,
// {valid} the family's valid-flag test, any other {name} a slot value of the row.
// A slot name is letters, digits and "_"; an unknown, doubly given or unclosed
// slot is refused, and so is a slot right after a quote: a text value brings its
// own quotes (write cont={C}, not cont='{C}').
#include <sqlite3.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

// SQL text that may be spliced into a statement: made only by the functions below
// (the declared constructor keeps SqlPiece{"text"} from compiling).
struct SqlPiece {
  SqlPiece() = default;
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

// A view of a batch that waits for CheckDb_FlushViews, in creation order.
struct PendingView {
  enum Kind { Queued, Failed, Refused } kind = Queued;
  std::string name;   // Queued: the view's name
  std::string text;   // Queued, Failed: the CREATE VIEW statement; Refused: why
  size_t stored = 0;  // Queued: length of the text the schema keeps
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
  // With batchViews, CheckDb_Family checks each view's statement but the views
  // go into the schema together at the next flush; the counts and the first
  // error come out as if each had run alone.
  bool batchViews = false;
  std::vector<PendingView> pending;
  std::unordered_set<std::string> pendingNames;  // the queued views' names in ASCII lower case
  int statementsBefore = 0, failuresBefore = 0;  // the counts when the batch began
  std::string firstErrorBefore;
};

// Runs one statement, after the views waiting in a batch. Text after the first
// statement (other than blanks and ";") is refused and counts as a failure, as
// does any error.
bool CheckDb_Run(CheckDbBuild& b, std::string_view sql);
// Puts the views waiting in a batch into the schema in one go (rows of
// sqlite_master and one schema reload) inside a savepoint. When that fails, the
// savepoint is rolled back and the batch's views are created one by one as
// CheckDb_Run would, with the same counts. False when it came to that.
bool CheckDb_FlushViews(CheckDbBuild& b);
// The sanction clause of a lookup code for the build's call sign and the club.
SqlPiece CheckDb_Clause(const CheckDbBuild& b, std::string_view lookup, int club, const ClauseForm& form);

struct ViewSlot {
  std::string_view name;
  SqlPiece value;
};
// Fills a template into out. False (out holds the reason) on an unknown or
// doubly given slot, a bad slot name, a slot right after a quote, or an unclosed brace.
bool CheckDb_Fill(std::string& out, std::string_view tmpl, const std::vector<ViewSlot>& slots);

// The templates of one family file by name.
struct SqlTemplates {
  std::vector<std::pair<std::string, std::string>> byName;  // in file order
  std::string error;                                        // "" when the file is well-formed
  const std::string* Find(std::string_view name) const;
};
// Reads a template file (the format above); name is used in error messages.
SqlTemplates ParseSqlTemplates(std::string_view name, std::string_view file);

// The template files of the families, compiled in (generated from views/*.sql).
struct EmbeddedFile {
  std::string_view name;  // "krv1.sql"
  std::string_view text;
};
std::span<const EmbeddedFile> EmbeddedViewFiles();
// The parsed templates of a compiled-in file (parsed once; an unknown name gives
// an empty set with its error).
const SqlTemplates& FamilyTemplates(std::string_view file);

// One part of a view body that is built of several templates (joined as they stand).
struct ViewPart {
  std::string_view tmpl = {};
  std::vector<ViewSlot> slots = {};  // besides the row's
};
// One view of a family: the view is the family's prefix + code.
struct ViewRow {
  std::string code = {};
  std::string_view tmpl = {};     // template of the family file; "" = the code
  ClauseForm form = ClauseAND;    // {clause}
  std::string lookup = {};        // lookup code of the clauses; "" = the code
  ClauseForm inner = ClauseNone;  // {inner}: the same lookup in a second form
  std::vector<ViewSlot> slots = {};
  std::vector<ViewPart> parts = {};  // non-empty: the body is these parts, not tmpl
};
// A family of views: one template file and its rows in creation order.
struct ViewFamily {
  std::string_view file = {};            // "krv1.sql"
  ViewClub club = {};                    // view-name prefix and club of the lookups
  std::string_view valid = {};           // valid flag of {valid} ("valid_krv"); "" = none
  std::vector<ViewRow> (*rows)() = nullptr;
  void (*tables)(CheckDbBuild&) = nullptr;  // tables the family creates before its views
};
// "flag = 1": a family's valid-flag test.
SqlPiece SqlValidTest(std::string_view flag);
// Creates the family's tables and views; each failing view is counted alone.
void CheckDb_Family(CheckDbBuild& b, const ViewFamily& f);
// The body of one row's view ("" and false with the reason in body on a fault).
bool CheckDb_ViewBody(const CheckDbBuild& b, const ViewFamily& f, const SqlTemplates& t, const ViewRow& r,
                      std::string& body);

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
// In creation order (CreateCheckDatabase runs them one after the other).
std::span<const ViewFamily* const> CheckDb_Families();
extern const ViewFamily ReferenceViews;  // reference tables, member and ADIF views
extern const ViewFamily KrvViews1;       // KRV continent, regional and mode awards
extern const ViewFamily KrvViews2;       // KRV member, area, island and prefix awards
extern const ViewFamily KrvViews3;       // KRV Italian regions, Netherlands, Portugal, Russia, cities
extern const ViewFamily KrvViews4;       // KRV South Africa, Korea, UK, Ukraine, USA and the rest
extern const ViewFamily CdgViews;        // CDG awards (views named by the award code)
extern const ViewFamily NdgViews;        // NDG base view and awards (named by the award code)
extern const ViewFamily Ft4dmcViews;     // FT4DMC awards, sum and quota views
extern const ViewFamily ErcViews;        // ERC general and worked-stations awards, timed events
extern const ViewFamily ErcCountryViews; // ERC country awards
extern const ViewFamily Ft8dmcViews;     // FT8DMC entity, area, prefix, island, grid and station lists
extern const ViewFamily Ft8dmcViews2;    // FT8DMC band matrices, quota views and the views of the reference maps
extern const ViewFamily BcsViews;        // BCS awards
extern const ViewFamily Yb6dxcViews;     // YB6DXC station lists
extern const ViewFamily AgbViews;        // AGB mode, region, area, zone, member and activation-day awards
extern const ViewFamily ErrorViews;      // the four error views, last
