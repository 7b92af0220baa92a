// The pipeline frame (begin, run, commit), the row INSERT and the first steps:
// mode, date, call, time, band, grid, zones, IOTA, continent, power, county, SWL.
#include "import/QsoPipeline.h"

#include "import/QsoPipelineInternal.h"
#include "qso/QsoAnalysis.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

using namespace pipeline_detail;

// ------------------------------------------------------------------ helpers

namespace pipeline_detail {

// Width is counted in characters, not bytes, and the result has exactly that many: "7" at width 2
// with '0' becomes "07", while "123" is cut to "12".
std::string PadLeft(std::string_view v, size_t width, char fill) {
  size_t n = Utf8Length(v);
  if (n >= width) return std::string(Utf8Left(v, width));
  return std::string(width - n, fill) + std::string(v);
}

// Reads the digits at the start and stops at the first other sign, so "2024-03" gives 2024 and an
// empty text gives 0. At most 18 digits are taken, which still fit an int64_t.
int64_t LeadingNumberOf(std::string_view s) {
  int64_t n = 0;
  for (size_t i = 0; i < s.size() && i < 18 && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10 + (s[i] - '0');
  return n;
}

// Reads an integer prefix after leading blanks: a sign, then "$" for hexadecimal or "%" for
// binary. "$1F" gives 31, "-%101" gives -5 and "12.5" gives 12; a text without a number gives 0.
// The limit of 15 digits keeps even a hexadecimal value below 2^60.
int64_t ValueNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') base = 16, ++i;
  else if (i < s.size() && s[i] == '%') base = 2, ++i;
  int64_t n = 0;
  for (int digits = 0; i < s.size() && digits < 15; ++i, ++digits) {
    char c = s[i];
    // A sign that is no digit in any base becomes 99, so the one comparison with base ends the
    // number for it and for digits too large for the base.
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
    if (d >= base) break;
    n = n * base + d;
  }
  return neg ? -n : n;
}

// The steps that check or report a field ask this first, so a contact that can count for no award
// neither has that field worked on nor adds a message about it.
bool Gate(const QsoRecord& q) { return !IsAgbOnlyOtherModeQso(q) && !IsNoAwardQso(q); }

// Reports a bad value of a contact that is kept: the message gets the call, the date and, after
// ">", the value as given. The call and date steps must have run, or those parts are blank.
void ValueError(QsoRecord& q, std::string_view kind, std::string_view value, std::string_view tail) {
  std::string t(kind);
  t += q.callsign;
  t += " - ";
  t += q.qsodateformatted;
  t += " - >";
  t += value;
  t += tail;
  AppendRunningError(q, t);
}

// The pointer leads into the index and is valid only as long as the index lives. A missing key
// gives null, never an empty list, so callers may use front() on what they get.
const std::vector<uint32_t>* Find(const QsoPipelineIndex::Positions& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

int64_t FindFirst(const QsoPipelineIndex::First& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? -1 : static_cast<int64_t>(it->second);
}

}  // namespace pipeline_detail

// Open addressing over a power of two, at least twice the number of calls, so "& (n - 1)" picks a
// slot: 9 calls need 18 and get 32. A slot holds the entry's position plus one, and 0 means free.
// The entries keep their positions; only the slots are filled anew when the table grows.
void QsoPipelineIndex::CallTable::Reserve(size_t calls) {
  size_t n = 16;
  while (n < calls * 2) n *= 2;
  if (n <= slots.size()) return;
  slots.assign(n, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    size_t at = std::hash<std::string_view>{}(entries[i].first) & (n - 1);
    while (slots[at]) at = (at + 1) & (n - 1);
    slots[at] = static_cast<uint32_t>(i + 1);
  }
  entries.reserve(calls);
}

// Finds the entry of a call or adds an empty one. The returned reference lies in a growing vector,
// so it must not be kept across the next new call.
QsoPipelineIndex::CallEntry& QsoPipelineIndex::CallTable::operator[](const std::string& call) {
  // At least half of the slots stay free, which is what ends the probing loops here and in Find.
  // The ninth call in a table of 16 slots (18 > 16) makes it grow to 32; the very first call makes
  // the first 16.
  if ((entries.size() + 1) * 2 > slots.size()) Reserve(entries.size() + 1);
  const size_t mask = slots.size() - 1;
  size_t at = std::hash<std::string_view>{}(call) & mask;
  for (; slots[at]; at = (at + 1) & mask)
    if (entries[slots[at] - 1].first == call) return entries[slots[at] - 1].second;
  entries.emplace_back(call, CallEntry{});
  slots[at] = static_cast<uint32_t>(entries.size());
  return entries.back().second;
}

const QsoPipelineIndex::CallEntry* QsoPipelineIndex::CallTable::Find(std::string_view call) const {
  // A table that was never filled has no slots, and the mask below would wrap around to all ones.
  if (slots.empty()) return nullptr;
  const size_t mask = slots.size() - 1;
  for (size_t at = std::hash<std::string_view>{}(call) & mask; slots[at]; at = (at + 1) & mask)
    if (entries[slots[at] - 1].first == call) return &entries[slots[at] - 1].second;
  return nullptr;
}

namespace {

// Gathers all positions of a key in list order, so a name that occurs twice gives a list of two;
// the county step relies on this to notice names that are not unique.
template <class V>
void AddPositions(QsoPipelineIndex::Positions& m, const V& arr, std::string (*key)(const typename V::value_type&)) {
  for (size_t i = 0; i < arr.size(); ++i) m[key(arr[i])].push_back(static_cast<uint32_t>(i));
}
// Keeps one position per call and club. When a call stands in a list twice the first entry wins,
// since a slot that is no longer negative is left alone.
template <class V>
void AddClub(QsoPipelineIndex& ix, int club, const V& arr) {
  for (size_t i = 0; i < arr.size(); ++i) {
    int32_t& slot = ix.calls[arr[i].call].club[club];
    if (slot < 0) slot = static_cast<int32_t>(i);
  }
}

// Unlike the other clubs, a call keeps all its entries here, because each is valid for its own
// span of dates and the call step picks by the date of the contact. The call's entry stores the
// number of its list in ix.lists; a negative number means no list yet.
template <class V>
void AddKrv(QsoPipelineIndex& ix, int32_t QsoPipelineIndex::CallEntry::*list, const V& arr) {
  for (size_t i = 0; i < arr.size(); ++i) {
    int32_t& slot = ix.calls[arr[i].call].*list;
    if (slot < 0) {
      slot = static_cast<int32_t>(ix.lists.size());
      ix.lists.emplace_back();
    }
    ix.lists[static_cast<size_t>(slot)].push_back(static_cast<uint32_t>(i));
  }
}

// Turns the member, county and area lists into lookups by position. The positions are only right
// while the vectors in Clubs stay as they are, so a change of those lists needs a new index.
// Without Clubs the index is empty and the lookups find nothing.
std::shared_ptr<const QsoPipelineIndex> BuildIndex() {
  auto ix = std::make_shared<QsoPipelineIndex>();
  if (!Clubs) return ix;
  const ClubData& c = *Clubs;
  // The sum is an upper bound, as many calls are in several lists; reserving it at once spares the
  // table from growing while it is filled.
  ix->calls.Reserve(c.MembersKrvP.size() + c.MembersKrv.size() + c.MembersCdg.size() + c.MembersCzKrv.size() +
                    c.MembersNdg.size() + c.MembersBcs.size() + c.Members30Mdg.size() + c.MembersFt4dmc.size() +
                    c.MembersFt8dmc.size() + c.MembersErc.size() + c.MembersAgb.size() + c.MembersYb6dxc.size());
  AddKrv(*ix, &QsoPipelineIndex::CallEntry::krvP, c.MembersKrvP);
  AddKrv(*ix, &QsoPipelineIndex::CallEntry::krv, c.MembersKrv);
  AddPositions(ix->krvPByNumber, c.MembersKrvP, +[](const MemberP& m) { return m.krv; });
  // The second argument is the club number. It must agree with kClubColumns and ClubRecord,
  // otherwise a number from one list lands in the column of another club.
  AddClub(*ix, 0, c.MembersCdg);
  AddClub(*ix, 1, c.MembersCzKrv);
  AddClub(*ix, 2, c.MembersNdg);
  AddClub(*ix, 3, c.MembersBcs);
  AddClub(*ix, 4, c.Members30Mdg);
  AddClub(*ix, 5, c.MembersFt4dmc);
  AddClub(*ix, 6, c.MembersFt8dmc);
  AddClub(*ix, 7, c.MembersErc);
  AddClub(*ix, 8, c.MembersAgb);
  AddClub(*ix, 9, c.MembersYb6dxc);
  AddPositions(ix->countyByName, c.Counties, +[](const county& x) { return x.county; });
  AddPositions(ix->municipalityByName, c.Municipalities, +[](const county& x) { return x.county; });
  // emplace leaves an existing key alone, so the first entry of an area counts, here as in the
  // maps below.
  for (size_t i = 0; i < c.Counties.size(); ++i) ix->countyByArea.emplace(c.Counties[i].area, static_cast<uint32_t>(i));
  for (size_t i = 0; i < c.Municipalities.size(); ++i)
    ix->municipalityByArea.emplace(c.Municipalities[i].area, static_cast<uint32_t>(i));
  for (size_t i = 0; i < c.EuAreas.size(); ++i) ix->euAreas.emplace(c.EuAreas[i].area, static_cast<uint32_t>(i));
  if (Dictionaries) {
    auto boxes = [](const std::unordered_map<std::string, zones>& m, std::unordered_map<std::string, QsoPipelineIndex::Box>& out) {
      for (const auto& [key, z] : m) {
        if (z.poly.empty() && z.poly_alter.empty()) continue;
        // The box starts inside out, so the first point sets all four sides. It spans both rings
        // of the zone; a zone without points was skipped above and gets no box.
        QsoPipelineIndex::Box b{1e9, -1e9, 1e9, -1e9};
        for (const auto* ring : {&z.poly, &z.poly_alter})
          for (const coords& c : *ring)
            b.lonMin = std::min(b.lonMin, c.lon), b.lonMax = std::max(b.lonMax, c.lon),
            b.latMin = std::min(b.latMin, c.lat), b.latMax = std::max(b.latMax, c.lat);
        out.emplace(key, b);
      }
    };
    boxes(Dictionaries->CqZones, ix->cqBoxes);
    boxes(Dictionaries->ItuZones, ix->ituBoxes);
  }
  // ONAnz is the last used position, not a count, hence "<=" in the loop; -1 without a program
  // state means the loop does not run.
  int64_t last = ProgramState ? ProgramState->ONAnz : -1;
  for (int64_t i = 0; i <= last && i < static_cast<int64_t>(c.OnStations.size()); ++i)
    ix->onStations.emplace(c.OnStations[static_cast<size_t>(i)].call, static_cast<uint32_t>(i));
  return ix;
}

// The written columns of the `log` table in the order of the INSERT, each
// with its record field (a text or an integer).
struct LogColumnField {
  // Exactly one of text and number is set in each row; the loops over kColumns choose the kind by
  // testing text.
  const char* name;
  std::string QsoRecord::*text;
  int64_t QsoRecord::*number;
};
// The field name serves as the column name too, so a record field written to the table must be
// called exactly like its column.
#define TEXT_COLUMN(f) {#f, &QsoRecord::f, nullptr}
#define NUMBER_COLUMN(f) {#f, nullptr, &QsoRecord::f}
// This order fixes the INSERT's parameters, the layout of a packed row and the places in boundText
// and boundNumber. ResetRecord clears just these fields, so a field of QsoRecord that is not
// listed keeps its value from one contact to the next.
const LogColumnField kColumns[] = {
    TEXT_COLUMN(callsign),      TEXT_COLUMN(callsign_cut), TEXT_COLUMN(callsign_portable), TEXT_COLUMN(callsign_bare),
    TEXT_COLUMN(mode),          NUMBER_COLUMN(qsodate),    TEXT_COLUMN(qsodateformatted),  TEXT_COLUMN(time_on),
    TEXT_COLUMN(time_off),      TEXT_COLUMN(pfx),          TEXT_COLUMN(sfx),               TEXT_COLUMN(qrg),
    TEXT_COLUMN(band),          TEXT_COLUMN(name),         TEXT_COLUMN(qth),               TEXT_COLUMN(grid),
    TEXT_COLUMN(cq),            TEXT_COLUMN(cq_calc),      TEXT_COLUMN(itu),               TEXT_COLUMN(itu_calc),
    TEXT_COLUMN(iota),          NUMBER_COLUMN(ybiota),     TEXT_COLUMN(dxcc),              TEXT_COLUMN(dxccdmc),
    TEXT_COLUMN(wae),           TEXT_COLUMN(waedmc),       TEXT_COLUMN(cont),              TEXT_COLUMN(contdmc),
    TEXT_COLUMN(comment),       TEXT_COLUMN(satname),      NUMBER_COLUMN(yl),              NUMBER_COLUMN(mm),
    NUMBER_COLUMN(p),           TEXT_COLUMN(rx_pwr),       TEXT_COLUMN(tx_pwr),            TEXT_COLUMN(worked),
    TEXT_COLUMN(wab),           TEXT_COLUMN(lh),           TEXT_COLUMN(dxda),              TEXT_COLUMN(area),
    TEXT_COLUMN(euarea),        TEXT_COLUMN(ft8area),      TEXT_COLUMN(region),            TEXT_COLUMN(state),
    TEXT_COLUMN(state_calc),    TEXT_COLUMN(cnty),         TEXT_COLUMN(cnty2),             TEXT_COLUMN(cnty3),
    TEXT_COLUMN(spec),          NUMBER_COLUMN(swl),        TEXT_COLUMN(lwra),              TEXT_COLUMN(sota),
    TEXT_COLUMN(whpa),          TEXT_COLUMN(wwff),         TEXT_COLUMN(wota),              TEXT_COLUMN(cdgno),
    TEXT_COLUMN(czkrvno),       TEXT_COLUMN(krvno),        TEXT_COLUMN(ndgno),             TEXT_COLUMN(no30mdg),
    TEXT_COLUMN(ft4dmcno),      TEXT_COLUMN(ft8dmcno),     TEXT_COLUMN(ercno),             TEXT_COLUMN(bcsno),
    TEXT_COLUMN(agbno),         TEXT_COLUMN(yb6dxcno),     NUMBER_COLUMN(valid_krv),       NUMBER_COLUMN(valid_cdg),
    NUMBER_COLUMN(valid_czkrv), NUMBER_COLUMN(valid_ndg),  NUMBER_COLUMN(valid_30mdg),     NUMBER_COLUMN(valid_ft4dmc),
    NUMBER_COLUMN(valid_ft8dmc), NUMBER_COLUMN(valid_erc), NUMBER_COLUMN(valid_bcs),       NUMBER_COLUMN(valid_agb),
    NUMBER_COLUMN(valid_yb6dxc), TEXT_COLUMN(error),       TEXT_COLUMN(error_cq),          TEXT_COLUMN(error_itu),
    TEXT_COLUMN(error_state),   TEXT_COLUMN(mygrid),       NUMBER_COLUMN(dist)};
#undef TEXT_COLUMN
#undef NUMBER_COLUMN

// Both lists come from kColumns, so there is one mark for each name: "INSERT INTO log
// (callsign,callsign_cut,...) VALUES (?,?,...)".
std::string InsertSql() {
  std::string names, marks;
  for (const LogColumnField& c : kColumns) {
    names += names.empty() ? "" : ",";
    names += c.name;
    marks += marks.empty() ? "?" : ",?";
  }
  return "INSERT INTO log (" + names + ") VALUES (" + marks + ")";
}

// Empties the record but keeps the texts' memory for the next contact.
void ResetRecord(QsoRecord& q) {
  for (const LogColumnField& c : kColumns) {
    if (c.text) (q.*c.text).clear();
    else q.*c.number = 0;
  }
}

// Ends a contact that is not handed to the writer: its outcome is counted on the pipeline's
// thread. Contacts that are handed over are counted by the writer and reach pl.counts through
// Drain.
QsoOutcome Finish(QsoPipeline& pl, QsoOutcome o) {
  ++pl.counts[o];
  ResetRecord(pl.q);
  return o;
}

}  // namespace

// ------------------------------------------------------------------ writer

// The thread that inserts the rows. Rows travel to it packed, column by column
// in the INSERT's order (a text as its 4-byte length and its bytes, an integer
// as its 8 bytes), in batches through a short queue: packing copies only the
// bytes a row holds, and the writer binds them where they lie.
struct QsoRowWriter {
  // With 8 batches of 256 rows, up to 2048 rows wait in the queue, besides the batch being packed
  // and the one being written. That bounds the memory when reading is faster than the database.
  static constexpr size_t kBatchRows = 256;
  static constexpr size_t kQueued = 8;  // batches handed over and not yet written
  struct Batch {
    std::string bytes;
    size_t rows = 0;
  };
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  // Guards full, spare and writing, and the handing over of outcomes. The filling batch belongs to
  // the pipeline's thread alone and the bound copies to the writer's thread, so these need no
  // lock.
  std::mutex m;
  std::condition_variable changed;
  std::deque<Batch> full;    // in the order handed over
  std::vector<Batch> spare;  // written, for reuse
  bool writing = false;      // the writer holds a batch
  // Set under m so that no waiter misses it, but atomic because InsertBatch reads it between rows
  // without the lock.
  std::atomic<bool> stop = false;
  // The writer's outcomes; read under m once it has handed its batch back.
  int64_t counts[6] = {};
  std::string lastError;
  // What each parameter of the INSERT holds. A binding outlives the reset, and
  // most columns repeat from row to row (empty, "99999", 0), so a value equal
  // to the bound one is not bound again; texts are bound from these copies.
  std::vector<std::string> boundText;
  std::vector<int64_t> boundNumber;
  // 0 until the parameter has been bound once. Without it a first value of "" or 0 would look
  // equal to the initial copy and the parameter would stay NULL.
  std::vector<char> bound;
  Batch filling;  // the batch the pipeline's thread is packing
  std::thread thread;
};

namespace {

// Packs the record without separators; InsertBatch must read the same columns in the same order.
// "AB" takes 6 bytes, four for the length and two for the text. The line end after the last
// message in the error text is dropped first.
void PackRow(QsoRecord& q, std::string& out) {
  if (q.error.size() >= 2 && q.error.compare(q.error.size() - 2, 2, "\r\n") == 0) q.error.resize(q.error.size() - 2);
  for (const LogColumnField& c : kColumns) {
    if (c.text) {
      const std::string& v = q.*c.text;
      const auto n = static_cast<uint32_t>(v.size());
      out.append(reinterpret_cast<const char*>(&n), sizeof n).append(v);
    } else {
      const int64_t v = q.*c.number;
      out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
  }
}

// Writes the rows of a batch one by one; a row that fails is counted and the next one still goes
// in. Runs on the writer's thread without holding w.m, so the pipeline can pack the next batch
// meanwhile.
void InsertBatch(QsoRowWriter& w, const QsoRowWriter::Batch& b) {
  sqlite3_stmt* st = w.insert;
  // Every bind, step and reset takes the connection's (recursive) mutex;
  // holding it for the whole batch turns those into cheap re-entries. It also
  // keeps the error text of a row's step for that row.
  sqlite3_mutex* mu = sqlite3_db_mutex(w.db);
  sqlite3_mutex_enter(mu);
  const char* p = b.bytes.data();
  for (size_t r = 0; r < b.rows && !w.stop.load(std::memory_order_relaxed); ++r) {
    int i = 0;
    for (const LogColumnField& c : kColumns) {
      const bool same = w.bound[i];
      w.bound[i] = 1;
      // SQLite numbers parameters from 1, the vectors count from 0; from here on i is the
      // parameter and i - 1 the place in the vectors.
      ++i;
      if (c.text) {
        uint32_t n;
        // Copied with memcpy because the numbers lie at any byte offset behind texts of varying
        // length.
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        std::string& held = w.boundText[i - 1];
        if (!same || held.size() != n || std::memcmp(held.data(), p, n) != 0) {
          held.assign(p, n);
          // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so held may change only
          // together with a new bind, as here. data() is never null, so an empty text is stored as
          // an empty text and not as NULL.
          sqlite3_bind_text(st, i, held.data(), static_cast<int>(n), SQLITE_STATIC);
        }
        p += n;
      } else {
        int64_t v;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        if (!same || w.boundNumber[i - 1] != v) {
          w.boundNumber[i - 1] = v;
          sqlite3_bind_int64(st, i, v);
        }
      }
    }
    QsoOutcome out = Qso_Stored;
    if (sqlite3_step(st) != SQLITE_DONE) {
      // Only a breach of a UNIQUE constraint means that the contact is already in the table; every
      // other failure counts as not stored. The code and the text must be read before the reset
      // and the next row's step.
      out = (sqlite3_extended_errcode(w.db) == SQLITE_CONSTRAINT_UNIQUE) ? Qso_Duplicate : Qso_NotStored;
      w.lastError = sqlite3_errmsg(w.db);
    }
    ++w.counts[out];
    // The statement must be reset before it can be bound or stepped again; the bindings survive
    // this, which is what the comparison above builds on.
    sqlite3_reset(st);
  }
  sqlite3_mutex_leave(mu);
}

// Body of the writer's thread: takes the oldest batch, inserts it with the lock released and gives
// the emptied batch back. On stop it returns even when batches are still waiting; whoever needs
// them written calls Drain first.
void WriteRows(QsoRowWriter* w) {
  std::unique_lock lk(w->m);
  for (;;) {
    w->changed.wait(lk, [&] { return w->stop || !w->full.empty(); });
    if (w->stop) return;
    QsoRowWriter::Batch b = std::move(w->full.front());
    w->full.pop_front();
    w->writing = true;
    lk.unlock();
    InsertBatch(*w, b);
    // clear() keeps the capacity, so a batch taken from spare can be packed without allocating
    // again.
    b.bytes.clear();
    b.rows = 0;
    lk.lock();
    w->spare.push_back(std::move(b));
    // Cleared only after the insert, under the lock, together with the wake-up. Drain therefore
    // cannot take an empty queue for finished work while the last batch is still being written.
    w->writing = false;
    w->changed.notify_all();
  }
}

// Deleter of pl.writer. The thread is joined before anything it uses goes away, and the statement
// must still exist at this point, since its bindings are cleared here.
void StopWriter(QsoRowWriter* w) {
  {
    std::lock_guard lk(w->m);
    w->stop = true;
  }
  w->changed.notify_all();
  if (w->thread.joinable()) w->thread.join();
  sqlite3_clear_bindings(w->insert);  // the bound texts go with the writer
  delete w;
}

// Passes the filling batch to the writer and blocks while 8 batches are waiting. Batches keep
// their order, so of two equal contacts the one read first is stored and the later one is the
// duplicate.
void HandOver(QsoRowWriter& w) {
  std::unique_lock lk(w.m);
  w.changed.wait(lk, [&] { return w.stop || w.full.size() < QsoRowWriter::kQueued; });
  w.full.push_back(std::move(w.filling));
  // Moving a batch empties its bytes but only copies its row count. Without this line a new batch
  // would start at 256 rows and never meet the test in QsoPipeline_Run that hands it over.
  w.filling = {};
  if (!w.spare.empty()) {
    w.filling = std::move(w.spare.back());
    w.spare.pop_back();
  }
  w.changed.notify_all();
}

// Waits until every row handed over is written and takes over the writer's outcomes.
void Drain(QsoPipeline& pl) {
  QsoRowWriter* w = pl.writer.get();
  if (!w) return;
  // The last batch is seldom full, so it has to be handed over here or its rows would be missing
  // from the commit.
  if (w->filling.rows > 0) HandOver(*w);
  std::unique_lock lk(w->m);
  w->changed.wait(lk, [&] { return w->full.empty() && !w->writing; });
  // The writer's counts are set back after they are added, so a second Drain does not count rows
  // twice.
  for (QsoOutcome o : {Qso_Stored, Qso_Duplicate, Qso_NotStored}) {
    pl.counts[o] += w->counts[o];
    w->counts[o] = 0;
  }
  if (!w->lastError.empty()) pl.lastError = std::move(w->lastError);
  w->lastError.clear();
}

}  // namespace

std::shared_ptr<const QsoPipelineIndex> QsoPipeline_BuildTables() {
  // A data-pack re-import since the last log must be seen by this one.
  QsoAnalysis_ReferenceDataChanged();
  // Two independent parts of about the same cost (patterns compiled, member maps).
  std::thread entities(QsoAnalysis_BuildEntityIndex);
  auto tables = BuildIndex();
  entities.join();
  return tables;
}

int QsoPipeline_Begin(QsoPipeline& pl, sqlite3* db, int64_t logType, std::shared_ptr<const QsoPipelineIndex> tables) {
  QsoPipeline_End(pl);
  pl.db = db;
  pl.logType = logType;
  pl.errorStateCount = pl.errorCqCount = pl.errorItuCount = pl.processed = 0;
  for (auto& c : pl.counts) c = 0;
  pl.lastError.clear();
  pl.cqCandidates.clear();
  pl.ituCandidates.clear();
  ClearQsoRecord(pl.q);
  if (!db) {
    pl.lastError = "no check database";
    return 0;
  }
  if (sqlite3_prepare_v2(db, InsertSql().c_str(), -1, &pl.insert, nullptr) != SQLITE_OK) {
    pl.lastError = sqlite3_errmsg(db);
    pl.insert = nullptr;
    return 0;
  }
  pl.index = tables ? std::move(tables) : QsoPipeline_BuildTables();
  sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
  // SQLite itself is asked whether a transaction is open, as the result of the BEGIN is not looked
  // at.
  pl.inTransaction = sqlite3_get_autocommit(db) == 0;
  auto* w = new QsoRowWriter;
  w->db = db;
  w->insert = pl.insert;
  // All three vectors get their final size before the thread starts; InsertBatch indexes them
  // without a check.
  w->boundText.resize(std::size(kColumns));
  w->boundNumber.resize(std::size(kColumns));
  w->bound.resize(std::size(kColumns));
  // From here on, letting go of the pointer stops and joins the thread, so QsoPipeline_End needs
  // only a reset.
  pl.writer = std::shared_ptr<QsoRowWriter>(w, StopWriter);
  w->thread = std::thread(WriteRows, w);
  return 1;
}

int QsoPipeline_Commit(QsoPipeline& pl) {
  if (!pl.db) return 0;
  Drain(pl);
  char* err = nullptr;
  if (sqlite3_exec(pl.db, "COMMIT TRANSACTION", nullptr, nullptr, &err) != SQLITE_OK) {
    pl.lastError = err ? err : sqlite3_errmsg(pl.db);
    sqlite3_free(err);
    return 0;
  }
  pl.inTransaction = false;
  return 1;
}

// Can be called at any time and more than once. Rows that were not committed are dropped: those
// still queued are not written, those already inserted are rolled back.
void QsoPipeline_End(QsoPipeline& pl) {
  pl.writer.reset();  // joins the writer before its statement goes
  if (pl.insert) sqlite3_finalize(pl.insert);
  pl.insert = nullptr;
  // SQLite ends a transaction by itself after some errors; the autocommit test avoids a ROLLBACK
  // with nothing to roll back.
  if (pl.db && pl.inTransaction && sqlite3_get_autocommit(pl.db) == 0)
    sqlite3_exec(pl.db, "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
  pl.inTransaction = false;
  pl.index.reset();
}

// Builds the index on first use, so the steps also work for a caller that did not go through
// QsoPipeline_Begin.
const QsoPipelineIndex& QsoPipeline_Index(QsoPipeline& pl) {
  if (!pl.index) pl.index = BuildIndex();
  return *pl.index;
}

// ------------------------------------------------------------------ sequences

QsoOutcome QsoSeq_Mode(QsoPipeline& pl, const QsoInputs& in) {
  // A dropped mode is counted in pl.processed inside NormalizeQsoMode. The call and band steps
  // count their drops themselves and QsoSeq_Counted counts the rest, so each contact of the ADIF
  // sequence counts exactly once.
  return NormalizeQsoMode(in.MODE, in.SUBMODE, pl.q, pl.processed) ? Qso_Stored : Qso_DroppedMode;
}
QsoOutcome QsoSeq_Date(QsoPipeline& pl, const QsoInputs& in) { return QsoStep_Date(pl.q, in.QSO_DATE), Qso_Stored; }
QsoOutcome QsoSeq_Call(QsoPipeline& pl, const QsoInputs& in) {
  if (QsoStep_Call(pl, in.CALL)) return Qso_Stored;
  ++pl.processed;
  return Qso_DroppedCall;
}
QsoOutcome QsoSeq_Time(QsoPipeline& pl, const QsoInputs& in) {
  return QsoStep_Time(pl.q, in.TIME_ON, in.TIME_OFF), Qso_Stored;
}
// Takes both times as they are: unlike QsoSeq_Time it neither falls back to the end time nor
// reports a missing time.
QsoOutcome QsoSeq_TimeFields(QsoPipeline& pl, const QsoInputs& in) {
  pl.q.time_on = in.TIME_ON;
  pl.q.time_off = in.TIME_OFF;
  return Qso_Stored;
}
QsoOutcome QsoSeq_Band(QsoPipeline& pl, const QsoInputs& in) {
  // The frequency must be in the record before the band step, which derives the band and the
  // satellite from it.
  pl.q.qrg = in.FREQ;
  if (QsoStep_Band(pl.q, in.BAND, pl.logType)) return Qso_Stored;
  ++pl.processed;
  return Qso_DroppedBand;
}
QsoOutcome QsoSeq_Counted(QsoPipeline& pl, const QsoInputs& in) {
  ++pl.processed;
  if (!in.overlong.empty()) ValueError(pl.q, " Error (field too long):\t", in.overlong);
  return Qso_Stored;
}
QsoOutcome QsoSeq_Satellite(QsoPipeline& pl, const QsoInputs& in) {
  // An empty field leaves satname alone, because the band step may already have recognised QO-100
  // from the frequency.
  if (!in.SAT_NAME.empty()) pl.q.satname = in.SAT_NAME;
  return Qso_Stored;
}
QsoOutcome QsoSeq_PlainFields(QsoPipeline& pl, const QsoInputs& in) {
  pl.q.worked = in.WKD;
  pl.q.name = in.NAME;  // stored exactly: the INSERT binds its values
  pl.q.qth = in.QTH;
  return Qso_Stored;
}
QsoOutcome QsoSeq_Grid(QsoPipeline& pl, const QsoInputs& in) { return QsoStep_Grid(pl.q, in.GRIDSQUARE), Qso_Stored; }
QsoOutcome QsoSeq_OwnGrid(QsoPipeline& pl, const QsoInputs& in) {
  if (!(pl.skip & Step_OwnGrid)) QsoStep_OwnGrid(pl.q, in.MY_GRIDSQUARE);
  return Qso_Stored;
}
QsoOutcome QsoSeq_CqZone(QsoPipeline& pl, const QsoInputs& in) { return QsoStep_CqZone(pl.q, in.CQZ), Qso_Stored; }
QsoOutcome QsoSeq_ItuZone(QsoPipeline& pl, const QsoInputs& in) { return QsoStep_ItuZone(pl.q, in.ITUZ), Qso_Stored; }
QsoOutcome QsoSeq_Iota(QsoPipeline& pl, const QsoInputs& in) { return QsoStep_Iota(pl.q, in.IOTA), Qso_Stored; }
QsoOutcome QsoSeq_Continent(QsoPipeline& pl, const QsoInputs& in) { return QsoStep_Continent(pl.q, in.CONT), Qso_Stored; }
QsoOutcome QsoSeq_Power(QsoPipeline& pl, const QsoInputs& in) {
  return QsoStep_Power(pl.q, in.TX_PWR, in.TX_POWER, in.RX_PWR), Qso_Stored;
}
QsoOutcome QsoSeq_StateField(QsoPipeline& pl, const QsoInputs& in) {
  // Without a value in the log the state found by the call or grid step stays.
  if (!in.STATE.empty()) pl.q.state = in.STATE;
  return Qso_Stored;
}
QsoOutcome QsoSeq_County(QsoPipeline& pl, const QsoInputs& in) {
  if (!(pl.skip & Step_County)) QsoStep_County(pl, in.CNTY);
  return Qso_Stored;
}
QsoOutcome QsoSeq_Swl(QsoPipeline& pl, const QsoInputs& in) {
  if (!(pl.skip & Step_Swl)) QsoStep_Swl(pl.q, in.SWL);
  return Qso_Stored;
}
QsoOutcome QsoSeq_Comment(QsoPipeline& pl, const QsoInputs& in) {
  // The notes are used only when the comment is empty; the two are never joined.
  if (!(pl.skip & Step_Comment)) QsoStep_Comment(pl, in.COMMENT.empty() ? in.NOTES : in.COMMENT);
  return Qso_Stored;
}
QsoOutcome QsoSeq_State(QsoPipeline& pl, const QsoInputs&) { return QsoStep_State(pl), Qso_Stored; }
QsoOutcome QsoSeq_NationalGrid(QsoPipeline& pl, const QsoInputs&) { return QsoStep_NationalGrid(pl.q), Qso_Stored; }
QsoOutcome QsoSeq_Distance(QsoPipeline& pl, const QsoInputs&) { return QsoStep_Distance(pl.q), Qso_Stored; }
QsoOutcome QsoSeq_CountryRules(QsoPipeline& pl, const QsoInputs&) { return QsoStep_CountryRules(pl), Qso_Stored; }
QsoOutcome QsoSeq_ZoneChecks(QsoPipeline& pl, const QsoInputs&) { return QsoStep_ZoneChecks(pl), Qso_Stored; }

namespace {
// The order matters, as later steps read what earlier ones set: the date step needs the mode, the
// call step the date for membership windows, the grid step the entity, the county step the entity
// and the state. The steps that can drop a contact come before QsoSeq_Counted.
constexpr QsoSequenceStep kAdifSteps[] = {
    QsoSeq_Mode,    QsoSeq_Date,        QsoSeq_Call,       QsoSeq_Time,      QsoSeq_Band,        QsoSeq_Counted,
    QsoSeq_Satellite, QsoSeq_PlainFields, QsoSeq_Grid,     QsoSeq_OwnGrid,   QsoSeq_CqZone,      QsoSeq_ItuZone,
    QsoSeq_Iota,    QsoSeq_Continent,   QsoSeq_Power,      QsoSeq_StateField, QsoSeq_County,     QsoSeq_Swl,
    QsoSeq_Comment, QsoSeq_State,       QsoSeq_NationalGrid, QsoSeq_Distance, QsoSeq_CountryRules, QsoSeq_ZoneChecks};
}  // namespace

const QsoSequence kAdifSequence{kAdifSteps};

// Runs the steps on a cleared record and stops at the first one that drops the contact. The result
// stays in pl.q, and nothing is written.
QsoOutcome QsoPipeline_Normalize(QsoPipeline& pl, const QsoInputs& in) {
  QsoPipeline_Index(pl);
  ResetRecord(pl.q);
  // A pipeline without a sequence of its own uses the ADIF one.
  for (QsoSequenceStep step : pl.sequence.empty() ? kAdifSequence : pl.sequence) {
    const QsoOutcome o = step(pl, in);
    if (o != Qso_Stored) return o;
  }
  return Qso_Stored;
}

// Qso_Stored from here means that the row was handed on, not that it is in the table. Whether it
// was a duplicate or failed shows in pl.counts after the next commit.
QsoOutcome QsoPipeline_Run(QsoPipeline& pl, const QsoInputs& in) {
  QsoOutcome o = QsoPipeline_Normalize(pl, in);
  if (o != Qso_Stored) return Finish(pl, o);
  QsoRowWriter* w = pl.writer.get();
  if (!w) {
    pl.lastError = "no check database";
    return Finish(pl, Qso_NotStored);
  }
  PackRow(pl.q, w->filling.bytes);
  if (++w->filling.rows == QsoRowWriter::kBatchRows) HandOver(*w);
  ResetRecord(pl.q);
  return Qso_Stored;
}

// ------------------------------------------------------------------ mode, date, time, band

namespace {
// A final "2" becomes "3" (PSK62 -> PSK63).
std::string TwoToThree(std::string m) {
  if (!m.empty() && m.back() == '2') m.back() = '3';
  return m;
}
}  // namespace

// Brings the mode names of different programs to one form and marks the awards the mode can count
// for. Returns 0 for a mode that drops the contact and counts it in handled; the ending "SB"
// covers SSB, USB and LSB.
int NormalizeQsoMode(std::string_view mode, std::string_view sub, QsoRecord& q, int64_t& handled) {
  // Voice modes (DIGITALVOICE carries D-STAR, C4FM, DMR, FreeDV, M17 as its submode) and packet
  // under either name count for no award.
  if (mode == "PHONE" || EndsWith(mode, "SB") ||
      IsInList(mode, "DIG,PACKET,PKT,AM,FM,VOI,DSTAR,C4FM,DIGITALVOICE,WSPR", ",") || mode.empty()) {
    ++handled;
    return 0;
  }
  std::string m;
  // The first match wins. PSK with submode PSK63 gives PSK63, BPSK63 alone gives PSK63, PSK31 with
  // submode QPSK gives QPSK31, MFSK with FT4 gives FT4. An MFSK submode that is not listed leaves
  // the mode MFSK.
  if (mode == "PSK" && !sub.empty()) m = sub;
  else if (mode == "PSK") m = "PSK31";
  else if (mode == "BPSK" && sub.empty()) m = "PSK31";
  else if (sub == "QPSK" && StartsWith(mode, "PSK")) m = TwoToThree("Q" + std::string(mode));
  else if (sub == "BPSK" && StartsWith(mode, "PSK")) m = TwoToThree(std::string(mode));
  else if (Contains(mode, "PSK") && sub.empty() && StartsWith(mode, "BPS")) m = TwoToThree(std::string(mode.substr(1)));
  else if (Contains(mode, "PSK") && sub.empty() && StartsWith(mode, "QPS")) m = TwoToThree(std::string(mode));
  else if (mode == "MFSK" &&
           IsInList(sub, "FST4,FST4W,FT4,JS8,JTMS,MFSK4,MFSK8,MFSK11,MFSK16,MFSK22,MFSK31,MFSK32,MFSK64,MFSK64L,"
                         "MFSK128,MFSK128L,Q65", ","))
    m = sub;
  else m = mode;
  q.mode = m;
  if (IsInList(m, "PSK31,QPSK31,PSK63,QPSK63,PSK125,QPSK125", ",")) q.valid_krv = 1;
  if (m == "FT4") q.valid_ft4dmc = 1;
  if (m == "FT8") q.valid_ft8dmc = 1;
  if (Contains(m, "PSK") || IsInList(m, "ROS,RTTY,FT4,FT8,JS8,JT9,JT65,T10,OPERA", ",")) q.valid_erc = q.valid_yb6dxc = 1;
  if (m == "SSTV") q.valid_bcs = 1;
  return 1;
}

// Sets the date and the award marks that depend on it, so the mode must be known already. Whether
// the date is a real one is checked by the call step, not here.
void QsoStep_Date(QsoRecord& q, std::string_view qsoDate) {
  q.qsodate = LeadingNumberOf(qsoDate);
  std::string d = std::to_string(q.qsodate);
  // "20240315" becomes "2024-03-15". The substr calls are guarded for short numbers, so a missing
  // date (0) gives "0--0" instead of an exception.
  q.qsodateformatted = d.substr(0, 4) + "-" + (d.size() > 4 ? d.substr(4, 2) : "") + "-" + d.substr(d.size() > 2 ? d.size() - 2 : 0);
  const int64_t date = q.qsodate;
  const bool cw = q.mode == "CW";
  q.valid_cdg = date >= 20060610 && !cw;
  q.valid_czkrv = date >= 20060110 && !cw;
  q.valid_ndg = date >= 20020408 && !cw;
  q.valid_erc = date >= 20100101 && !cw;
  q.valid_bcs = date >= 20070101 && q.mode == "SSTV";
  q.valid_ft8dmc = date >= 20170101 && q.mode == "FT8";
  q.valid_agb = date >= 19930201 && !IsInList(q.mode, "FT4,FT8,JS8,JT65,JT9,T10", ",");
  struct {
    const char* mode;
    int64_t from;
  } const later[] = {{"JT65", 20110101}, {"JT9", 20120101}, {"T10", 20170301},
                     {"FT8", 20170601},  {"JS8", 20180601}, {"FT4", 20190410}};
  // The digital modes left out above count for this award from a day of their own: FT8 on 20170531
  // stays 0, on 20170601 it becomes 1.
  for (const auto& l : later)
    if (q.mode == l.mode && date >= l.from) q.valid_agb = 1;
  if (q.mode == "FT4" && date >= 20190410) q.valid_ft4dmc = 1;
}

// A missing start time is taken from the end time. With neither, the contact is kept with an error
// and counts for no award.
void QsoStep_Time(QsoRecord& q, std::string_view timeOn, std::string_view timeOff) {
  q.time_on = timeOn.empty() ? std::string(timeOff) : std::string(timeOn);
  q.time_off = timeOff;
  if (q.time_on.empty()) {
    AppendRunningError(q, " Error (QSO time is incorrect):\t>" + q.callsign + "< - " + q.qsodateformatted);
    ClearAwardRelevance(q);
  }
}

namespace {

// Satellite QO-100 on 13 cm: the kHz part above 2400 MHz between 40 and 150 kHz.
void Qo100(QsoRecord& q) {
  std::string f = ReplaceAll(q.qrg, ",", ".");
  if (f.substr(0, 4) != "2400") return;
  std::string digits;
  if (f.size() > 4 && f[4] == '.') digits = f.substr(5);
  else if (f.size() > 7 && f[7] == '.') digits = f.substr(4, 3);
  else return;
  digits = digits.substr(0, 6);
  digits.append(6 - digits.size(), '0');
  q.satname = IsBetween(LeadingNumberOf(digits), 40000, 150000) ? "QO-100" : "";
}

// The bands by whole MHz, with their edges in kHz (the widest allocation of
// any region, within the whole-MHz range).
struct BandRow {
  int64_t lo, hi;  // whole MHz
  const char* band;
  int64_t kHzLo, kHzHi;
};
constexpr BandRow kBands[] = {
    {1, 1, "160M", 1800, 2000},
    {3, 3, "80M", 3500, 4000},
    {5, 5, "60M", 5060, 5450},
    {7, 7, "40M", 7000, 7300},
    {10, 10, "30M", 10100, 10150},
    {14, 14, "20M", 14000, 14350},
    {18, 18, "17M", 18068, 18168},
    {21, 21, "15M", 21000, 21450},
    {24, 24, "12M", 24890, 24990},
    {28, 29, "10M", 28000, 29700},
    {50, 54, "6M", 50000, 54000},
    {70, 72, "4M", 70000, 70500},
    {144, 148, "2M", 144000, 148000},
    {420, 450, "70CM", 420000, 450000},
    {1240, 1300, "23CM", 1240000, 1300000},
    {2300, 2450, "13CM", 2300000, 2450000},
    {3300, 3500, "9CM", 3300000, 3500000},
    {5650, 5925, "6CM", 5650000, 5925000},
    {10000, 10500, "3CM", 10000000, 10500000},
    {24000, 24250, "1.25CM", 24000000, 24250000},
};

const char* BandAtKhz(int64_t kHz) {
  for (const BandRow& b : kBands)
    if (kHz >= b.kHzLo && kHz <= b.kHzHi) return b.band;
  return nullptr;
}

// Band of a frequency text (MHz, kHz or Hz by its form) into band; false when
// it lies in no band. A megahertz value of 0 is no frequency at all: the band
// stays empty and the contact is kept (only 0.1 and 0.4 name bands there).
bool BandOfFrequency(std::string_view qrg, int64_t logType, std::string& band) {
  std::string f = ReplaceAll(qrg, ",", ".");
  size_t dot = f.find('.');
  std::string m;
  if (dot == std::string::npos) {
    // Without a decimal point the length tells the unit: "14" is MHz, "14074" kHz, "14074000" Hz,
    // and all three end as 14. For VQLog four to six digits are taken as MHz unchanged.
    if (f.size() < 4) m = f;
    else if (f.size() <= 6) m = logType == LogType_VqLog ? f : f.substr(0, f.size() - 3);
    else m = f.substr(0, f.size() - 6);
  } else if (f[0] == '0') {
    // Three characters are enough for the two bands below 1 MHz: "0.136" gives "0.1" and 2190M,
    // "0.475" gives "0.4" and 630M.
    m = f.substr(0, 3);
  } else {
    m = f.substr(0, dot);
    if (m.size() >= 4) {
      // Four or more digits before the "." read as kHz, unless that lies in no
      // band and the same value in MHz (as ADIF writes it) does: 1296.2, 10368.1.
      const int64_t whole = LeadingNumberOf(m);
      const bool digits = m.size() <= 8 && m.find_first_not_of("0123456789") == std::string::npos;
      // 10120.5 lies in 30M as kHz and goes on to be cut to 10. 1296.2 is in no band as kHz, but
      // 1296000 kHz is in 23CM, so it was MHz.
      if (digits && !BandAtKhz(whole))
        if (const char* mhz = BandAtKhz(whole * 1000)) return band = mhz, true;
      m.resize(m.size() - 3);
    }
  }
  const int64_t v = ValueNumber(m);
  if (v == 0) return band = m == "0.1" ? "2190M" : m == "0.4" ? "630M" : "", true;
  for (const BandRow& b : kBands)
    if (v >= b.lo && v <= b.hi) return band = b.band, true;
  band.clear();
  return false;
}

// Adds the length of a contact to the operating time of the log source, only for contacts with
// valid_krv. Without two different times it counts as 180 seconds; times that cannot be read add
// nothing.
void AddDuration(QsoRecord& q) {
  if (!CurrentLogSource || q.valid_krv != 1) return;
  if (q.time_on == q.time_off || q.time_on.empty() || q.time_off.empty()) {
    CurrentLogSource->OperatingSeconds += 180;
    return;
  }
  auto parse = [&](const std::string& t) -> int64_t {
    if (t.size() < 4) return -1;
    std::string base = q.qsodateformatted + " " + t.substr(0, 2) + ":";
    // The length of the start time decides the format for both times: "1230" is read as 12:30,
    // "123045" as 12:30:45.
    if (q.time_on.size() == 4) return ParseDate("%yyyy-%mm-%dd %hh:%ii", base + t.substr(t.size() - 2));
    return ParseDate("%yyyy-%mm-%dd %hh:%ii:%ss", base + t.substr(2, 2) + ":" + t.substr(t.size() - 2));
  };
  if (q.time_on.size() != 4 && q.time_on.size() != 6) return;
  int64_t a = parse(q.time_on), b = parse(q.time_off);
  if (a >= 0 && b >= 0) CurrentLogSource->OperatingSeconds += b - a;
}

}  // namespace

// A band given in the log goes before the frequency, which is then read only on 13CM for the
// satellite. A band outside the list is kept but counts for no award. With neither band nor
// frequency the band stays empty; only a frequency in no band drops the contact.
int QsoStep_Band(QsoRecord& q, std::string_view band, int64_t logType) {
  if (!band.empty() && band != "13CM") {
    q.band = band;
    if (!IsInList(band, "160M,80M,60M,40M,30M,20M,17M,15M,12M,10M,6M,4M,2M,70CM,23CM,13CM", ","))
      ClearAwardRelevance(q);
  } else if (band == "13CM") {
    q.band = "13CM";
    Qo100(q);
  } else if (!q.qrg.empty()) {
    if (!BandOfFrequency(q.qrg, logType, q.band)) {
      ++QsoErrorNumber;  // the number of a dropped contact is used up, as every reader does
      return 0;
    }
    if (q.band == "13CM") Qo100(q);  // the satellite is the same without a BAND field
  }
  // Depends on the error text of the steps before: a contact already reported with an error does
  // not count here.
  if (q.band == "30M" && q.qsodate >= 20070101 && q.error.empty()) q.valid_30mdg = 1;
  AddDuration(q);
  return 1;
}

// ------------------------------------------------------------------ call step

namespace {

// The club member lists in the order of the call step, with their column.
struct ClubPass {
  std::string QsoRecord::*column;
};
// The position in this array is the club number used by BuildIndex, ClubRecord and
// CallEntry::club.
const ClubPass kClubColumns[10] = {{&QsoRecord::cdgno},    {&QsoRecord::czkrvno},  {&QsoRecord::ndgno},
                                   {&QsoRecord::bcsno},    {&QsoRecord::no30mdg},  {&QsoRecord::ft4dmcno},
                                   {&QsoRecord::ft8dmcno}, {&QsoRecord::ercno},    {&QsoRecord::agbno},
                                   {&QsoRecord::yb6dxcno}};

// Club 4 has no case because Members30Mdg holds another record type; OtherClubs reads that list
// itself before it would come here.
const cdg* ClubRecord(int club, size_t pos) {
  switch (club) {
    case 0: return &Clubs->MembersCdg[pos];
    case 1: return &Clubs->MembersCzKrv[pos];
    case 2: return &Clubs->MembersNdg[pos];
    case 3: return &Clubs->MembersBcs[pos];
    case 5: return &Clubs->MembersFt4dmc[pos];
    case 6: return &Clubs->MembersFt8dmc[pos];
    case 7: return &Clubs->MembersErc[pos];
    case 8: return &Clubs->MembersAgb[pos];
    case 9: return &Clubs->MembersYb6dxc[pos];
    default: return nullptr;
  }
}

// The member-list entries of the four keys of the call step: the call, the
// cut call and, when the cut call has "/", its first and second fields.
struct CallKeys {
  const QsoPipelineIndex::CallEntry* e[4] = {};
  bool slash = false;
};

// Each key is looked up once and serves all clubs. Null means that the key is in no list; without
// "/" the last two stay null.
CallKeys LookUpCalls(const QsoPipelineIndex& ix, const QsoRecord& q) {
  CallKeys k;
  k.slash = Contains(q.callsign_cut, "/");
  k.e[0] = ix.Call(q.callsign);
  k.e[1] = q.callsign_cut == q.callsign ? k.e[0] : ix.Call(q.callsign_cut);
  if (k.slash) k.e[2] = ix.Call(GetField(q.callsign_cut, 1, "/")), k.e[3] = ix.Call(GetField(q.callsign_cut, 2, "/"));
  return k;
}

void UpperGrid(QsoRecord& q) {
  for (char& c : q.grid) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Tries the lists from the most to the least exact key and stops at the first entry valid on the
// date of the contact: krvP by call and cut call, then krv by call, cut call and the two fields
// around "/". "99999" means no membership and doubles as the sign that the search goes on.
void KrvMembership(QsoPipeline& pl, const CallKeys& k) {
  QsoRecord& q = pl.q;
  const QsoPipelineIndex& ix = QsoPipeline_Index(pl);
  q.krvno = "99999";
  if (q.qsodate < 20060610 || !Clubs) return;
  const std::string date = std::to_string(q.qsodate);
  auto found = [&](const std::string& no) {
    q.krvno = no;
    // A number ending in "L" belongs to a listener, so the contact is marked SWL.
    if (!no.empty() && no.back() == 'L') q.swl = 1;
  };
  auto passP = [&](const QsoPipelineIndex::CallEntry* e) {
    if (const auto* v = ix.KrvP(e))
      for (uint32_t i : *v) {
        const MemberP& m = Clubs->MembersKrvP[i];
        if (!IsDateInWindow(date, m.fr, m.til)) continue;
        q.area = m.area, q.euarea = m.newarea, q.grid = m.grid, q.iota = m.iota, q.dxda = m.dxda;
        UpperGrid(q);
        q.dxcc = m.dxcc, q.cont = m.cont;
        found(m.krv);
        return;
      }
  };
  auto passK = [&](const QsoPipelineIndex::CallEntry* e, bool full) {
    if (const auto* v = ix.Krv(e))
      for (uint32_t i : *v) {
        const Member& m = Clubs->MembersKrv[i];
        if (!IsDateInWindow(date, m.startdate, m.enddate)) continue;
        q.area = m.area, q.euarea = m.newarea, q.cont = m.cont, q.dxcc = m.dxcc;
        // Only an entry found under the full call gives the grid and dxda; one found under the cut
        // call leaves them as they are.
        if (full) q.grid = m.grid, q.dxda = m.dxda, UpperGrid(q);
        found(m.krv);
        return;
      }
  };
  passP(k.e[0]);
  if (q.krvno == "99999") passP(k.e[1]);
  if (q.krvno == "99999") passK(k.e[0], true);
  if (q.krvno == "99999") passK(k.e[1], false);
  if (q.krvno == "99999" && k.slash) {
    if (const auto* v = ix.Krv(k.e[2])) {
      const Member& m = Clubs->MembersKrv[v->front()];
      found(m.krv);
      q.area = "????";
      if (const auto* w = Find(ix.krvPByNumber, q.krvno))
        for (uint32_t i : *w) {
          const MemberP& p = Clubs->MembersKrvP[i];
          if (!IsDateInWindow(date, p.fr, p.til)) continue;
          q.area = p.area, q.euarea = p.newarea, q.grid = p.grid, q.iota = p.iota, q.dxda = p.dxda;
          UpperGrid(q);
          break;
        }
    }
  }
  if (q.krvno == "99999" && k.slash) {
    if (const auto* v = ix.Krv(k.e[3]))
      for (uint32_t i : *v) {
        const Member& m = Clubs->MembersKrv[i];
        if (!IsDateInWindow(date, m.startdate, m.enddate)) continue;
        found(m.krv);
        q.area = "????";
        break;
      }
  }
}

// For each club the four keys are tried in order and the first one in its list gives the number;
// "99999" stands for no membership. The dates are not compared here.
void OtherClubs(QsoPipeline& pl, const CallKeys& k) {
  QsoRecord& q = pl.q;
  for (int club = 0; club < 10; ++club) {
    std::string& col = q.*(kClubColumns[club].column);
    col = "99999";
    if (!Clubs) continue;
    for (int pass = 0; pass < 4; ++pass) {
      if (pass >= 2 && !k.slash) break;
      const int32_t pos = k.e[pass] ? k.e[pass]->club[club] : -1;
      if (pos < 0) continue;
      if (club == 4) {
        col = Clubs->Members30Mdg[static_cast<size_t>(pos)].nr;
        break;
      }
      const cdg& m = *ClubRecord(club, static_cast<size_t>(pos));
      col = m.nr;
      if (club == 2 && EndsWith(col, "L")) q.swl = 1;
      if (club == 3) {
        if (Dictionaries) {
          auto it = Dictionaries->RegionCodes.find(m.temp);
          if (it != Dictionaries->RegionCodes.end()) q.state = it->second, q.region = "BE" + it->second;
        }
        // Continent and entity are taken over only when the call or cut call itself was found, not
        // for a mere part of the call.
        if (pass < 2) q.cont = m.cont, q.dxcc = m.dxcc;
        if (StartsWith(col, "R")) q.swl = 1;
      }
      break;
    }
  }
}

// yyyymmdd names a day of the calendar (no month 13, no 31 February).
bool IsCalendarDate(int64_t date) {
  const int y = static_cast<int>(date / 10000), m = static_cast<int>(date / 100 % 100), d = static_cast<int>(date % 100);
  if (m < 1 || m > 12 || d < 1) return false;
  const int64_t daysInMonth = ((m == 12 ? MakeDate(y + 1, 1, 1) : MakeDate(y, m + 1, 1)) - MakeDate(y, m, 1)) / 86400;
  return d <= daysInMonth;
}

// Fills entity, continent and zones from the call and the date. dxcc and cont from a member list
// stay, while the dmc fields are set from the prefix data. When the call cannot be resolved
// nothing changes.
void ResolveEntity(QsoRecord& q) {
  ses r;
  if (!ResolveDxcc(r, q.p == 1 ? q.callsign_portable : q.callsign_cut, std::to_string(q.qsodate))) return;
  if (q.mm == 0) {
    if (q.dxcc.empty()) q.dxcc = r.pfx;
    q.dxccdmc = r.pfx;
    q.wae = r.wae;
    q.waedmc = r.wae;
  } else {
    // Under way at sea (mm) a contact belongs to no entity, so also one taken from a member list
    // is removed again.
    q.dxcc.clear(), q.dxccdmc.clear(), q.wae.clear(), q.waedmc.clear();
  }
  if (q.cont.empty()) q.cont = r.cont;
  q.contdmc = r.cont;
  q.cq = r.cq, q.itu = r.itu, q.state = r.state;
  if (r.swl == 1) q.swl = 1;
  if (q.dxccdmc == "LU") q.ft8area = r.addon;
  // Former entities in the European part of UA9 and UN: the first matching entry of DxccDeleted
  // replaces only the dmc fields, dxcc itself stays.
  if ((q.dxcc == "UA9" || q.dxcc == "UN") && q.cont == "EU" && Clubs) {
    for (const dxcc& d : Clubs->DxccDeleted) {
      bool match = false;
      if (!d.sStr.empty()) {
        for (const add& a : d.sStr)
          if (MatchNamedPattern(q.callsign, a.sStr, "")) {
            match = true;
            break;
          }
      } else {
        match = MatchNamedPattern(q.callsign, d.pfx, "") != 0;
      }
      if (match) {
        q.dxccdmc = d.pfx, q.contdmc = d.cont, q.waedmc = d.wae;
        break;
      }
    }
  }
}

}  // namespace

// Returns 0, which drops the contact, only for a DXKeeper call that starts with "!". A call or
// date that fails a check is kept with award relevance cleared and returns early, before
// q.callsign is set; that is why those messages name the local call.
int QsoStep_Call(QsoPipeline& pl, std::string_view callIn) {
  QsoRecord& q = pl.q;
  if (pl.logType == LogType_DxKeeper && StartsWith(callIn, "!")) return 0;
  std::string call(callIn);
  if (Contains(call, "*")) call = RewriteMarkedCall(call, "*");
  if (Contains(call, "`")) call = RewriteMarkedCall(call, "`");
  if (Contains(call, "^")) call = RewriteMarkedCall(call, "^");
  if (Dictionaries && Dictionaries->FakeCalls.count(call)) {
    ClearAwardRelevance(q);
    return 1;
  }
  if (!IsCallSignCharset(call) || !CallSignHasDigit(call)) {
    AppendRunningError(q, " Error (not allowed signs in CALL):\t>" + call + "< - " + q.qsodateformatted + " - " + q.mode);
    ClearAwardRelevance(q);
    return 1;
  }
  // Tomorrow is read when needed: a long read may pass local midnight.
  if (q.qsodate < 19450101 || q.qsodate > TomorrowNumber() || !IsCalendarDate(q.qsodate)) {
    AppendRunningError(q, " Error (QSO date is faulty):\t>" + call + "< - " + q.qsodateformatted);
    ClearAwardRelevance(q);
    return 1;
  }
  q.callsign = call;
  if (Contains(call, "/") && !Contains(call, "-")) {
    q.callsign_cut = CutCallSign(call);
    if (EndsWith(q.callsign, "/MM")) q.mm = 1, q.dxcc.clear(), q.dxccdmc.clear(), q.wae.clear(), q.waedmc.clear();
    std::string s = StripSuffixWords(call);
    // A "/" that is left after the known suffixes are removed makes the call portable, unless its
    // second field matches the Portable pattern. ResolveEntity then uses this form instead of the
    // cut call.
    if (Contains(s, "/") && !MatchNamedPattern(s, "Portable", GetField(s, 2, "/"))) q.callsign_portable = s, q.p = 1;
  } else {
    q.callsign_cut = q.callsign;
  }
  if (IsInList(q.callsign, "DP0POL,DP0LE,RI0POL,RI0SP,RI42SP", ","))
    q.mm = 1, q.dxcc.clear(), q.dxccdmc.clear(), q.wae.clear(), q.waedmc.clear();
  if (ContainsAnyOf(q.callsign, "-,/DMS,SCO/", ",", 0)) q.swl = 1;
  // QsoStep_Power runs later and replaces only an empty value or "0", so this 1 goes before the
  // power given in the log.
  if (Contains(q.callsign, "/QRP")) q.rx_pwr = "1";
  const CallKeys keys = LookUpCalls(QsoPipeline_Index(pl), q);
  // The memberships come before the entity, because ResolveEntity fills dxcc and cont only where
  // the member lists left them empty.
  KrvMembership(pl, keys);
  OtherClubs(pl, keys);
  ResolveEntity(q);
  if (EndsWith(q.callsign, "/R") && !IsInList(q.dxcc, "DL,LU", ",")) ClearAwardRelevance(q);
  if (q.dxcc.empty() && q.mm == 0) {
    if (Gate(q)) AppendRunningError(q, " Error (unidentifiable DXCC):\t>" + call + "< - " + q.qsodateformatted);
    ClearAwardRelevance(q);
  }
  q.callsign_bare = ChoosePrefixPart(q);
  q.pfx = DeriveCallPrefix(q.callsign, q);
  q.sfx = DeriveSuffix(q);
  // Contacts from before an entity existed go to the one valid then: a 4O call of 20060627 becomes
  // YU, one of 20060628 keeps what was resolved.
  if (StartsWith(q.pfx, "ZK2") && q.qsodate < 20120803) q.dxcc = q.dxccdmc = "E6", q.itu = "62";
  else if (StartsWith(q.pfx, "4O") && q.qsodate < 20060628) q.dxcc = q.dxccdmc = "YU";
  else if (StartsWith(q.pfx, "Z6") && q.qsodate < 20180121) q.dxcc = q.dxccdmc = "YU";
  else if (q.dxcc == "KH5K" && q.qsodate < 20160329) q.dxcc = q.dxccdmc = "KH5";
  return 1;
}

// ------------------------------------------------------------------ grid steps

namespace {
bool LocatorValid(const std::string& v) {
  size_t n = v.size();
  return (n == 4 || n == 6 || n == 8 || n == 10) && MatchNamedPattern(v, "GRID" + std::to_string(n), "");
}
// These have the form of a locator but name no real position; RR73, for one, is the sign-off of an
// FT8 contact. They pass the check without an error and are not stored.
constexpr const char* kPlaceholderLocators = "AA00AA,JJ00AA,RR73";
}  // namespace

// Checks the locator and lets it correct the entity, zones and continent found from the call, so
// the call step must come first. Without a locator in the log the one from the member list is
// used. A malformed one is reported and changes nothing.
void QsoStep_Grid(QsoRecord& q, std::string_view gridIn) {
  if (!Gate(q)) return;
  std::string v(gridIn);
  if (v.empty() && !q.grid.empty()) v = q.grid;
  if (v.empty()) return;
  if (!LocatorValid(v)) {
    ValueError(q, " Error (GRID malformed):\t", v);
    return;
  }
  if (!IsInList(v, kPlaceholderLocators, ",")) q.grid = v;
  // From this date on a contact with an entity starting with "M" gets its entity from the place of
  // the locator; where no region is found the entity stays.
  if (q.qsodate >= 20240221 && StartsWith(q.dxcc, "M")) {
    std::string key = FindRslOfPoint(q.grid);
    if (!key.empty()) q.dxcc = q.dxccdmc = q.wae = q.waedmc = key;
  }
  // US calls do not tell where the station is, so the state of the locator decides between KH6, KL
  // and K. Without a state, entity and zones stay as they are.
  if (StartsWith(q.dxcc, "K")) {
    std::string key = GetGridUsState(q.grid, "");
    if (!key.empty()) {
      q.state = key;
      if (key == "HI") {
        q.dxcc = q.dxccdmc = "KH6", q.cq = "31", q.itu = "61", q.cont = q.contdmc = "OC";
      } else if (key == "AK") {
        q.dxcc = q.dxccdmc = "KL", q.cq = "01", q.cont = q.contdmc = "NA", q.itu = FindItuZoneOfPoint(v);
      } else {
        q.dxcc = q.dxccdmc = "K", q.cont = q.contdmc = "NA";
        q.cq = DeriveCqZoneFromGrid(q.grid, q.dxcc);
        q.itu = FindItuZoneOfPoint(v);
      }
    }
  }
  // LocatorValid guarantees at least four characters, so the square is complete.
  const std::string sq = v.substr(0, 4);
  // The squares of Kaliningrad: a UA contact from there becomes UA2 with its own zones, and the
  // area of the call is emptied.
  if (q.dxcc.substr(0, 2) == "UA" && IsInList(sq, "JO94,KO04,KO05,KO14,KO15", ",")) {
    q.dxcc = q.dxccdmc = q.wae = q.waedmc = "UA2";
    q.cont = q.contdmc = "EU", q.cq = "15", q.itu = "29", q.ft8area.clear();
  }
  // Shetland and Bear Island count separately only in the WAE list, so dxcc is not touched here or
  // in the next line.
  if (IsInList(sq, "IO99,IP80,IP90", ",")) q.wae = q.waedmc = "MM/s";
  if (sq == "JQ94") q.wae = q.waedmc = "JW/b";
}

// Takes the own locator from the log first, then from the user's data, turned to capitals; a value
// already in the record is used only when the log gives none.
void QsoStep_OwnGrid(QsoRecord& q, std::string_view myGrid) {
  if (!Gate(q)) return;
  std::string v(myGrid);
  if (v.empty() && q.mygrid.empty() && UserData) {
    v = UserData->Grid;
    for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (v.empty() && !q.mygrid.empty()) v = q.mygrid;
  if (v.empty()) return;
  if (!LocatorValid(v)) {
    ValueError(q, " Error (MY_GRID malformed):\t", v);
    return;
  }
  // Cut after the check, so an error in the last characters is still reported: "JO62QM45" is
  // stored as "JO62QM".
  if (v.size() > 6) v.resize(6);
  if (!IsInList(v, kPlaceholderLocators, ",")) q.mygrid = v;
}

// ------------------------------------------------------------------ zones, IOTA, continent, power

namespace {
// Stores a zone with two digits, "5" as "05". A text that fits the pattern but is outside 1 to max
// leaves the zone found earlier; one that does not fit clears it, with an error if the contact
// counts for awards.
void ZoneStep(QsoRecord& q, std::string_view v, int64_t max, std::string& field, const char* kind) {
  if (MatchNamedPattern(v, "CQ_ITU", "")) {
    int64_t n = LeadingNumberOf(v);
    if (n > 0 && n <= max) field = PadLeft(v, 2, '0');
    return;
  }
  if (!v.empty() && Gate(q)) ValueError(q, kind, v);
  field.clear();
}

// IOTA reference check shared by the IOTA step and the comment keyword: stores
// a good reference (EU005 -> EU-005), empties "-NONE-", reports anything else.
void CheckIota(QsoRecord& q, std::string v) {
  if (v.empty() && !q.iota.empty()) v = q.iota;
  if (v.empty()) return;
  bool stored = false;
  // "-NONE-" has six characters as well, so it is excluded here to reach its own branch instead of
  // being reported as malformed.
  if (v.size() == 6 && v != "-NONE-") {
    if (MatchNamedPattern(v, "IOTA", "")) q.iota = v, stored = true;
    else return ValueError(q, " Error (IOTA malformed):\t", v);
  } else if (v.size() == 5) {
    if (MatchNamedPattern(v, "IOTA5", "")) q.iota = v.substr(0, 2) + "-" + v.substr(2), stored = true;
    else return ValueError(q, " Error (IOTA malformed):\t", v);
  } else if (v == "- NONE -" || v == "-NONE-") {
    q.iota.clear();
  } else {
    return ValueError(q, " Error (IOTA malformed):\t", v);
  }
  if (stored && Dictionaries && Dictionaries->YbIota.count(q.iota)) q.ybiota = 1;
}
}  // namespace

void QsoStep_CqZone(QsoRecord& q, std::string_view v) { ZoneStep(q, v, 40, q.cq, " Error (CQZ malformed):\t"); }
void QsoStep_ItuZone(QsoRecord& q, std::string_view v) { ZoneStep(q, v, 90, q.itu, " Error (ITUZ malformed):\t"); }

void QsoStep_Iota(QsoRecord& q, std::string_view v) {
  if (Gate(q)) CheckIota(q, std::string(v));
}

void QsoIotaKeyword(QsoRecord& q, const std::string& v) {
  if (Gate(q)) CheckIota(q, v);
}

// The continent in the log normally sets only contdmc; cont keeps what the call or member list
// gave and is filled only when empty. An unknown continent is treated as none.
void QsoStep_Continent(QsoRecord& q, std::string_view contIn) {
  std::string v(contIn);
  if (!v.empty() && !IsInList(v, "AF,AS,EU,NA,OC,SA", ",")) v.clear();
  // The second letter R means 80 to 90 degrees north. There the locator alone decides, and the
  // continent in the log is ignored.
  if (q.grid.size() >= 2 && q.grid[1] == 'R') {
    static const char* na =
        "DR90,ER00,ER10,ER20,ER21,ER30,ER31,ER40,ER41,ER50,ER51,ER52,ER60,ER61,ER62,ER70,ER71,ER72,ER80,ER81,ER82,"
        "ER90,ER91,ER92,FR00,FR01,FR02,FR10,FR11,FR12,FR13,FR20,FR21,FR22,FR23,FR30,FR31,FR32,FR33,FR40,FR41,FR42,"
        "FR43,FR50,FR51,FR52,FR53,FR60,FR61,FR62,FR70,FR71,FR72,FR80,FR81,FR82,FR90,FR91,FR92,GR00,GR01,GR02,GR10,"
        "GR11,GR12,GR20,GR21,GR22,GR30,GR31,GR32,GR40,GR41,GR42,GR50,GR51,GR52,GR60,GR61,GR62,GR63,GR70,GR71,GR72,"
        "GR73,GR80,GR81,GR82,GR83,GR90,GR91,GR92,GR93,HR00,HR01,HR02,HR03,HR10,HR11,HR12,HR13,HR20,HR21,HR22,HR23,"
        "HR30,HR31,HR32,HR33,HR40,HR41,HR42,HR43,HR50,HR51,HR52,HR53,HR60,HR61,HR62,HR63,HR70,HR71,HR72,HR73,HR80,"
        "HR81,HR82,HR90,HR91,HR92,IR00,IR01,IR10,IR11,IR13,IR20,IR21,IR30,IR31,IR41";
    static const char* eu =
        "JR80,JR90,KR00,KR10,KR20,KR30,KR40,KR50,KR60,LR20,LR30,LR40,LR50,LR51,LR60,LR70,LR71,LR80,LR81,LR90,LR91,"
        "MR00,MR01,MR10,MR11,MR20,MR21";
    static const char* as = "MR90,NR00,NR50,NR51,NR60,,NR61,NR70,NR71,NR80,NR81,NR90";
    q.itu = "75";
    const std::string sq = q.grid.substr(0, 4);
    if (IsInList(sq, na, ",")) q.cont = q.contdmc = "NA";
    else if (IsInList(sq, eu, ",")) q.cont = q.contdmc = "EU";
    else if (IsInList(sq, as, ",")) q.cont = q.contdmc = "AS";
    else {
      q.mm = 1;
      char c = q.grid[0];
      const char* k = c >= 'A' && c <= 'I'   ? "NA"
                      : c >= 'J' && c <= 'L' ? "EU"
                      : c == 'M'             ? (q.grid.size() > 2 && q.grid[2] >= '0' && q.grid[2] <= '4' ? "EU" : "AS")
                                             : "AS";
      q.cont = q.contdmc = k;
    }
  } else if (!v.empty()) {
    q.contdmc = v;
  }
  if (q.cont.empty()) q.cont = q.contdmc;
}

void QsoStep_Power(QsoRecord& q, std::string_view txPwr, std::string_view txPower, std::string_view rxPwr) {
  q.tx_pwr = !txPwr.empty() ? ExtractNumber(txPwr) : !txPower.empty() ? ExtractNumber(txPower) : std::string();
  std::string n = ExtractNumber(ExtractNumber(rxPwr));
  // Keeps the "1" that the call step sets for a call with /QRP.
  if (q.rx_pwr == "0" || q.rx_pwr.empty()) q.rx_pwr = n;
}

// ------------------------------------------------------------------ county, SWL

void QsoStep_County(QsoPipeline& pl, std::string_view cntyIn) {
  QsoRecord& q = pl.q;
  if (cntyIn.empty()) {
    q.cnty.clear();
    return;
  }
  std::string v(cntyIn);
  // Of a text in parts separated by " // " only the second part counts: "A // B // C" gives "B".
  // The 4 is the length of the separator.
  if (size_t a = v.find(" // "); a != std::string::npos) {
    size_t b = v.find(" // ", a + 4);
    v = TrimSpaces(v.substr(a + 4, b == std::string::npos ? std::string::npos : b - a - 4));
  }
  const bool us = !q.dxcc.empty() && Contains("K,KL,KH6", q.dxcc);
  const bool ve = !us && !q.dxcc.empty() && Contains("VE,CY0,CY9", q.dxcc);
  if (!us && !ve) {
    q.cnty.clear();
    return;
  }
  const int64_t commas = CountFields(v, ",") - 1;
  // "CA-ORANGE" becomes "CA,ORANGE"; "ORANGE" alone gets the state of the record in front. With
  // two commas, "CA,CA,ORANGE" is shortened when both first fields equal that state.
  if (commas == 0) {
    size_t dash = v.find('-');
    if (us && dash == 2) q.cnty = v.substr(0, 2) + "," + v.substr(3);
    else q.cnty = q.state + "," + v;
  } else if (commas == 1) {
    q.cnty = v;
  } else if (commas == 2) {
    std::string f1 = GetField(v, 1, ","), f2 = GetField(v, 2, ",");
    if (f1 == f2 && f1 == q.state) q.cnty = q.state + "," + GetField(v, 3, ",");
  }
  // Only contacts with valid_krv are checked against the lists; the others keep the county as
  // written, without an error.
  if (q.valid_krv != 1 || !Clubs) return;
  const QsoPipelineIndex& ix = QsoPipeline_Index(pl);
  if (us) {
    // The lists are searched by exact name, so two common spellings are changed first. The literal
    // is split because a hexadecimal escape would otherwise take the "A" after it as a further
    // digit.
    if (q.cnty == "NM,DONA ANA") q.cnty = "NM,DO\xC3\x91" "A ANA";
    else if (q.cnty == "MD,SAINT MARYS") q.cnty = "MD,ST. MARY'S";
    const auto* v2 = Find(ix.countyByName, q.cnty);
    if (v2 && v2->size() == 1) {
      q.euarea = Clubs->Counties[v2->front()].area;
    } else if (v2) {
      // Several counties share the name. An area already known from the member list settles it;
      // otherwise the error names the first two and the county is emptied. The list has at least
      // two entries here.
      if (q.euarea.empty()) {
        ValueError(q, " Error (COUNTY not unique):\t", q.cnty,
                   "< could be " + Clubs->Counties[(*v2)[0]].area + " or " + Clubs->Counties[(*v2)[1]].area);
        q.cnty.clear();
      }
    } else {
      ValueError(q, " Error (COUNTY not found):\t", q.cnty);
      q.cnty.clear();
    }
  } else {
    const auto* v2 = Find(ix.municipalityByName, q.cnty);
    if (v2) {
      q.euarea = Clubs->Municipalities[v2->front()].area;
    } else {
      ValueError(q, " Error (MUNICIPALITY not found):\t", q.cnty);
      q.cnty.clear();
    }
  }
}

// Acts on the mark in the log or on swl set by the call step. It withdraws marks set by the date
// and band steps, so it has to run after both.
void QsoStep_Swl(QsoRecord& q, std::string_view v) {
  if ((!v.empty() && ValueNumber(v) > 0) || q.swl == 1) {
    q.comment += " SWL";
    q.swl = 1;
    q.valid_30mdg = 0;
    q.valid_ft8dmc = 0;
  }
}
