// The profile window (window 1): layout, opening steps, loading a profile
// into the form and the pre-fill of a new call sign from the member lists.
#include "profile/ProfileWindow.h"

#include "controls/WindowAnchors.h"
#include "controls/WindowGeometry.h"
#include "foundation/FastString.h"
#include "foundation/SiteConfig.h"
#include "foundation/Format.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/MemberSearch.h"
#include "profile/Profile.h"
#include "profile/ProfileInternal.h"
#include "profile/ProfileProtect.h"
#include "profile/ProfileStore.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/GuiUtilities.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"

#include <algorithm>
#include <cmath>

// One row per club: number field, join button, the member of the user record, the club id, the
// label text and a button name. The row order is also the order from top to bottom in the
// club-number tab, whose loop counts to 9 and must match the size of this table.
const ClubNumberRow kClubNumberRows[9] = {
    {Gadget_NumberKrv, Gadget_JoinKrv, &_userdata_::KRVNr, Club_KRV, "KRV", "btnOptKRV"},
    {Gadget_NumberCdg, Gadget_JoinCdg, &_userdata_::CDGNr, Club_CDG, "CDG", "btnOptCDG"},
    {Gadget_NumberNdg, Gadget_JoinNdg, &_userdata_::NDGNr, Club_NDG, "NDG", "btnOptNDG"},
    {Gadget_NumberFt8dmc, Gadget_JoinFt8dmc, &_userdata_::FT8DMCNr, Club_FT8DMC, "FT8DMC", "btnOptFT8DMC"},
    {Gadget_NumberErc, Gadget_JoinErc, &_userdata_::ERCNr, Club_ERC, "ERC", "btnOptERC"},
    {Gadget_NumberAgb, Gadget_JoinAgb, &_userdata_::AGBNr, Club_AGB, "AGB", "btnOptAGB"},
    {Gadget_NumberBcs, Gadget_JoinBcs, &_userdata_::BCSNr, Club_BCS, "BCS", "btnOptBCS"},
    {Gadget_NumberYb6dxc, Gadget_JoinYb6dxc, &_userdata_::YB6DXCNr, Club_YB6DXC, "VA6_DAD/AR", "btnOptYB6DXC"},
    {Gadget_NumberFt4dmc, Gadget_JoinFt4dmc, &_userdata_::FT4DMCNr, Club_FT4DMC, "FT4DMC", "btnOptFT4DMC"},
};

// Each row gives the key under "Error" in the profile, its check box, the index of the award in
// the club's table and the suffix of the caption. The same key serves as fallback name when the
// award table has no name for the row.
const ErrorLogRow kErrorLogRows[3] = {{"Error Log CQ", Gadget_ErrorLogCq, 3, " CQ"},
                                      {"Error Log ITU", Gadget_ErrorLogItu, 4, " ITU"},
                                      {"Error Log States", Gadget_ErrorLogStates, 5, " States"}};

namespace {

using Json = nlohmann::ordered_json;

// Log types whose standard log may carry a user and a password, ODBC sources, MySQL servers.
const int kFileLogTypes[] = {3, 5, 6, 7, 13, 16, 17, 18, 19, 30, 32};
const int kDsnLogTypes[] = {LogType_HrdDsn, LogType_MixwDsn};
const int kMySqlLogTypes[] = {LogType_MySqlHrd, LogType_MySqlLog4Om, LogType_MySqlMixw, LogType_MySqlLog4OmV2,
                              LogType_MySqlStation};

// The window's stored geometry; without one, its own size is its last normal size.
void RestoreWindowGeometry() {
  if (Resize_RestoreWindow(Window_UserData, 0, 0)) return;
  ResizeWindowEntry& entry = ResizeWindows[Window_UserData];
  entry.InnerWidth = WindowWidth(Window_UserData);
  entry.InnerHeight = WindowHeight(Window_UserData);
}

template <size_t N>
bool OneOf(int64_t v, const int (&set)[N]) {
  for (int x : set)
    if (x == v) return true;
  return false;
}

// Gadget sizes of the running toolkit, in the short names of the layout.
struct Metrics {
  // Heights of combo box, text, string field, button, check box and option button, in that order.
  // GetMetrics fills the struct by position, so a field added or moved here needs the same change
  // in its return list.
  int CH, TH, SH, BH, KH, OH;
  // Vertical offsets that bring a label level with the text of a taller gadget beside it: for
  // check box, combo box, string field and button. The last one lowers a string field that stands
  // beside a button.
  int KT, CT, ST, BT, BS;
};

Metrics GetMetrics() {
  // Start-up measures them before any window exists; window 0 is its sample window.
  if (!GuiMetrics && !IsWindow(0)) GuiMetrics = CreateGuiMetrics();
  // Stands in when no metrics could be measured, so the layout code can read its values without
  // testing for null.
  static const GuiMetricsRecord none;
  const GuiMetricsRecord& g = GuiMetrics ? *GuiMetrics : none;
  return {g.ComboHeight,        g.TextHeight,      g.StringHeight,     g.ButtonHeight,
          g.CheckBoxHeight,     g.OptionHeight,    g.CheckBoxTextOffset, g.ComboTextOffset,
          g.StringTextOffset,   g.ButtonTextOffset, g.ButtonStringOffset};
}

// Buttons of the inner panel are fitted to their captions in page coordinates:
// the window position of a page that was never shown is not known yet.
void FitInPage(int gadget, int y, int pageWidth, bool centred) {
  // The required size is asked for after the caption is set, so a button may be created with width
  // 0 and gets its real size here. Centred on a page 400 wide, a button that needs 90 starts at x
  // 155.
  const int w = GadgetWidth(gadget, GadgetSize_Required);
  const int h = GadgetHeight(gadget, GadgetSize_Required);
  ResizeGadget(gadget, centred ? (pageWidth - w) / 2 : GadgetX(gadget), y, w, h);
}

std::string T(const char* key) { return LangText(key); }

std::string TextOf(const Json& doc, const char* key) {
  // A missing key and a value of another type both read as an empty text. Callers that must tell
  // "missing" from "empty" ask HasText first.
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}
int64_t IntOf(const Json& doc, const char* key) {
  auto it = doc.find(key);
  // Any JSON number is accepted, and a fraction is cut off: 3.7 reads as 3. A missing key gives 0,
  // which the callers cannot tell from a stored 0 unless they ask HasInt.
  return it != doc.end() && it->is_number() ? it->get<int64_t>() : 0;
}
bool HasText(const Json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string();
}
bool HasInt(const Json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_number();
}

// Selects the first combo entry matching pred; returns whether one matched.
template <class Pred>
bool SelectItem(int gadget, Pred pred) {
  // Without a match the present selection stays as it was; a caller that wants it cleared has to
  // do that itself.
  int n = CountGadgetItems(gadget);
  for (int i = 0; i < n; ++i)
    if (pred(i)) {
      SetGadgetState(gadget, i);
      return true;
    }
  return false;
}


void PrevCallsLabel(const std::string& call) {
  // The call sign is passed three times, so the language text can name it in up to three places.
  SetGadgetText(Gadget_PrevCallsLabel, sprintf_Format(T("[user]_lblopt10"), call, call, call) + ":");
}

// Use-proxy box: the proxy gadgets follow it; the credentials too while authentication is on.
void FollowUseProxy() {
  // With authentication off the credentials are left alone here, because FollowProxyAuth has
  // already disabled them. The loop over them runs from the user label to the password field by
  // gadget number, so those constants must stay consecutive.
  const bool use = GetGadgetState(Gadget_UseProxy) == 1;
  for (int g : {Gadget_ProxyHttp, Gadget_ProxySocks4, Gadget_ProxySocks5, Gadget_ProxyServer, Gadget_ProxyServerLabel,
                Gadget_ProxyColon, Gadget_ProxyPort, Gadget_ProxyPortLabel, Gadget_ProxyAuth})
    DisableGadget(g, !use);
  if (GetGadgetState(Gadget_ProxyAuth) == 1)
    for (int g = Gadget_ProxyUserLabel; g <= Gadget_ProxyPassword; ++g) DisableGadget(g, !use);
}

// Authentication box: the user and password fields follow it alone.
void FollowProxyAuth() {
  const bool auth = GetGadgetState(Gadget_ProxyAuth) == 1;
  for (int g = Gadget_ProxyUserLabel; g <= Gadget_ProxyPassword; ++g) DisableGadget(g, !auth);
}

void EnableProxyGadgets() {
  // The order counts: both functions touch the user and password fields, and the second one has
  // the last word on them.
  FollowUseProxy();
  FollowProxyAuth();
}

void EnablePortableGadgets() {
  if (!IsGadget(Gadget_Portable)) return;
  const bool on = GetGadgetState(Gadget_Portable) == 1;
  for (int g = Gadget_PortablePathLabel; g <= Gadget_PortableFolder; ++g) DisableGadget(g, !on);
}

void EnableJoinButtons() {
  // A club number that is already there means the user is a member, so its join button is
  // disabled; an empty field enables it.
  for (const ClubNumberRow& r : kClubNumberRows) DisableGadget(r.join, !GetGadgetText(r.number).empty());
}

void EnableStandardLogCredentials() {
  const std::string file = GetGadgetText(Gadget_PrefDb);
  bool enable = false;
  if (!file.empty()) {
    // The folder is cut off before the dot is looked for, so a dot in a folder name is not taken
    // for an extension. "/logs.mdb/book" gives "book" and leaves the fields disabled, while
    // "/logs/book.mdb" gives "mdb" and enables them. An empty path disables them too.
    size_t slash = file.find_last_of("/\\");
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) enable = IsInList(name.substr(dot + 1), "mdb,dbf", ",") == 1;
  }
  DisableGadget(Gadget_StandardLogUser, !enable);
  DisableGadget(Gadget_StandardLogPassword, !enable);
  // The labels and the footnote stay enabled whatever the file type; just the two input fields
  // follow it.
  for (int g : {Gadget_StandardLogUserLabel, Gadget_StandardLogPasswordLabel, Gadget_StandardLogOptional})
    DisableGadget(g, false);
}

void ApplyEnablingRules() {
  // Run after the form has been filled, since each rule reads the present state of the gadgets and
  // not the profile document.
  EnableProxyGadgets();
  EnablePortableGadgets();
  EnableJoinButtons();
  EnableStandardLogCredentials();
}

void ApplyErrorRule(const Json& doc) {
  auto err = doc.find("Error");
  const bool hasError = err != doc.end() && err->is_object();
  for (const ErrorLogRow& row : kErrorLogRows) {
    if (hasError) {
      auto entry = err->find(row.name);
      // The document is const here, and operator[] on a const object must not be used with a
      // missing key, so contains has to be tested before the status is read.
      if (entry != err->end() && entry->is_object() && entry->contains("Status") && (*entry)["Status"].is_number())
        SetGadgetState(row.box, (*entry)["Status"].get<int64_t>());
      else
        UserData->Error[row.name].Status = 0;
    } else {
      // Without an "Error" object the three entries are built anew with status 0 and their boxes
      // are cleared, so nothing of the profile shown before remains in them.
      UserData->Error[row.name] = {row.box, 0, row.awardIndex};
      SetGadgetState(row.box, 0);
    }
  }
}

void ApplyLogProgramRule(const Json& doc) {
  // The keys "UID" and "PWD" are shared by the three kinds of log source. The log type decides
  // which tab's fields they fill, so a password does not turn up in the fields of another source.
  const int64_t type = IntOf(doc, "logprogramid");
  if (OneOf(type, kFileLogTypes)) {
    SetGadgetText(Gadget_StandardLogUser, TextOf(doc, "UID"));
    SetGadgetText(Gadget_StandardLogPassword, TextOf(doc, "PWD"));
  } else if (OneOf(type, kDsnLogTypes)) {
    // The DSN name is read from the form and not from the document, so the "PrefDB" text must have
    // been set before this function runs. A name that is not in the list leaves the DSN selection
    // as it is.
    const std::string prefDb = GetGadgetText(Gadget_PrefDb);
    SelectItem(Gadget_Dsn, [&](int i) { return GetGadgetItemText(Gadget_Dsn, i) == prefDb; });
    SetGadgetText(Gadget_DsnUser, TextOf(doc, "UID"));
    SetGadgetText(Gadget_DsnPassword, TextOf(doc, "PWD"));
  } else if (OneOf(type, kMySqlLogTypes)) {
    // The program is found by the log type that BuildLogBookTab stored as item data, not by its
    // caption. A stored type 28, for instance, selects "Log4OM V2".
    SelectItem(Gadget_MySqlProgram, [&](int i) { return GetGadgetItemData(Gadget_MySqlProgram, i) == type; });
    const std::string server = TextOf(doc, "Server");
    // A profile without a server keeps the values already in the fields, such as the address and
    // port the tab was built with, and starts no listing.
    if (!server.empty() && IsGadget(Gadget_MySqlServer)) {
      SetGadgetText(Gadget_MySqlServer, server);  // as stored: the listing judges it
      SetGadgetText(Gadget_MySqlPort, std::to_string(IntOf(doc, "ServerPort")));
      SetGadgetText(Gadget_MySqlUser, TextOf(doc, "UID"));
      SetGadgetText(Gadget_MySqlPassword, TextOf(doc, "PWD"));
      // The lists come later, from the server; the listing selects the profile's database and table then.
      if (Profile_Hooks.ListMySqlSource) Profile_Hooks.ListMySqlSource(TextOf(doc, "Database"), TextOf(doc, "Table"));
    }
  } else {
    SetGadgetText(Gadget_StandardLogUser, "");
    SetGadgetText(Gadget_StandardLogPassword, "");
  }
}

// Loads a profile document into the form key by key (a missing key leaves its gadget as it is).
void LoadDocumentIntoForm(Json doc) {
  // Passwords are kept sealed in the file; the form shows the clear values.
  for (const char* key : {"ProxyPass", "PWD"}) {
    // The document came in by value, so writing the clear text back changes this function's copy
    // alone. Everything further down, the log source included, then reads the clear value from it.
    if (!HasText(doc, key)) continue;
    std::string clear;
    UnprotectSecret(TextOf(doc, key), clear);
    doc[key] = clear;
  }
  // An empty text stored under the key clears its gadget; a key that is absent, or holds something
  // other than a text, changes nothing.
  auto text = [&](const char* key, int gadget) {
    if (HasText(doc, key)) SetGadgetText(gadget, TextOf(doc, key));
  };
  // Copies one number of the "SWL" array into the data of a gadget. Older or shorter arrays are
  // tolerated: with five elements, slot 6 is past the end and the gadget keeps its data. The slot
  // numbers belong to the file format and do not follow the order of the club rows.
  auto swl = [&](int gadget, size_t slot) {
    auto it = doc.find("SWL");
    if (it != doc.end() && it->is_array() && slot < it->size() && (*it)[slot].is_number())
      SetGadgetData(gadget, (*it)[slot].get<int64_t>());
  };
  text("FullName", Gadget_FullName);
  text("Grid", Gadget_Grid);
  text("DownloadID", Gadget_DownloadId);
  text("KRVNr", Gadget_NumberKrv);
  swl(Gadget_NumberKrv, 0);
  text("CDGNr", Gadget_NumberCdg);
  swl(Gadget_NumberCdg, 1);
  text("NDGNr", Gadget_NumberNdg);
  swl(Gadget_NumberNdg, 2);
  text("FT8DMCNr", Gadget_NumberFt8dmc);
  swl(Gadget_NumberFt8dmc, 6);
  text("ERCNr", Gadget_NumberErc);
  swl(Gadget_NumberErc, 7);
  // For these four clubs the array slot is applied together with the number, so a profile without
  // the number key leaves the gadget's data alone as well. The five clubs above take their slot
  // even when the number key is absent.
  const struct {
    const char* key;
    int gadget;
    size_t slot;
  } optional[] = {{"YB6DXCNr", Gadget_NumberYb6dxc, 4},
                  {"BCSNr", Gadget_NumberBcs, 3},
                  {"AGBNr", Gadget_NumberAgb, 8},
                  {"FT4DMCNr", Gadget_NumberFt4dmc, 9}};
  for (const auto& o : optional)
    if (HasText(doc, o.key)) {
      text(o.key, o.gadget);
      swl(o.gadget, o.slot);
    }
  text("Email", Gadget_Email);
  text("PrevCS", Gadget_PrevCalls);
  ApplyErrorRule(doc);
  if (HasInt(doc, "AutoExclude")) SetGadgetState(Gadget_AutoExclude, IntOf(doc, "AutoExclude"));
  if (HasInt(doc, "UseProxy")) SetGadgetState(Gadget_UseProxy, IntOf(doc, "UseProxy"));
  if (HasInt(doc, "ProxyType")) {
    // 0 is HTTP, 1 is SOCKS 4 and any other number falls to SOCKS 5. OpenUserWindow maps the type
    // in the same way, and the two must agree.
    int64_t t = IntOf(doc, "ProxyType");
    SetGadgetState(t == 0 ? Gadget_ProxyHttp : t == 1 ? Gadget_ProxySocks4 : Gadget_ProxySocks5, 1);
  }
  text("ProxyServer", Gadget_ProxyServer);
  text("ProxyPort", Gadget_ProxyPort);
  if (HasInt(doc, "ProxyAuth")) SetGadgetState(Gadget_ProxyAuth, IntOf(doc, "ProxyAuth"));
  text("ProxyUser", Gadget_ProxyUser);
  text("ProxyPass", Gadget_ProxyPassword);
  if (HasText(doc, "AppServer")) {
    // Host names are compared in upper case, so the spelling in the profile may differ from the
    // list. A stored empty name clears the selection with -1, whereas a host no longer in the list
    // keeps the entry selected before.
    const std::string host = AsciiUpper(TextOf(doc, "AppServer"));
    if (host.empty())
      SetGadgetState(Gadget_AppServer, -1);
    else
      SelectItem(Gadget_AppServer, [&](int i) { return AsciiUpper(GetGadgetItemText(Gadget_AppServer, i)) == host; });
  }
  text("PrefDB", Gadget_PrefDb);
  // Must follow the "PrefDB" line above, because the DSN branch looks up its entry by the text of
  // that field.
  ApplyLogProgramRule(doc);
  if (HasText(doc, "Language")) UserData->Language = TextOf(doc, "Language");
  if (HasText(doc, "LanguageID")) UserData->LanguageID = TextOf(doc, "LanguageID");
  // Unlike the form, the log source gets every value from the document: a missing key arrives as
  // an empty text or 0 and replaces what an earlier profile had set. The password passed on is the
  // clear one written back at the top.
  SetLogSource(*StandardLogSource, IntOf(doc, "logprogramid"), TextOf(doc, "PrefDB"), TextOf(doc, "logprogram"),
               TextOf(doc, "Server"), TextOf(doc, "UID"), TextOf(doc, "PWD"), TextOf(doc, "Database"),
               TextOf(doc, "Table"), IntOf(doc, "ServerPort"), 0);
  if (IsGadget(Gadget_Portable)) {
    if (HasInt(doc, "Portable")) SetGadgetState(Gadget_Portable, IntOf(doc, "Portable"));
    text("PortablePath", Gadget_PortablePath);
  }
}

void BoundSelectDsn() {
  // The hooks are set elsewhere and may be empty; the click then does nothing. The other handlers
  // below test their hooks for the same reason.
  if (Profile_Hooks.OnUserLogFields) Profile_Hooks.OnUserLogFields();
}
void BoundDsnChanged() { OnDsnSelected(); }
void BoundSelectMySql() {
  if (Profile_Hooks.OnSaveMySqlLogSource) Profile_Hooks.OnSaveMySqlLogSource();
}
void BoundMySqlPassword() {
  // The focus lost to another window (a message box, a listing's own among
  // them) stays the field's: no log-in was completed, nothing is listed again.
  // The tab's select button reads the fields itself and says what is wrong
  // with them; a listing before it would say the same first.
  const int focus = GetWindowFocusGadget(Window_UserData);
  if (focus == Gadget_MySqlPassword || focus == Gadget_SelectMySql) return;
  if (Profile_Hooks.ListMySqlDatabases) Profile_Hooks.ListMySqlDatabases();
}
void BoundMySqlDatabase() {
  if (Profile_Hooks.ListMySqlTables) Profile_Hooks.ListMySqlTables();
}
void BoundMySqlTable() {
  if (Profile_Hooks.SelectWavelogStation) Profile_Hooks.SelectWavelogStation();
}

std::vector<std::string> ApplicationServerHosts() {
  std::vector<std::string> hosts;
  // A missing key or a value that is no array gives an empty list, and elements that are not texts
  // are skipped. The order of the configuration is kept, which matters because the log-book tab
  // preselects an entry by its index.
  const nlohmann::json& cfg = SiteConfig();
  auto it = cfg.find("ApplicationServerHosts");
  if (it != cfg.end() && it->is_array())
    for (const auto& h : *it)
      if (h.is_string()) hosts.push_back(h.get<std::string>());
  return hosts;
}

void BuildUserDataTab(int IW, int IH, const Metrics& m) {
  const _userdata_& u = *UserData;
  // y walks down the tab: each row is a field in the right half with its label at the left, then y
  // grows by the height of that row and a gap. A row put in between moves the ones below it,
  // except the previous call signs, which are placed from the bottom.
  int y = 10;
  CreateComboBox(Gadget_CallSign, IW / 2, y, IW / 2 - 10, m.CH, ComboFlag_Editable | ComboFlag_UpperCase);
  TextGadget(Gui_Any, 10, y + m.CT, IW / 2 - 10, m.TH, T("[user]_lblopt0") + ":");
  y += m.CH + 10;
  StringGadget(Gadget_FullName, IW / 2, y, IW / 2 - 10, m.SH, "");
  TextGadget(Gui_Any, 10, y + m.ST, IW / 2 - 10, m.TH, T("[user]_lblopt1") + ":");
  y += m.SH + 10;
  StringGadget(Gadget_Email, IW / 2, y, IW / 2 - 10, m.SH, "");
  TextGadget(Gui_Any, 10, y + m.ST, IW / 2 - 10, m.TH, T("[user]_lblopt3") + ":");
  y += m.SH + 10;
  StringGadget(Gadget_Grid, IW / 2, y, IW / 2 - 10, m.SH, "");
  TextGadget(Gui_Any, 10, y + m.ST, IW / 2 - 10, m.TH, "Grid:");
  y += m.SH + 10;
  TextGadget(Gui_Any, 10, y + m.KT, IW / 2 - 10, m.TH, T("[user]_lblhideshow") + ":");
  // The three boxes are stacked without gaps, which is why y then moves on by three check-box
  // heights at once.
  for (int i = 0; i < 3; ++i)
    CheckBoxGadget(kErrorLogRows[i].box, IW / 2, y + i * m.KH, IW / 2 - 10, m.KH,
                   T("[tabs]_taberror") + kErrorLogRows[i].suffix);
  y += 3 * m.KH + 5;
  TextGadget(Gui_Any, 10, y + m.KT, IW / 2 - 10, m.TH, T("[user]_lblautoexclude") + ":");
  CheckBoxGadget(Gadget_AutoExclude, IW / 2, y, IW / 2 - 10, m.KH, T("[user]_lbl100"));
  SetGadgetState(Gadget_AutoExclude, u.AutoExclude);
  y += m.KH + 5;
  TextGadget(Gadget_DownloadIdLabel, 10, y, IW - 20, 2 * m.TH, "DownloadID:");
  StringGadget(Gadget_DownloadId, 10, y + m.TH, IW - 20, m.SH, "", StringFlag_LowerCase);
  // Measured up from the lower edge: with a page height of 400 and a field height of 30 the field
  // starts at 360, and its two-line label ends where the field begins.
  const int Y = IH - m.SH - 10;
  StringGadget(Gadget_PrevCalls, 10, Y, IW - 20, m.SH, "", StringFlag_UpperCase);
  TextGadget(Gadget_PrevCallsLabel, 10, Y - 2 * m.TH, IW - 20, 2 * m.TH, "");
  PrevCallsLabel(u.RazE);
}

std::string ClubNumberLabel(const ClubNumberRow& r) {
  return sprintf_Format(T("[user]_lblopt2"), std::string(r.label)) + ":";
}

// Room the club-number labels leave between the tab's left edge and the number
// fields (x IW - 210), and the tab width that gives the widest label its room.
constexpr int kNumberFieldsRight = 210, kLabelMargin = 10;
int ClubNumberTabWidthNeeded() {
  // With a widest text of 200 this gives 10 + 200 + 2 + 10 + 210 = 432. On a tab that wide the
  // number fields start at 222 and the label ends at 212, which leaves the margin of 10 between
  // them.
  int widest = 0;
  for (const ClubNumberRow& r : kClubNumberRows) widest = std::max(widest, GetTextWidth(ClubNumberLabel(r)));
  // Two pixels over the text's advance: what a label asks for beyond it.
  return kLabelMargin + widest + 2 + kLabelMargin + kNumberFieldsRight;
}

void BuildClubNumberTab(int IW, const Metrics& m) {
  for (int k = 0; k < 9; ++k) {
    const ClubNumberRow& r = kClubNumberRows[k];
    // The rows are spaced by the combo height plus 5, although no combo box stands here: with a
    // height of 30 the last row starts at 10 + 8 * 35 = 290.
    const int yk = 10 + k * (m.CH + 5);
    ButtonGadget(r.join, IW - 120, yk, 110, m.BH, T("[buttons]_join"));
    // The field is 80 wide and the join button starts 90 to its right, so 10 remain between them.
    // It is read-only and disabled: a number gets in through the program, not by typing.
    StringGadget(r.number, IW - kNumberFieldsRight, yk + m.BS, 80, m.SH, "", StringFlag_ReadOnly);
    DisableGadget(r.number, true);
    // As wide as its text: a label wider than its room would run under the number field.
    const int label = TextGadget(Gui_Any, kLabelMargin, yk + m.BT, IW - 170, m.TH, ClubNumberLabel(r));
    ResizeGadget(label, Gui_Ignore, Gui_Ignore, GadgetWidth(label, GadgetSize_Required), Gui_Ignore);
  }
}

// The y of the inner log panel in the log-book tab, and that of the MySQL tab's
// Select button in its page: the lowest gadget of the inner tabs.
int LogPanelY(const Metrics& m) { return m.CH + m.TH + m.SH + 30; }
// Must stay equal to the y of the station row plus the height of a string field and 10. With combo
// boxes of 30 and string fields of 28 it is 10 + 90 + 112 + 40 = 252, and the station row at 214
// plus 28 plus 10 gives the same. The window's height is computed from it before the tab exists.
int MySqlSelectY(const Metrics& m) { return 10 + 3 * m.CH + 4 * m.SH + 40; }

void BuildLogBookTab(int IW, int IH, const Metrics& m) {
  CreateComboBox(Gadget_AppServer, IW / 2, 10, IW / 2 - 10, m.CH, 0);
  for (const std::string& host : ApplicationServerHosts()) AddGadgetItem(Gadget_AppServer, -1, host);
  // Selects the fourth host of the configuration, counted from 0. A profile that names a host of
  // the list replaces this choice later.
  SetGadgetState(Gadget_AppServer, 3);
  TextGadget(Gui_Any, 10, 10 + m.CT, IW / 2 - 10, m.TH, T("[user]_lbloptprefserver") + ":");
  TextGadget(Gui_Any, 10, m.CH + 15, IW / 2 - 10, m.TH, T("[user]_lbloptprefdb") + ":");
  StringGadget(Gadget_PrefDb, 10, m.CH + m.TH + 20, IW - 20, m.SH, UserData->PrefDB);
  const int P = LogPanelY(m);
  // Fills the rest of the tab down to a margin of 10. The pages added from here on belong to this
  // inner panel until its gadget list is closed.
  PanelGadget(Gadget_LogPanel, 10, P, IW - 20, IH - (P + 10));

  AddGadgetItem(Gadget_LogPanel, -1, T("[start]_tbbtnstandard"));
  // The page size is read once the first page exists, and the DSN and MySQL pages are laid out
  // with the same two numbers.
  const int IW2 = static_cast<int>(GetGadgetAttribute(Gadget_LogPanel, GadgetAttr_ItemWidth));
  const int IH2 = static_cast<int>(GetGadgetAttribute(Gadget_LogPanel, GadgetAttr_ItemHeight));
  const int F = m.BH + 15;
  ButtonGadget(Gadget_SelectStandardLog, 10, 10, 0, 0, T("[buttons]_select"));
  FitInPage(Gadget_SelectStandardLog, 10, IW2, false);
  FrameGadget(Gadget_StandardLogFrame, 10, F, IW2 - 20, IH2 - (F + 10), "");
  StringGadget(Gadget_StandardLogUser, IW2 / 2, F + 20, IW2 / 2 - 20, m.SH, "");
  TextGadget(Gadget_StandardLogUserLabel, 18, F + 20 + m.ST, IW2 / 2 - 20, m.TH, T("[hrd]_hrdusername") + "*:");
  StringGadget(Gadget_StandardLogPassword, IW2 / 2, F + m.SH + 30, IW2 / 2 - 20, m.SH, "", StringFlag_Password);
  TextGadget(Gadget_StandardLogPasswordLabel, 18, F + m.SH + 30 + m.ST, IW2 / 2 - 20, m.TH,
             T("[hrd]_hrdpassword") + "*:");
  TextGadget(Gadget_StandardLogOptional, 18, F + 2 * m.SH + 40, IW2 - 40, m.TH, "(*) " + T("[hrd]_hrdoptional"),
             TextFlag_Center);

  AddGadgetItem(Gadget_LogPanel, -1, "DSN");
  TextGadget(Gadget_DsnLabel, 10, 10 + m.ST, IW2 / 2 - 10, m.TH, "DSN:");
  CreateComboBox(Gadget_Dsn, IW2 / 2, 10, IW2 / 2 - 10, m.CH, 0);
  TextGadget(Gadget_DsnUserLabel, 10, m.CH + 15 + m.ST, IW2 / 2 - 10, m.TH, T("[hrd]_hrdusername") + "*");
  StringGadget(Gadget_DsnUser, IW2 / 2, m.CH + 15, IW2 / 2 - 10, m.SH, "");
  TextGadget(Gadget_DsnPasswordLabel, 10, m.CH + m.SH + 20 + m.ST, IW2 / 2 - 10, m.TH, T("[hrd]_hrdpassword") + "*");
  StringGadget(Gadget_DsnPassword, IW2 / 2, m.CH + m.SH + 20, IW2 / 2 - 10, m.SH, "", StringFlag_Password);
  TextGadget(Gadget_DsnOptional, 10, m.CH + 2 * m.SH + 25, IW2 - 20, m.TH, "(*) " + T("[hrd]_hrdoptional"),
             TextFlag_Center);
  ButtonGadget(Gadget_SelectDsn, 10, m.CH + 2 * m.SH + m.TH + 30, 0, m.BH, T("[buttons]_select"));
  FitInPage(Gadget_SelectDsn, m.CH + 2 * m.SH + m.TH + 30, IW2, true);
  BindGadgetEvent(Gadget_SelectDsn, BoundSelectDsn, EventType_LeftClick);
  BindGadgetEvent(Gadget_Dsn, BoundDsnChanged, EventType_Change);

  // Position 1 puts this page between the standard and the DSN page, although it is built last.
  AddGadgetItem(Gadget_LogPanel, 1, "MySQL");
  // Each row starts 5 below the end of the one before, and the button 10 below the last. With
  // combo boxes of 30 and string fields of 28 the rows start at 10, 45, 78, 111, 144, 179 and 214,
  // and the button at 252. A change to a row must be carried into MySqlSelectY, which the window
  // height depends on.
  const int y0 = 10, y1 = y0 + m.CH + 5, y2 = y0 + m.CH + m.SH + 10, y3 = y0 + m.CH + 2 * m.SH + 15,
            y4 = y0 + m.CH + 3 * m.SH + 20, y5 = y0 + 2 * m.CH + 3 * m.SH + 25, y6 = y0 + 3 * m.CH + 3 * m.SH + 30,
            y7 = MySqlSelectY(m);
  TextGadget(Gadget_MySqlProgramLabel, 10, y0 + m.CT, IW2 / 2 - 10, m.TH, "Log program:");
  CreateComboBox(Gadget_MySqlProgram, IW2 / 2, y0, IW2 / 2 - 10, m.CH, 0);
  // The number is the log type stored in the profile, kept as item data of the entry. Without a
  // matching entry here a profile of that type opens with the program selection unchanged.
  const struct {
    const char* text;
    int type;
  } programs[] = {{"", LogType_None},        {"HRD", 9},         {"Log4OM", 11},
                  {"Log4OM V2", 28},         {"MixW3", 15},      {"Wavelog self hosted", 33}};
  for (const auto& p : programs) {
    int i = AddGadgetItem(Gadget_MySqlProgram, -1, p.text);
    SetGadgetItemData(Gadget_MySqlProgram, i, p.type);
  }
  TextGadget(Gui_Any, 10, y1 + m.ST, IW2 / 2 - 10, m.TH, "Server : Port");
  // Any text: an address or a host name, kept as typed; the listing and the select button judge it.
  StringGadget(Gadget_MySqlServer, IW2 / 2, y1, IW2 / 2 - 55, m.SH, "127.0.0.1");
  // 3306 is the usual port of a MySQL server. The server field is 55 narrower than its half of the
  // page, which leaves a gap of 5 before this field.
  StringGadget(Gadget_MySqlPort, IW2 - 50, y1, 40, m.SH, "3306");
  TextGadget(Gadget_MySqlUserLabel, 10, y2 + m.ST, IW2 / 2 - 10, m.TH, T("[hrd]_hrdusername") + ":");
  StringGadget(Gadget_MySqlUser, IW2 / 2, y2, IW2 / 2 - 10, m.SH, "");
  TextGadget(Gadget_MySqlPasswordLabel, 10, y3 + m.ST, IW2 / 2 - 10, m.TH, T("[hrd]_hrdpassword") + ":");
  StringGadget(Gadget_MySqlPassword, IW2 / 2, y3, IW2 / 2 - 10, m.SH, "", StringFlag_Password);
  TextGadget(Gadget_MySqlDatabaseLabel, 10, y4 + m.CT, IW2 / 2 - 10, m.TH, "Select Database:");
  CreateComboBox(Gadget_MySqlDatabase, IW2 / 2, y4, IW2 / 2 - 10, m.CH, 0);
  TextGadget(Gadget_MySqlTableLabel, 10, y5 + m.CT, IW2 / 2 - 10, m.TH, "Select Log Table:");
  CreateComboBox(Gadget_MySqlTable, IW2 / 2, y5, IW2 / 2 - 10, m.CH, 0);
  TextGadget(Gui_Any, 10, y6 + m.ST, IW2 / 2 - 10, m.TH, "Station IDs");
  StringGadget(Gadget_StationIds, IW2 / 2, y6, IW2 / 2 - 10, m.SH, "");
  DisableGadget(Gadget_StationIds, true);
  ButtonGadget(Gadget_SelectMySql, IW2 - 135, y7, 125, m.BH, T("[buttons]_select"));
  BindGadgetEvent(Gadget_SelectMySql, BoundSelectMySql, EventType_LeftClick);
  // These three events form a chain: leaving the password field lists the databases, choosing a
  // database lists its tables, and choosing a table looks for the station. Each step needs the
  // values chosen before it.
  BindGadgetEvent(Gadget_MySqlPassword, BoundMySqlPassword, EventType_LostFocus);
  BindGadgetEvent(Gadget_MySqlDatabase, BoundMySqlDatabase, EventType_Change);
  BindGadgetEvent(Gadget_MySqlTable, BoundMySqlTable, EventType_Change);
  // Ends the inner panel, so that the next page OpenUserWindow adds and the gadgets on it go to
  // the outer panel again.
  CloseGadgetList();
}

void BuildProxyTab(int IW, const Metrics& m) {
  const _userdata_& u = *UserData;
  int y = 10;
  CheckBoxGadget(Gadget_UseProxy, 10, y, IW - 20, m.KH, T("[user]_cmboptuseproxy"));
  SetGadgetState(Gadget_UseProxy, u.UseProxy);
  y = 10 + m.KH + 5;
  OptionGadget(Gadget_ProxyHttp, 20, y, 80, m.OH, "HTTP");
  OptionGadget(Gadget_ProxySocks4, 108, y, 80, m.OH, "SOCKS 4");
  OptionGadget(Gadget_ProxySocks5, 198, y, 80, m.OH, "SOCKS 5");
  y += m.OH;
  TextGadget(Gadget_ProxyServerLabel, 20, y, 200, m.TH, T("[user]_lbloptproxyservertxt"));
  TextGadget(Gadget_ProxyPortLabel, 228, y, 90, m.TH, T("[user]_lbloptporttxt"));
  y += m.TH;
  // Server and port come from the user record, while user and password stay empty until a profile
  // is loaded. Which proxy type is chosen and whether authentication is on is set in
  // OpenUserWindow, once all tabs are built.
  StringGadget(Gadget_ProxyServer, 20, y, 190, m.SH, u.ProxyServer);
  TextGadget(Gadget_ProxyColon, 214, y + m.ST, 10, m.TH, ":", TextFlag_Center);
  StringGadget(Gadget_ProxyPort, 228, y, 40, m.SH, u.ProxyPort, StringFlag_Numeric);
  y += m.SH + 10;
  CheckBoxGadget(Gadget_ProxyAuth, 20, y, IW - 40, m.KH, T("[user]_cboptproxyauth"));
  y += m.KH + 5;
  StringGadget(Gadget_ProxyUser, IW / 2, y, IW / 2 - 30, m.SH, "");
  TextGadget(Gadget_ProxyUserLabel, 30, y + m.ST, IW / 2 - 30, m.TH, T("[hrd]_hrdusername") + ":");
  y += m.SH + 5;
  StringGadget(Gadget_ProxyPassword, IW / 2, y, IW / 2 - 30, m.SH, "", StringFlag_Password);
  TextGadget(Gadget_ProxyPasswordLabel, 30, y + m.ST, IW / 2 - 30, m.TH, T("[hrd]_hrdpassword") + ":");
}

void BuildPortableTab(int IW, const Metrics& m) {
  const _userdata_& u = *UserData;
  CheckBoxGadget(Gadget_Portable, 10, 10, IW - 20, m.KH, T("[user]_cmboptportable"));
  TextGadget(Gadget_PortablePathLabel, 20, 15 + m.KH, IW - 40, m.TH, T("[user]_lbloptportable"));
  StringGadget(Gadget_PortablePath, 20, 15 + m.KH + m.TH, IW - 40, m.SH, u.PortablePath);
  // Created with width 0 and fitted to its caption in the next line, because the length of the
  // text depends on the language.
  ButtonGadget(Gadget_PortableFolder, IW - 20, 20 + m.KH + m.TH + m.SH, 0, m.BH, T("[user]_lbloptportable"));
  FitGadgetToContent(Gadget_PortableFolder, 2, 3, Gadget_UserPanel);
}

// Call-sign list, last user, data sources, join buttons; then the window shows.
void RunOpeningSteps() {
  std::string lastUser;
  nlohmann::ordered_json settings;
  // When the settings cannot be read the last user stays empty, and the window opens with no call
  // sign chosen.
  if (Settings_Load(settings)) lastUser = TextOf(settings, "User");

  // The list is filled by the left side of the condition, so that test must stay first: swapped,
  // an empty last user would skip the filling and leave the list empty.
  if (FillCallSignList() > 0 && !lastUser.empty()) {
    SetGadgetText(Gadget_CallSign, lastUser);
    // Setting the text from the program is no choice by the user, so the change event is posted by
    // hand. It waits in the queue until events are next handled, hence the form is not loaded yet
    // when the steps below run.
    PostEvent(Event_Gadget, Window_UserData, Gadget_CallSign, EventType_Change);
  }

  // The hook has to run before the loop that copies the source names into the combo box. The blank
  // entry put in front lets the user choose no source.
  if (Profile_Hooks.ReadDsnList) Profile_Hooks.ReadDsnList();
  ClearGadgetItems(Gadget_Dsn);
  AddGadgetItem(Gadget_Dsn, -1, "");
  for (const DsnEntry& d : Lists->DsnList) AddGadgetItem(Gadget_Dsn, -1, d.Name);

  // This disables buttons but does not enable any; EnableJoinButtons sets them both ways after a
  // profile has been loaded.
  for (const ClubNumberRow& r : kClubNumberRows)
    if (!GetGadgetText(r.number).empty()) DisableGadget(r.join, true);

  if (IsWindow(0)) {
    DisableWindow(0, false);
    HideWindow(0, false);
  }
  // The window was opened invisible and is shown as the last step, so the user does not see it
  // being built, resized and filled.
  HideWindow(Window_UserData, false);
}

// What the window lacks in height for the MySQL tab's Select button and the
// bottom margin of 10 that the inner tabs keep. The outer panel's tabs and frame
// take as much height as the inner panel's, which does not exist yet.
int MissingHeightForMySqlTab(const Metrics& m) {
  // With combo boxes of 30, texts of 20, string fields of 28 and buttons of 32, the panel is 459
  // high. If its page has 419, the tabs take 40 and the inner page has 419 - 118 - 40 = 261. The
  // button needs 252 + 32 + 10 = 294, so 33 are missing. A negative result means there is room to
  // spare, which the caller turns into 0.
  const int itemHeight = static_cast<int>(GetGadgetAttribute(Gadget_UserPanel, GadgetAttr_ItemHeight));
  const int tabs = GadgetHeight(Gadget_UserPanel) - itemHeight;
  const int innerPage = itemHeight - (LogPanelY(m) + 10) - tabs;
  return MySqlSelectY(m) + m.BH + 10 - innerPage;
}

// The window grows, before any tab is laid out, by what the widest club-number
// label lacks in width and the MySQL tab in height (the tab strips of this
// platform are taller than the fixed sizes allow for); the bottom buttons keep
// their places at the left, the centre, the right and the bottom.
void FitWindowToTabs(int W, int H, const Metrics& m) {
  const int itemWidth = static_cast<int>(GetGadgetAttribute(Gadget_UserPanel, GadgetAttr_ItemWidth));
  const int wide = W + std::max(0, ClubNumberTabWidthNeeded() - itemWidth);
  const int tall = H + std::max(0, MissingHeightForMySqlTab(m));
  if (wide == W && tall == H) return;
  // A stored window larger than the new minimum keeps its size, since the greater of both is
  // taken. A window that grows from 440 to 460 moves 10 to the left, half of the growth, and the
  // height is treated alike.
  const int wasW = WindowWidth(Window_UserData), nowW = std::max(wide, wasW);
  const int wasH = WindowHeight(Window_UserData), nowH = std::max(tall, wasH);
  WindowBounds(Window_UserData, wide, tall, Gui_Ignore, Gui_Ignore);
  // Grown to all sides: a window centred on the main window stays so.
  ResizeWindow(Window_UserData, WindowX(Window_UserData) - (nowW - wasW) / 2,
               WindowY(Window_UserData) - (nowH - wasH) / 2, nowW, nowH);
  // Placed, not moved: the anchors of an earlier opening may have moved them with the window already.
  const int y = tall - (m.BH + 7);
  // The gadgets are laid out for the minimum size just computed, not for a larger stored one. The
  // page size read afterwards comes from this panel, so the tabs are built with the added room.
  ResizeGadget(Gadget_UserPanel, Gui_Ignore, Gui_Ignore, wide + 2, tall - (m.BH + 14));
  ResizeGadget(Gadget_Cancel, Gui_Ignore, y, Gui_Ignore, Gui_Ignore);
  ResizeGadget(Gadget_Save, wide - 10 - GadgetWidth(Gadget_Save), y, Gui_Ignore, Gui_Ignore);
  ResizeGadget(Gadget_DeleteCall, (wide - GadgetWidth(Gadget_DeleteCall)) / 2, y, Gui_Ignore, Gui_Ignore);
}

}  // namespace

int FillCallSignList() {
  ClearGadgetItems(Gadget_CallSign);
  int count = 0;
  for (const ProfileDirEntry& e : ListProfileFiles(Paths->DataDir)) {
    if (e.stray) {
      // The listing is complete and its folder closed before this loop starts, so deleting a file
      // here cannot disturb it. The stray file is not counted either, and a folder that holds
      // nothing else gives 0.
      DeleteDataFile(Paths->DataDir, e.name);  // saved without a call sign: no profile
      continue;
    }
    AddGadgetItem(Gadget_CallSign, -1, FileNameToCall(e.name));
    ++count;
  }
  return count;
}

int OpenUserWindow() {
  // Builds everything in a fixed order: window, bottom buttons, outer panel, growth to fit, the
  // five tabs, anchors, states, opening steps. The result is 0 on success as well as when the
  // window could not be opened, so a caller cannot tell them apart by it.
  const Metrics m = GetMetrics();
  const int W = 440;
  // With buttons of 32 and combo boxes of 30 this is 32 + 330 + 143 = 505. FitWindowToTabs may
  // raise it afterwards.
  const int H = m.BH + 11 * m.CH + 143;
  const bool hasMain = IsWindow(0);
  int flags = WindowFlag_SystemMenu | WindowFlag_SizeGadget | WindowFlag_Invisible |
              (hasMain ? WindowFlag_WindowCentered : WindowFlag_ScreenCentered);
  if (!OpenWindow(Window_UserData, 0, 0, W, H, T("[start]_tbbtnuser"), flags, hasMain ? 0 : -1)) return 0;
  WindowBounds(Window_UserData, W, H, Gui_Ignore, Gui_Ignore);
  // Comes before the fitting, which compares the restored size with the one needed and grows the
  // window from there.
  RestoreWindowGeometry();

  ButtonGadget(Gadget_Cancel, 10, H - (m.BH + 7), 0, m.BH, T("[buttons]_cancel"));
  FitGadgetToContent(Gadget_Cancel, 0, 1, 1);
  // Closed by the window manager it cancels too: at the first start that keeps the window
  // open with its hint, since without a profile there is nothing to go back to.
  SetWindowCancelGadget(Window_UserData, Gadget_Cancel);
  ButtonGadget(Gadget_DeleteCall, 110, H - (m.BH + 7), 0, m.BH, T("[buttons]_deletecall"));
  FitGadgetToContent(Gadget_DeleteCall, 1, 1, 1);
  ButtonGadget(Gadget_Save, 430, H - (m.BH + 7), 0, m.BH, T("[buttons]_save"));
  FitGadgetToContent(Gadget_Save, 2, 1, 1);

  PanelGadget(Gadget_UserPanel, 0, 0, W + 2, H - (m.BH + 14));
  AddGadgetItem(Gadget_UserPanel, -1, T("[start]_tbbtnuser"));
  // Needs the first page, added just above, because it measures the page size, and must run before
  // the two lines below read that size for the tabs. Called later, it would leave the tabs laid
  // out for the old width and height.
  FitWindowToTabs(W, H, m);
  const int IW = static_cast<int>(GetGadgetAttribute(Gadget_UserPanel, GadgetAttr_ItemWidth));
  const int IH = static_cast<int>(GetGadgetAttribute(Gadget_UserPanel, GadgetAttr_ItemHeight));
  BuildUserDataTab(IW, IH, m);
  AddGadgetItem(Gadget_UserPanel, -1, T("[user]_lblnumber"));
  BuildClubNumberTab(IW, m);
  AddGadgetItem(Gadget_UserPanel, -1, T("[user]_lbllogbook"));
  BuildLogBookTab(IW, IH, m);
  AddGadgetItem(Gadget_UserPanel, -1, T("[user]_lbloptproxyservertxt"));
  BuildProxyTab(IW, m);
  AddGadgetItem(Gadget_UserPanel, -1, T("[user]_lblukrvp"));
  BuildPortableTab(IW, m);

  // Error-log options follow the award table's selection of the three error lists.
  for (const ErrorLogRow& row : kErrorLogRows) {
    // The lookup may give null or an award without a name; the fixed name of the row then serves
    // as key. An entry not yet in the user record is added with status 0, and where an award
    // exists its check state overrides the stored status before the box is set.
    panel* award = AwardPanel(*Clubs, Club_KRV, row.awardIndex);
    const std::string name = award && !award->award.empty() ? award->award : row.name;
    auto it = UserData->Error.find(name);
    if (it == UserData->Error.end()) it = UserData->Error.emplace(name, statu{row.box, 0, row.awardIndex}).first;
    if (award) it->second.Status = award->check;
    SetGadgetState(row.box, it->second.Status);
  }
  CloseGadgetList();
  const int anchors[][2] = {{Gadget_UserPanel, 15}, {Gadget_Cancel, 9},    {Gadget_DeleteCall, 16},
                            {Gadget_Save, 12},      {Gadget_CallSign, 7},  {Gadget_FullName, 7},
                            {Gadget_Email, 7},      {Gadget_PrevCallsLabel, 13}, {Gadget_PrevCalls, 13}};
  // By now the nine gadgets exist and stand where FitWindowToTabs and the tab builders put them.
  // Gadgets not named here, such as the club-number rows, get no anchor from this table.
  for (const auto& a : anchors) Resize_AddGadget(Window_UserData, a[0], a[1]);

  const _userdata_& u = *UserData;
  SetGadgetState(u.ProxyType == 0 ? Gadget_ProxyHttp : u.ProxyType == 1 ? Gadget_ProxySocks4 : Gadget_ProxySocks5, 1);
  // Runs over the gadget numbers from the first proxy option to the password field, so the
  // constants between them must stay proxy gadgets. Without the use-proxy box they are all
  // disabled, the authentication box and the credentials included.
  for (int g = Gadget_ProxyHttp; g <= Gadget_ProxyPassword; ++g) DisableGadget(g, u.UseProxy != 1);
  SetGadgetState(Gadget_ProxyAuth, u.ProxyAuth);
  SetGadgetState(Gadget_Portable, u.Portable);
  for (int g = Gadget_PortablePathLabel; g <= Gadget_PortableFolder; ++g) DisableGadget(g, u.Portable == 0);

  // Last, because it fills and reads gadgets from several tabs and then shows the window.
  RunOpeningSteps();
  return 0;
}

int LoadUserIntoForm(int mode) {
  const std::string text = GetGadgetText(Gadget_CallSign);
  // Fewer than three characters end the call without a message, so a call sign still being typed
  // raises no error. The length is counted in characters, not in bytes.
  if (Utf8Length(text) < 3) return 0;
  const std::string call = ValidateCallSign(text, mode);
  if (call == BadCallSign) {
    SetGadgetText(Gadget_CallSign, "");
    ShowMessage(T("[windows]_winerror"), T("[messages]_msgnotallowed"), MB_IconError, MB_Ok, MB_DefButton2);
    return 0;
  }
  Json doc;
  const std::string path = ProfileFilePath(call);
  // ProfileFilePath checks the call sign once more, with mode 0, and may refuse one that passed
  // with the mode given here. An empty path, a missing file and an unreadable document all lead to
  // the same pre-fill from the member lists.
  if (!path.empty() && LoadProfileDocument(path, doc))
    LoadDocumentIntoForm(std::move(doc));
  else
    FillFormFromMemberLists(call);
  // Applies to both ways of filling the form. Without it the enabled state of the gadgets would
  // still reflect the values shown before.
  ApplyEnablingRules();
  PrevCallsLabel(text);
  return 0;
}

int OnDsnSelected() {
  // The blank entry and a name not found in the list leave user and password as they are. If a
  // name occurs twice, the first entry supplies both values.
  const std::string name = GetGadgetText(Gadget_Dsn);
  for (const DsnEntry& d : Lists->DsnList) {
    if (d.Name == name) {
      SetGadgetText(Gadget_DsnUser, d.User);
      SetGadgetText(Gadget_DsnPassword, d.Password);
      break;
    }
  }
  return 0;
}

// These three give code outside this file access to the rules in the unnamed namespace, so that a
// click on a box follows the same rule as the loading of a profile.
void ProfileWindow_FollowUseProxy() { FollowUseProxy(); }
void ProfileWindow_FollowProxyAuth() { FollowProxyAuth(); }
void ProfileWindow_FollowPortable() { EnablePortableGadgets(); }
