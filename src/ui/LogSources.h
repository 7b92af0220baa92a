#pragma once
// Choice of the log to check and its source dialogs.

// 0: the profile's standard log; else a LogType. Starts the matching reader thread.
int OpenLog(int logType);
// ODBC data-source window 15 (program 0 HRD, 1 MixW); returnWindow is activated when it closes.
int BuildDsnWindow(int returnWindow, int program);
// MySQL log window 16.
int BuildMySqlLogWindow(int mode);
// Offers the Access database engine when its ODBC driver is missing.
int CheckAccessDriver();
