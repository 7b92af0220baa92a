#pragma once
// Site configuration: values the program leaves to the installation (pack
// protection, server hosts, addresses). One JSON file, "trophycheck.conf"
// beside the executable, or the file named by TROPHYCHECK_CONF.
#include <nlohmann/json.hpp>
#include <string>

// Path of the configuration file in use (TROPHYCHECK_CONF, else beside the executable).
std::string SiteConfig_Path();
// Reads the file once; later calls return the cached document. Missing or broken file: empty object.
const nlohmann::json& SiteConfig();
// Replaces the cached document by the file at path (tests, tools). Returns false when unreadable.
bool SiteConfig_Reload(const std::string& path);
// A text setting, or def when absent or not a text.
std::string SiteConfig_String(const std::string& key, const std::string& def = "");
// Full path of the running executable ("" when unknown).
std::string ExecutablePath();
// Folder of the running executable, with a trailing "/".
std::string ExecutableFolder();
