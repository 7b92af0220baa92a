#pragma once
// The one call of the core into a layer above it: loading the language texts
// fetches a missing language file through the network client. The app connects
// it at start-up (InstallServices); unset, nothing is fetched.
#include <string>

struct CoreHooks {
  int (*DownloadLanguageFiles)(const std::string& fileName, int mode) = nullptr;
};
extern CoreHooks Core_Hooks;
