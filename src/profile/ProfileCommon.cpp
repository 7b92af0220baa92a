#include "profile/ProfileInternal.h"
#include "profile/ProfileStore.h"
#include "platform/gui/Requesters.h"
#include "core/gui/GuiUtilities.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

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

void SetAsideBrokenProfile(const std::string& call) {
  const std::string name = CallToFileName(call) + ".json";
  const std::string aside = SetProfileFileAside(Paths->DataDir, name);
  std::string text = "The profile file " + name + " could not be read.";
  if (!aside.empty()) text += " It has been kept as " + aside + "; please enter the profile again.";
  ShowMessage(LangText("[windows]_winerror"), text, MB_IconWarning, MB_Ok, 0);
}
