/*
 * Saves files by writing a temporary file and renaming it over the target, so a failed save leaves
 * the old file in place. The settings functions build on this: each change loads the whole JSON
 * document, alters it in memory and writes it all back. An AtomicFile goes through open, any
 * number of writes, then commit or abandon, and carries its first error along the way. The version
 * helpers at the end turn dotted text into one integer for comparison.
 */
#include "core/Settings.h"

#include "core/GlobalRecords.h"
#include "core/JsonRecord.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using nlohmann::ordered_json;

bool AtomicFile_Open(AtomicFile& f, const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  f.path = path;
  // The temporary file sits in the target's own folder because rename cannot move a file across
  // file systems.
  f.temporary = folder + "/." + base + ".XXXXXX";
  f.error = 0;
  f.fd = mkstemp(f.temporary.data());
  if (f.fd < 0) f.error = errno;
  return f.fd >= 0;
}

bool AtomicFile_Write(AtomicFile& f, std::string_view bytes) {
  if (f.fd < 0 && f.error == 0) f.error = EBADF;
  for (size_t done = 0; f.error == 0 && done < bytes.size();) {
    // A write may take only part of the bytes, so the loop continues from done; EINTR sets no
    // error and simply retries.
    const ssize_t n = write(f.fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n == 0)
      f.error = EIO;
    else if (errno != EINTR)
      f.error = errno;
  }
  return f.error == 0;
}

bool AtomicFile_Commit(AtomicFile& f) {
  if (f.fd < 0) return false;
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  if (f.error == 0 && fsync(f.fd) != 0) f.error = errno;
  if (close(f.fd) != 0 && f.error == 0) f.error = errno;
  f.fd = -1;
  // mkstemp creates 0600; the file keeps the usual permissions.
  if (f.error == 0 && chmod(f.temporary.c_str(), 0644) != 0) f.error = errno;
  if (f.error == 0 && rename(f.temporary.c_str(), f.path.c_str()) != 0) f.error = errno;
  if (f.error != 0) unlink(f.temporary.c_str());
  return f.error == 0;
}

void AtomicFile_Abandon(AtomicFile& f) {
  // After a commit fd is -1, so a late call does nothing and cannot remove the committed file.
  if (f.fd < 0) return;
  close(f.fd);
  f.fd = -1;
  unlink(f.temporary.c_str());
}

bool SaveTextFileAtomic(const std::string& path, const std::string& text) {
  AtomicFile f;
  if (!AtomicFile_Open(f, path)) return false;
  // The result can be ignored here: the error stays in f, and the commit then deletes the
  // temporary file and returns false.
  AtomicFile_Write(f, text);
  return AtomicFile_Commit(f);
}

std::string ReadWholeFile(const std::string& path, bool* opened) {
  std::ifstream in(path, std::ios::binary);
  if (opened) *opened = static_cast<bool>(in);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Settings_Load(ordered_json& doc) {
  // On failure the caller still gets an empty object, never a partial document.
  doc = ordered_json::object();
  bool opened = false;
  const std::string text = ReadWholeFile(Paths->SettingsFile, &opened);
  if (!opened) return false;
  ordered_json parsed = ParseJsonDocument(text);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  doc = std::move(parsed);
  return true;
}

bool Settings_Save(const ordered_json& doc) {
  // Texts that are not valid UTF-8 are written with replacement characters rather than dropping the file.
  return SaveTextFileAtomic(Paths->SettingsFile, doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

bool Settings_SetMember(const std::string& key, const ordered_json& value) {
  ordered_json doc;
  // Stopping here keeps an unreadable or malformed file from being replaced by one holding only
  // this key.
  if (!Settings_Load(doc)) return false;
  doc[key] = value;
  return Settings_Save(doc);
}

int CreateDefaultSettings() {
  ordered_json doc = ordered_json::object();
  doc["SW_Version"] = ProgramState->SWV;
  doc["DB_Date"] = ProgramState->UED;
  doc["SW_Date"] = ProgramState->SWDate;
  doc["User"] = "";
  doc["HideAceInstall"] = 0;
  doc["AceInstalled"] = 0;
  doc["TVE"] = 0;
  Settings_Save(doc);
  return 0;
}

// "2.7.32" becomes "02", "07", "032" and so 207032, below 210000 for "2.10.0". A missing field
// counts as zeros, so "2.7" equals "2.7.0".
int64_t VersionValue(std::string_view version) {
  // Fields 1..3 padded on the left to 2, 2 and 3 characters (cut to them when longer).
  static const size_t kWidths[] = {2, 2, 3};
  std::string digits;
  size_t start = 0;
  for (size_t field = 0; field < 3; ++field) {
    std::string_view text;
    if (start <= version.size()) {
      const size_t dot = version.find('.', start);
      text = version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
      // One past the end marks the text as used up, leaving the remaining fields empty.
      start = dot == std::string_view::npos ? version.size() + 1 : dot + 1;
    }
    std::string padded(text.substr(0, kWidths[field]));
    if (padded.size() < kWidths[field]) padded.insert(0, kWidths[field] - padded.size(), '0');
    digits += padded;
  }
  // Reading stops at the first character that is not a digit.
  int64_t value = 0;
  for (char c : digits) {
    // The digits after the stop are lost, not zeroed: "2.x.5" gives "020x005" and so 20.
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

int IsOlderVersion(std::string_view version, std::string_view threshold) {
  return VersionValue(version) < VersionValue(threshold) ? 1 : 0;
}

bool IsRecordedVersion(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }
