#pragma once
// Shared steps of the three pack imports.
#include "catalogue/Catalogue.h"
#include "core/PackJson.h"

#include <optional>
#include <string>

namespace catalogue {

// Progress of the import and the check on window 3 (the splash window) or, for
// any other, the main window's status bar and progress bar (CatalogueGui.cpp).
void ShowProgressText(int progressWindow, const std::string& text);
void SetProgress(int progressWindow, int64_t state);
void SetProgressMaximum(int progressWindow, int64_t maximum);
void PollEvents();  // one non-blocking event poll, so the windows stay drawn
void HideSplash();

// The version text of a data pack as the program knows it (ProgramState's
// AwardDate, ZoneDate, UED), and the pack's own "version" entry.
std::string& PackLocalVersion(DataPack pack);
std::optional<std::string> PackVersionEntry(zBinReader* reader);

// Whether an open pack is whole as a pack of its kind (DataPackWhole: every
// entry intact, the entries its kind requires there and of their shape). The version check
// remembers a whole pack for the import that follows it, which then takes that
// verdict once instead of reading the entries again, as long as the file is
// the same (device, inode, size, times): a start reads each pack once.
bool PackWhole(DataPack which, zBinReader* pack, bool rememberForImport);

// Entry bytes by name; nullptr when absent or damaged. The bytes live in a
// buffer of the thread that the next ExtractEntry overwrites (an import reads
// one entry at a time; fresh megabytes per entry cost page faults).
const std::string* ExtractEntry(zBinReader* pack, const char* name);
// Gives the buffer's memory back once a pack is imported.
void ReleaseEntryBuffer();

// The common entry step: text, extract, parse into target (kept on failure),
// progress step, one event poll. Returns true when the entry parsed.
template <class T>
bool ImportJsonEntry(zBinReader* pack, int progressWindow, const char* name, T& target,
                     const std::string& text, int64_t step) {
  ShowProgressText(progressWindow, text);
  bool parsed = false;
  if (auto block = ExtractEntry(pack, name)) parsed = PackJson_Read(*block, target);
  SetProgress(progressWindow, step);
  PollEvents();
  return parsed;
}

// Last index of a list: size - 1, -1 when empty.
template <class C>
int64_t LastIndex(const C& c) {
  return static_cast<int64_t>(c.size()) - 1;
}

}  // namespace catalogue
