#pragma once
// The checked reads of an Access file through mdbtools' libmdb. libmdb trusts
// the file: on a damaged or cut one it may loop without end, take memory
// without bound or print to standard output. So these run only in the Access
// reader program (accessreader/main.cpp), which the file source starts with
// bounds for each file (DataSource.h), and in the fuzz target.
#include <string>
#include <vector>

struct sqlite3;

// The user tables of the file; false with error set when it cannot be read.
bool AccessFile_Tables(const std::string& path, std::vector<std::string>& tables, std::string& error);
// Copies the named tables (matched in any letter case, created under the
// names given) into db; a table the file lacks is left out. false with error
// set when the file or a table is damaged.
bool AccessFile_Copy(sqlite3* db, const std::string& path, const std::vector<std::string>& tables, std::string& error);
