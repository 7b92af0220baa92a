#pragma once
// A data pack written anew from its own entries with one of them replaced or
// left out, as a careless tool or a broken server produces one: every entry
// passes its own checks, the version stays. Written with the pack settings of
// the site configuration in force, which must be the pack's.
#include "../../tools/DataPackWriter.h"
#include "foundation/DataPackFormat.h"
#include "foundation/DataPackReader.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// content: the entry's new bytes ("" stores it empty); nullopt leaves it out.
// False when the pack does not read whole or has no entry of that name.
inline bool RewritePackEntry(const std::string& path, const std::string& name,
                             const std::optional<std::string>& content) {
  zBinReader* r = zBin_Open(path, zBin_SitePassword());
  if (!r) return false;
  std::vector<zBinWriteEntry> entries;
  bool found = false, read = true;
  for (int64_t i = 1; read && i <= zBin_Count(r); ++i) {
    const bool named = zBin_EntryName(r, i) == name && !found;
    found = found || named;
    if (named && !content) continue;
    zBinWriteEntry& e = entries.emplace_back();
    e.name = zBin_EntryName(r, i);
    e.path = zBin_EntryPath(r, i);
    if (named) {
      e.content = *content;
      continue;
    }
    std::optional<std::string> block = zBin_ExtractToMemory(r, i);
    read = block.has_value();
    if (read) e.content = block->substr(0, static_cast<size_t>(zBin_EntrySize(r, i)));
  }
  zBin_Close(r);
  if (!found || !read) return false;
  zBinWriteKey key;
  key.password = zBin_SitePassword();
  if (!key.password.empty() && !(zBin_SiteFiller(key.filler) && zBin_SiteIv(key.iv))) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << zBinWrite_Pack(entries, key);
  return static_cast<bool>(out.flush());
}
