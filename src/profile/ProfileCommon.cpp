#include "profile/ProfileInternal.h"
#include "shell/Main_Declares.h"

int64_t ImageNumberOf(const std::string& name) {
  if (!Dictionaries) return 0;
  auto it = Dictionaries->ImageNumbers.find(name);
  return it == Dictionaries->ImageNumbers.end() ? 0 : it->second.Image;
}

void SetLogSourceFields(LogSource& s, int64_t logType, const std::string& file, const std::string& program,
                        const std::string& server, const std::string& user, const std::string& password,
                        const std::string& database, const std::string& table, int64_t port) {
  s.LogType = logType;
  s.File = file;
  s.ProgramName = program;
  s.Server = server;
  s.User = user;
  s.Password = password;
  s.Database = database;
  s.Table = table;
  s.Port = port;
  s.OperatingSeconds = 0;
  for (auto& t : s.TabStates) t.clear();
}

void ResetLogSourceFields(LogSource& s) { SetLogSourceFields(s, LogType_None, "", "", "", "", "", "", "", 3306); }
