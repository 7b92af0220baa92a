#pragma once
// Start-up driver: splash window 3, data-pack check and import, settings,
// profile files, the last user's profile, the main window and the Access
// database driver offer.

// Runs once before the main loop. Returns 0. When the server names another
// program release it stops at the update window, shown alone; closing that
// window goes on with FinishStartUp.
int StartUp();
// The rest of the start-up after the data-pack check: catalogue import,
// settings, profile files, the last user's profile, the main window and the
// offer of the Access database driver. Returns 0.
int FinishStartUp();
