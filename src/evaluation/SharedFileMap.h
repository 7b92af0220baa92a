// One read-only memory map of a database file for all the read-only
// connections of this process that read it at the same time. SQLite's own
// memory map is one per connection, and every map counts the pages it touched
// in the process's resident memory again: seven helpers that each read most of
// a 440 MB check database showed 2.1 GB resident for the one file.
#pragma once

#include <string>

struct SharedFileMap;

// Name of the VFS to open such connections with (sqlite3_open_v2's zVfs); it
// reads like the default VFS, and takes its pages from the shared map of the
// file while one exists (the connection still needs PRAGMA mmap_size > 0).
const char* SharedFileMap_Vfs();
// Maps the file as it is now; nullptr when it cannot be mapped (the VFS then
// reads as the default one does). Pages past the mapped size are read as usual.
SharedFileMap* SharedFileMap_Open(const std::string& path);
// After every connection opened on it is closed.
void SharedFileMap_Close(SharedFileMap* map);
