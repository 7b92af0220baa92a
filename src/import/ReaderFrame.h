#pragma once
// The frame every log reader runs in. It creates the check database, opens the
// reader's source, hands each contact to the normalisation pipeline inside one
// transaction, shows progress and error boxes, commits, stores the row count
// in ProgramState->ldbrows, keeps the report and posts Event_LogLoaded. A
// reader supplies only its source: open, next contact, close. A contact comes
// as pipeline inputs, so text records, XML elements and database rows all fit.
//
//   void ReadSomeLog(int64_t parameter) {
//     SomeSource src;
//     LogReader r;
//     r.open = [&](std::string& error) { ...; return contacts; };
//     r.next = [&](QsoInputs& in) { ...fill in...; return true; };  // false: no more
//     r.close = [&] { ...release... };
//     ReaderFrame_Run(r, parameter);
//   }
#include "import/LogTextStream.h"
#include "import/QsoPipeline.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct LogReader {
  // Opens the source and returns the number of contacts it holds, against
  // which progress is counted; 0 or below: nothing to read (no transaction).
  // A failure the user must see goes into error and is shown in a box.
  std::function<int64_t(std::string& error)> open;
  // Fills the inputs of the next contact (every input, an absent one empty);
  // false when the source has no more.
  std::function<bool(QsoInputs& in)> next;
  // Releases the source; called once after open, whatever happened.
  std::function<void()> close;
  // Set by next (which then returns false) when the source fails part-way:
  // the read is rolled back and the text shown, so no half log is checked.
  std::string failure;
  // Set by next (which then returns false) when the text of the file ended
  // inside its last contact and next left it out: a line without its break
  // that holds fewer fields than its kind, a record cut inside a value; and
  // in a file longer than it was when its read began, any last line without
  // its break or record without its end mark. The frame decides once the
  // last contact is read: a file that grew while it was read, or grows soon
  // after (LogFileGrowsSoon), is being written, and the contact is left out
  // with a note (ReadReport::note); in one that does not, the text it makes
  // is the read's failure (the file is cut). Made only then: it may look up
  // the line of the file where the contact begins.
  std::function<std::string()> unfinished;
  // For a read left unfinished in a file that grew (optional): how many
  // whole contacts the file holds, as it stands, after the first read ones
  // (CountWholeAfter): the one being written, once ended, and those its
  // logger wrote after it, which the read left out too and its note counts.
  std::function<int64_t(int64_t read)> wholeAfter;
  // A log read from a text file: its path, and its stamp when its read
  // began (not known: the frame takes it before open). The frame compares
  // the file with it once open has read what it reads (the count, a scan or
  // the whole file) and after the last contact: the read fails, rolled back,
  // when the path names another file or none, the file is shorter or was
  // written at its old size, or is longer with other bytes where a pass read
  // it (LogFileChangedSince), or fewer contacts came than open counted. The
  // file changed while it was read (a program rewriting its export), and what
  // was read is part of one text and part of another. A file that only grows
  // is read with what it gained.
  std::string textFile;
  LogFileStamp textFileStamp;
  // What the passes over the file before its stream's took of it (a count, a
  // scan), each compared with the file as the stream's own read is.
  std::vector<LogFileRead> textFileReads;
  // The stream that reads the file after open, compared too (by its
  // descriptor) when it is open; null when the source holds no stream then.
  const LogTextStream* textStream = nullptr;
  unsigned skip = 0;     // QsoStep bits of the steps this reader leaves out
  QsoSequence sequence;  // the reader's steps in its order; empty: the ADIF sequence
};

// Every pipeline input with its ADIF field name.
struct QsoInputField {
  std::string_view name;
  std::string QsoInputs::*field;
};
inline constexpr QsoInputField kQsoInputFields[] = {
    {"MODE", &QsoInputs::MODE},         {"SUBMODE", &QsoInputs::SUBMODE},   {"QSO_DATE", &QsoInputs::QSO_DATE},
    {"CALL", &QsoInputs::CALL},         {"TIME_ON", &QsoInputs::TIME_ON},   {"TIME_OFF", &QsoInputs::TIME_OFF},
    {"FREQ", &QsoInputs::FREQ},         {"BAND", &QsoInputs::BAND},         {"SAT_NAME", &QsoInputs::SAT_NAME},
    {"WKD", &QsoInputs::WKD},           {"NAME", &QsoInputs::NAME},         {"QTH", &QsoInputs::QTH},
    {"GRIDSQUARE", &QsoInputs::GRIDSQUARE}, {"MY_GRIDSQUARE", &QsoInputs::MY_GRIDSQUARE},
    {"CQZ", &QsoInputs::CQZ},           {"ITUZ", &QsoInputs::ITUZ},         {"IOTA", &QsoInputs::IOTA},
    {"CONT", &QsoInputs::CONT},         {"TX_PWR", &QsoInputs::TX_PWR},     {"TX_POWER", &QsoInputs::TX_POWER},
    {"RX_PWR", &QsoInputs::RX_PWR},     {"STATE", &QsoInputs::STATE},       {"CNTY", &QsoInputs::CNTY},
    {"SWL", &QsoInputs::SWL},           {"COMMENT", &QsoInputs::COMMENT},   {"NOTES", &QsoInputs::NOTES}};

// Longest input value in bytes. A longer one is cut to it (at a character
// boundary) and the contact gets an error line naming the field.
inline constexpr size_t kReaderFieldCap = 65536;
// What a reader that cuts a longer value keeps of it, at a character: the
// upper case may halve a text's bytes (ı → I), and a value cut here still
// comes out over the cap, so the frame cuts it and names the field.
inline constexpr size_t kReaderValueTake = 2 * kReaderFieldCap + 4;
// What a reader keeps of a value: up to kReaderValueTake bytes, cut at a character.
inline std::string_view ReaderValueTaken(std::string_view v) {
  if (v.size() <= kReaderValueTake) return v;
  size_t cut = kReaderValueTake;
  while (cut > kReaderValueTake - 4 && (static_cast<unsigned char>(v[cut]) & 0xC0) == 0x80) --cut;
  return v.substr(0, cut);
}

// Seconds a logbook's own database work may take in a read (site setting
// "LogbookReadSeconds", default 600): SQLite's work on an SQLite logbook, the
// Access reader program's whole run on an Access file.
std::chrono::seconds LogbookReadBound();

// True when the log file grows past start (s: its stream, as LogFileGrew
// takes it) now or within the site setting "LogCutWatchMs" (default 1000)
// milliseconds; false at that bound or a cancel. A logger writes a contact in
// parts a little apart, and a read or a check of a small file can end between
// two of them: a file that ends inside a contact is being written when it
// grows soon after, and was cut by a crash when it does not. The refusal of a
// cut file waits the bound.
bool LogFileGrowsSoon(const std::string& path, const LogFileStamp& start, const LogTextStream* s);

// Runs reader on the calling (worker) thread. parameter travels unchanged as
// the data of Event_LogLoaded. A read that the workers' cancel request stops
// is rolled back, leaves ldbrows at 0, shows nothing and posts no event.
void ReaderFrame_Run(LogReader& reader, int64_t parameter);

// Runs reader on the frame with its source read one thread ahead of the
// pipeline: produce fills the next contact's inputs and returns 1, or 0 at the
// end, or -1 with failure set. Contacts travel in batches through a short
// queue, so the source's work (a database's sort and row reads, a log file's
// field reads) overlaps the normalisation. reader.open stays the caller's;
// next and close are set here, and release frees the source once the
// read-ahead thread has stopped.
void RunReaderReadingAhead(LogReader& reader, std::function<int(QsoInputs& in, std::string& failure)> produce,
                           std::function<void()> release, int64_t parameter);

// Empties the status-bar fields and the progress bar the frame fills (also
// when a reader hands its file to another one before the frame runs).
void ReaderFrame_ClearStatus();

// The reader thread of a log type; nullptr for a number that is no log type
// the program reads (a profile may hold any).
using ReaderThread = void (*)(int64_t parameter);
ReaderThread ReaderThreadOf(int64_t logType);

// Figures of the last read (its note for the main loop; tests and the checklog tool).
struct ReadReport {
  int64_t records = -1;  // what open returned
  int64_t stored = 0, duplicates = 0, droppedMode = 0, droppedBand = 0, droppedCall = 0, notStored = 0;
  int64_t capped = 0;  // contacts with a value cut to kReaderFieldCap
  bool committed = false;
  bool cancelled = false;
  std::string error;  // why the read stopped or the commit failed
  // What a read that was stored left out, and why: the main loop shows it in
  // a box once the check of that read has ended, so the log opened again as
  // the box asks is read, not refused while that check runs.
  std::string note;
};
ReadReport ReaderFrame_LastReport();

// Tests: called on the frame's thread with each progress value it posts.
extern std::function<void(int64_t percent)> ReaderFrame_ProgressForTests;
