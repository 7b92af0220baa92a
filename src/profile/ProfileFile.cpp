// The profile record on disk: one compact JSON object per call sign.
#include "profile/Profile.h"
#include "profile/ProfileProtect.h"
#include "profile/ProfileStore.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"

#include <sys/stat.h>

ProfileHooks Profile_Hooks;

namespace {

const char* const kSecretMembers[] = {"ProxyPass", "PWD"};

// Clear text of a stored secret; a sealed value that cannot be opened (key
// file lost) gives "" so that the user enters it again.
std::string OpenSecret(const std::string& stored) {
  std::string clear;
  UnprotectSecret(stored, clear);
  return clear;
}

}  // namespace

std::string DumpDocument(const nlohmann::ordered_json& doc) {
  return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void ProtectDocumentSecrets(nlohmann::ordered_json& doc) {
  if (!doc.is_object()) return;
  for (const char* name : kSecretMembers) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) continue;
    const std::string& value = it->get_ref<const std::string&>();
    if (value.empty() || IsProtectedSecret(value)) continue;
    std::string sealed;
    // Without a key the secret is dropped rather than kept in clear.
    *it = ProtectSecret(value, sealed) ? sealed : std::string();
  }
}

nlohmann::ordered_json UserDataToJson(const _userdata_& record) {
  nlohmann::ordered_json j = record;
  j["ZizIreri"] = CallToFileName(record.RazE);
  ProtectDocumentSecrets(j);
  return j;
}

int ReadUserProfileFile(const std::string& call, _userdata_& record, ProfileReadResult* result) {
  auto report = [&](ProfileReadResult r) {
    if (result) *result = r;
    return r == ProfileRead_Ok ? 1 : 0;
  };
  const std::string path = ProfileFilePath(call);
  if (path.empty()) return report(ProfileRead_BadCall);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return report(ProfileRead_Missing);
  nlohmann::ordered_json doc;
  if (!S_ISREG(st.st_mode) || !LoadProfileDocument(path, doc)) return report(ProfileRead_Broken);

  _userdata_ fresh;
  tcjson::readValue(doc, fresh);
  // The stored call names files, databases and links later: it must be a
  // call sign and belong to this file, else the file's own call stands.
  if (ValidateCallSign(fresh.RazE, 0) == BadCallSign || CallToFileName(fresh.RazE) != CallToFileName(call))
    fresh.RazE = call;
  fresh.ZizIreri = CallToFileName(fresh.RazE);
  fresh.ProxyPass = OpenSecret(fresh.ProxyPass);
  fresh.PWD = OpenSecret(fresh.PWD);
  record = std::move(fresh);
  return report(ProfileRead_Ok);
}

int WriteUserProfileFile(const _userdata_& record) {
  const std::string path = ProfileFilePath(record.RazE);
  if (path.empty()) return 0;
  return SaveTextFileAtomic(path, DumpDocument(UserDataToJson(record))) ? 1 : 0;
}

int UpdateUserProfileFile() {
  if (!UserData) return 0;
  const std::string path = ProfileFilePath(UserData->RazE);
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return WriteUserProfileFile(*UserData);
}
