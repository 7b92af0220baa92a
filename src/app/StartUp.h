#pragma once
// Start-up driver: splash window 3, data-pack check and import, settings,
// profile files, the last user's profile and the main window.

// Runs once before the main loop. Returns 0.
int StartUp();
