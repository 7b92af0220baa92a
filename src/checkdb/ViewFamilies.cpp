#include "checkdb/ViewFamilies.h"

#include "qso/QsoAnalysis.h"

#include <array>
#include <optional>
#include <utility>

namespace {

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

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kFixedSlots{{
    {"br", "\r\n"},
    {"Bands6to160", Bands6to160},
    {"Bands2to160", Bands2to160},
    {"Bands4to160", Bands4to160},
    {"Bands10to160", Bands10to160},
    {"Bands10to160with75", Bands10to160with75},
    {"Bands6to160with75", Bands6to160with75},
    {"Bands23cmTo160", Bands23cmTo160},
    {"Bands23cmTo160with75", Bands23cmTo160with75},
}};

}  // namespace

SqlPiece SqlText(std::string_view v) {
  SqlPiece p;
  p.sql.reserve(v.size() + 2);
  AppendDoubled(p.sql, v, '\'');
  return p;
}

SqlPiece SqlDigits(std::string_view v) { return SqlPiece{AllDigits(v) ? std::string(v) : std::string()}; }

SqlPiece SqlNumber(long long n) { return SqlPiece{std::to_string(n)}; }

SqlPiece SqlIdent(std::string_view name) {
  SqlPiece p;
  AppendDoubled(p.sql, name, '"');
  return p;
}

SqlPiece SqlTextList(std::span<const std::string> members) {
  SqlPiece p;
  for (const std::string& m : members) {
    if (!p.sql.empty()) p.sql += ',';
    AppendDoubled(p.sql, m, '\'');
  }
  return p;
}

SqlPiece SqlFixed(std::string_view programText) { return SqlPiece{std::string(programText)}; }

bool IsCallSignText(std::string_view v) {
  if (v.empty()) return false;
  for (char c : v) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
    if (!ok) return false;
  }
  return true;
}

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
    skipBlanks();
  }
  out.clear();
  return false;
}

SqlPiece SqlStoredList(std::string_view stored, bool (*ok)(std::string_view)) {
  std::vector<std::string> members;
  ParseSqlTextList(stored, members);
  std::vector<std::string> kept;
  kept.reserve(members.size());
  for (std::string& m : members)
    if (ok == nullptr || ok(m)) kept.push_back(std::move(m));
  return SqlTextList(kept);
}

bool CheckDb_Run(CheckDbBuild& b, std::string_view sql) {
  ++b.statements;
  auto fail = [&](std::string why) {
    ++b.failures;
    if (b.firstError.empty()) b.firstError = std::move(why) + " [" + std::string(sql.substr(0, 80)) + "]";
    return false;
  };
  if (b.db == nullptr) return fail("no database");
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(b.db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
  if (rc != SQLITE_OK) return fail(sqlite3_errmsg(b.db));
  for (const char* end = sql.data() + sql.size(); tail != nullptr && tail < end; ++tail) {
    if (!IsBlank(*tail) && *tail != ';') {
      sqlite3_finalize(stmt);
      return fail("text after the statement");
    }
  }
  if (stmt == nullptr) return fail("empty statement");
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(b.db));
  return true;
}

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

bool CheckDb_Fill(std::string& out, std::string_view tmpl, const SqlPiece& clause,
                  std::initializer_list<ViewSlot> slots) {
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
    if (open > 0 && tmpl[open - 1] == '\'') {
      out = "slot {" + std::string(name) + "} stands inside quotes";
      return false;
    }
    std::optional<std::string_view> value;
    if (name == "clause") value = clause.sql;
    for (const auto& [n, v] : kFixedSlots)
      if (!value && n == name) value = v;
    for (const ViewSlot& s : slots)
      if (!value && s.name == name) value = s.value.sql;
    if (!value) {
      out = "unknown slot {" + std::string(name) + "}";
      return false;
    }
    out.append(*value);
    i = close + 1;
  }
  return true;
}

void CheckDb_View(CheckDbBuild& b, ViewClub club, std::string_view code, std::string_view lookup,
                  const ClauseForm& form, std::string_view tmpl, std::initializer_list<ViewSlot> slots) {
  SqlPiece clause = CheckDb_Clause(b, lookup.empty() ? code : lookup, club.club, form);
  std::string name(club.prefix);
  name.append(code);
  std::string body;
  if (!CheckDb_Fill(body, tmpl, clause, slots)) {
    ++b.statements;
    ++b.failures;
    if (b.firstError.empty()) b.firstError = name + ": " + body;
    return;
  }
  b.text.clear();
  b.text.append("CREATE VIEW ").append(SqlIdent(name).sql).append(" AS ").append(body);
  CheckDb_Run(b, b.text);
}

void CheckDb_Views(CheckDbBuild& b, ViewClub club, std::span<const ViewRow> rows) {
  for (const ViewRow& r : rows) CheckDb_View(b, club, r.code, r.lookup, r.form, r.tmpl);
}

bool CheckDb_PrepareInsert(CheckDbBuild& b, RowInsert& ins, std::string_view sql) {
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
  if (ins.stmt == nullptr) return false;
  ++b.statements;
  int i = 1;
  for (std::string_view v : values)  // an empty value is the empty text, never NULL
    sqlite3_bind_text(ins.stmt, i++, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
  int rc = sqlite3_step(ins.stmt);
  sqlite3_reset(ins.stmt);
  sqlite3_clear_bindings(ins.stmt);
  if (rc == SQLITE_DONE) return true;
  ++b.failures;
  if (b.firstError.empty()) b.firstError = std::string(sqlite3_errmsg(b.db)) + " [" + sqlite3_sql(ins.stmt) + "]";
  return false;
}
