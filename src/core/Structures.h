#pragma once
// The global records and the records that the data packs, the profile file and
// the server replies store. Field names are the stored (JSON) names; C++ keywords
// get a trailing underscore in code and keep their stored name in JSON.
//
// Maps: large reference maps are unordered (TextMap, unordered_map); small maps
// whose key order is the catalogue's order keep insertion order (OrderedMap).
// Lists and arrays are std::vector. Fields start empty (0, ""); the constructors
// in Structures.cpp set the initial values.
#include "core/Constants.h"
#include "core/JsonRecord.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

using TextMap = std::unordered_map<std::string, std::string>;
using IntMap = std::unordered_map<std::string, int64_t>;

// ---------------------------------------------------------------- profile records

// One class of a user's award: status code (AwardStatus), date "yyyymmdd", catalogue position.
struct _classes {
  int64_t status = 0;
  std::string datum;
  int64_t pos = 0;
};
TC_RECORD(_classes, TC_F(status) TC_F(datum) TC_F(pos))

struct _Award {
  OrderedMap<_classes> Class;  // class name -> state
};
TC_RECORD(_Award, TC_F(Class))

struct _Awards {
  OrderedMap<_Award> Award;  // award code -> classes
};
TC_RECORD(_Awards, TC_F(Award))

// One check box of the award selection or the error-log options.
struct statu {
  int64_t GadgetID = 0;
  int64_t Status = 0;
  int64_t AwdsIndex = 0;
};
TC_RECORD(statu, TC_F(GadgetID) TC_F(Status) TC_F(AwdsIndex))

struct status {
  std::map<std::string, statu> ex;
};
TC_RECORD(status, TC_F(ex))

// The profile of one call sign; stored whole as the profile file.
struct _userdata_ {
  std::string RazE;  // the user's call sign as entered (may hold slashes)
  std::string RazE30MDG;  // call sign under which the 30MDG member list knows the user
  std::string ZizIreri;  // file-name form of RazE ("/" -> "_"): names the profile file and the check database
  std::string FullName;  // the user's name
  std::string Name30MDG;  // name in the 30MDG member list
  std::string PreCS30MDG;  // call-sign text for 30MDG award requests
  int64_t AutoExclude = 0;  // 1: fully received awards are deselected automatically
  std::string Cont;  // the user's continent code ("EU", "NA" ...)
  std::string KRVNr;  // membership number, club KRV
  std::string CDGNr;  // membership number, club CDG
  std::string NDGNr;  // membership number, club NDG
  std::string Nr30MDG;  // membership number, club 30MDG
  std::string FT4DMCNr;  // membership number, club FT4DMC
  std::string FT8DMCNr;  // membership number, club FT8DMC
  std::string ERCNr;  // membership number, club ERC
  std::string AGBNr;  // membership number, club AGB
  std::string BCSNr;  // membership number, club BCS
  std::string YB6DXCNr;  // membership number, club YB6DXC
  std::array<int64_t, ClubCount> SWL{};  // per club: 1 for a listener membership
  std::string DownloadID;  // the user's identifier on the application server (query key id)
  std::string Email;  // the user's mail address
  std::string Grid;  // the user's locator
  int64_t UseProxy = 0;  // 1: connect through ProxyServer
  int64_t ProxyType = 0;  // proxy kind (HTTP, SOCKS4, SOCKS5)
  std::string ProxyServer;  // proxy host
  std::string ProxyPort;  // proxy port as text
  int64_t ProxyAuth = 0;  // 1: the proxy asks for ProxyUser and ProxyPass
  std::string ProxyUser;  // proxy login
  std::string ProxyPass;  // proxy password, sealed in the file
  std::string PrevCS;  // the user's previous call sign, sent with award requests
  std::string PrefDB;  // the standard log: file path or data-source text
  std::string logprogram;  // name of the logging program of the standard log
  int64_t logprogramid = 0;  // LogType of the standard log (-1: none)
  std::string Server;  // MySQL server of the standard log
  int64_t ServerPort = 0;  // its port
  std::string UID;  // its login
  std::string PWD;  // its password, sealed in the file
  std::string Database;  // its database
  std::string Table;  // its table
  std::string AppServer;  // application server chosen in the profile window
  std::string Language;  // display name of the user's language
  std::string LanguageID;  // code of the user's language ("en", "de" ...)
  int64_t Portable = 0;  // 1: the user keeps a portable copy of the program
  std::string PortablePath;  // folder of the portable copy
  int64_t krvcdg = 0;  // index of the club shown in the main window; -1: none
  std::array<int64_t, ClubCount> checked{};  // per club: 1 once the online award check ran since the profile was applied
  std::array<std::string, ClubCount> newAwards{};  // per club: number of new awards from the online check, as text
  std::array<int64_t, ClubCount> imgNewAwards{};  // per club: image number shown on the club's button
  std::string unAwd;  // award and class chosen for an unlock-code request
  int64_t AwdsCount = 0;  // number of awards reported by the last online check
  int64_t BadNews = 0;  // 1 when the user's call sign is on the bad-news list
  int64_t Zoomfaktor = 0;  // zoom factor of the grid-map window
  std::map<std::string, _Awards> Awards;  // club code -> the user's awards
  std::map<std::string, status> Status;   // club index "0".."9" -> deselected awards
  std::map<std::string, statu> Error;     // "Error Log CQ", "Error Log ITU", "Error Log States"
};
TC_RECORD(_userdata_,
          TC_F(RazE) TC_F(RazE30MDG) TC_F(ZizIreri) TC_F(FullName) TC_F(Name30MDG) TC_F(PreCS30MDG)
              TC_F(AutoExclude) TC_F(Cont) TC_F(KRVNr) TC_F(CDGNr) TC_F(NDGNr) TC_F(Nr30MDG)
                  TC_F(FT4DMCNr) TC_F(FT8DMCNr) TC_F(ERCNr) TC_F(AGBNr) TC_F(BCSNr) TC_F(YB6DXCNr)
                      TC_F(SWL) TC_F(DownloadID) TC_F(Email) TC_F(Grid) TC_F(UseProxy) TC_F(ProxyType)
                          TC_F(ProxyServer) TC_F(ProxyPort) TC_F(ProxyAuth) TC_F(ProxyUser)
                              TC_F(ProxyPass) TC_F(PrevCS) TC_F(PrefDB) TC_F(logprogram)
                                  TC_F(logprogramid) TC_F(Server) TC_F(ServerPort) TC_F(UID) TC_F(PWD)
                                      TC_F(Database) TC_F(Table) TC_F(AppServer) TC_F(Language)
                                          TC_F(LanguageID) TC_F(Portable) TC_F(PortablePath)
                                              TC_F(krvcdg) TC_F(checked) TC_F(newAwards)
                                                  TC_F(imgNewAwards) TC_F(unAwd) TC_F(AwdsCount)
                                                      TC_F(BadNews) TC_F(Zoomfaktor) TC_F(Awards)
                                                          TC_F(Status) TC_F(Error))

// ---------------------------------------------------------------- award table

// One award of the award table; element [club, 0] is the club's summary.
struct panel {
  std::string award;                 // award code; part of its rule view's name
  std::string award1;                // item text when newly reached
  OrderedMap<std::string> Text;      // "0" report, "1" grid list, "_head" club header
  OrderedMap<std::string> Rules;     // rule link by language id, "en" fallback
  int64_t hdl = 0;
  OrderedMap<int64_t> Status;        // class / threshold -> 1 reached, 0 not (catalogue order)
  int64_t score = 0;
  std::string apply;
  int64_t check = 0;                 // not 0: deselected, not evaluated
  int64_t new_ = 0;                  // PanelNew_*
};
TC_RECORD(panel, TC_F(award) TC_F(award1) TC_F(Text) TC_F(Rules) TC_F(hdl) TC_F(Status) TC_F(score)
                     TC_F(apply) TC_F(check) TC_FN("new", new_))

// Date window and station list of a special award ("yyyymmdd"; SES: quoted calls).
struct ftaa {
  std::string Startdate;
  std::string Enddate;
  std::string SES;
};
TC_RECORD(ftaa, TC_F(Startdate) TC_F(Enddate) TC_F(SES))

// ---------------------------------------------------------------- zones pack

struct skpa {
  std::string area, ds, si;
};
TC_RECORD(skpa, TC_F(area) TC_F(ds) TC_F(si))

struct eun {
  std::string area, old, dxda, temp;
};
TC_RECORD(eun, TC_F(area) TC_F(old) TC_F(dxda) TC_F(temp))

// Zone override of a DXCC entity: selector pattern and its zones.
struct add {
  std::string sStr, cq, itu;
};
TC_RECORD(add, TC_F(sStr) TC_F(cq) TC_F(itu))

struct dxcc {
  std::string cq, itu, cont, pfx, dxcc, wae, cb, state, addon;
  int64_t swl = 0;
  std::vector<add> sStr;
};
TC_RECORD(dxcc, TC_F(cq) TC_F(itu) TC_F(cont) TC_F(pfx) TC_F(dxcc) TC_F(wae) TC_F(cb) TC_F(state)
                    TC_F(addon) TC_F(swl) TC_F(sStr))

struct coords {
  double lon = 0;
  double lat = 0;
};
TC_RECORD(coords, TC_F(lon) TC_F(lat))

// Outline of a zone or region and an alternative outline (may be empty).
struct zones {
  std::vector<coords> poly;
  std::vector<coords> poly_alter;
};
TC_RECORD(zones, TC_F(poly) TC_F(poly_alter))

struct county {
  std::string county;  // state or province code, ",", name
  std::string area;
};
TC_RECORD(county, TC_F(county) TC_F(area))

// Preset of a remote MySQL server.
struct MYSQL_S {
  std::string host, user, pass, base;
  int64_t port = 0;
  int64_t flags = 0;
};
TC_RECORD(MYSQL_S, TC_F(host) TC_F(user) TC_F(pass) TC_F(base) TC_F(port) TC_F(flags))

// ---------------------------------------------------------------- member pack

struct mdg {
  std::string nr, call, name, email, dxcc, cont, temp, suspend;
};
TC_RECORD(mdg, TC_F(nr) TC_F(call) TC_F(name) TC_F(email) TC_F(dxcc) TC_F(cont) TC_F(temp) TC_F(suspend))

struct cdg {
  std::string nr, call, name, email, dxcc, cont, temp, enddate;
};
TC_RECORD(cdg, TC_F(nr) TC_F(call) TC_F(name) TC_F(email) TC_F(dxcc) TC_F(cont) TC_F(temp) TC_F(enddate))

struct Member {
  std::string krv, call, callp, name, email, dxcc, area, newarea, cont, grid, dm, temp, startdate,
      enddate, yl, dxda, sk;
};
TC_RECORD(Member, TC_F(krv) TC_F(call) TC_F(callp) TC_F(name) TC_F(email) TC_F(dxcc) TC_F(area)
                      TC_F(newarea) TC_F(cont) TC_F(grid) TC_F(dm) TC_F(temp) TC_F(startdate)
                          TC_F(enddate) TC_F(yl) TC_F(dxda) TC_F(sk))

struct MemberP {
  std::string krv, call, area, newarea, fr, til, grid, iota, temp, startdate, enddate, dxda, dxcc, cont;
};
TC_RECORD(MemberP, TC_F(krv) TC_F(call) TC_F(area) TC_F(newarea) TC_F(fr) TC_F(til) TC_F(grid)
                       TC_F(iota) TC_F(temp) TC_F(startdate) TC_F(enddate) TC_F(dxda) TC_F(dxcc)
                           TC_F(cont))

// A sanction: club index, award code or "SUSPENSION", eff = date of the views' clause.
struct sanc {
  std::string mode, call;
  int64_t club = 0;
  std::string award, date, eff, new_, temp;
};
TC_RECORD(sanc, TC_F(mode) TC_F(call) TC_F(club) TC_F(award) TC_F(date) TC_F(eff) TC_FN("new", new_)
                    TC_F(temp))

// Entity data of a prefix valid from..To ("yyyymmdd").
struct ses {
  std::string cq, itu, cont, pfx, dxcc, wae, cb, state, addon;
  int64_t swl = 0;
  std::string from, To;
};
TC_RECORD(ses, TC_F(cq) TC_F(itu) TC_F(cont) TC_F(pfx) TC_F(dxcc) TC_F(wae) TC_F(cb) TC_F(state)
                   TC_F(addon) TC_F(swl) TC_F(from) TC_F(To))

struct dxccs {
  std::vector<ses> sStr;
};
TC_RECORD(dxccs, TC_F(sStr))

struct kz {
  std::string call, oblast, Datefrom, Dateto, temp;
};
TC_RECORD(kz, TC_F(call) TC_F(oblast) TC_F(Datefrom) TC_F(Dateto) TC_F(temp))

struct club_stroked {
  int64_t c = 0;  // club index
  std::string a;  // award codes, comma-separated
  int64_t p = 0;  // tokens to leave out after a listed award
};
TC_RECORD(club_stroked, TC_F(c) TC_F(a) TC_F(p))

// An award manager (prepared after import: one record per manager and club).
struct man {
  int64_t ID = 0;
  int64_t mID = 0;
  std::string cs, mgr, mgrn, precs;
  int64_t EnableEmail = 0;
  std::string email, krvcdg, Awards;
  int64_t font = 0;
};
TC_RECORD(man, TC_F(ID) TC_F(mID) TC_F(cs) TC_F(mgr) TC_F(mgrn) TC_F(precs) TC_F(EnableEmail)
                   TC_F(email) TC_F(krvcdg) TC_F(Awards) TC_F(font))

// Bad-news entry.
struct state {
  std::string call, state;
};
TC_RECORD(state, TC_F(call) TC_F(state))

struct ETPA {
  std::string callsign, area, callused;
};
TC_RECORD(ETPA, TC_F(callsign) TC_F(area) TC_F(callused))

// Station of the ON list (XML).
struct OnStation {
  std::string call, area;
};
TC_RECORD(OnStation, TC_F(call) TC_F(area))

// Station with a validity window (XML, numbers).
struct StationWindow {
  std::string call;
  int64_t from = 0;
  int64_t to = 0;
};
TC_RECORD(StationWindow, TC_F(call) TC_F(from) TC_F(to))

// ---------------------------------------------------------------- server replies

// One record of the award pre-check reply.
struct awdpre {
  int64_t award_id = 0;
  std::string class_;
  int64_t club_id = 0;
  std::string datum;
};
TC_RECORD(awdpre, TC_F(award_id) TC_FN("class", class_) TC_F(club_id) TC_F(datum))

// Record of the program update.
struct _VERSION_INFO_ {
  std::string name, Version, URL;
  int64_t FileSize = 0;
  int32_t ReleaseDate = 0;
  std::string MD5, ServerFileName, InfoLink;
  std::array<std::string, 3> Text{};
  std::array<int32_t, 3> Number{};
  std::string Description;  // release notes; empty when the record has none
};

// Gadgets of the update window.
struct _HELPER_GLOBALS_ {
  int64_t WindowID = 0;
  int64_t Button_Load = 0;
  int64_t Button_Close = 0;
  int64_t ProgressBar = 0;
  std::array<int64_t, 8> Gadget{};
};

struct ct_main;  // tree control record (controls)

// ---------------------------------------------------------------- global records

struct AppPaths {
  std::string DataDir;      // ends with "/"
  std::string LanguageDir;  // DataDir + "language/"
  std::string TempDir;
  std::string SettingsFile;
  std::string HomeDir;
  std::string ZipDir;       // DataDir + "zip/"
  int64_t DataDirChecked = 0;
  std::atomic<int64_t> Quit{0};  // written by readers, read by the main loop once per turn
};

struct DsnEntry {
  std::string Name, User, Password;
};
struct LanguageEntry {
  int64_t MenuId = 0;
  std::string Name;
  std::string Code;
};
struct AwardCheckResult {
  std::string award, date;
  int64_t down = 0;
};
struct CreditLine {
  std::string Text;
  int64_t Value1 = 0;
  int64_t Value2 = 0;
};
struct AwardSortEntry {
  int64_t SortKey = 0;
  std::string Award;
};
using TextRow28 = std::array<std::string, 28>;
using TextRow4 = std::array<std::string, 4>;

struct AppLists {
  std::vector<DsnEntry> DsnList;
  std::vector<LanguageEntry> InstalledLanguages;
  std::vector<LanguageEntry> AllLanguages;
  std::vector<TextRow28> StatisticsRows;
  std::vector<TextRow28> StatisticsRows2;
  std::vector<TextRow28> WorkedRows;
  std::vector<TextRow4> MyAwardsList;
  std::vector<TextRow4> MyAwardsList2;
  std::vector<sanc> Sanctions;
  std::vector<TextRow4> ApplicationServers;
  std::vector<AwardCheckResult> AwardCheckResults;
  std::vector<CreditLine> CreditLines;
  std::vector<state> BadNews;
  std::vector<std::string> Donators;
  std::vector<std::string> AdifLines;
  std::vector<std::string> CqDxKeys;
  std::vector<AwardSortEntry> AwardSortList;
  std::vector<club_stroked> StrokedClubs;
};

struct ImageNumber {
  int64_t Image = 0;
  int64_t Handle = 0;
};

struct AppDictionaries {
  TextMap LangTexts;
  TextMap CqDx;
  TextMap ItuDx;
  TextMap ExportModes;
  TextMap Links;
  std::unordered_map<std::string, dxccs> DxccPrefixes;
  IntMap SuffixWords;
  IntMap BadSuffixWords;
  TextMap SpecialPrefixes;
  TextMap SpecialPrefixMarks;
  TextMap RuLocators, UsLocators, YbLocators, EaLocators, ZlLocators, JaLocators, HokkaidoLocators,
      DlLocators, LuLocators;
  std::unordered_map<std::string, zones> UaRegions, RslRegions, CqZones, ItuZones, VeProvinces, UsStates;
  std::unordered_map<std::string, ImageNumber> ImageNumbers;
  TextMap WorkedAgbGrids;
  TextMap WorkedUsGrids;
  TextMap WorkedWugsaGrids;
  TextMap WorkedRuGrids;
  std::array<TextMap, 9> WorkedGrids;  // WorkedGrids1..9 at [0]..[8]
  TextMap VeLocators;
  TextMap YbIota, GbIota, YbProvinces;
  TextMap HelpTexts;
  TextMap DmcModes, Mapping30Mdg, FakeCalls;
  std::unordered_map<std::string, ftaa> FtaaDates, SesDates, ErcaaDates;
  TextMap UkPrefixes, YbPrefixes;
  TextMap RegionCodes;
  TextMap DownClubs;
  std::map<std::string, _Awards> AwardTree;  // club code -> award catalogue tree
};

struct ClubCode {
  std::string code;
  std::string code2;
};
struct HelpMenuEntry {
  int64_t MenuId = 0;
  std::string Title;
  std::string Page;
};

struct ClubData {
  std::array<ClubCode, ClubCount> ClubCodes{};
  std::vector<std::vector<panel>> AwardPanels;  // [club index][award index]
  std::vector<mdg> Members30Mdg;
  std::vector<ETPA> EtpaStations;
  std::vector<eun> EuAreas;
  std::vector<man> Managers;
  std::vector<cdg> MembersCdg;
  std::vector<cdg> MembersFt4dmc;
  std::vector<cdg> MembersFt8dmc;
  std::vector<cdg> MembersErc;
  std::vector<cdg> MembersAgb;
  std::vector<cdg> MembersBcs;
  std::vector<dxcc> DxccEntities;
  std::vector<dxcc> DxccDeleted;
  std::vector<Member> MembersKrv;
  std::vector<MemberP> MembersKrvP;
  std::vector<OnStation> OnStations;
  std::vector<StationWindow> KrvRuStations;
  std::vector<cdg> MembersNdg;
  std::vector<cdg> MembersCzKrv;
  std::vector<kz> KzStations;
  std::vector<cdg> MembersYb6dxc;
  std::vector<cdg> PySesStations;
  std::vector<skpa> SkpaAreas;
  std::vector<county> Counties;
  std::vector<county> Municipalities;
  std::vector<HelpMenuEntry> HelpMenu;
  std::vector<awdpre> PreCheckEntries;
};

// The award at [club, index], or nullptr when either index lies outside the table.
panel* AwardPanel(ClubData& clubs, int64_t club, int64_t index);
// The key under which the operator's own awards (_userdata_::Awards) keep the
// classes of award code of club, when no family groups it: CDG and NDG codes
// carry the club and a "-" in front, which the profile leaves out ("CDG-WAC":
// "WAC"; a code without "-": ""); the other clubs' codes as they are.
std::string ProfileAwardKey(int64_t club, const std::string& code);

// Program state; field names are its JSON member names.
struct _program_ {
  std::string OSVersion;  // operating-system caption for reports and requests
  int64_t OSMajorVersion = 0;  // major version of the operating system
  std::string title;  // first part of every window title and report line, followed by SWV
  std::string SWV;  // version of the running program, x.y.z
  std::string SWVInt;  // newest program version on the server
  std::string SWDate;  // build date (the program file's time)
  std::string UED;  // version of the member pack in the data folder (a date value as text)
  std::string UEDInt;  // its version on the server
  std::string AwardDate;  // version of the award pack
  std::string AwardInt;  // its version on the server
  std::string ZoneDate;  // version of the zones pack
  std::string ZoneInt;  // its version on the server
  int64_t HideAceInstall = 0;  // 1: the offer of the Access database driver is switched off
  int64_t AceInstalled = 0;  // 1: the program installed that driver
  int64_t hTb = 0;  // the main window's item bar
  std::string StandardGroup;  // call sign of the profile to load
  int64_t MADiplome = 0;  // constant of the award evaluation
  int64_t yb6dxcAnz = 0;  // last index of MembersYb6dxc
  int64_t krvAnz = 0;  // last index of MembersKrv
  int64_t krvAnzP = 0;  // last index of MembersKrvP
  int64_t cdgAnz = 0;  // last index of MembersCdg
  int64_t czkrvAnz = 0;  // last index of MembersCzKrv
  int64_t ndgAnz = 0;  // last index of MembersNdg
  int64_t bcsAnz = 0;  // last index of MembersBcs
  int64_t mdg30Anz = 0;  // last index of Members30Mdg
  int64_t ft4dmcAnz = 0;  // last index of MembersFt4dmc
  int64_t ft8dmcAnz = 0;  // last index of MembersFt8dmc
  int64_t ercAnz = 0;  // last index of MembersErc
  int64_t agbAnz = 0;  // last index of MembersAgb
  int64_t ONAnz = 0;  // number of OnStations records
  int64_t dxcc = 0;  // last index of DxccEntities
  int64_t dxccd = 0;  // last index of DxccDeleted
  int64_t dxccs = 0;  // number of prefixes in DxccPrefixes
  sqlite3* ldb = nullptr;  // the open check database
  int64_t ldbrows = 0;  // rows of the check database's log table after the last import
  int64_t Clubs = 0;  // number of clubs
  int64_t award_max = 0;  // size of the award dimension of AwardPanels
  int64_t Awds = 0;  // not read
  int64_t ca = 0;  // maximum of the evaluation's progress bar
  int64_t man = 0;  // last index of Managers
  std::string manVer;  // version of the manager list
  std::string manVerInt;  // its version on the server
  int64_t block = 0;  // not read
  int64_t TVE = 0;  // 1: the tree control is off (after a fault in it); 0: the item bar holds the my-awards button
  std::unordered_map<std::string, MYSQL_S> MySQL;  // MySQL server presets
  int64_t swl = 0;  // statistics selection: 2 station contacts, 1 listening reports, 0 all
  _VERSION_INFO_ VI;  // record of the program update
  _HELPER_GLOBALS_ VI_HELP;  // gadgets of the update window
  std::vector<std::shared_ptr<ct_main>> TVE_trees;  // the tree controls
};
// JSON form (crash report): every stored field but the handles and GUI records.
TC_RECORD(_program_,
          TC_F(OSVersion) TC_F(OSMajorVersion) TC_F(title) TC_F(SWV) TC_F(SWVInt) TC_F(SWDate) TC_F(UED)
              TC_F(UEDInt) TC_F(AwardDate) TC_F(AwardInt) TC_F(ZoneDate) TC_F(ZoneInt)
                  TC_F(HideAceInstall) TC_F(AceInstalled) TC_F(hTb) TC_F(StandardGroup) TC_F(MADiplome)
                      TC_F(yb6dxcAnz) TC_F(krvAnz) TC_F(krvAnzP) TC_F(cdgAnz) TC_F(czkrvAnz) TC_F(ndgAnz)
                          TC_F(bcsAnz) TC_F(mdg30Anz) TC_F(ft4dmcAnz) TC_F(ft8dmcAnz) TC_F(ercAnz)
                              TC_F(agbAnz) TC_F(ONAnz) TC_F(dxcc) TC_F(dxccd) TC_F(dxccs) TC_F(ldbrows)
                                  TC_F(Clubs) TC_F(award_max) TC_F(Awds) TC_F(ca) TC_F(man) TC_F(manVer)
                                      TC_F(manVerInt) TC_F(block) TC_F(TVE) TC_F(MySQL) TC_F(swl))

// Where a log comes from.
struct LogSource {
  std::string Server;
  std::string User;
  std::string Password;
  int64_t Port = 0;
  std::string Database;
  std::string Table;
  int64_t LogType = 0;
  std::string ProgramName;
  std::string File;
  int64_t OperatingSeconds = 0;
  std::array<std::string, ClubCount> TabStates{};
};

// What an application says about its award; each field is sent under the
// form key in the comment.
struct ApplicationAwardFields {
  std::string AwardKey;      // KRVAWARDS
  std::string ManagerId;     // MAN_ID ("-1": no manager)
  std::string Classes;       // CLASS (reached classes, "," between)
  std::string ManagerEmail;  // MAN_MAIL
  std::string ResultText;    // RESULT
};

// A class of the operator's own awards (club code, award key, class) that an
// accepted application marks requested, with its status and date when asked.
struct RequestMark {
  std::string Club, Award, Class;
  int64_t Status = 0;
  std::string Datum;
};

// The award application being prepared: the award and the tab items that
// show it (its own item and up to three ancestors: bar gadget, position, text).
// When the question is asked it also keeps what the application sends, so
// that its Yes applies for those results alone, whatever the award table and
// the selected club hold by then.
struct ApplicationDraft {
  int64_t AwardIndex = 0;
  int64_t ItemBar = 0, ItemPos = 0, ParentBar = 0, ParentPos = 0, Parent2Bar = 0, Parent2Pos = 0, Parent3Bar = 0,
          Parent3Pos = 0;
  std::string ItemText, ParentText, Parent2Text, Parent3Text;
  int64_t Club = -1;      // the club of the award
  std::string AwardCode;  // the award's code in the award table
  std::string Call;       // the profile's call sign
  ApplicationAwardFields Fields;
  std::vector<RequestMark> Marks;  // what an acceptance marks requested
  // A profile save has cleared the results: no tab item or award record shows this award any more.
  bool ResultsCleared = false;
};

// ---------------------------------------------------------------- constructors
// Each returns a new record with its initial values; the caller keeps it for the
// life of the process (start-up builds them in the order of core/GlobalRecords.h).
AppPaths* CreateAppPaths();
AppLists* CreateAppLists();
AppDictionaries* CreateAppDictionaries();
ClubData* CreateClubData();
_userdata_* CreateUserData();
_program_* CreateProgramState();
LogSource* CreateLogSource();
// Fills a log source as a whole: every field from its argument, the per-club
// tab states emptied. Every place that chooses a log fills it this way.
void SetLogSource(LogSource& s, int64_t logType, const std::string& file, const std::string& program,
                  const std::string& server, const std::string& user, const std::string& password,
                  const std::string& database, const std::string& table, int64_t port, int64_t operatingSeconds);
// A log source that points at no log (type LogType_None, port 3306, texts empty).
void ResetLogSource(LogSource& s);

// 1 when folder exists and holds at least one sub-folder.
int HasSubfolder(const std::string& folder);

