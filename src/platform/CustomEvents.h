#pragma once
// Event kinds from 0x10000 upwards are the program's own; any thread may post
// them with PostEvent (platform/gui/Gui.h). Qt-free so every subsystem can use them.

constexpr int Event_FirstCustom = 0x10000;
constexpr int Event_Pump = 0x10000;         // let the loop take one more pending event
constexpr int Event_LogLoaded = 0x10001;    // data: the reader's parameter, passed on unread
constexpr int Event_CheckDone = 0x10002;
constexpr int Event_ShowResults = 0x10003;
constexpr int Event_NoQsos = 0x10004;
constexpr int Event_ThreadToGUI = 0x10005;  // data: a ThreadToGUICommand record
