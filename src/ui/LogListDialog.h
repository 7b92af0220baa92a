#pragma once
// The selection window (window 13) with a check-box list, and the two source
// choices that use it: the logs of a HamOffice logbook and the station
// profiles of a self-hosted web logger. The source is read on a worker; the
// window lives on the GUI thread. It is modal over the window it was opened
// from (its owner, the main window, the profile window or the MySQL log
// window): that window is disabled from the start of the read until the
// choice ends, and no other window is touched. done runs on the GUI thread
// after OK or Cancel, once the owner is enabled again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct LogSource;

struct CheckListRow {
  std::string first, second;  // the two columns
  int64_t data = 0;
};
// ok false: cancelled. ticked: the data of the ticked rows in list order.
using CheckListDone = std::function<void(bool ok, const std::vector<int64_t>& ticked)>;

// Opens window 13, owned by owner (a window that does not exist: none), which it
// disables; only OK or Cancel ends it (its close box presses Cancel), enabling
// and activating owner again. OK ends it only with a row ticked; without one
// it says in a box what to tick (item: what a row is, "log") and the window
// stays. A window 13 that exists is replaced and ends as cancelled.
void OpenCheckListDialog(int owner, const std::string& title, const std::string& firstColumn,
                         const std::string& secondColumn, const std::string& item,
                         const std::vector<CheckListRow>& rows, CheckListDone done);

// A picker of the logs inside a logbook file, opened from window owner: done
// gets the log source's Table of the ticked logs (ok false: cancelled).
using LogPicker = void (*)(int owner, const std::string& path,
                           std::function<void(bool ok, const std::string& table)> done);

// Reads the rows on a worker, then opens window 13 with them on the GUI thread
// (owner disabled meanwhile). A read that sets error (the file cannot be read,
// or lists no logs of its kind) opens no window: one message box says the
// error, and the choice ends as cancelled.
void OpenCheckListDialogFrom(int owner, std::function<std::vector<CheckListRow>(std::string& error)> read,
                             const std::string& title, const std::string& firstColumn, const std::string& secondColumn,
                             const std::string& item, CheckListDone done);

// Runs read on a worker with owner disabled from the start, as a choice's
// source is read, then answer on the GUI thread with owner enabled and active
// again. Without a worker both run at once.
void ReadOverHeldWindow(int owner, std::function<void()> read, std::function<void()> answer);

// HamOffice: the ticked logs' import tables joined by "|" (the log source's Table).
// A logbook that cannot be read is said in a message box and ends as cancelled.
void PickHamOfficeLogs(int owner, const std::string& path, std::function<void(bool ok, const std::string& table)> done);

// Web logger: the ticked station profiles' ids, "3,7". A server that cannot be
// reached shows no window (nothing to choose from) and ends as cancelled.
void SelectWavelogStations(int owner, const LogSource& server,
                           std::function<void(bool ok, const std::string& ids)> done);
