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
inline constexpr int PanelNew_Sanctioned = 3;
