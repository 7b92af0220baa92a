#pragma once
// Gadget numbers of the profile window (window and Save button: core/Constants.h). Gadget numbers are unique
// across windows: the main loop dispatches by number alone.

#include "core/Structures.h"

#include <string>


enum ProfileGadget : int {
  Gadget_Cancel = 409,
  Gadget_DeleteCall = 410,
  Gadget_UserPanel = 412,
  Gadget_LogPanel = 413,
  Gadget_PrevCallsLabel = 414,
  Gadget_PrevCalls = 415,
  Gadget_CallSign = 416,
  Gadget_FullName = 417,
  Gadget_Email = 418,
  Gadget_Grid = 419,
  Gadget_ErrorLogCq = 420,
  Gadget_ErrorLogItu = 421,
  Gadget_ErrorLogStates = 422,
  Gadget_AutoExclude = 423,
  Gadget_DownloadIdLabel = 424,
  Gadget_DownloadId = 425,
  Gadget_NumberKrv = 426,
  Gadget_NumberCdg = 427,
  Gadget_NumberYb6dxc = 428,
  Gadget_NumberNdg = 429,
  Gadget_NumberFt4dmc = 437,
  Gadget_NumberFt8dmc = 438,
  Gadget_NumberErc = 439,
  Gadget_NumberBcs = 440,
  Gadget_NumberAgb = 441,
  Gadget_JoinKrv = 442,
  Gadget_JoinCdg = 443,
  Gadget_JoinYb6dxc = 444,
  Gadget_JoinNdg = 445,
  Gadget_JoinFt4dmc = 447,
  Gadget_JoinFt8dmc = 448,
  Gadget_JoinErc = 449,
  Gadget_JoinBcs = 450,
  Gadget_JoinAgb = 451,
  Gadget_AppServer = 452,
  Gadget_PrefDb = 453,
  Gadget_SelectStandardLog = 454,
  Gadget_StandardLogFrame = 457,
  Gadget_StandardLogUser = 458,
  Gadget_StandardLogPassword = 459,
  Gadget_StandardLogUserLabel = 460,
  Gadget_StandardLogPasswordLabel = 461,
  Gadget_StandardLogOptional = 462,
  Gadget_UseProxy = 463,
  Gadget_ProxyHttp = 464,
  Gadget_ProxySocks4 = 465,
  Gadget_ProxySocks5 = 466,
  Gadget_ProxyServerLabel = 467,
  Gadget_ProxyPortLabel = 468,
  Gadget_ProxyServer = 469,
  Gadget_ProxyColon = 470,
  Gadget_ProxyPort = 471,
  Gadget_ProxyAuth = 472,
  Gadget_ProxyUserLabel = 473,
  Gadget_ProxyPasswordLabel = 474,
  Gadget_ProxyUser = 475,
  Gadget_ProxyPassword = 476,
  Gadget_Portable = 477,
  Gadget_PortablePathLabel = 478,
  Gadget_PortablePath = 479,
  Gadget_PortableFolder = 480,
  Gadget_StationIds = 481,
  Gadget_Dsn = 521,
  Gadget_DsnLabel = 522,
  Gadget_DsnUserLabel = 523,
  Gadget_DsnUser = 524,
  Gadget_DsnPasswordLabel = 525,
  Gadget_DsnPassword = 526,
  Gadget_DsnOptional = 527,
  Gadget_SelectDsn = 528,
  Gadget_MySqlProgramLabel = 529,
  Gadget_MySqlUserLabel = 530,
  Gadget_MySqlPasswordLabel = 531,
  Gadget_MySqlDatabaseLabel = 532,
  Gadget_MySqlTableLabel = 533,
  Gadget_MySqlProgram = 534,
  Gadget_MySqlServer = 535,
  Gadget_MySqlPort = 536,
  Gadget_MySqlUser = 537,
  Gadget_MySqlPassword = 538,
  Gadget_MySqlDatabase = 539,
  Gadget_MySqlTable = 540,
  Gadget_SelectMySql = 541,
};

// One club row of the club-number tab: number field, join button, profile
// member, listener slot (SWL index), club code and link key of its join page.
struct ClubNumberRow {
  int number;
  int join;
  std::string _userdata_::*field;
  int swlSlot;
  const char* label;  // club name in the row's label
  const char* linkKey;
};

// The nine rows in the order of the tab (the 30MDG club has none).
extern const ClubNumberRow kClubNumberRows[9];

// The three error-log options: entry name in UserData->Error, check box, award index.
struct ErrorLogRow {
  const char* name;
  int box;
  int awardIndex;
  const char* suffix;  // text after "[tabs]_taberror" on the box
};
extern const ErrorLogRow kErrorLogRows[3];
