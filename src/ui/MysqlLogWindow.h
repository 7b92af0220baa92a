#pragma once
// The MySQL log window (window 16): logging program, server, port, user,
// password, database, table and, for the self-hosted web logger, the station
// profiles. Built by BuildMySqlLogWindow (ui/LogSources.h); its return window
// 0 opens the log at once, any other stores the choice as the standard log.
// Gadget handlers (exposed for the tests that drive the window).
// The focus out of the server, port, user and password fields after an edit
// (or out of the password field): fills the database list, selects the
// database chosen before when listed and lists the tables of the selected one.
void ListMySqlLogDatabases();
void ListMySqlTablesFrom();     // database chosen: fills the table list
void SelectMySqlLogStation();   // table chosen: the station dialog for the web logger
void OnMySqlLogWindowButton();  // OK / Cancel
