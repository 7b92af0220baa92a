/*
 * Loads one JSON object on first use and keeps it in a process-wide cache filled under a mutex.
 * Text lookups go through that cache, and a reload replaces it whole. A file that is missing,
 * broken or not an object becomes an empty object, so settings fall back to their defaults.
 */
#include "foundation/SiteConfig.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace {
std::mutex g_mutex;
nlohmann::json g_doc;
bool g_loaded = false;

nlohmann::json ReadFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = false;
  if (!in) return nlohmann::json::object();
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions switched off, a syntax error comes back as a discarded value, tested below.
  nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return nlohmann::json::object();
  *ok = true;
  return doc;
}
}  // namespace

std::string ExecutablePath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string ExecutableFolder() {
  std::string p = ExecutablePath();
  auto slash = p.rfind('/');
  return slash == std::string::npos ? "./" : p.substr(0, slash + 1);
}

std::string SiteConfig_Path() {
  const char* env = std::getenv("TROPHYCHECK_CONF");
  if (env && *env) return env;
  return ExecutableFolder() + "trophycheck.conf";
}

const nlohmann::json& SiteConfig() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_loaded) {
    bool ok;
    g_doc = ReadFile(SiteConfig_Path(), &ok);
    // Set even when the read failed, so a missing file is not tried again on each call.
    g_loaded = true;
  }
  return g_doc;
}

bool SiteConfig_Reload(const std::string& path) {
  bool ok;
  // Read before locking, so other callers do not wait for the file.
  nlohmann::json doc = ReadFile(path, &ok);
  std::lock_guard<std::mutex> lock(g_mutex);
  g_doc = std::move(doc);
  g_loaded = true;
  return ok;
}

std::string SiteConfig_String(const std::string& key, const std::string& def) {
  const nlohmann::json& doc = SiteConfig();
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_string()) return def;
  return it->get<std::string>();
}
