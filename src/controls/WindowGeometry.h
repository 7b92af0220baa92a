#pragma once
// Window anchoring and the window-geometry store.
#include <string>

// Start-up: the module's registries and its size/move handlers for all windows.
int Resize_Init();
// Opens (or creates empty) the XML geometry store in the per-user settings folder.
void Resize_OpenStore(const std::string& applicationName, const std::string& fileName,
                      const std::string& subFolder);
// Stores the window's position, size, state and gadget geometry and saves the store.
int Resize_SaveWindow(int window);
// Drops the window and its gadget registrations from the module.
int Resize_RemoveWindow(int window);
// Removes the window's stored geometry (gadgetsOnly 1: only its gadget entries) and saves.
int Resize_ForgetWindow(int window, int gadgetsOnly);
