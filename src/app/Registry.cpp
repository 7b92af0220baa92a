// Registry questions answered from the platform's own sources.
#include "app/Registry.h"

#include "foundation/FastString.h"
#include "platform/InstalledSoftware.h"

#include <cstdio>
#include <utility>
#include <vector>

// Answers each question by building the asked key's name and data pairs afresh from the
// installed-software queries and then searching that list. The three public calls clear the error
// number first and share one key lookup, which tells a missing key from an existing key without
// values. Reading and enumerating go through a wrapper that records why a key could not be opened.
// The error number and text are plain globals, so a caller has to look at them before its next
// call.
int64_t RegistryErrorNumber = 0;
std::string RegistryErrorMessage;

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Key constants are in upper case because they are compared with the upper-cased result of
// NormalKey; a lower-case letter here would never match.
constexpr const char* kDriversKey = "SOFTWARE\\ODBC\\ODBCINST.INI\\ODBC DRIVERS";
constexpr const char* kSourcesKey = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC DATA SOURCES";
constexpr const char* kSourcePrefix = "SOFTWARE\\ODBC\\ODBC.INI\\";
constexpr const char* kEarthKey = "SOFTWARE\\GOOGLE\\GOOGLE EARTH PRO";
// A text value holds at most 126 characters, as in the registry's value buffer.
constexpr size_t kMaxText = 126;

// One leading and one trailing backslash do not count; key names ignore case.
std::string NormalKey(std::string path) {
  if (!path.empty() && path.front() == '\\') path.erase(0, 1);
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return AsciiUpper(path);
}

// The values of a key; false when the key does not exist.
bool OpenKey(int64_t root, const std::string& path, Values& values) {
  const std::string key = NormalKey(path);
  const bool machine = root == HKEY_LocalMachine;
  if (root != HKEY_LocalMachine && root != HKEY_CurrentUser) return false;
  if (machine && key == kDriversKey) {
    for (const std::string& d : Odbc_InstalledDrivers()) values.emplace_back(d, "Installed");
    return true;
  }
  // This test must come before the prefix test below: the list key starts with the same prefix and
  // would otherwise be looked up as a data source named "ODBC DATA SOURCES".
  if (key == kSourcesKey) {
    for (const OdbcDataSource& s : Odbc_DataSources())
      if (s.system == machine) values.emplace_back(s.name, s.driver);
    return true;
  }
  if (key.rfind(kSourcePrefix, 0) == 0) {
    const std::string name = key.substr(std::string(kSourcePrefix).size());
    for (const OdbcDataSource& s : Odbc_DataSources()) {
      if (s.system != machine || AsciiUpper(s.name) != name) continue;
      values.emplace_back("Driver", s.driver);
      // An empty user or password adds no value, so reading it ends in NotFound rather than in an
      // empty success.
      if (!s.user.empty()) values.emplace_back("UID", s.user);
      if (!s.password.empty()) values.emplace_back("PWD", s.password);
      return true;
    }
    return false;
  }
  if (!machine && key == kEarthKey) {
    const std::string program = GoogleEarth_Program();
    if (program.empty()) return false;
    values.emplace_back("InstallLocation", program);
    return true;
  }
  return false;
}

void RecordError(int64_t code) {
  // A later success resets only the number; the message keeps the text of the last failure.
  RegistryErrorNumber = code;
  RegistryErrorMessage = RegistryErrorText(code);
}

bool Open(int64_t root, const std::string& path, const std::string& computer, Values& values) {
  if (!computer.empty()) {
    RecordError(RegistryError_BadNetPath);  // no other computer's registry is reachable
    return false;
  }
  if (OpenKey(root, path, values)) return true;
  RecordError(RegistryError_NotFound);
  return false;
}

}  // namespace

std::string RegistryReadValue(int64_t root, const std::string& path, const std::string& valueName,
                              const std::string& computer) {
  RegistryErrorNumber = 0;
  Values values;
  if (!Open(root, path, computer, values)) return {};
  for (const auto& [name, data] : values) {
    if (AsciiUpper(name) != AsciiUpper(valueName)) continue;
    // Text that is too long is refused, not cut: 126 bytes are returned, 127 give MoreData and an
    // empty result.
    if (data.size() > kMaxText) {
      RecordError(RegistryError_MoreData);
      return {};
    }
    return data;
  }
  // A missing value and a missing key leave the same code.
  RecordError(RegistryError_NotFound);
  return {};
}

int RegistryKeyExists(int64_t root, const std::string& path, const std::string& computer) {
  RegistryErrorNumber = 0;
  Values values;
  // A failure here records no error; the number stays 0.
  return computer.empty() && OpenKey(root, path, values) ? 1 : 0;
}

std::string RegistryEnumerate(int64_t root, const std::string& path, int64_t index, const std::string& computer) {
  RegistryErrorNumber = 0;
  Values values;
  if (!Open(root, path, computer, values)) return {};
  // The sign is tested before the cast, which would turn -1 into a huge index. Counting up from 0
  // until NoMoreItems visits every name.
  if (index < 0 || static_cast<uint64_t>(index) >= values.size()) {
    RecordError(RegistryError_NoMoreItems);
    return {};
  }
  return values[static_cast<size_t>(index)].first;
}

std::string RegistryErrorText(int64_t code) {
  switch (code) {
    case 0: return "The operation completed successfully.";
    case RegistryError_NotFound: return "The system cannot find the file specified.";
    case 5: return "Access is denied.";
    case RegistryError_BadNetPath: return "The network path was not found.";
    case RegistryError_MoreData: return "More data is available.";
    case RegistryError_NoMoreItems: return "No more data is available.";
    default: break;
  }
  char buf[32];
  // Only the low 32 bits are shown: 1234 gives "Errorcode: 4D2", -1 gives "Errorcode: FFFFFFFF".
  std::snprintf(buf, sizeof buf, "Errorcode: %llX", static_cast<unsigned long long>(static_cast<uint32_t>(code)));
  return buf;
}
