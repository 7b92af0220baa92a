// The log choices of the Access logbooks that hold several logs.
#include "ui/TableSelection.h"

#include "ui/LogListDialog.h"
#include "core/Constants.h"
#include "import/AccessReader.h"
#include "import/SqlLogSchemas.h"

#include <cstdint>
#include <memory>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One picker: rows read from the file (error set: no picker, a box says it),
// the two shown columns and the column whose values the ticked rows give,
// joined into the log source's Table.
void Pick(int owner, int64_t logType, const std::string& title, const std::string& first, const std::string& second,
          std::function<Rows(std::string& error)> read, size_t valueColumn,
          std::string (*join)(const std::vector<std::string>&),
          std::function<void(bool ok, const std::string& table)> done) {
  auto rows = std::make_shared<Rows>();
  OpenCheckListDialogFrom(
      owner,
      [rows, read](std::string& error) {
        *rows = read(error);
        std::vector<CheckListRow> list;
        for (size_t i = 0; i < rows->size(); ++i) {
          const std::vector<std::string>& r = (*rows)[i];
          list.push_back({r.empty() ? "" : r[0], r.size() > 1 ? r[1] : "", static_cast<int64_t>(i)});
        }
        return list;
      },
      title, first, second, LogbookChoiceName(logType),
      [rows, valueColumn, join, done](bool ok, const std::vector<int64_t>& ticked) {
        std::vector<std::string> values;
        for (int64_t i : ticked) {
          const std::vector<std::string>& r = (*rows)[static_cast<size_t>(i)];
          values.push_back(valueColumn < r.size() ? r[valueColumn] : "");
        }
        done(ok, ok ? join(values) : std::string());
      });
}

}  // namespace

void PickKx0qlbLogs(int owner, const std::string& path,
                    std::function<void(bool ok, const std::string& table)> done) {
  Pick(owner, LogType_Kx0qlbLog, "KX0QLB log", "Log", "Table", [path](std::string& error) {
    return Kx0qlbLogList(path, error);
  }, 1, JoinTableList, std::move(done));
}

void PickLogHxLogs(int owner, const std::string& path,
                   std::function<void(bool ok, const std::string& table)> done) {
  Pick(owner, LogType_LogHx, "LogHX log", "Log", "", [path](std::string& error) {
    Rows rows;
    for (const std::string& t : LogHxLogList(path, error)) rows.push_back({t});
    return rows;
  }, 0, JoinTableList, std::move(done));
}

void PickCheckLogLogs(int owner, const std::string& path,
                      std::function<void(bool ok, const std::string& table)> done) {
  // The third column, the log's table, is not shown: it is what the choice stores.
  Pick(owner, LogType_CheckLogMdb, "CheckLog log", "Call Sign", "Log", [path](std::string& error) {
    return CheckLogLogList(path, error);
  }, 2, QuotedNameList, std::move(done));
}
