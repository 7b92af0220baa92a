#pragma once
// The global records. Start-up builds them once, in this order, and they live
// until the process ends: GuiMetrics, Paths, Fonts, Lists, Dictionaries, Clubs,
// UserData, ProgramState, CurrentLogSource, StandardLogSource.
#include "core/Structures.h"

extern AppPaths* Paths;
extern AppLists* Lists;
extern AppDictionaries* Dictionaries;
extern ClubData* Clubs;
extern _userdata_* UserData;
extern _program_* ProgramState;
extern LogSource* CurrentLogSource;
extern LogSource* StandardLogSource;
extern ApplicationDraft* PendingApplication;

// Builds Paths, Lists, Dictionaries, Clubs, UserData, ProgramState and both log
// sources in their order, replacing any earlier records (tests use it for a clean
// state). The GUI records (metrics, fonts) are built by the start-up around it.
void CreateDataRecords();
