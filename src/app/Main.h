#pragma once
// The main program: start-up in its fixed order, the main loop, shut-down.

// Runs the whole program; returns the process exit code.
int MainProgram();

// The parts of MainProgram, for tests that drive the loop themselves.
// StartProgram: everything up to the main loop. Returns false when another
// instance already uses the data folder (nothing was started).
bool StartProgram();
// Shut-down after the loop: workers stopped and joined, check database closed
// and deleted, profile saved, worker-to-GUI queue stopped, geometry stored.
void ShutDownProgram();

// Fills the hooks through which lower layers reach higher ones (core, catalogue,
// profile, user interface).
void InstallServices();
