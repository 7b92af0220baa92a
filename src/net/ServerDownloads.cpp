/*
 * Fetches data packs, language files and the program's update record from the application server
 * and installs what passes its checks. A file download applies the proxy from the current profile,
 * probes the URL's headers, then polls an asynchronous transfer while the progress bar moves. The
 * probe leaves its result in the global HeaderInfo, which the later steps read for existence, date
 * and length, so a probe has to come directly before the download it describes. Packs and language
 * files are written to a temporary file beside the target and renamed over it, which keeps the old
 * copy in place until the new one is accepted. The version check at startup leads on to the update
 * record, and from there to the update window.
 */
#include "net/ServerDownloads.h"

#include "foundation/FastString.h"
#include "foundation/Format.h"
#include "foundation/DataPackReader.h"
#include "platform/gui/Gui.h"
#include "core/gui/GuiUtilities.h"
#include "core/DataPackKinds.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

// Shared by the probe and the steps after it, without a lock: a second probe overwrites the values
// of the first, so read what you need before probing another URL.
HttpHeaderInfo HeaderInfo;

namespace {

constexpr const char* kPackPath = "/download/";
constexpr const char* kLanguagePath = "/download/trck/trck_lang/";

// *size is written only on success, so a caller can preset a value such as -1 that no real file
// has.
bool FileSize(const std::string& path, int64_t* size) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  *size = st.st_size;
  return true;
}

// Writes bytes to a new unique file beside target ("." + name + ".XXXXXX");
// returns its path, or "" when it cannot be written completely.
std::string WriteBesides(const std::string& target, const std::string& bytes) {
  // For "/data/zones.zBin" the folder is "/data/" and the template "/data/.zones.zBin.XXXXXX".
  // Staying in the target's folder keeps both names on one file system, which rename needs to
  // replace the target in one step. Without a slash the folder is empty and the file goes to the
  // current directory.
  auto slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string name = target.substr(folder.size());
  std::string tmpl = folder + "." + name + ".XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return "";
  // mkstemp creates the file readable and writable by its owner alone; the installed file should
  // be readable by others too.
  bool ok = fchmod(fd, 0644) == 0;
  size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from the count done so far. Empty
  // input skips it and gives an empty file.
  while (ok && done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  // fsync and close stand on the left of && so that they run even after an earlier failure: the
  // descriptor gets closed, and an error reported this late still counts. The data is flushed
  // before the caller renames the file into place.
  ok = (fsync(fd) == 0) && ok;
  ok = (close(fd) == 0) && ok;
  if (!ok) {
    unlink(tmpl.c_str());
    return "";
  }
  return tmpl;
}

// A file name the server folder and our folders may hold: one plain name of
// letters, digits, ".", "_" and "-" (nothing a URL would reinterpret).
bool IsServerFileName(const std::string& name) {
  if (!IsPlainFileName(name)) return false;
  // The cast matters because isalnum is undefined for negative values, which a plain char holds
  // for bytes above 127 where char is signed.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

// Text line of a progress window: 3 the splash text, else the main status bar.
void SetPackProgressText(int progressWindow, const std::string& text) {
  if (progressWindow == Window_Splash) SetGadgetText(Gadget_SplashText, text);
  else StatusBarText(StatusBar_Main, StatusField_Message, text, StatusFlag_BorderLess);
}

// The splash gadget is checked first because a refresh can also run when the splash window does
// not exist; the text is then dropped.
void SetLanguageProgressText(int displayMode, const std::string& text) {
  if (displayMode == 1) StatusBarText(StatusBar_Main, StatusField_Message, text, StatusFlag_BorderLess);
  else if (IsGadget(Gadget_SplashText)) SetGadgetText(Gadget_SplashText, text);
}

// A missing key and a value of another type both give "", so a record of unexpected shape does not
// raise a type error in get.
std::string JsonText(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ShowUpdateInfoMessage() {
  ShowMessage(LangText("[windows]_wininfo"), LangText("[messages]_msgupok"), 64, 0, 0);
}

}  // namespace

// ---------------------------------------------------------------- transport sequences

void ApplyProxySettings() {
  const _userdata_& u = *UserData;
  if (u.UseProxy == 0) {
    Http_SetProxy("", "", "");
    return;
  }
  std::string prefix;
  switch (u.ProxyType) {
    case 0: break;
    case 1: prefix = "socks4://"; break;
    case 2: prefix = "socks5://"; break;
    default: return;
  }
  std::string proxy = prefix + u.ProxyServer + ":" + u.ProxyPort;
  if (u.ProxyAuth != 0) Http_SetProxy(proxy, u.ProxyUser, u.ProxyPass);
  else Http_SetProxy(proxy, "", "");
}

int ParseHttpHeaders(const std::string& headerText) {
  // Start from defaults so that nothing of an earlier probe survives when a header is absent.
  HeaderInfo = HttpHeaderInfo{};
  // Only lines followed by a CR LF count: a last line without one is not examined.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t p; (p = headerText.find("\r\n", start)) != std::string::npos; start = p + 2)
    lines.push_back(headerText.substr(start, p - start));
  // The last collected line is left out; in a complete header text it is the empty line that ends
  // the block. The text can hold the headers of several responses, as redirects are followed, and
  // later values overwrite earlier ones: after a 302 and then a 200, the length and date sent with
  // the 200 win.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find("HTTP/") != std::string::npos) {
      // A 301 ends the scan with FileExists 0, even when the transport followed the redirect and
      // the headers of a 200 come after it.
      if (line.find("301") != std::string::npos) {
        HeaderInfo.FileExists = 0;
        break;
      }
      if (line.find("200") != std::string::npos) {
        HeaderInfo.FileExists = 1;
        continue;
      }
    }
    if (line.find("LAST-MODIFIED: ") != std::string::npos) {
      // 15 is the length of "LAST-MODIFIED: " and 16 below that of "CONTENT-LENGTH: ". Both names
      // are compared in upper case, so the caller has to convert the text first.
      HeaderInfo.LastModified = line.size() > 15 ? TrimSpaces(line.substr(15)) : "";
    } else if (line.find("CONTENT-LENGTH: ") != std::string::npos) {
      std::string value = line.size() > 16 ? TrimSpaces(line.substr(16)) : "";
      // stoll throws on text that is no number, hence the check; such a length counts as 0, the
      // same as an absent one.
      HeaderInfo.ContentLength = IsNumeric(value) ? std::stoll(value) : 0;
    }
  }
  return 0;
}

bool ProbeHeaders(const std::string& url) {
  HttpReply reply;
  if (!HeaderProbe(url, &reply)) return false;
  // Answered is set after the parse because ParseHttpHeaders resets the whole structure. When no
  // request could be made, the function has already returned and HeaderInfo still describes the
  // previous probe.
  ParseHttpHeaders(AsciiUpper(reply.headers));
  HeaderInfo.Answered = reply.status != "0";
  return true;
}

DownloadOutcome DownloadWithProgress(const std::string& url, int progressGadget, std::string* block,
                                     HttpBodyKind kind, int progressWindow) {
  HttpRequest* req = MemoryDownload(url, kind);
  if (!req) return Download_NotStarted;
  HttpState state;
  for (;;) {
    int64_t received = 0;
    state = HttpRequest_Poll(req, &received);
    // The body has to be taken before HttpRequest_Finish frees the request. On other outcomes
    // *block keeps what it held.
    if (state == Http_Succeeded) *block = HttpRequest_TakeBody(req);
    if (state != Http_Running) break;
    // Cancelling is a request, so the loop keeps polling until the transfer reports its end; one
    // that succeeds first still counts as done. The close event stays queued, so later rounds may
    // cancel again, and the main loop still sees it afterwards.
    if (Gui_EventPending(Event_CloseWindow, progressWindow)) HttpRequest_Cancel(req);
    if (progressGadget >= 0)
      ShowProgress(progressGadget, static_cast<double>(HeaderInfo.ContentLength), static_cast<double>(received));
    Gui_Delay(100);
  }
  HttpRequest_Finish(req);
  return state == Http_Succeeded ? Download_Done : state == Http_Aborted ? Download_Cancelled : Download_Failed;
}

void ShowNoConnectionMessage(int iconFlag) {
  ShowMessage(LangText("[windows]_winerror"),
              LangText("[messages]_msgnoinet") + "\n" + LangText("[messages]_msgnoserver"), iconFlag, 0, 256);
}

std::string VerifiedDownloadPath(const std::string& fileName) {
  // A private folder of this process: nobody else can swap the file once it
  // is checked. Only the base name of the server's file name counts.
  static std::string folder;
  // The folder is kept for the life of the process and made again if it has been deleted
  // meanwhile. When mkdtemp fails it stays empty, and the next call tries again.
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    std::string tmpl = Paths->TempDir + "trophycheck-update-XXXXXX";
    folder = mkdtemp(tmpl.data()) ? tmpl + "/" : "";
  }
  // For "files/setup.bin" the base is "setup.bin". Without a separator find_last_of gives npos,
  // and npos + 1 wraps to 0, which keeps the whole name.
  std::string base = fileName.substr(fileName.find_last_of("/\\") + 1);
  if (folder.empty() || !IsServerFileName(base)) return "";
  return folder + base;
}

int DownloadAndVerify(const std::string& url, const std::string& fileName, const std::string& md5,
                      int downloadButton) {
  const int bar = static_cast<int>(ProgramState->VI_HELP.ProgressBar);
  std::string target = VerifiedDownloadPath(fileName);
  ApplyProxySettings();
  // The probe supplies the length that the progress bar is measured against.
  ProbeHeaders(url);
  std::string block;
  // An empty target path skips the download and, with this preset, ends in the same error message
  // as a failed transfer or a wrong digest.
  DownloadOutcome outcome = Download_Failed;
  if (!target.empty()) {
    outcome = DownloadWithProgress(url, bar, &block, Body_Installer, Window_Update);
    if (outcome == Download_NotStarted) {
      ShowNoConnectionMessage(16);
      return 0;
    }
  }
  bool written = false;
  if (outcome == Download_Done) {
    FILE* f = std::fopen(target.c_str(), "wb");
    if (f) {
      written = std::fwrite(block.data(), 1, block.size(), f) == block.size();
      // Buffered data may reach the disk only at fclose, so its result counts as part of the
      // write.
      written = (std::fclose(f) == 0) && written;
    }
  }
  block.clear();
  block.shrink_to_fit();
  // The digest is taken from the stored file, not from the memory block, so it covers the write as
  // well. On a match the file stays for the caller; otherwise it is deleted and the button is
  // enabled for another try.
  if (written && zBin_FileMD5(target) == md5) return 1;
  SetGadgetState(bar, 0);
  if (!target.empty()) unlink(target.c_str());
  ShowMessage(LangText("[windows]_winerror"),
              LangText("[messages]_msgcrc32") + "\n" + LangText("[messages]_msgcrc322"), 48, 0, 256);
  DisableGadget(downloadButton, false);
  return 0;
}

int GetUtcOffsetHours() {
  time_t now = std::time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving time: 7200 gives 2, and 19800
  // gives 5.
  return static_cast<int>(local.tm_gmtoff / 3600);
}

// ---------------------------------------------------------------- data packs

std::optional<std::string> ReadPackVersion(const std::string& path) {
  zBinReader* r = zBin_Open(path, zBin_SitePassword());
  if (!r) return std::nullopt;
  std::optional<std::string> version;
  int64_t index = zBin_FindEntry(r, "version");
  if (index > 0) {
    std::optional<std::string> block = zBin_ExtractToMemory(r, index);
    if (block) {
      // The block is cut to the entry's recorded size, with a negative size taken as 0, and then
      // at the first zero byte, so padding after the date does not become part of the version.
      block->resize(std::min<size_t>(block->size(), static_cast<size_t>(std::max<int64_t>(0, zBin_EntrySize(r, index)))));
      version = block->substr(0, block->find('\0'));
    }
  }
  zBin_Close(r);
  return version;
}

namespace {

// A downloaded pack is taken only whole: it opens, holds the entries its kind
// requires and they are of their shape (another kind's pack served in its
// place, or one with an empty award table or records without an award's
// fields, is not), every entry inflates and passes its CRC-32 (a body cut
// short without a length still opens), and its "version" is a decimal date.
// One entry is held in memory at a time. *why gets what keeps it from being whole.
bool IsWholePack(const std::string& path, const std::string& packName, std::string* why) {
  zBinReader* r = zBin_Open(path, zBin_SitePassword());
  if (!r) {
    *why = "it is no data file the program can open";
    return false;
  }
  std::string buffer;
  const bool whole = DataPackWhole(r, packName, buffer, why);
  zBin_Close(r);
  if (!whole) return false;
  // The reader is closed by now, as ReadPackVersion opens the file itself. Emptiness is tested
  // separately below because all_of is true for an empty text.
  std::optional<std::string> version = ReadPackVersion(path);
  if (version && !version->empty() &&
      std::all_of(version->begin(), version->end(), [](char c) { return c >= '0' && c <= '9'; }))
    return true;
  *why = "its version entry is missing or no date";
  return false;
}

}  // namespace

PackDownload DownloadDataPack(int progressWindow, const std::string& packName, std::string* why) {
  // Picks the ProgramState member that holds the version of this pack; an unknown name returns
  // before anything is requested.
  std::string* field = nullptr;
  if (packName == "zones") field = &ProgramState->ZoneDate;
  else if (packName == "awdn") field = &ProgramState->AwardDate;
  else if (packName == "krvmdb2") field = &ProgramState->UED;
  else return PackDownload_None;

  const std::string url = ApplicationServerUrl(kPackPath + packName + ".zBin");
  const std::string target = Paths->DataDir + packName + ".zBin";
  const int bar = progressWindow == Window_Splash ? Gadget_SplashProgress : Gadget_MainProgress;

  SetPackProgressText(progressWindow, "downloading " + packName + ".zBin...");
  ApplyProxySettings();
  if (!ProbeHeaders(url)) {
    ShowNoConnectionMessage(48);
    return PackDownload_None;
  }
  if (HeaderInfo.FileExists == 0) {
    SetPackProgressText(progressWindow, "");
    // A probe without any reply is an unreachable server, which the request of
    // the version record before it says.
    return HeaderInfo.Answered ? PackDownload_NotOnServer : PackDownload_None;
  }
  SetGadgetAttribute(bar, GadgetAttr_Maximum, 100);
  std::string block;
  DownloadOutcome outcome = DownloadWithProgress(url, bar, &block, Body_Pack,
                                                 progressWindow == Window_Splash ? Window_Splash : Window_Main);
  if (outcome == Download_NotStarted) {
    ShowMessage(LangText("[windows]_winerror"), "Download of " + packName + ".zBin has failed", 16, 0, 256);
    SetPackProgressText(progressWindow, "");
    return PackDownload_None;
  }
  // The good pack is replaced only by a whole pack; an error page or a cut
  // transfer never reaches the data folder.
  PackDownload result = outcome == Download_Cancelled ? PackDownload_Cancelled : PackDownload_Failed;
  if (outcome == Download_Done) {
    // Preset for a failed write or rename; IsWholePack puts its own reason here when it refuses
    // the pack.
    std::string fault = "it could not be stored in the data folder";
    std::string fresh = WriteBesides(target, block);
    block.clear();
    block.shrink_to_fit();
    // The order matters: the new file is complete on disk, then checked, and only then renamed
    // over the local pack. If a step fails, the temporary file is removed and the old pack is
    // untouched.
    if (!fresh.empty() && IsWholePack(fresh, packName, &fault) && std::rename(fresh.c_str(), target.c_str()) == 0) {
      result = PackDownload_Replaced;
    } else {
      if (!fresh.empty()) unlink(fresh.c_str());
      result = PackDownload_Refused;
      if (why) *why = fault;
    }
  }
  // Read from the file now in place, whatever the outcome, so the member describes the pack the
  // program will really use. If no version can be read, it keeps its old value.
  if (std::optional<std::string> version = ReadPackVersion(target)) *field = *version;

  int64_t size = -1;
  // The date goes into the settings when the local pack has exactly the length the probe reported.
  // The -1 preset cannot match a real length if the size cannot be read.
  if (packName == "krvmdb2" && FileSize(target, &size) && size == HeaderInfo.ContentLength) {
    nlohmann::ordered_json doc;
    if (Settings_Load(doc) && doc.contains("DB_Date")) {
      doc["DB_Date"] = ProgramState->UED;
      Settings_Save(doc);
    } else {
      CreateDefaultSettings();
      if (Settings_Load(doc)) {
        doc["DB_Date"] = ProgramState->UED;
        Settings_Save(doc);
      }
    }
    if (progressWindow == Window_Main) {
      int64_t date = IsNumeric(ProgramState->UED) ? std::stoll(ProgramState->UED) : 0;
      SetWindowTitle(Window_Main, ProgramState->title + ProgramState->SWV + " (" + FormatDateText(date) + ") " +
                                      UserData->RazE);
    }
  }
  SetGadgetState(bar, 0);
  SetPackProgressText(progressWindow, "");
  return result;
}

// ---------------------------------------------------------------- version and update records

int CheckServerVersions(bool* recordRead) {
  _program_& p = *ProgramState;
  // Cleared first so that the early return for a request that could not be made also reports the
  // record as unread.
  if (recordRead) *recordRead = false;
  ApplyProxySettings();
  SetGadgetText(Gadget_SplashText, "Files up to date?");
  HttpReply reply;
  if (!TextRequest(ApplicationServerUrl("/download/reri.json"), &reply, Body_Record)) {
    ShowNoConnectionMessage(48);
    return 0;
  }
  nlohmann::json doc;
  // An HTML page sent in place of the record is not parsed and leaves doc null. With exceptions
  // turned off, broken JSON gives a discarded value; neither is an object, so both end in the
  // error message below.
  if (reply.body.find("<html") == std::string::npos)
    doc = nlohmann::json::parse(reply.body, nullptr, false);
  if (recordRead) *recordRead = doc.is_object();
  if (doc.is_object()) {
    auto manVer = doc.find("manVer");
    // A missing or non-integer manVer becomes "0". A value of -1 holds back the program update
    // below, even when the versions differ.
    p.manVerInt = std::to_string(manVer != doc.end() && manVer->is_number_integer() ? manVer->get<int64_t>() : 0);
    p.UEDInt = JsonText(doc, "krvmdb2Int");
    p.AwardInt = JsonText(doc, "awdnInt");
    p.ZoneInt = JsonText(doc, "zonesInt");
    p.SWVInt = JsonText(doc, "trckSWV_win");
  } else {
    ShowMessage(LangText("[windows]_winerror"),
                LangText("[messages]_msgnoinet") + "\n" + LangText("[messages]_msgnoserver") + "\n" +
                    LangText("[messages]_msgcrc322"),
                48, 0, 0);
  }
  SetGadgetText(Gadget_SplashText, "");
  // The versions are compared as text for any difference, not for which is newer.
  // DownloadProgramUpdate returns 0 in every case, so whether a window was left open is asked of
  // the window itself.
  if (p.manVerInt != "-1" && p.SWVInt != p.SWV) {
    DownloadProgramUpdate();
    return IsWindow(Window_Update) ? 2 : 0;
  }
  return 0;
}

bool ParseUpdateRecord(std::string_view bytes, _VERSION_INFO_* record) {
  size_t pos = 0;
  // Reads text up to a zero byte and steps past it: with "AB" and a zero at position 4, out gets
  // "AB" and pos becomes 7. Text without a terminator fails the record.
  auto text = [&](std::string* out) {
    size_t end = bytes.find('\0', pos);
    if (end == std::string_view::npos) return false;
    *out = std::string(bytes.substr(pos, end - pos));
    pos = end + 1;
    return true;
  };
  auto number = [&](auto* out) {
    // pos does not pass the end of the bytes, so the subtraction cannot wrap. The width read is
    // that of the member passed in, so changing a number's type in _VERSION_INFO_ changes the
    // record format this accepts.
    if (bytes.size() - pos < sizeof(*out)) return false;
    std::memcpy(out, bytes.data() + pos, sizeof(*out));  // little-endian on every target we build for
    pos += sizeof(*out);
    return true;
  };
  uint32_t magic = 0;
  if (!number(&magic) || magic != UpdateRecordMagic) return false;
  // Filled locally and moved out at the end, which leaves the caller's record as it was when a
  // field is missing.
  _VERSION_INFO_ vi;
  // The chain follows the order of the fields in the record, and && stops at the first one that is
  // cut off; reordering it would misread the fields after it.
  bool ok = text(&vi.name) && text(&vi.Version) && text(&vi.URL) && number(&vi.FileSize) &&
            number(&vi.ReleaseDate) && text(&vi.MD5) && text(&vi.ServerFileName) && text(&vi.InfoLink) &&
            text(&vi.Text[0]) && text(&vi.Text[1]) && text(&vi.Text[2]) && number(&vi.Number[0]) &&
            number(&vi.Number[1]) && number(&vi.Number[2]);
  if (!ok) return false;
  // The description has no terminator: it is whatever remains, possibly nothing.
  vi.Description = std::string(bytes.substr(pos));
  *record = std::move(vi);
  return true;
}

int DownloadProgramUpdate() {
  _program_& p = *ProgramState;
  ApplyProxySettings();
  HttpReply reply;
  // The record is binary and holds zero bytes, at which TextRequest would cut the body. A transfer
  // that failed leaves an empty body, which the parser rejects.
  if (!MemoryRequest(ApplicationServerUrl("/download/trck64.dat"), &reply, Body_Record)) {
    ShowUpdateInfoMessage();
    return 0;
  }
  _VERSION_INFO_ vi;
  if (!ParseUpdateRecord(reply.body, &vi)) {
    ShowUpdateInfoMessage();
    return 0;
  }
  // Stored before the window opens, since the update window works from ProgramState->VI; if the
  // version is the running one, it is emptied again.
  p.VI = std::move(vi);
  if (p.VI.Version != p.SWV) {
    OpenUpdateWindow(Window_Main);
  } else {
    p.VI = _VERSION_INFO_{};
    ShowUpdateInfoMessage();
  }
  return 0;
}

// ---------------------------------------------------------------- language files

int DownloadLanguageFiles(const std::string& fileName, int displayMode) {
  return DownloadLanguageFiles(fileName, displayMode, nullptr);
}

int DownloadLanguageFiles(const std::string& fileName, int displayMode, LanguageFileOutcome* outcome) {
  // Stands in when the caller wants no outcome, so the code below can set why without testing a
  // pointer.
  LanguageFileOutcome unused;
  LanguageFileOutcome& why = outcome ? *outcome : unused;
  why = LanguageFile_Failed;
  // The name becomes part of both the URL and the local path, so it is checked before either is
  // built.
  if (!IsServerFileName(fileName)) return 0;
  SetLanguageProgressText(displayMode, sprintf_Format(LangText("[messages]_msgcheckfiles"), fileName));
  ApplyProxySettings();
  const std::string url = ApplicationServerUrl(kLanguagePath + fileName);
  if (!ProbeHeaders(url)) {
    ShowNoConnectionMessage(48);
    why = LanguageFile_NoConnection;
    return 0;
  }
  int result = 0;
  why = HeaderInfo.Answered ? LanguageFile_NotOnServer : LanguageFile_NoAnswer;
  const std::string local = Paths->LanguageDir + fileName;
  // Skips the weekday and keeps the date to the minute: "WED, 21 OCT 2015 07:28:00 GMT" gives "21
  // OCT 2015 07:28". A value too short for that gives an empty text.
  std::string serverText = HeaderInfo.LastModified.size() > 5 ? HeaderInfo.LastModified.substr(5, 17) : "";
  if (HeaderInfo.FileExists != 0) {
    why = LanguageFile_UpToDate;
    // A missing local file is always due; an existing one only when the
    // server's date can be read and is not older (both in UTC, to the minute).
    struct stat st {};
    bool due = stat(local.c_str(), &st) != 0;
    if (!due) {
      int64_t serverDate = ParseMonthNameDate(serverText);
      struct tm lt {};
      time_t mtime = st.st_mtime;
      localtime_r(&mtime, &lt);
      // The file time is broken down as local time and then moved to UTC: 14:00 at an offset of 2
      // hours becomes 12:00, so a server copy of 12:05 is due.
      int64_t localDate = MakeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec) -
                          static_cast<int64_t>(GetUtcOffsetHours()) * 3600;
      due = serverDate != -1 && serverDate >= localDate;
    }
    if (due) {
      why = LanguageFile_Failed;
      std::string block;
      // No progress bar is used (-1). The body must match the probed length exactly, so a reply
      // without a length, which counts as 0, is refused unless it is empty.
      const DownloadOutcome transfer = DownloadWithProgress(url, -1, &block, Body_Language,
                                                            displayMode == 1 ? Window_Main : Window_Splash);
      if (transfer == Download_NotStarted) {
        ShowNoConnectionMessage(48);
        why = LanguageFile_NoConnection;
        return 0;
      }
      // Installed only when received whole, by one rename over the old file.
      if (transfer != Download_Done || static_cast<int64_t>(block.size()) != HeaderInfo.ContentLength) return 0;
      std::error_code ec;
      // The folder has to exist before the temporary file can be made in it. The error code is not
      // examined here, because WriteBesides then fails and returns an empty path.
      std::filesystem::create_directories(Paths->LanguageDir, ec);
      std::string fresh = WriteBesides(local, block);
      if (fresh.empty()) return 0;
      if (std::rename(fresh.c_str(), local.c_str()) != 0) {
        unlink(fresh.c_str());
        return 0;
      }
      why = LanguageFile_Installed;
      result = 1;
    }
  }
  SetLanguageProgressText(displayMode, "");
  return result;
}
