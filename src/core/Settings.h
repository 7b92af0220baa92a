#pragma once
// The program settings file (Paths->SettingsFile): a handful of machine-wide
// facts in one JSON object. Every writer loads the whole object, sets its
// members and saves it back, so members it does not name (and members other
// versions wrote) survive. Saving goes through a temporary file and a rename.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// Loads the settings file. False when it is missing, unreadable, not JSON or
// its root is not an object (doc is then empty).
bool Settings_Load(nlohmann::ordered_json& doc);
// Writes doc as compact UTF-8 JSON, replacing the file atomically.
bool Settings_Save(const nlohmann::ordered_json& doc);
// Loads the file, sets (or adds) one member and saves it back.
// False, and nothing written, when the file cannot be loaded or saved.
bool Settings_SetMember(const std::string& key, const nlohmann::ordered_json& value);

// Writes a new settings file with the seven members and their default values.
int CreateDefaultSettings();

// Version value of "x.y.z": fields padded to 2, 2 and 3 digits ("2.7.32" -> 207032).
int64_t VersionValue(std::string_view version);
// 1 when version is older than threshold.
int IsOlderVersion(std::string_view version, std::string_view threshold);
// True when text names a version at all (starts with a digit); an empty or
// damaged "SW_Version" is no record of an older version.
bool IsRecordedVersion(std::string_view text);

// Writes text to path through a temporary file in the same folder and a
// rename, so a crash never leaves a truncated file.
bool SaveTextFileAtomic(const std::string& path, const std::string& text);

// The same in parts: a temporary file beside path takes the writes, and only
// Commit renames it over path, so a failure at any point leaves the old file
// whole. error holds the first errno; a failed write makes Commit fail.
struct AtomicFile {
  int fd = -1;
  int error = 0;
  std::string path, temporary;
};
bool AtomicFile_Open(AtomicFile& f, const std::string& path);
bool AtomicFile_Write(AtomicFile& f, std::string_view bytes);
bool AtomicFile_Commit(AtomicFile& f);   // closes; false (and no file changed) on any error
void AtomicFile_Abandon(AtomicFile& f);  // closes and removes the temporary file
// The whole file as bytes; "" when it cannot be opened (*opened tells the two apart).
std::string ReadWholeFile(const std::string& path, bool* opened = nullptr);
