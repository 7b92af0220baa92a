#pragma once
// Shared internals of the log-file splitter (LogSplit.cpp) and the ADIF
// record readers it runs (AdifWholeRecord.cpp, AdifRecordRules.cpp); not for
// other files.
#include "import/LogSplit.h"
#include "import/ReaderFrame.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace logsplit {

// A value longer than this is kept in a record in the form the field reader
// reads it to (KeptValue), not in the file's bytes: the frame keeps no more
// than its cap of a value anyway.
inline constexpr size_t kValueHold = 2 * kReaderFieldCap;
// What a record or line keeps of a stretch between separators, and of itself:
// far above any real field and record, far below a file that fills memory.
inline constexpr size_t kStretchKeep = 2 * kReaderFieldCap + 256;
inline constexpr size_t kRecordKeep = size_t{32} << 20;
// A value up to this long is held whole in the buffer while its end is found;
// a longer one is passed through the stream, which holds no more than a few
// MiB of it for where it may end.
inline constexpr uint64_t kValueHeldMax = uint64_t{4} << 20;

// Tops up the text not yet split to at least want bytes from s.at; false at
// the end of the text. Text before s.at may be dropped, moving s.at.
bool Refill(LogSplit& s, size_t want);
// Appends part to out as a stretch of a line or of the text between a
// record's fields keeps it: a stretch (from one separator to the next) is
// kept to kStretchKeep bytes, the whole to kRecordKeep.
void KeepPart(std::string* out, size_t& run, std::string_view part);
// Appends a field to the record whole. One that no longer fits in
// kRecordKeep is not kept, nor is anything after it (keep becomes null): a
// record never holds half a field.
void KeepField(std::string*& keep, std::string_view field);
// The field, as a record keeps one whose value is too long to hold: the
// value's text as the frame takes it, with its exact length and a blank after
// it. value holds the value or, when more, its first bytes from its first
// non-blank one, with more than blanks after them.
std::string KeptValue(std::string_view name, std::string_view value, bool more);
// The field as a record keeps a value that ends elsewhere than its declared
// length: its bytes with their own length and the type indicator of its
// opening, so that the field reader reads the value the splitter found.
std::string ExactField(std::string_view name, char type, std::string_view value);
// Keeps name (hashed) as the latest of the log's record openings.
void SawOpening(LogSplit& s, uint64_t name);

// How a reading of the record at s.at ended.
enum class RecordRead {
  Record,  // a record was given, s.at is after it
  End,     // no record: the text ended, or a record was refused (LogSplit's cut, zeroSeen, writtenOn)
  Again,   // nothing to give (a header, or an end mark after no field): read on from s.at
  Not,     // (the whole-record reading) the record is not whole: nothing moved
};

// The record at s.at read as a plain reader by its declared lengths reads
// it, when the record that gives is whole (AdifWholeRecord.cpp); Not when it
// is not, with s and record as they were.
RecordRead ReadWholeAdifRecord(LogSplit& s, std::string* record);
// The record at s.at read by the rules for lengths that are off and for
// records cut short (AdifRecordRules.cpp).
RecordRead ReadAdifRecordByRules(LogSplit& s, std::string* record);

}  // namespace logsplit
