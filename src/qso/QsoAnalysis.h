#pragma once
// QSO analysis: pure functions over call signs, dates, locators and the
// reference data in memory (Dictionaries, Clubs, Lists). They keep no state
// between calls apart from caches of results and compiled patterns, and may
// run on the reader, evaluation and GUI threads at the same time.
//
// Caches and indexes derived from the reference data are rebuilt lazily after
// QsoAnalysis_ReferenceDataChanged(); the catalogue import calls it whenever
// it has refilled the data.
#include "qso/QsoRecord.h"
#include "core/Structures.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Drops every result cache and derived index (call after refilling reference data).
void QsoAnalysis_ReferenceDataChanged();
// Builds the entity index now, which the first call sign would build (its
// patterns compiled): another thread can take that off a reader's path.
void QsoAnalysis_BuildEntityIndex();

// ---- Value helpers ----

// The local calendar dates at an instant, as yyyymmdd numbers, and the instant
// of the next local midnight.
struct LocalDates {
  int64_t today = 0, tomorrow = 0;
  time_t nextMidnight = 0;
};
LocalDates LocalDatesAt(time_t at);
// Tomorrow's local date as yyyymmdd, read from the clock (it changes at local midnight).
int64_t TomorrowNumber();

// 1 when from <= date <= to, compared as numbers; empty from = 19900101, empty to = today.
int64_t IsDateInWindow(std::string_view date, std::string_view from, std::string_view to);
int64_t IsBetween(int64_t value, int64_t low, int64_t high);
// The first number ("-{0,1}[0-9.,]+") of text, cut at its first "."; "0" when there is none.
std::string ExtractNumber(std::string_view text);
// Every "/" replaced by "_".
std::string CallToFileName(std::string_view call);

// ---- Award-relevance gates ----

int64_t IsNoAwardQso(const QsoRecord& q);
int64_t IsAgbOnlyOtherModeQso(const QsoRecord& q);

// ---- Named validation patterns ----

// 1 when text matches the named expression (table name, "UN" = customPattern,
// else "^" + name + "$"). A pattern that does not compile, or a match that
// exceeds the backtracking limits, gives 0.
int64_t MatchNamedPattern(std::string_view text, std::string_view patternName, std::string_view customPattern = "");

// The same match with the look-up done once: a fixed table of patterns keeps
// the handle of each (valid for the process; nullptr when it does not compile)
// and matches with MatchNamedHandle.
const void* NamedPatternHandle(std::string_view patternName);
int64_t MatchNamedHandle(std::string_view text, const void* handle);

// ---- Pattern-entry lookups (deleted entities) ----

std::string FindPatternEntryName(std::string_view call);  // continent of the first matching entry
std::string FindPatternEntryKey(std::string_view call);   // CQ zone of the first matching entry

// ---- Call-sign cutting ----

std::string CutCallSign(std::string_view call);
std::string StripSuffixWords(std::string_view call);
std::string ChoosePrefixPart(const QsoRecord& q);  // needs callsign_cut and dxccdmc
std::string DeriveSuffix(const QsoRecord& q);      // needs callsign_bare
// marker: "^", "*" or the grave accent; a marker absent from call leaves call unchanged.
std::string RewriteMarkedCall(std::string_view call, std::string_view marker);

// ---- Prefix derivation and licence-condition check ----

// Prefix of call (the `pfx` column). A UK/CEPT licence breach appends an error
// line to q.error and clears q's award relevance.
std::string DeriveCallPrefix(std::string_view call, QsoRecord& q);

// ---- DXCC resolution ----

// Fills r with the entity of call on qsoDate (yyyymmdd); 1 when found, 0 and r unchanged otherwise.
int64_t ResolveDxcc(ses& r, std::string_view call, std::string_view qsoDate);
int64_t IsListenerIdShape(std::string_view text);  // ^\d{1,3}[A-Z]{1,3}\d{1,4}$
std::string LeadingDigits(std::string_view text);   // ^\d{1,3}, or ""

// ---- Kazakh region lookup ----

// "oblast|name" of call on date, or "".
std::string GetKazakhRegion(std::string_view call, std::string_view date);

// ---- Locator points and region polygons ----

struct GeoPoint {
  double lon = 0;  // degrees, east positive
  double lat = 0;  // degrees, north positive
};

// Centre of the 4-, 6- or 8-character square (longer locators: their 8-character square).
GeoPoint LocatorToPoint(std::string_view locator);
// Crossing-number test; west and north sides of a rectangle count as inside.
bool IsPointInRing(const std::vector<coords>& ring, GeoPoint p);

std::string FindCqZoneOfPoint(std::string_view locator);
std::string FindItuZoneOfPoint(std::string_view locator);
std::string FindUsStateOfPoint(std::string_view locator);
std::string FindVeProvinceOfPoint(std::string_view locator);
std::string FindRslOfPoint(std::string_view locator);
int64_t IsPointInCqZone(std::string_view locator, std::string_view key);
int64_t IsPointInItuZone(std::string_view locator, std::string_view key);
int64_t IsPointInUaRegion(std::string_view locator, std::string_view key);

// ---- Locator squares against regions (nine sample points) ----

std::string GetGridUsState(std::string_view locator, std::string_view expected);
std::string GetGridVeProvince(std::string_view locator, std::string_view expected);
int64_t IsGridInCqZone(std::string_view locator, std::string_view key);
int64_t IsGridInItuZone(std::string_view locator, std::string_view key);
int64_t IsGridInUaRegion(std::string_view locator, std::string_view key);
// entity: the contact's `dxcc` prefix, used when the square meets several zones.
std::string DeriveCqZoneFromGrid(std::string_view locator, std::string_view entity);

// ---- Distance and national grid ----

// Geodesic distance in km between two points (Vincenty inverse); 0 for equal
// points, NaN when the iteration does not settle (nearly antipodal points).
double GeodesicDistanceKm(GeoPoint p1, GeoPoint p2);
double GetLocatorDistance(std::string_view locator1, std::string_view locator2);
// Ordnance Survey 10 km square ("TQ38") of the locator's centre, or "".
std::string GetNationalGridSquare(std::string_view locator);

// ---- Sanctions ----

// 3 when call is sanctioned today for award of club, else 1.
int64_t GetSanctionStatus(std::string_view call, std::string_view award, int64_t club);
// `eff` of the first matching sanction, or "".
std::string GetSanctionDate(std::string_view call, std::string_view award, int64_t club);
