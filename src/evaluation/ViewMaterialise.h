#pragma once
// Some rule views are the base of many others: a temp view cut into quota
// slices, a list view that its sum view reads twice more, a grouping that the
// band views of an award each run again. Such a base is computed once per
// check: the run replaces the view by a table of the same name, columns and
// rows in the check database file (so the read-ahead connections see it too),
// and every view reading it returns what it returned over the view.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;

struct MaterialisedBase {
  std::string_view view;    // the base view's name
  std::string_view reason;  // who reads it how often
};

// The bases, a base read by another listed base before it.
std::span<const MaterialisedBase> MaterialisedBases();

// Replaces each named view by a table holding its rows, each in its own
// transaction; a name that is no view (missing, or a table already) is left
// alone, and a view whose rows cannot be read stays the view. Returns the
// number of views that failed (at least 1 when the whole could not be
// committed); error, when given, gets why the first one failed.
int MaterialiseViews(sqlite3* db, std::span<const MaterialisedBase> bases, std::string* error = nullptr);

// MaterialiseViews over MaterialisedBases() for a log of that many contacts
// (a small log keeps its views: there the repeated runs cost less than the
// replacement); the run calls it once after the indexes are built.
int MaterialiseBaseViews(sqlite3* db, int64_t contacts, std::string* error = nullptr);
