#pragma once
// The entries each kind of data pack must hold: those the program cannot work
// without. Every pack is whole by its own checks, so another kind's pack copied
// into a pack's place would pass them; it lacks these entries, and a pack that
// lacks one counts as damaged wherever a pack is checked (the start-up check,
// the import, the download).
#include <span>
#include <string_view>

struct zBinReader;

struct DataPackKind {
  const char* name;  // download name; the file in the data folder is name + ".zBin"
  std::span<const char* const> required;
};

// The three kinds: "awdn", "zones", "krvmdb2".
std::span<const DataPackKind> DataPackKinds();

// Whether the open pack holds every entry that its kind (a download name)
// requires; false for a name that is no kind.
bool DataPackHoldsItsEntries(zBinReader* pack, std::string_view kind);
