#pragma once
// The MySQL log window (window 16): logging program, server, port, user,
// password, database, table and, for the self-hosted web logger, the station
// profiles. Built by BuildMySqlLogWindow (ui/LogSources.h).

// Gadget handlers (exposed for the tests that drive the window).
void ListMySqlLogDatabases();   // password field left: fills the database list
void ListMySqlTablesFrom();     // database chosen: fills the table list
void SelectMySqlLogStation();   // table chosen: the station dialog for the web logger
void OnMySqlLogWindowButton();  // OK / Cancel

// Opens the log that OK chose (set by the app to OpenLog; unset: OK only fills the source).
extern int (*MySqlLogWindow_OpenLog)(int logType);
