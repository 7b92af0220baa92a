#pragma once
// The ADX reader: ADIF in its XML form. The loader parses the document with
// expat and keeps, per record, the same inputs the ADIF reader takes from a
// record; the reader thread hands them to the reader frame exactly as the ADIF
// reader does, so one logbook written in either form gives the same rows.
//
// Document: the first child of the root named RECORDS holds the contacts, each
// of its RECORD children is one contact, and a RECORD's child elements whose
// names are pipeline inputs (ReaderFrame.h, kQsoInputFields) carry the values.
// Element names are compared in any letter case, as ADIF compares its tags;
// the first element of a name in a record counts; a header, attributes,
// application-defined and unknown fields are ignored.
//
// Bytes: a UTF-16 file (byte-order mark, or without one when the bytes hold a
// zero, read as little endian up to its first zero unit) is converted to UTF-8;
// other files are UTF-8 when valid and Windows-1252 otherwise, whatever their
// encoding declaration says. Values lose leading and trailing blanks and line
// breaks, and a line break inside a value becomes a blank, as in ADIF.
//
// Size: a value is kept to kReaderValueTake (ReaderFrame.h); a tag (with its
// attributes), comment or processing instruction longer than the cap refuses
// the file, since the parser would hold it whole. The workers' cancel request
// is looked at as the document is parsed and ends the parse quietly.
#include "import/LogTextStream.h"
#include "import/QsoPipeline.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The contacts of one ADX document: every value in one buffer, one row of
// lengths per contact, in the order of kQsoInputFields.
struct AdxRecords {
  std::string values;
  std::vector<uint64_t> starts;   // offset in values of each contact's first value
  std::vector<uint32_t> lengths;  // per contact, one length per input
  size_t size() const { return starts.size(); }
};

// Parses an ADX document held in memory (the file's bytes) and appends its
// contacts to records. Returns the number of contacts appended; on a document
// that is not well-formed XML or holds overlong markup nothing is appended, 0
// is returned and error says where and why.
int64_t LoadAdxData(std::string_view bytes, AdxRecords& records, std::string& error);

// Reads the ADX file at path (empty: CurrentLogSource->File) into records and
// posts the reading status text once the file is open. Returns the number of
// contacts; -1 when the file cannot be opened or is empty (no message), 0
// with error set when it is not well-formed XML, holds overlong markup or does
// not fit in memory, 0 without error when it holds no contact or the read was
// cancelled. What its two passes took of the file is appended to taken, when given.
int64_t LoadAdxFile(AdxRecords& records, std::string& error, const std::string& path = "",
                    std::vector<LogFileRead>* taken = nullptr);

// The inputs of contact i as the reader hands them to the pipeline (every
// input upper-cased, as the ADIF reader does).
void ReadAdxContact(const AdxRecords& records, size_t i, QsoInputs& in);

// Reader thread of log type 2: reads CurrentLogSource->File in the reader
// frame (ReaderFrame.h), parameter being the data of Event_LogLoaded.
void ReadAdxLog(int64_t parameter);
