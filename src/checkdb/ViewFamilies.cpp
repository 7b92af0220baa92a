/*
 * Builds the SQL of award views from templates and creates the views in a SQLite database,
 * counting failures instead of stopping at them. CheckDb_Family takes a family's parsed templates,
 * fills a body for each row and passes the CREATE VIEW statement on to be queued or run. A queued
 * view has only been compiled; the flush writes the queued ones as schema rows, or replays the
 * batch singly when that fails. Counters, first error and waiting views live in CheckDbBuild.
 * Running a statement or preparing or running an insert flushes first, so a caller that turns
 * batching on must still flush after the last family.
 */
#include "checkdb/ViewFamilies.h"

#include "qso/QsoAnalysis.h"

#include <array>
#include <optional>
#include <utility>

namespace {

// Doubling keeps a quote in the data from ending the literal: O'K with a single quote becomes
// 'O''K'. The same walk serves identifiers with the double quote.
void AppendDoubled(std::string& out, std::string_view v, char quote) {
  out += quote;
  for (char c : v) {
    out += c;
    if (c == quote) out += quote;
  }
  out += quote;
}

bool AllDigits(std::string_view v) {
  if (v.empty()) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// These names are reserved: CheckDb_Fill counts matches here and among the caller's slots
// together, so a row that passes its own "sp" is refused as given twice. The band values already
// carry their quotes and commas and are spliced as they stand. For a time_on of 134500, {qsotime}
// yields 13:45.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kFixedSlots{{
    {"br", "\r\n"},
    {"sp", " "},
    {"qsotime", "substr(time_on,1,2)||':'||substr(time_on,3,2)"},
    {"Bands6to160", Bands6to160},
    {"Bands2to160", Bands2to160},
    {"Bands4to160", Bands4to160},
    {"Bands10to160", Bands10to160},
    {"Bands10to160with75", Bands10to160with75},
    {"Bands6to160with75", Bands6to160with75},
    {"Bands23cmTo160", Bands23cmTo160},
    {"Bands23cmTo160with75", Bands23cmTo160with75},
}};

bool IsSlotName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// In creation order. A later club's views go in at their place: FT8DMC after
// FT4DMC, ERC general and ERC country awards before BCS, AGB before YB6DXC; the
// error views stay last.
constexpr const ViewFamily* kFamilies[] = {
    &ReferenceViews,
    &KrvViews1,
    &KrvViews2,
    &KrvViews3,
    &KrvViews4,
    &CdgViews,
    &NdgViews,
    &Ft4dmcViews,
    &Ft8dmcViews,
    &Ft8dmcViews2,
    &ErcViews,
    &ErcCountryViews,
    &BcsViews,
    &Yb6dxcViews,
    &AgbViews,
    &ErrorViews,
};

}  // namespace

std::span<const ViewFamily* const> CheckDb_Families() { return kFamilies; }

SqlPiece SqlText(std::string_view v) {
  SqlPiece p;
  p.sql.reserve(v.size() + 2);
  AppendDoubled(p.sql, v, '\'');
  return p;
}

// "20200101" passes unchanged, while "2020-01-01" gives the empty piece, which CheckDb_Clause
// treats like a date that was not found. Only the characters are tested, not the length or whether
// the date exists.
SqlPiece SqlDigits(std::string_view v) { return SqlFixed(AllDigits(v) ? v : std::string_view()); }

SqlPiece SqlNumber(long long n) { return SqlFixed(std::to_string(n)); }

SqlPiece SqlIdent(std::string_view name) {
  SqlPiece p;
  AppendDoubled(p.sql, name, '"');
  return p;
}

SqlPiece SqlTextList(std::span<const std::string> members) {
  SqlPiece p;
  for (const std::string& m : members) {
    // An empty result marks the first member reliably, because even an empty member has already
    // added its two quotes.
    if (!p.sql.empty()) p.sql += ',';
    AppendDoubled(p.sql, m, '\'');
  }
  return p;
}

// The text is copied without quoting or checking, so it must come from the program or have passed
// a test first, as in SqlDigits.
SqlPiece SqlFixed(std::string_view programText) {
  SqlPiece p;
  p.sql = programText;
  return p;
}

bool IsCallSignText(std::string_view v) {
  if (v.empty()) return false;
  for (char c : v) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
    if (!ok) return false;
  }
  return true;
}

// Walks the text once, with i on the next unread character. The stored text 'O''K', 'F' gives the
// members O'K and F. Each break out of the loop means malformed input and drops the members read
// so far, so a caller gets the whole list or nothing.
bool ParseSqlTextList(std::string_view s, std::vector<std::string>& out) {
  out.clear();
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < s.size() && IsBlank(s[i])) ++i;
  };
  skipBlanks();
  if (i == s.size()) return true;  // the empty list
  for (;;) {
    if (i >= s.size() || s[i] != '\'') break;
    std::string member;
    ++i;
    bool closed = false;
    while (i < s.size()) {
      if (s[i] == '\'') {
        // Two quotes in a row stand for one quote inside the member; a single one ends it.
        if (i + 1 < s.size() && s[i + 1] == '\'') {
          member += '\'';
          i += 2;
          continue;
        }
        ++i;
        closed = true;
        break;
      }
      member += s[i++];
    }
    if (!closed) break;
    out.push_back(std::move(member));
    skipBlanks();
    if (i == s.size()) return true;
    if (s[i] != ',') break;
    ++i;
    // After a comma another member must follow: for 'DL', with nothing behind it, the loop starts
    // again at the end of the text and the list is refused.
    skipBlanks();
  }
  out.clear();
  return false;
}

SqlPiece SqlStoredList(std::string_view stored, bool (*ok)(std::string_view)) {
  std::vector<std::string> members;
  // The result can be ignored because a malformed list leaves members empty, which ends as an
  // empty piece.
  ParseSqlTextList(stored, members);
  std::vector<std::string> kept;
  kept.reserve(members.size());
  for (std::string& m : members)
    if (ok == nullptr || ok(m)) kept.push_back(std::move(m));
  return SqlTextList(kept);
}

namespace {

bool Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// Counts the failure but not the statement, which the caller has already counted. Only the first
// error is kept, with at most 80 characters of its statement. Returning false lets callers end
// with this call.
bool Failure(CheckDbBuild& b, std::string_view sql, std::string why) {
  ++b.failures;
  if (b.firstError.empty()) b.firstError = std::move(why) + " [" + std::string(sql.substr(0, 80)) + "]";
  return false;
}

// Prepares the one statement of sql; *used is the length of its text. Null
// with the reason in why on an error, an empty statement or text after it.
sqlite3_stmt* PrepareOne(sqlite3* db, std::string_view sql, size_t* used, std::string& why) {
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return nullptr;
  }
  *used = tail != nullptr ? static_cast<size_t>(tail - sql.data()) : sql.size();
  // For "SELECT 1; SELECT 2" the first statement uses 9 characters and the S at index 10 causes
  // the refusal. A trailing comment is refused as well, since only blanks and semicolons may
  // follow.
  for (size_t i = *used; i < sql.size(); ++i) {
    if (!IsBlank(sql[i]) && sql[i] != ';') {
      sqlite3_finalize(stmt);
      why = "text after the statement";
      return nullptr;
    }
  }
  if (stmt == nullptr) why = "empty statement";
  return stmt;
}

bool RunOne(CheckDbBuild& b, std::string_view sql) {
  // Counted before any check, so a statement that cannot be prepared, or has no database, still
  // appears in the total.
  ++b.statements;
  if (b.db == nullptr) return Failure(b, sql, "no database");
  size_t used = 0;
  std::string why;
  sqlite3_stmt* stmt = PrepareOne(b.db, sql, &used, why);
  if (stmt == nullptr) return Failure(b, sql, why);
  int rc;
  // Rows are discarded, but stepping must go on to the end for the statement to complete.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  sqlite3_finalize(stmt);
  // The message can still be read after the finalize, because sqlite3_finalize reports the error
  // of the failed step again on the connection.
  if (rc != SQLITE_DONE) return Failure(b, sql, sqlite3_errmsg(b.db));
  return true;
}

// The first entry of a batch keeps the counts the batch started from.
void StartEntry(CheckDbBuild& b) {
  if (!b.pending.empty()) return;
  b.statementsBefore = b.statements;
  b.failuresBefore = b.failures;
  b.firstErrorBefore = b.firstError;
}

// Records a view that never became a statement. In a batch its reason is also queued, so that a
// replay can count it again at its place among the others.
void Refuse(CheckDbBuild& b, std::string why) {
  if (b.batchViews) {
    StartEntry(b);
    b.pending.push_back({PendingView::Refused, "", why});
  }
  ++b.statements;
  ++b.failures;
  if (b.firstError.empty()) b.firstError = std::move(why);
}

std::string FoldAscii(std::string_view name) {  // how SQLite compares names
  std::string s(name);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A comment outside quotes: SQLite keeps a statement's text up to its end
// token, so a view with one is created alone rather than its stored text guessed.
bool HasComment(std::string_view sql) {
  for (size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    const char close = c == '\'' ? '\'' : c == '"' ? '"' : c == '`' ? '`' : c == '[' ? ']' : '\0';
    if (close != '\0') {  // a doubled quote closes and reopens: the same walk
      i = sql.find(close, i + 1);
      // An unclosed quote is treated like a comment: the statement goes to SQLite alone and fails
      // or succeeds there.
      if (i == std::string_view::npos) return true;
      continue;
    }
    if (i + 1 < sql.size() && ((c == '-' && sql[i + 1] == '-') || (c == '/' && sql[i + 1] == '*'))) return true;
  }
  return false;
}

// The length of the text that CREATE VIEW keeps in the schema: the statement
// without its ";" and the blanks at its end.
size_t StoredLength(std::string_view statement) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  size_t n = statement.size();
  while (n > 0 && isSpace(statement[n - 1])) --n;
  if (n > 0 && statement[n - 1] == ';') --n;
  while (n > 0 && isSpace(statement[n - 1])) --n;
  return n;
}

// A checked CREATE VIEW statement of `name`: queued in the batch, or run alone
// when batches are off, the name is already queued or a comment is in it.
void AddView(CheckDbBuild& b, const std::string& name, const std::string& sql) {
  std::string folded = FoldAscii(name);
  // Running alone goes through CheckDb_Run, which flushes first and so keeps the creation order.
  // For a name already queued this also puts the earlier view into the schema, where SQLite can
  // report the duplicate; "KRV A" and "krv a" count as the same name. Without a database nothing
  // is ever queued, so InsertViews does not meet a null connection.
  if (!b.batchViews || b.db == nullptr || b.pendingNames.count(folded) != 0 || HasComment(sql)) {
    CheckDb_Run(b, sql);
    return;
  }
  StartEntry(b);
  ++b.statements;
  size_t used = 0;
  std::string why;
  // Compiling checks the syntax and whether the name is already taken in the schema, but creates
  // nothing until the statement is stepped.
  sqlite3_stmt* stmt = PrepareOne(b.db, sql, &used, why);
  if (stmt == nullptr) {
    Failure(b, sql, why);
    // The failure is counted now, yet the statement stays in the batch so that a replay meets it
    // in order and counts it again.
    b.pending.push_back({PendingView::Failed, "", sql});
    return;
  }
  sqlite3_finalize(stmt);
  b.pending.push_back({PendingView::Queued, name, sql, StoredLength(std::string_view(sql).substr(0, used))});
  b.pendingNames.insert(std::move(folded));
}

// The rows CREATE VIEW would write, then a reload of the schema, which parses
// every view as opening the file does. All or nothing (a savepoint).
bool InsertViews(sqlite3* db, const std::vector<PendingView>& views) {
  if (!Exec(db, "SAVEPOINT check_db_views")) return false;
  // SQLite refuses ordinary writes to sqlite_master unless this is on.
  bool ok = Exec(db, "PRAGMA writable_schema = ON");
  sqlite3_stmt* ins = nullptr;
  // A view has no storage of its own, hence root page 0, and its tbl_name equals its name, hence
  // ?1 twice.
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO main.sqlite_master (type,name,tbl_name,rootpage,sql) VALUES ('view',?1,?1,0,?2)",
                                -1, &ins, nullptr) == SQLITE_OK;
  for (const PendingView& v : views) {
    if (!ok) break;
    if (v.kind != PendingView::Queued) continue;
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying; views is not changed here
    // and outlives each step.
    sqlite3_bind_text(ins, 1, v.name.data(), static_cast<int>(v.name.size()), SQLITE_STATIC);
    sqlite3_bind_text(ins, 2, v.text.data(), static_cast<int>(v.stored), SQLITE_STATIC);
    ok = sqlite3_step(ins) == SQLITE_DONE;
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  // A new schema version makes every connection, this one too, read the schema anew.
  sqlite3_stmt* version = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &version, nullptr) == SQLITE_OK &&
       sqlite3_step(version) == SQLITE_ROW;
  // The mask keeps the number within 31 bits and not negative: 2147483647 is followed by 0.
  const long long next = (sqlite3_column_int64(version, 0) + 1) & 0x7fffffff;
  sqlite3_finalize(version);
  ok = ok && Exec(db, "PRAGMA schema_version = " + std::to_string(next));
  // Stands before "&& ok" so that it runs after a failure too: the setting belongs to the
  // connection and rolling back the savepoint would not undo it. RESET also drops the schema held
  // in memory.
  ok = Exec(db, "PRAGMA writable_schema = RESET") && ok;
  // Reading the table forces the schema to be parsed while the savepoint is still open, so a row
  // that cannot be parsed can still be undone.
  ok = ok && Exec(db, "SELECT count(*) FROM main.sqlite_master");
  if (ok && Exec(db, "RELEASE check_db_views")) return true;
  Exec(db, "ROLLBACK TO check_db_views");
  // ROLLBACK TO undoes the changes but leaves the savepoint open; the release removes it.
  Exec(db, "RELEASE check_db_views");
  return false;
}

}  // namespace

bool CheckDb_FlushViews(CheckDbBuild& b) {
  if (b.pending.empty()) return true;
  // The batch is taken out of the build first, so the replay below works on its own list and the
  // build can start a new batch with empty names.
  std::vector<PendingView> views = std::move(b.pending);
  b.pending.clear();
  b.pendingNames.clear();
  bool queued = false;
  for (const PendingView& v : views) queued = queued || v.kind == PendingView::Queued;
  // A batch holding only failed and refused entries needs no schema work, since its counts are
  // already right. True therefore does not mean that each view exists.
  if (!queued || InsertViews(b.db, views)) return true;
  // One by one from the counts before the batch, so that they, and the first
  // error, are what running each view alone gives.
  b.statements = b.statementsBefore;
  b.failures = b.failuresBefore;
  b.firstError = b.firstErrorBefore;
  // If the batch began at 10 statements and 1 failure and holds three entries, one of them
  // refused, the counts stood at 13 and 2. They go back to 10 and 1, and the replay reaches 13
  // again with the refused entry and any view that fails alone.
  for (const PendingView& v : views) {
    if (v.kind == PendingView::Refused) {
      ++b.statements;
      ++b.failures;
      if (b.firstError.empty()) b.firstError = v.text;
    } else {
      RunOne(b, v.text);
    }
  }
  return false;
}

bool CheckDb_Run(CheckDbBuild& b, std::string_view sql) {
  // Views waiting from before must exist by the time this statement runs. The flush result is
  // dropped, as its failures are already in the counters; the return value speaks for this
  // statement alone.
  CheckDb_FlushViews(b);
  return RunOne(b, sql);
}

// With ClauseAND a found date 20200101 gives " qsodate>=20200101 AND". Without a usable date and
// without a fallback the whole clause vanishes, its AND included, so the template must read
// correctly with nothing in that place.
SqlPiece CheckDb_Clause(const CheckDbBuild& b, std::string_view lookup, int club, const ClauseForm& form) {
  if (form.none) return {};
  std::string date = SqlDigits(GetSanctionDate(b.call, lookup, club)).sql;
  if (date.empty()) date = form.fallback;
  if (date.empty()) return {};
  SqlPiece p;
  p.sql.reserve(form.lead.size() + date.size() + form.closing.size());
  p.sql.append(form.lead).append(date).append(form.closing);
  return p;
}

// Copies the text between slots and replaces each slot by its value. On failure the partial text
// in out is replaced by the reason, so a caller must check the result before using out as SQL.
bool CheckDb_Fill(std::string& out, std::string_view tmpl, const std::vector<ViewSlot>& slots) {
  out.clear();
  size_t i = 0;
  while (i < tmpl.size()) {
    size_t open = tmpl.find('{', i);
    if (open == std::string_view::npos) {
      out.append(tmpl.substr(i));
      break;
    }
    out.append(tmpl.substr(i, open - i));
    size_t close = tmpl.find('}', open);
    if (close == std::string_view::npos) {
      out = "unclosed slot in template";
      return false;
    }
    std::string_view name = tmpl.substr(open + 1, close - open - 1);
    if (!IsSlotName(name)) {
      out = "bad slot name {" + std::string(name) + "}";
      return false;
    }
    if (open > 0 && tmpl[open - 1] == '\'') {
      out = "slot {" + std::string(name) + "} stands inside quotes";
      return false;
    }
    std::optional<std::string_view> value;
    // Both lists are searched to the end instead of stopping at the first match, so that a name
    // given twice is noticed rather than one value silently winning.
    int given = 0;
    for (const auto& [n, v] : kFixedSlots)
      if (n == name) value = v, ++given;
    for (const ViewSlot& s : slots)
      if (s.name == name) value = s.value.sql, ++given;
    if (given != 1) {
      out = (given == 0 ? "unknown slot {" : "slot given twice {") + std::string(name) + "}";
      return false;
    }
    out.append(*value);
    // Scanning resumes after the slot in the template, not in the inserted value, so braces inside
    // a value stay plain text.
    i = close + 1;
  }
  return true;
}

const std::string* SqlTemplates::Find(std::string_view name) const {
  for (const auto& [n, text] : byName)
    if (n == name) return &text;
  return nullptr;
}

SqlTemplates ParseSqlTemplates(std::string_view fileName, std::string_view file) {
  SqlTemplates t;
  int lineNo = 0;
  // Clears the templates as well, so one bad line makes the whole file unusable instead of leaving
  // a partial set.
  auto fail = [&](const std::string& why) {
    t.byName.clear();
    t.error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + why;
    return t;
  };
  // Points into the last element of byName. Adding a template may move the elements, so the
  // pointer is set anew right after each emplace_back.
  std::string* current = nullptr;
  for (size_t pos = 0; pos < file.size();) {
    size_t end = file.find('\n', pos);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (line.find('\r') != std::string_view::npos) return fail("carriage return (a line break in a statement is {br})");
    if (!line.empty() && IsBlank(line.back())) return fail("blank at the end of the line");
    size_t indent = 0;
    while (indent < line.size() && IsBlank(line[indent])) ++indent;
    std::string_view text = line.substr(indent);
    // Only whole lines are dropped as comments. A "--" behind other text stays in the template,
    // and since the lines are joined into one, it would comment out everything after it up to a
    // line break.
    if (text.empty() || text.substr(0, 2) == "--") continue;
    // Only an "@" in the first column starts a template; an indented one is ordinary text.
    if (line[0] == '@') {
      const std::string_view name = line.substr(1);
      if (!IsSlotName(name)) return fail("bad template name \"" + std::string(name) + "\"");
      if (t.Find(name)) return fail("template " + std::string(name) + " given twice");
      if (current && current->empty()) return fail("template " + t.byName.back().first + " is empty");
      t.byName.emplace_back(std::string(name), std::string());
      current = &t.byName.back().second;
      continue;
    }
    if (!current) return fail("text before the first template");
    // The lines "SELECT call" and "  FROM log" become "SELECT call FROM log".
    if (!current->empty()) *current += ' ';
    current->append(text);
  }
  if (current && current->empty()) return fail("template " + t.byName.back().first + " is empty");
  return t;
}

const SqlTemplates& FamilyTemplates(std::string_view file) {
  // Parsed on the first call; the language guarantees that concurrent first calls initialise it
  // once. A file with an error is kept with its message, which CheckDb_Family tests.
  static const std::vector<std::pair<std::string_view, SqlTemplates>> parsed = [] {
    std::vector<std::pair<std::string_view, SqlTemplates>> v;
    for (const EmbeddedFile& f : EmbeddedViewFiles()) v.emplace_back(f.name, ParseSqlTemplates(f.name, f.text));
    return v;
  }();
  for (const auto& [name, templates] : parsed)
    if (name == file) return templates;
  // Shared by the unknown names of one thread: the next such call overwrites the error behind a
  // reference returned earlier.
  static thread_local SqlTemplates missing;
  missing.error = "no template file " + std::string(file);
  return missing;
}

SqlPiece SqlValidTest(std::string_view flag) { return SqlFixed(std::string(flag) + " = 1"); }

bool CheckDb_ViewBody(const CheckDbBuild& b, const ViewFamily& f, const SqlTemplates& t, const ViewRow& r,
                      std::string& body) {
  const std::string_view lookup = r.lookup.empty() ? std::string_view(r.code) : std::string_view(r.lookup);
  std::vector<ViewSlot> slots;
  slots.reserve(3 + r.slots.size());
  // Added even when the clause is empty, so {clause} resolves to nothing instead of being an
  // unknown slot. {valid} below differs: in a family without a flag, a template that uses it is
  // refused.
  slots.push_back({"clause", CheckDb_Clause(b, lookup, f.club.club, r.form)});
  slots.push_back({"inner", CheckDb_Clause(b, lookup, f.club.club, r.inner)});
  if (!f.valid.empty()) slots.push_back({"valid", SqlValidTest(f.valid)});
  slots.insert(slots.end(), r.slots.begin(), r.slots.end());
  body.clear();
  // Wraps the single template as one part, so that the loop handles both kinds of row. It must
  // live as long as the loop, which only holds a span over it.
  const ViewPart whole{r.tmpl.empty() ? std::string_view(r.code) : r.tmpl};
  std::string part;
  for (const ViewPart& p : r.parts.empty() ? std::span<const ViewPart>(&whole, 1) : std::span<const ViewPart>(r.parts)) {
    const std::string* tmpl = t.Find(p.tmpl);
    if (!tmpl) {
      body = "no template " + std::string(p.tmpl) + " in " + std::string(f.file);
      return false;
    }
    // A fresh copy for each part keeps one part's slots from reaching the next. A part cannot
    // override a slot of the row: the same name in both counts as given twice.
    std::vector<ViewSlot> all = slots;
    all.insert(all.end(), p.slots.begin(), p.slots.end());
    if (!CheckDb_Fill(part, *tmpl, all)) {
      body = std::move(part);
      return false;
    }
    body += part;
  }
  return true;
}

void CheckDb_Family(CheckDbBuild& b, const ViewFamily& f) {
  // Tables come first, and a family without a rows function ends after them.
  if (f.tables) f.tables(b);
  if (!f.rows) return;
  const SqlTemplates& t = FamilyTemplates(f.file);
  // An unusable template file counts as one refused statement for the whole family, not one for
  // each view.
  if (!t.error.empty()) return Refuse(b, t.error);
  std::string body;
  for (const ViewRow& r : f.rows()) {
    const std::string name = std::string(f.club.prefix) + r.code;
    if (!CheckDb_ViewBody(b, f, t, r, body)) {
      // On failure body holds the reason, not SQL. The remaining rows are still tried.
      Refuse(b, name + ": " + body);
      continue;
    }
    b.text.clear();
    b.text.append("CREATE VIEW ").append(SqlIdent(name).sql).append(" AS ").append(body);
    AddView(b, name, b.text);
  }
}

// Replaces any statement ins already held, so one RowInsert can serve several inserts in turn.
// Success is not counted, since each row counts as a statement later; a failure counts as one
// statement. The RowInsert must be destroyed before the connection is closed.
bool CheckDb_PrepareInsert(CheckDbBuild& b, RowInsert& ins, std::string_view sql) {
  CheckDb_FlushViews(b);
  sqlite3_finalize(ins.stmt);
  ins.stmt = nullptr;
  const char* tail = nullptr;
  if (b.db != nullptr &&
      sqlite3_prepare_v2(b.db, sql.data(), static_cast<int>(sql.size()), &ins.stmt, &tail) == SQLITE_OK &&
      ins.stmt != nullptr)
    return true;
  ++b.statements;
  ++b.failures;
  if (b.firstError.empty()) b.firstError = (b.db ? sqlite3_errmsg(b.db) : "no database") + std::string(" [") + std::string(sql) + "]";
  return false;
}

bool CheckDb_InsertRow(CheckDbBuild& b, RowInsert& ins, std::initializer_list<std::string_view> values) {
  // Not counted here, because the failed prepare has already been.
  if (ins.stmt == nullptr) return false;
  CheckDb_FlushViews(b);
  ++b.statements;
  int i = 1;
  // sqlite3_bind_text takes a null pointer as NULL, and a default string_view has one, hence the
  // literal "".
  for (std::string_view v : values)  // an empty value is the empty text, never NULL
    sqlite3_bind_text(ins.stmt, i++, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
  int rc = sqlite3_step(ins.stmt);
  sqlite3_reset(ins.stmt);
  // Drops the pointers to the caller's texts, which were bound without copying and may be gone
  // after the return. The reset before it makes the statement ready for the next row, also after a
  // failed step.
  sqlite3_clear_bindings(ins.stmt);
  if (rc == SQLITE_DONE) return true;
  ++b.failures;
  if (b.firstError.empty()) b.firstError = std::string(sqlite3_errmsg(b.db)) + " [" + sqlite3_sql(ins.stmt) + "]";
  return false;
}
