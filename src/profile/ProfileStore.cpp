/*
 * Turns call signs into file names of the data folder and back, lists the profiles there, and
 * loads, deletes or renames single files. A call sign is validated before its path is built, and
 * deletion and renaming refuse a name that is not a plain file name. Folder and name are joined as
 * they stand, so the folder string must end with its separator. Failures come back as false, an
 * empty string or an empty list, with no message.
 */
#include "profile/ProfileStore.h"

#include "core/GlobalRecords.h"
#include "core/JsonRecord.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string CallToFileName(const std::string& call) {
  std::string out = call;
  for (char& c : out)
    if (c == '/') c = '_';
  return out;
}

std::string FileNameToCall(const std::string& fileName) {
  std::string base = fileName;
  if (EndsWith(base, ".json")) base.resize(base.size() - 5);
  for (char& c : base)
    if (c == '_') c = '/';
  return base;
}

bool IsSettingsFileName(const std::string& fileName) {
  const std::string up = AsciiUpper(fileName);
  if (up.find("TROPHYCHECK") != std::string::npos) return true;
  // The settings file of a build running under another executable name.
  std::string settings = Paths->SettingsFile;
  size_t slash = settings.find_last_of("/\\");
  if (slash != std::string::npos) settings = settings.substr(slash + 1);
  if (EndsWith(settings, ".json")) settings.resize(settings.size() - 5);
  // An empty base name has to be ruled out first: find("") matches at position 0, so every file
  // would count as a settings file and no profile would be listed.
  return !settings.empty() && up.find(AsciiUpper(settings)) != std::string::npos;
}

std::vector<ProfileDirEntry> ListProfileFiles(const std::string& dataDir) {
  std::vector<ProfileDirEntry> out;
  DIR* dir = opendir(dataDir.c_str());
  if (!dir) return out;
  while (dirent* de = readdir(dir)) {
    std::string name = de->d_name;
    if (!EndsWith(name, ".json")) continue;
    struct stat st {};
    if (lstat((dataDir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (IsSettingsFileName(name)) continue;
    out.push_back({name, name == ".json"});
  }
  closedir(dir);
  return out;
}

std::string ProfileFilePath(const std::string& call) {
  if (ValidateCallSign(call, 0) == BadCallSign) return "";
  const std::string name = CallToFileName(call) + ".json";
  // A valid call holds only A-Z, 0-9, "-", "/", "."; "." and ".." alone are no calls.
  if (!IsPlainFileName(name) || name.rfind("..", 0) == 0) return "";
  return Paths->DataDir + name;
}

bool LoadProfileDocument(const std::string& path, nlohmann::ordered_json& doc) {
  bool opened = false;
  const std::string text = ReadWholeFile(path, &opened);
  if (!opened) return false;
  // Parsed into a local first, so the caller's doc keeps its old content when the text is bad or
  // the root is no object.
  nlohmann::ordered_json parsed = ParseJsonDocument(text);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  doc = std::move(parsed);
  return true;
}

bool DeleteDataFile(const std::string& dataDir, const std::string& name) {
  if (!IsPlainFileName(name)) return false;
  const std::string path = dataDir + name;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) return false;
  // Read-only files go as well: removing a name needs rights on the folder only.
  return unlink(path.c_str()) == 0;
}

std::string SetProfileFileAside(const std::string& dataDir, const std::string& name) {
  if (!IsPlainFileName(name)) return "";
  std::string target = name + ".bad";
  for (int n = 1; FileExists(dataDir + target) && n < 1000; ++n) target = name + ".bad" + std::to_string(n);
  // rename replaces an existing target without asking, so the name is tested once more: the loop
  // also ends when the last candidate, ".bad999", is taken, and then nothing is moved.
  if (FileExists(dataDir + target)) return "";
  return rename((dataDir + name).c_str(), (dataDir + target).c_str()) == 0 ? target : "";
}
