#pragma once
// Fixed numbers shared by every subsystem: club indexes, log types, custom events
// (Event_Pump .. Event_ThreadToGUI, defined by the platform layer).
#include "platform/CustomEvents.h"

// Club index: first index of the award table, the selected club of a profile and
// the club number of sanctions, result panel and network client.
enum Club : int {
  Club_KRV = 0,
  Club_CDG = 1,
  Club_NDG = 2,
  Club_BCS = 3,
  Club_YB6DXC = 4,
  Club_30MDG = 5,
  Club_FT8DMC = 6,
  Club_ERC = 7,
  Club_AGB = 8,
  Club_FT4DMC = 9,
};
inline constexpr int ClubCount = 10;

// Source format and logging program of a log source; stored in the profile as logprogramid.
enum LogType : int {
  LogType_None = -1,
  LogType_Adif = 1,
  LogType_Adx = 2,
  LogType_AirlinkExpress = 3,
  LogType_Digipan = 4,
  LogType_DxKeeper = 5,
  LogType_DxBase = 6,
  LogType_HrdMdb = 7,
  LogType_HrdDsn = 8,
  LogType_MySqlHrd = 9,
  LogType_Log4OmSqlite = 10,
  LogType_MySqlLog4Om = 11,
  LogType_MixwText = 12,
  LogType_MixwMdb = 13,
  LogType_MixwDsn = 14,
  LogType_MySqlMixw = 15,
  LogType_Kx0qlbLog = 16,
  LogType_Swisslog = 17,
  LogType_Hamlog32 = 18,
  LogType_VqLog = 19,
  LogType_HamOffice = 20,
  LogType_BkLog = 21,
  LogType_Mixw4 = 22,
  LogType_Sqlite23 = 23,
  LogType_Sqlite24 = 24,
  LogType_Sqlite25 = 25,
  LogType_Sqlite26 = 26,
  LogType_Log4OmV2 = 27,
  LogType_MySqlLog4OmV2 = 28,
  LogType_Sqlite29 = 29,
  LogType_CheckLogMdb = 30,
  LogType_AcLog = 31,
  LogType_LogHx = 32,
  LogType_MySqlStation = 33,
  LogType_HrdSql = 34,
};

// Status codes of the user's awards (_classes.status).
enum AwardStatus : int {
  AwardStatus_None = 0,
  AwardStatus_Worked = 10,
  AwardStatus_Worked1 = 11,
  AwardStatus_Worked2 = 12,
  AwardStatus_Requested = 20,
  AwardStatus_Requested1 = 21,
  AwardStatus_Requested2 = 22,
  AwardStatus_Received = 30,
};

// Values of panel.new.
inline constexpr int PanelNew_None = 0;
inline constexpr int PanelNew_Reached = 1;
inline constexpr int PanelNew_Applied = 2;  // application sent: Apply stays disabled
inline constexpr int PanelNew_Sanctioned = 3;

// ---------------------------------------------------------------- windows
inline constexpr int Window_Main = 0;
inline constexpr int Window_UserData = 1;
inline constexpr int Window_About = 2;
inline constexpr int Window_Splash = 3;
inline constexpr int Window_Language = 4;
inline constexpr int Window_MyAwards = 5;
inline constexpr int Window_AwardCheckQuestion = 6;
inline constexpr int Window_Thanks = 7;
inline constexpr int Window_Statistics = 8;
inline constexpr int Window_ContinentStatistics = 9;
inline constexpr int Window_Update = 11;
inline constexpr int Window_LogList = 13;
inline constexpr int Window_AwardFilter = 14;
inline constexpr int Window_Dsn = 15;
inline constexpr int Window_MySqlLog = 16;
inline constexpr int Window_GridMap = 20;
inline constexpr int Window_AwardRequest = 22;
inline constexpr int Window_GridMapLarge = 23;

// ---------------------------------------------------------------- gadgets (unique across windows)
inline constexpr int Gadget_SplashProgress = 0;  // window 3
inline constexpr int Gadget_SplashText = 1;      // window 3
inline constexpr int Gadget_MainProgress = 2;    // window 0
// Start page of window 0: the club chooser (container 4) and the club page (container 5).
inline constexpr int Gadget_ClubChooser = 4;
inline constexpr int Gadget_ClubPage = 5;
inline constexpr int Gadget_ChooserTitle = 6;
inline constexpr int Gadget_ChooserFooter = 7;
inline constexpr int Gadget_ClubInfo = 8;
inline constexpr int Gadget_ClubHint = 9;
inline constexpr int Gadget_ClubTileFirst = 10;   // 10 + club index; there is no tile 15 (30MDG)
inline constexpr int Gadget_ClubNotice = 20;
inline constexpr int Gadget_ClubLogo = 23;
// Result area of window 0: four rows of tab bars (the first row: 25 + club index).
inline constexpr int Gadget_ResultFirst = 25;
inline constexpr int Gadget_Tabs2First = 35;
inline constexpr int Gadget_Tabs3First = 84;
inline constexpr int Gadget_Tabs4First = 373;
inline constexpr int Gadget_ResultLast = 393;
inline constexpr int Gadget_ResultEditor = 394;
inline constexpr int Gadget_SaveResults = 395;
inline constexpr int Gadget_Apply = 396;
inline constexpr int Gadget_Check = 397;
inline constexpr int Gadget_OperatingTime = 398;
inline constexpr int Gadget_AwardRules = 399;
inline constexpr int Gadget_SaveResultList = 400;
inline constexpr int Gadget_GridCombinations = 401;
inline constexpr int Gadget_GridMap = 402;
inline constexpr int Gadget_DateSort = 403;
inline constexpr int Gadget_WorkedGrids = 404;
inline constexpr int StatusBar_Main = 405;
// Fields of the main status bar.
inline constexpr int StatusField_Flag = 0;     // the flag of the interface language
inline constexpr int StatusField_Award = 1;    // code of the award under evaluation
inline constexpr int StatusField_Message = 2;  // progress and busy messages
inline constexpr int Gadget_Save = 411;           // profile window: saving posts the close of window 1
inline constexpr int Gadget_LogList = 482;        // window 13, the shared list dialog
inline constexpr int Gadget_LogListOk = 483;
inline constexpr int Gadget_LogListCancel = 484;
inline constexpr int Gadget_QuestionYes = 501;    // window 6
inline constexpr int Gadget_QuestionNo = 502;     // window 6
inline constexpr int Gadget_AboutText1 = 505;     // window 2
inline constexpr int Gadget_AboutMail = 506;      // window 2: the support mail link
inline constexpr int Gadget_AboutText2 = 507;     // window 2
inline constexpr int Gadget_ThanksClose = 504;    // window 7
inline constexpr int Gadget_AwardRequestApply = 510;
inline constexpr int Gadget_AwardRequestPaste = 511;
inline constexpr int Gadget_AwardRequestCancel = 512;
inline constexpr int Gadget_GridMapZoomIn = 516;       // window 23
inline constexpr int Gadget_GridMapZoomOut = 517;
inline constexpr int Gadget_GridMapSaveImage = 518;
inline constexpr int Gadget_GridMapScrollArea = 519;
inline constexpr int Gadget_GridMapCanvas = 520;
inline constexpr int Gadget_DsnCombo = 543;       // window 15; its data is the window to return to
inline constexpr int Gadget_GridMapImage = 621;   // window 20

// ---------------------------------------------------------------- timers
inline constexpr int Timer_Credits = 1;              // window 2
inline constexpr int Timer_QuestionCountdown = 500;  // window 6
inline constexpr int Timer_ThanksCountdown = 503;    // window 7

// ---------------------------------------------------------------- popup menus
inline constexpr int PopupMenu_Club = 0;
inline constexpr int PopupMenu_Export = 45;
inline constexpr int PopupMenu_Statistics = 46;
inline constexpr int PopupMenu_LogTypes = 47;
inline constexpr int PopupMenu_AwardRequest = 48;
inline constexpr int PopupMenu_Links = 49;
inline constexpr int PopupMenu_Language = 50;
inline constexpr int PopupMenu_Help = 51;
inline constexpr int PopupMenu_Managers = 52;
inline constexpr int PopupMenu_AwardDownload = 53;

// ---------------------------------------------------------------- menu and item-bar ids (one id space)
inline constexpr int Menu_ClubFirst = 1;            // 1..10: club index + 1
inline constexpr int Menu_AwardDownloadFirst = 11;  // 11..22
inline constexpr int Menu_LanguageWindow = 24;
inline constexpr int Menu_OpenStandardLog = 25;
inline constexpr int Menu_OpenLog = 26;
inline constexpr int Menu_CheckMyAwards = 27;
inline constexpr int Menu_Export = 28;
inline constexpr int Menu_Exit = 29;
inline constexpr int Menu_UserData = 30;
inline constexpr int Menu_Update = 31;
inline constexpr int Menu_MyAwards = 32;
inline constexpr int Menu_Managers = 33;
inline constexpr int Menu_Statistics = 34;
inline constexpr int Menu_SelectClub = 35;
inline constexpr int Menu_AwardFilter = 36;
inline constexpr int Menu_GoogleEarth = 37;
inline constexpr int Menu_Help = 38;
inline constexpr int Menu_Links = 39;
inline constexpr int Menu_Language = 40;
inline constexpr int Menu_About = 41;
inline constexpr int Menu_Star = 42;
inline constexpr int Menu_Donate = 43;
inline constexpr int Menu_AwardDownload = 44;
inline constexpr int Menu_StatisticsHam = 54;
inline constexpr int Menu_StatisticsSwl = 55;
inline constexpr int Menu_StatisticsAll = 56;
inline constexpr int Menu_ExportAdif = 57;
inline constexpr int Menu_ExportAdx = 59;
inline constexpr int Menu_LogTypeFirst = 61;        // 61..84
inline constexpr int Menu_LinkFirst = 91;           // 91..109: Links "ctxLink" + (id - 90)
inline constexpr int Menu_AwardRequestNew = 110;
inline constexpr int Menu_AwardRequestAgain = 111;
inline constexpr int Menu_HelpFirst = 142;          // 142 + help entry
