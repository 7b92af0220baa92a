#pragma once
// The choice of the logs inside a KX0QLB logs.mdb, a LogHX .lhx2 file and a
// CheckLog.mdb, in the selection window 13 over the window owner they were
// opened from (disabled until the choice ends). The file is read on a worker;
// done runs on the GUI thread with the log source's Table of the ticked logs
// ("A|B"; CheckLog "'A','B'") or ok false after Cancel. A file that cannot be
// read, or a KX0QLB or CheckLog file without that program's log list, opens
// no window: one message box says so, and done gets ok false.
#include <functional>
#include <string>

void PickKx0qlbLogs(int owner, const std::string& path,
                    std::function<void(bool ok, const std::string& table)> done);
void PickLogHxLogs(int owner, const std::string& path,
                   std::function<void(bool ok, const std::string& table)> done);
void PickCheckLogLogs(int owner, const std::string& path,
                      std::function<void(bool ok, const std::string& table)> done);
