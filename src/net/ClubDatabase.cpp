// The club award database: preset, connection, bound queries.
#include "net/ClubDatabase.h"

#include "net/HttpTransport.h"
#include "core/GlobalRecords.h"
#include "foundation/SiteConfig.h"

#include <mysql.h>

#include <mutex>

MYSQL_S ClubDatabasePreset() {
  const std::string key = SiteConfig_String("ClubDatabasePresetKey", ApplicationServer());
  MYSQL_S preset;
  // find adds no entry for an unknown key; the preset then keeps its default values.
  const auto it = ProgramState->MySQL.find(key);
  if (it != ProgramState->MySQL.end()) preset = it->second;
  // The password is a setting of the installation, never a text of the program.
  const auto& conf = SiteConfig();
  const auto pass = conf.find("ClubDatabasePassword");
  // A setting that is not text is ignored, and the preset's password stays.
  if (pass != conf.end() && pass->is_string()) preset.pass = pass->get<std::string>();
  return preset;
}

MYSQL* OpenRemoteMySql(const MYSQL_S& preset) {
  static std::once_flag init;
  // mysql_library_init is not thread-safe, so call_once makes it run a single time before the
  // first handle is made.
  std::call_once(init, [] { mysql_library_init(0, nullptr, nullptr); });
  // Tested before the cast to unsigned, where -1 would turn into a huge port number.
  if (preset.port < 0 || preset.port > 65535) return nullptr;
  MYSQL* m = mysql_init(nullptr);
  if (!m) return nullptr;
  const unsigned noLocalFiles = 0;
  mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);  // the server never reads our files
  if (!mysql_real_connect(m, preset.host.c_str(), preset.user.c_str(), preset.pass.c_str(),
                          preset.base.empty() ? nullptr : preset.base.c_str(), static_cast<unsigned>(preset.port),
                          nullptr, 0)) {
    // A failed connect does not free the handle from mysql_init, so it is closed here.
    mysql_close(m);
    return nullptr;
  }
  static constexpr std::string_view kNames = "SET NAMES utf8";
  mysql_real_query(m, kNames.data(), kNames.size());
  return m;
}

void CloseRemoteMySql(MYSQL* connection) {
  if (connection) mysql_close(connection);
}

bool QueryWithParam(MYSQL* connection, const std::string& sql, const std::string& param,
                    const std::function<void(const std::vector<std::string>& row)>& onRow) {
  MYSQL_STMT* stmt = connection ? mysql_stmt_init(connection) : nullptr;
  if (!stmt) return false;
  // Exactly one "?" is required, because only one MYSQL_BIND is handed over below.
  bool ok = mysql_stmt_prepare(stmt, sql.data(), sql.size()) == 0 && mysql_stmt_param_count(stmt) == 1;
  MYSQL_BIND in{};
  unsigned long paramLength = param.size();
  in.buffer_type = MYSQL_TYPE_STRING;
  in.buffer = const_cast<char*>(param.data());
  in.buffer_length = paramLength;
  // The library keeps this pointer and reads it on execute, so paramLength and param must live
  // until then.
  in.length = &paramLength;
  ok = ok && mysql_stmt_bind_param(stmt, &in) == 0 && mysql_stmt_execute(stmt) == 0 &&
       mysql_stmt_store_result(stmt) == 0;
  // After a failure there are no columns, the loop is skipped, and the statement is still closed
  // at the end.
  const unsigned columns = ok ? mysql_stmt_field_count(stmt) : 0;
  // Every column arrives as text; a longer value is fetched again whole.
  std::vector<std::string> buffers(columns, std::string(256, '\0'));
  std::vector<unsigned long> lengths(columns);
  std::vector<my_bool> nulls(columns);
  std::vector<MYSQL_BIND> out(columns);
  for (unsigned c = 0; c < columns; ++c) {
    out[c].buffer_type = MYSQL_TYPE_STRING;
    // The bindings point into buffers, lengths and nulls; none of them may be resized while rows
    // are fetched.
    out[c].buffer = buffers[c].data();
    out[c].buffer_length = buffers[c].size();
    out[c].length = &lengths[c];
    out[c].is_null = &nulls[c];
  }
  ok = ok && (columns == 0 || mysql_stmt_bind_result(stmt, out.data()) == 0);
  std::vector<std::string> row(columns);
  while (ok) {
    const int rc = mysql_stmt_fetch(stmt);
    if (rc == MYSQL_NO_DATA) break;
    // Only 1 is an error. A truncated row has its own return code and goes on to the column loop.
    if (rc == 1) {
      ok = false;
      break;
    }
    for (unsigned c = 0; c < columns; ++c) {
      if (nulls[c]) {
        row[c].clear();
      } else if (lengths[c] <= buffers[c].size()) {
        row[c].assign(buffers[c].data(), lengths[c]);
      } else {
        // A value of 300 bytes does not fit the 256 of its buffer: lengths holds 300, the text is
        // sized to that, and the column is fetched again from offset 0.
        row[c].assign(lengths[c], '\0');
        MYSQL_BIND whole{};
        whole.buffer_type = MYSQL_TYPE_STRING;
        whole.buffer = row[c].data();
        whole.buffer_length = row[c].size();
        if (mysql_stmt_fetch_column(stmt, &whole, c, 0) != 0) row[c].clear();
      }
    }
    // The same row object is filled again for the next record, so onRow must copy what it wants to
    // keep.
    onRow(row);
  }
  mysql_stmt_close(stmt);
  return ok;
}
