#pragma once
// The MySQL log window (window 16): logging program, server, port, user,
// password, database, table and, for the self-hosted web logger, the station
// profiles. Built by BuildMySqlLogWindow (ui/LogSources.h); its return window
// 0 opens the log at once, any other stores the choice as the standard log.
#include <string>

// Gadget handlers (exposed for the tests that drive the window).
// The focus out of the server, port, user and password fields after an edit
// (or out of the password field): fills the database list, selects the
// database chosen before when listed and lists the tables of the selected one.
void ListMySqlLogDatabases();
void ListMySqlTablesFrom();     // database chosen: fills the table list
void SelectMySqlLogStation();   // table chosen: the station dialog for the web logger
void OnMySqlLogWindowButton();  // OK / Cancel

// The same for the MySQL tab of the user window (window 1): its lists, its
// station field, and its select button, which stores the standard log source
// (a failed log-in also says the server's reason there).
void UserWindow_ListMySqlDatabases();
void UserWindow_ListMySqlTables();
// The lists of the tab's connection fields as a profile fills them, its
// database and table ("table|ids", the ids into the station field) selected
// once they arrive.
void UserWindow_ListMySqlSource(const std::string& database, const std::string& table);
void UserWindow_SelectWavelogStation();
void UserWindow_SaveMySqlLogSource();
