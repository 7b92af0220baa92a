#pragma once
// File-level helpers of the profile store: which files of the data folder are
// profiles, the call sign a file name stands for, and deletion confined to
// the data folder. Files are replaced through SaveTextFileAtomic (core/Settings.h).
#include "core/Settings.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// "Q1ABC/P" -> "Q1ABC_P": the form that names the profile file and the check database.
std::string CallToFileName(const std::string& call);
// "Q1ABC_P.json" -> "Q1ABC/P".
std::string FileNameToCall(const std::string& fileName);

// True for a file name (no folder) that is a settings file of the program:
// its upper-case form holds "TROPHYCHECK" or the upper-case base name of the
// settings file in use (development builds run under other names).
bool IsSettingsFileName(const std::string& fileName);

struct ProfileDirEntry {
  std::string name;  // file name without folder
  bool stray;        // exactly ".json": written for an empty call sign, holds no profile
};
// Regular files of the data folder matching "*.json", settings files left out,
// in the order the folder listing returns them. Symbolic links are not profiles.
std::vector<ProfileDirEntry> ListProfileFiles(const std::string& dataDir);

// Path of the profile file of a call sign, or "" when the call sign is not
// one (it must pass the full call-sign check) or its file name would leave
// the data folder.
std::string ProfileFilePath(const std::string& call);

// Parses a profile document; false for a missing file, bad JSON or a root that is no object.
bool LoadProfileDocument(const std::string& path, nlohmann::ordered_json& doc);

// Deletes the file dataDir + name when name is a plain file name (no folder
// part, not "." or ".."), also when it is read-only. Anything else is refused.
bool DeleteDataFile(const std::string& dataDir, const std::string& name);

// Moves a profile file that cannot be used out of the "*.json" pattern
// (name + ".bad", numbered when taken), so that no later save overwrites it.
// Returns the new file name, or "" when the move failed.
std::string SetProfileFileAside(const std::string& dataDir, const std::string& name);
