#pragma once
// Network client: downloads of the data packs, the language files, the
// server's version record and the program update record, the update window,
// and the shared request sequences (proxy, header probe, download with
// progress). Everything here runs on the GUI thread and blocks it; transfers
// are bounded by the time-outs and size limits of the transport, and the user
// ends a download by closing the window that shows its progress.
#include "net/HttpTransport.h"
#include "core/Structures.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Result of the last header probe.
struct HttpHeaderInfo {
  int64_t FileExists = 0;    // 1: the probed reply had status 200
  std::string LastModified;  // upper-cased, trimmed Last-Modified value; "" when absent
  int64_t ContentLength = 0; // 0 when absent
  bool Answered = false;     // the server sent a reply at all
};
extern HttpHeaderInfo HeaderInfo;

// Sets or clears the process-wide proxy from the current profile.
void ApplyProxySettings();
// Fills HeaderInfo from an (upper-cased) header text. Returns 0.
int ParseHttpHeaders(const std::string& headerText);
// HEAD request of url; fills HeaderInfo. False when no request could be made.
bool ProbeHeaders(const std::string& url);

enum DownloadOutcome { Download_NotStarted = -1, Download_Failed = 0, Download_Done = 1, Download_Cancelled = 2 };
// Downloads url while the GUI thread polls every 100 ms and moves the progress
// bar (gadget; -1 for none) by HeaderInfo.ContentLength. Download_Done puts the
// body into *block. A close request of progressWindow (its close box) aborts
// the transfer (Download_Cancelled); the request stays queued for the main loop.
DownloadOutcome DownloadWithProgress(const std::string& url, int progressGadget, std::string* block,
                                     HttpBodyKind kind, int progressWindow);
// The message box for a request that cannot be made (icon 16 or 48).
void ShowNoConnectionMessage(int iconFlag);
// Downloads url into the private download folder under fileName's base name
// and checks its MD5 digest; 1 when the file arrived and matches.
int DownloadAndVerify(const std::string& url, const std::string& fileName, const std::string& md5,
                      int downloadButton);
// Path DownloadAndVerify stores fileName under (the folder is created on demand,
// again when it has gone).
std::string VerifiedDownloadPath(const std::string& fileName);
// Local time minus UTC in whole hours (truncated toward zero).
int GetUtcOffsetHours();

// What became of the download of a data pack.
enum PackDownload {
  PackDownload_None = 0,      // nothing was fetched: no pack of that name, no answer, or no connection (said)
  PackDownload_Replaced = 1,  // a whole pack of its kind replaced the local one
  PackDownload_Refused,       // it arrived and is not whole, or could not be stored: the local pack stays
  PackDownload_Failed,        // the transfer broke off or ran past a bound: the local pack stays
  PackDownload_Cancelled,     // the window that showed its progress was closed: the local pack stays
  PackDownload_NotOnServer,   // the server answered without the pack (no status 200): the local pack stays
};
// Fetches one data pack ("zones", "awdn", "krvmdb2") into the data folder,
// replacing the local pack only by a whole pack of its kind: it holds the
// entries its kind requires, each of its shape (DataPackKinds.h), every entry
// inflates with its CRC-32 and the "version" entry holds a decimal date.
// progressWindow: 3 splash window, 0 main window. A refused pack's fault goes
// to *why as DataPackWhole words it; the caller tells the user.
PackDownload DownloadDataPack(int progressWindow, const std::string& packName, std::string* why = nullptr);
// The "version" entry of a pack file; nullopt when the pack does not open or has none.
std::optional<std::string> ReadPackVersion(const std::string& path);

// Reads the server's version record; 2 when an update window is left open.
// *recordRead (when given): the record was read; else its failure has been said.
int CheckServerVersions(bool* recordRead = nullptr);
// Reads the update record into ProgramState->VI and opens the update window.
int DownloadProgramUpdate();
inline constexpr uint32_t UpdateRecordMagic = 0x6F3BC31A;
// Parses the binary update record; false (record untouched) when the bytes are no complete record.
bool ParseUpdateRecord(std::string_view bytes, _VERSION_INFO_* record);

// Refreshes one file of the language folder ("language.txt", "en.lan", ...).
// displayMode 1: status bar of the main window; else the splash text (if any).
// 1 when a newer copy was installed.
int DownloadLanguageFiles(const std::string& fileName, int displayMode);
// What became of one refresh, for a caller that tells the user why nothing came.
enum LanguageFileOutcome {
  LanguageFile_Installed,
  LanguageFile_UpToDate,
  LanguageFile_NotOnServer,   // the server answered without the file
  LanguageFile_NoAnswer,      // the probe got no reply; nothing has been shown
  LanguageFile_NoConnection,  // the no-connection message has been shown
  LanguageFile_Failed,        // a transfer that failed, or was incomplete or not stored
};
int DownloadLanguageFiles(const std::string& fileName, int displayMode, LanguageFileOutcome* outcome);

// Update window (window 11).
int OpenUpdateWindow(int parentWindow);
int SetEditorRichText(int gadget, const std::string& block, int format);
// Bound to both buttons: the download button fetches and verifies the
// installer, says where it is kept and closes the window as the close button
// does; the installer is made for another system and is never started.
int OnUpdateWindowButton();
