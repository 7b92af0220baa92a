#pragma once
// The entries each kind of data pack must hold: those the program cannot work
// without, each of the shape its import reads. Every pack is whole by its own
// checks, so another kind's pack copied into a pack's place would pass them,
// and so would a pack whose award table or entity list is empty, no JSON, or
// JSON of another form (a number, an object for a list, records without the
// award's or the entity's fields), or whose zone lists hold no zone; the
// program would then check every log against nothing. A pack counts as whole
// only when these entries are there and of their shape, wherever a pack is
// checked (the start-up check, the import, the download).
#include "core/PackJson.h"

#include <span>
#include <string>
#include <string_view>

struct zBinReader;

struct DataPackEntry {
  const char* name;
  PackJsonShape shape;
};

struct DataPackKind {
  const char* name;  // download name; the file in the data folder is name + ".zBin"
  std::span<const DataPackEntry> required;
};

// The three kinds: "awdn", "zones", "krvmdb2".
std::span<const DataPackKind> DataPackKinds();

// Whether the open pack is whole as a pack of its kind (a download name):
// every entry inflates and passes its CRC-32 (zBin_AllEntriesIntact), and
// every entry the kind requires is there, not stored empty, and one JSON
// document of its shape by the reader the import parses it with
// (PackJson_Valid), all in one pass over the entries through buffer. False for
// a name that is no kind. fault, when given, gets what keeps a pack from being
// whole, as a message to the user goes on after "The data file ... was
// refused: " ("its entry cq.json is not of the form the program reads").
bool DataPackWhole(zBinReader* pack, std::string_view kind, std::string& buffer, std::string* fault = nullptr);
