#pragma once
// The data-source window (window 15): one of the user's ODBC data sources,
// with its user name and password, read as an HRD or MixW logbook. Built by
// BuildDsnWindow (ui/LogSources.h), owned by the main window. The same data
// sources fill the user window's data-source tab, whose select button stores
// the standard log.
//
// The logbooks' statements are written in SQLite's dialect, so the data
// sources offered are those of an SQLite ODBC driver.

// Refills Lists->DsnList: the data sources of an SQLite driver (the user's and
// the machine's), by name without regard to letter case.
void ReadDsnList();
// Data-source list changed: the user and password stored for the source.
int OnDsnWindowSelected();
// The window's button: fills CurrentLogSource (type 8 or 14, the source's
// name, user and password), closes the window and opens the log.
int OnDsnWindowOk();
// The user window's select button: the chosen source as the standard log
// (MixW when its first table is "QSO", else HRD; none: no standard log), once
// it opens as its read would open it, checked on a worker with the window
// held (CheckLogSourceThen); one that does not is said in one box and leaves
// the standard log as it was.
int OnUserLogFields();
