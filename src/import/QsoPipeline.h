#pragma once
// The normalisation pipeline: the one path by which every log reader (ADIF,
// ADX, text logs, Access/dBase, SQLite/MySQL) turns one contact of its source
// into one row of the `log` table of the check database.
//
// A reader fills a QsoInputs record per contact (texts named by their ADIF
// fields; a missing field is the empty text) and calls QsoPipeline_Run, which
// runs the steps in their fixed order on the pipeline's QsoRecord, hands the
// row to the pipeline's writer thread and clears the record. The writer
// inserts the rows in the order they were handed over with one prepared
// INSERT (bound parameters, so every value is stored exactly as the source
// gave it), overlapping the database's work with the next contacts' steps. A
// reader that leaves a
// step out names it in QsoPipeline::skip. The individual steps are public too,
// for readers that run a step on their own first (the text logs' mode step).
//
// Typical reader:
//   QsoPipeline pl;
//   QsoPipeline_Begin(pl, ProgramState->ldb, CurrentLogSource->LogType);
//   for (each contact) { QsoInputs in; ...fill...; QsoPipeline_Run(pl, in); }
//   QsoPipeline_Commit(pl);   // 1 committed, 0 failed (pl.lastError says why)
//   QsoPipeline_End(pl);      // always; rolls back when not committed
// counts[] of the written outcomes (stored, duplicate, not stored) are whole
// once Commit or End has returned.
#include "qso/QsoRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The pipeline inputs of one contact, named by their ADIF fields.
struct QsoInputs {
  std::string MODE, SUBMODE, QSO_DATE, CALL, TIME_ON, TIME_OFF, FREQ, BAND, SAT_NAME, WKD, NAME, QTH;
  std::string GRIDSQUARE, MY_GRIDSQUARE, CQZ, ITUZ, IOTA, CONT, TX_PWR, TX_POWER, RX_PWR, STATE, CNTY, SWL;
  std::string COMMENT, NOTES;
  std::string overlong;  // names of inputs the reader cut to its field cap, blank-separated
};

// What became of one contact.
enum QsoOutcome : int {
  Qso_Stored = 0,       // one row written
  Qso_Duplicate = 1,    // the row repeats a stored one (unique index): not stored
  Qso_DroppedMode = 2,  // mode not taken (phone, empty, ...)
  Qso_DroppedBand = 3,  // frequency outside every band
  Qso_DroppedCall = 4,  // excluded call (DXKeeper "!" calls)
  Qso_NotStored = 5,    // the database refused the row for another reason
};

// Steps a reader may leave out (bit set in QsoPipeline::skip).
enum QsoStep : unsigned {
  Step_OwnGrid = 1u << 0,
  Step_Comment = 1u << 1,
  Step_County = 1u << 2,
  Step_Swl = 1u << 3,
};

struct QsoPipelineIndex;  // look-up tables over the reference data, built by Begin
struct QsoRowWriter;      // the thread that inserts the rows, started by Begin
struct QsoPipeline;

// One step of a reader's sequence: takes its inputs from in and works on the
// pipeline's record. Qso_Stored: the contact goes on; any other outcome ends it
// (nothing is written). Each reader names its own short sequence of these.
using QsoSequenceStep = QsoOutcome (*)(QsoPipeline& pl, const QsoInputs& in);
using QsoSequence = std::span<const QsoSequenceStep>;

struct QsoPipeline {
  QsoRecord q;                   // the working record; cleared after every contact
  int64_t logType = 0;           // CurrentLogSource->LogType of the log being read
  unsigned skip = 0;             // QsoStep bits (steps of the ADIF sequence left out)
  QsoSequence sequence;          // the reader's steps; empty: the ADIF sequence
  int64_t errorStateCount = 0;   // per-log counters of error_state, error_cq, error_itu
  int64_t errorCqCount = 0;
  int64_t errorItuCount = 0;
  int64_t processed = 0;         // contacts handled (dropped or past the band step)
  int64_t counts[6] = {};        // per QsoOutcome
  std::string lastError;         // database error of the last refused row or failed commit
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  bool inTransaction = false;
  std::shared_ptr<QsoRowWriter> writer;  // stops its thread when the last holder lets go
  std::shared_ptr<const QsoPipelineIndex> index;
  // Zone keys whose entity list names a given entity, per entity (zone checks).
  std::unordered_map<std::string, std::vector<std::string>> cqCandidates, ituCandidates;
};

// The look-up tables of a pipeline over the reference data as it is now (a
// data-pack re-import since the last log is seen), the entity patterns
// included. A reader builds them on another thread while it makes the check
// database.
std::shared_ptr<const QsoPipelineIndex> QsoPipeline_BuildTables();
// Prepares the INSERT on db, takes the look-up tables (built here when null),
// opens the transaction and starts the writer. Returns 1, or 0 when db is null
// or the statement cannot be prepared (lastError says why).
int QsoPipeline_Begin(QsoPipeline& pl, sqlite3* db, int64_t logType,
                      std::shared_ptr<const QsoPipelineIndex> tables = nullptr);
// Runs the reader's sequence on one contact; the record is cleared afterwards.
// A dropping step's outcome is returned (and counted) at once. Otherwise the
// row goes to the writer and Qso_Stored is returned; whether the database
// took it is counted in counts[] by Commit.
QsoOutcome QsoPipeline_Run(QsoPipeline& pl, const QsoInputs& in);
// The sequence alone: pl.q holds the normalised contact (Qso_Stored: ready to be
// written) or what the dropping step left. Needs no database.
QsoOutcome QsoPipeline_Normalize(QsoPipeline& pl, const QsoInputs& in);
// Waits until the writer has inserted every row handed over, then commits the
// transaction: 1 on success, 0 on failure (lastError set).
int QsoPipeline_Commit(QsoPipeline& pl);
// Stops the writer (rows not yet written are dropped), rolls back an open
// transaction and releases the statement.
void QsoPipeline_End(QsoPipeline& pl);

// ---- Sequence steps: each takes its own inputs (named below) and calls the step of the same name ----

QsoOutcome QsoSeq_Mode(QsoPipeline& pl, const QsoInputs& in);        // MODE, SUBMODE; may drop
QsoOutcome QsoSeq_Date(QsoPipeline& pl, const QsoInputs& in);        // QSO_DATE
QsoOutcome QsoSeq_Call(QsoPipeline& pl, const QsoInputs& in);        // CALL; may drop (DXKeeper "!")
QsoOutcome QsoSeq_Time(QsoPipeline& pl, const QsoInputs& in);        // TIME_ON, TIME_OFF; reports a missing time
QsoOutcome QsoSeq_TimeFields(QsoPipeline& pl, const QsoInputs& in);  // TIME_ON, TIME_OFF stored as given
QsoOutcome QsoSeq_Band(QsoPipeline& pl, const QsoInputs& in);        // FREQ into qrg, BAND; may drop
// The contact counts as handled (progress); a value the reader cut gets its error line.
QsoOutcome QsoSeq_Counted(QsoPipeline& pl, const QsoInputs& in);
QsoOutcome QsoSeq_Satellite(QsoPipeline& pl, const QsoInputs& in);    // SAT_NAME when given
QsoOutcome QsoSeq_PlainFields(QsoPipeline& pl, const QsoInputs& in);  // WKD, NAME, QTH stored exactly
QsoOutcome QsoSeq_Grid(QsoPipeline& pl, const QsoInputs& in);         // GRIDSQUARE
QsoOutcome QsoSeq_OwnGrid(QsoPipeline& pl, const QsoInputs& in);      // MY_GRIDSQUARE (empty: the user's)
QsoOutcome QsoSeq_CqZone(QsoPipeline& pl, const QsoInputs& in);       // CQZ
QsoOutcome QsoSeq_ItuZone(QsoPipeline& pl, const QsoInputs& in);      // ITUZ
QsoOutcome QsoSeq_Iota(QsoPipeline& pl, const QsoInputs& in);         // IOTA
QsoOutcome QsoSeq_Continent(QsoPipeline& pl, const QsoInputs& in);    // CONT
QsoOutcome QsoSeq_Power(QsoPipeline& pl, const QsoInputs& in);        // TX_PWR, TX_POWER, RX_PWR
QsoOutcome QsoSeq_StateField(QsoPipeline& pl, const QsoInputs& in);   // STATE when given
QsoOutcome QsoSeq_County(QsoPipeline& pl, const QsoInputs& in);       // CNTY
QsoOutcome QsoSeq_Swl(QsoPipeline& pl, const QsoInputs& in);          // SWL
QsoOutcome QsoSeq_Comment(QsoPipeline& pl, const QsoInputs& in);      // COMMENT, else NOTES
QsoOutcome QsoSeq_State(QsoPipeline& pl, const QsoInputs& in);
QsoOutcome QsoSeq_NationalGrid(QsoPipeline& pl, const QsoInputs& in);
QsoOutcome QsoSeq_Distance(QsoPipeline& pl, const QsoInputs& in);
QsoOutcome QsoSeq_CountryRules(QsoPipeline& pl, const QsoInputs& in);
QsoOutcome QsoSeq_ZoneChecks(QsoPipeline& pl, const QsoInputs& in);

// The ADIF reader's sequence (also the one of a pipeline without its own).
extern const QsoSequence kAdifSequence;

// ---- Steps (each on the pipeline's record) ----

// Mode step: 1 taken (mode and mode flags set), 0 dropped (handled raised by
// one, record untouched). Text logs pass an empty submode.
int NormalizeQsoMode(std::string_view mode, std::string_view submode, QsoRecord& q, int64_t& handled);
void QsoStep_Date(QsoRecord& q, std::string_view qsoDate);
// 0 when the contact is to be skipped (excluded call), else 1.
int QsoStep_Call(QsoPipeline& pl, std::string_view call);
void QsoStep_Time(QsoRecord& q, std::string_view timeOn, std::string_view timeOff);
// 0 when the frequency lies in no band (contact dropped), else 1.
int QsoStep_Band(QsoRecord& q, std::string_view band, int64_t logType);
void QsoStep_Grid(QsoRecord& q, std::string_view grid);
void QsoStep_OwnGrid(QsoRecord& q, std::string_view myGrid);
void QsoStep_CqZone(QsoRecord& q, std::string_view cqz);
void QsoStep_ItuZone(QsoRecord& q, std::string_view ituz);
void QsoStep_Iota(QsoRecord& q, std::string_view iota);
void QsoStep_Continent(QsoRecord& q, std::string_view cont);
void QsoStep_Power(QsoRecord& q, std::string_view txPwr, std::string_view txPower, std::string_view rxPwr);
void QsoStep_County(QsoPipeline& pl, std::string_view cnty);
void QsoStep_Swl(QsoRecord& q, std::string_view swl);
void QsoStep_Comment(QsoPipeline& pl, std::string_view comment);
void QsoStep_State(QsoPipeline& pl);
void QsoStep_NationalGrid(QsoRecord& q);
void QsoStep_Distance(QsoRecord& q);
void QsoStep_CountryRules(QsoPipeline& pl);
void QsoStep_ZoneChecks(QsoPipeline& pl);
