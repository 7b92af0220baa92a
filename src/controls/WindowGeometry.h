#pragma once
// The window-geometry store: position, inner size and state of chosen windows
// between runs, kept in an XML file ("Registry" root, one "Window" element per
// window with ID, X, Y, Width, Hight, State) in the per-user settings folder.
// The document lives in memory; every change rewrites the file. Where the
// window system cannot place windows (Wayland) only size and state apply.
#include <string>

// Opens the store; a file name without a folder goes into the settings folder of the application.
// 1 when a document is open (a missing or malformed file gives an empty one), 0 otherwise.
int Resize_OpenStore(const std::string& applicationName, const std::string& fileName,
                     const std::string& subFolder);
// The per-user settings folder (the config folder, then subFolder, then applicationName), ending in
// a separator, created when missing; "" when it does not exist afterwards.
std::string Resize_CreateSettingsFolder(const std::string& applicationName, const std::string& subFolder);
int Resize_SaveWindow(int window);
// Non-zero when the store holds the window; sizeOnly keeps the position, restoreState applies the state.
int Resize_RestoreWindow(int window, int sizeOnly, int restoreState);
int Resize_ForgetWindow(int window, int gadgetsOnly);
// The store's file path ("" when none is open).
std::string Resize_StorePath();
