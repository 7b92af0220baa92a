// A VFS that forwards every call to the default one, except that a main
// database file with a shared map hands out its pages from that map. The map is
// MAP_SHARED, so it shows the file's current content; a reader only asks for
// pages below the size the file had when its read transaction began, and no
// writer can shrink the file while that transaction holds its shared lock.
#include "evaluation/SharedFileMap.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

// Base and size are fixed when the map is made. If the file grows later, the new pages lie beyond
// size and are read in the ordinary way.
struct SharedFileMap {
  std::string path;
  const unsigned char* base = nullptr;
  sqlite3_int64 size = 0;
};

namespace {

// Guards g_maps, which connections being opened search while maps are added or removed.
std::mutex g_mapsMutex;
// Holds borrowed pointers: each map belongs to the caller of SharedFileMap_Open until
// SharedFileMap_Close deletes it.
std::vector<SharedFileMap*> g_maps;

// SQLite only knows the sqlite3_file at the start, and the casts back to MapFile depend on base
// staying the first member.
struct MapFile {
  sqlite3_file base;
  const SharedFileMap* map;  // nullptr: everything goes to the default VFS
  sqlite3_file* real;
};

// Rounds the size up to a multiple of 16 so that the default VFS's file object behind it is
// aligned: 24 bytes give (24 + 15) & ~15 = 32.
constexpr int kRealOffset = static_cast<int>((sizeof(MapFile) + 15) & ~size_t{15});

sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<MapFile*>(f)->real; }

// Frees neither the file object, whose memory SQLite provides, nor the map, which other
// connections may share.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), buf, n, at); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// SQLite asks for pages of a database this way once memory mapping is enabled on the connection.
// With a map of 8192 bytes and pages of 4096, offset 4096 is served from the map, while offset
// 8192 would end at 12288 and gives null. The pages are mapped read-only, so nothing may write
// through the pointer despite the const_cast.
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  const SharedFileMap* map = reinterpret_cast<MapFile*>(f)->map;
  if (!map) return Real(f)->pMethods->xFetch(Real(f), at, n, out);
  // Past the map: SQLite reads the page into its cache instead.
  *out = at >= 0 && n >= 0 && at + n <= map->size ? const_cast<unsigned char*>(map->base + at) : nullptr;
  return SQLITE_OK;
}

// Mirrors the choice made in Fetch: the default VFS never handed out a page of the map, so it must
// not be told to release one.
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* page) {
  if (!reinterpret_cast<MapFile*>(f)->map) return Real(f)->pMethods->xUnfetch(Real(f), at, page);
  return SQLITE_OK;  // the map stays until SharedFileMap_Close
}

// The entries are positional and follow the order of sqlite3_io_methods. Version 3 is what makes
// SQLite look at Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,        Close,       Read,       Write,      Truncate,      Sync,    FileSize,
    Lock,     Unlock,      CheckReservedLock,      FileControl,   SectorSize,
    DeviceCharacteristics, ShmMap,     ShmLock,    ShmBarrier,    ShmUnmap,
    Fetch,    Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<MapFile*>(f);
  // The default VFS's file object lies in the same block, right behind MapFile. The room for it
  // comes from the szOsFile set at registration.
  file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealOffset);
  file->map = nullptr;
  const int rc = Real(vfs)->xOpen(Real(vfs), name, file->real, flags, outFlags);
  // Closed through these methods whenever the default VFS left it open.
  f->pMethods = file->real->pMethods ? &kMethods : nullptr;
  // Journals, WAL files and temporary files keep a null map and go to the default VFS entirely.
  // Temporary files may also come without a name.
  if (rc != SQLITE_OK || !name || !(flags & SQLITE_OPEN_MAIN_DB) || file->real->pMethods->iVersion < 3) return rc;
  std::lock_guard<std::mutex> lock(g_mapsMutex);
  // The names are compared as text, so the path given to SharedFileMap_Open must be spelled like
  // the full path SQLite passes here. The search happens only at opening: a map made later is not
  // used by a connection already open.
  for (const SharedFileMap* m : g_maps)
    if (m->path == name) file->map = m;
  return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Real(vfs)->xDelete(Real(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) { return Real(vfs)->xAccess(Real(vfs), name, flags, out); }
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return Real(vfs)->xFullPathname(Real(vfs), name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Real(vfs)->xDlOpen(Real(vfs), name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { Real(vfs)->xDlError(Real(vfs), n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* lib, const char* symbol))(void) { return Real(vfs)->xDlSym(Real(vfs), lib, symbol); }
void DlClose(sqlite3_vfs* vfs, void* lib) { Real(vfs)->xDlClose(Real(vfs), lib); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return Real(vfs)->xRandomness(Real(vfs), n, out); }
int Sleep(sqlite3_vfs* vfs, int us) { return Real(vfs)->xSleep(Real(vfs), us); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Real(vfs)->xCurrentTime(Real(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) { return Real(vfs)->xGetLastError(Real(vfs), n, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) { return Real(vfs)->xCurrentTimeInt64(Real(vfs), out); }

constexpr const char* kVfsName = "trophycheck-shared-map";

}  // namespace

const char* SharedFileMap_Vfs() {
  // Registration runs once, even with several threads calling, and its result is kept: after a
  // failure every later call returns null too.
  static const bool registered = [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    // Version 2 brought xCurrentTimeInt64, which is forwarded below.
    if (!real || real->iVersion < 2) return false;
    // Static because SQLite keeps the pointer after registration.
    static sqlite3_vfs vfs{};
    vfs.iVersion = 2;
    // Room for MapFile, the padding and the default VFS's own file object, as Open lays them out.
    vfs.szOsFile = kRealOffset + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = kVfsName;
    vfs.pAppData = real;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 leaves the default VFS in place, so only connections that ask for this one by name use
    // it.
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  }();
  return registered ? kVfsName : nullptr;
}

SharedFileMap* SharedFileMap_Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  void* base = MAP_FAILED;
  // An empty file cannot be mapped, so it ends in a null result like a failed call. The mapping
  // outlives the descriptor, which is closed in either case.
  if (::fstat(fd, &st) == 0 && st.st_size > 0)
    base = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  if (base == MAP_FAILED) return nullptr;
  auto* map = new SharedFileMap{path, static_cast<const unsigned char*>(base), st.st_size};
  std::lock_guard<std::mutex> lock(g_mapsMutex);
  g_maps.push_back(map);
  return map;
}

// Connections that took this map must be closed first, since Fetch still reads it through their
// file objects. Null is accepted.
void SharedFileMap_Close(SharedFileMap* map) {
  if (!map) return;
  {
    // Removed from the list before the memory goes, so that no connection being opened can still
    // pick up the map.
    std::lock_guard<std::mutex> lock(g_mapsMutex);
    g_maps.erase(std::remove(g_maps.begin(), g_maps.end(), map), g_maps.end());
  }
  ::munmap(const_cast<unsigned char*>(map->base), static_cast<size_t>(map->size));
  delete map;
}
