#pragma once
// The profile window's MySQL tab (window 1): the entries the app installs in
// Profile_Hooks. The tab's lists follow its connection fields through the
// MySQL listing (ui/MysqlListing.h); a failed log-in also says the server's
// reason there.
#include <string>

void UserWindow_ListMySqlDatabases();  // the password field left
void UserWindow_ListMySqlTables();     // a database chosen
// The lists of the tab's connection fields as a profile fills them, its
// database and table ("table|ids", the ids into the station field) selected
// once they arrive.
void UserWindow_ListMySqlSource(const std::string& database, const std::string& table);
void UserWindow_SelectWavelogStation();  // a table chosen: the station dialog for the web logger
// The select button: the tab's choice becomes the standard log source, shown
// in the log-book tab's field, once its log opens as the read would open it
// (on a worker, the window held meanwhile); a log that does not, or no
// program chosen, is said in one box and changes neither.
void UserWindow_SaveMySqlLogSource();
