#pragma once
// Choice of the log to check and its source dialogs.
#include <functional>
#include <string>

// 0: the profile's standard log; else a LogType of the log-type menu (any other
// does nothing). Starts the matching reader thread; the check is in hand
// (Worker_BeginCheck) from here until the main loop ends it, or until a choice
// that reads nothing ends it at once.
int OpenLog(int logType);
// While a check is in hand or a worker runs (Worker_AnyAlive), a log chosen
// would replace the check database and the results under that check: a box
// over the main window says a log is being checked, and true. Whoever takes a
// choice of a log asks it first, before the choice changes anything.
bool RefusedWhileChecking();
// Brings the main window and the results back to "no log read" before a new
// log: withdraws an open award question, closes the check database, hides and
// empties the result area, shows the information panel, forgets the last
// check's per-club results and ages the statuses of the operator's own awards.
// GUI thread.
void ResetForNewLog();
// Forgets everything a check leaves behind (the award table's reports, scores
// and reached classes, the worked squares and their maps, the worked rows, the
// per-club news), so that the next check shows its own log alone. GUI thread.
void ClearCheckResults();
// The profile window's Select: lets the user pick the standard log's file and
// kind; fills StandardLogSource and shows the file in the window's field (a
// cancelled requester enables the toolbar again and changes nothing). A log
// picker opens over the profile window; the choice is then opened on a
// worker as the read of its kind would open it (the window held meanwhile),
// and changes both only when it opens: a cancelled picker or a file that is
// no log of the kind (its one box has said why) changes neither, so Save
// keeps the standard log the profile had.
void ChooseStandardLog();
// The same from window owner (the picker's owner, held while the choice is
// opened); then runs once the choice is settled, after a log picker's answer
// and the opening, with readable true when a log was chosen that a read may
// follow, false after a cancel or a file whose fault a box has said.
void ChooseStandardLogThen(int owner, std::function<void(bool readable)> then);
// ODBC data-source window 15 (program 0 HRD, 1 MixW), owned by returnWindow,
// which is activated when it closes. Without a data source to offer, one box
// says so and the window is not shown.
int BuildDsnWindow(int returnWindow, int program);
// MySQL log window 16.
int BuildMySqlLogWindow(int mode);
// Looks for an Access ODBC driver among the installed ones (a name holding
// "*.accdb", or the MDB Tools driver); without one it asks whether the user
// wants it and, on Yes, names the Debian package that provides it. Records
// HideAceInstall 1 and AceInstalled (1 found or wanted, 0 declined) in
// ProgramState and, when it loads, the settings file. GUI thread. Returns 0.
int CheckAccessDriver();
