/*
 * Derives folder names from environment variables and keeps the spelling of paths uniform. Nothing
 * is cached: the variables are read anew on each call, so KnownFolders_Redirect works by changing
 * the environment alone, and the next call of a folder function sees it. Folders taken from
 * variables pass through Path_WithSeparator, and with it Path_Native, before they are returned.
 */
#include "platform/KnownFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/SiteConfig.h"

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty text counts as unset, so the fallbacks apply to it too.
  return v && *v ? v : "";
}

std::string HomeOr(const char* variable, const char* belowHome) {
  std::string v = Env(variable);
  if (!v.empty()) return Path_WithSeparator(v);
  return Path_WithSeparator(Path_Join(Folder_Home(), belowHome));
}

}  // namespace

std::string Folder_Home() {
  std::string home = Env("HOME");
  return Path_WithSeparator(home.empty() ? "/" : home);
}
std::string Folder_Data() { return HomeOr("XDG_DATA_HOME", ".local/share"); }
std::string Folder_Config() { return HomeOr("XDG_CONFIG_HOME", ".config"); }
std::string Folder_Temp() {
  std::string t = Env("TMPDIR");
  return Path_WithSeparator(t.empty() ? "/tmp" : t);
}
std::string Folder_Program() { return ExecutableFolder(); }

void KnownFolders_Redirect(const std::string& root) {
  const std::pair<const char*, const char*> vars[] = {
      {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}, {"TMPDIR", "temp"}, {"HOME", "home"}};
  for (auto& [var, sub] : vars) {
    std::string dir = Path_Join(root, sub);
    Path_MakeFolders(dir);
    setenv(var, dir.c_str(), 1);
  }
}

std::string Path_Native(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

std::string Path_WithSeparator(const std::string& folder) {
  std::string f = Path_Native(folder);
  if (f.empty() || f.back() != '/') f += '/';
  return f;
}

std::string Path_Join(const std::string& folder, const std::string& name) {
  // Path_WithSeparator would make "/" of an empty folder and so turn a relative name into an
  // absolute one.
  if (folder.empty()) return Path_Native(name);
  std::string n = Path_Native(name);
  size_t skip = 0;
  while (skip < n.size() && n[skip] == '/') ++skip;
  // Separators leading the name are dropped: "/a" and "/b" give "/a/b".
  return Path_WithSeparator(folder) + n.substr(skip);
}

bool Path_MakeFolders(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(Path_Native(folder), ec);
  // Asked separately because create_directories also returns false for a folder that already
  // existed.
  return std::filesystem::is_directory(Path_Native(folder), ec);
}
