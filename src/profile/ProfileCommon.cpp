/*
 * Holds small helpers for the profile code: looking up an image number, copying a log source into
 * the profile's standard-log fields, and moving an unreadable profile aside with a notice.
 */
#include "profile/ProfileInternal.h"
#include "profile/ProfileStore.h"
#include "platform/gui/Requesters.h"
#include "core/gui/GuiUtilities.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

int64_t ImageNumberOf(const std::string& name) {
  // Missing dictionaries and an unknown name both give 0.
  if (!Dictionaries) return 0;
  auto it = Dictionaries->ImageNumbers.find(name);
  return it == Dictionaries->ImageNumbers.end() ? 0 : it->second.Image;
}

void SetProfileStandardLog(_userdata_& u, const LogSource& s) {
  u.logprogramid = s.LogType;
  u.logprogram = s.ProgramName;
  u.Database = s.Database;
  u.Table = s.Table;
  u.Server = s.Server;
  u.ServerPort = s.Port;
  u.UID = s.User;
  u.PWD = s.Password;
}

void SetAsideBrokenProfile(const std::string& call) {
  const std::string name = CallToFileName(call) + ".json";
  const std::string aside = SetProfileFileAside(Paths->DataDir, name);
  std::string text = "The profile file " + name + " could not be read.";
  // Without an aside name the message does not claim that a copy was kept.
  if (!aside.empty()) text += " It has been kept as " + aside + "; please enter the profile again.";
  ShowMessage(LangText("[windows]_winerror"), text, MB_IconWarning, MB_Ok, 0);
}
