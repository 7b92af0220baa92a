#pragma once
// Canvas-drawn tab bars.

// Start-up: default colours and sizes, the module's lock and its auto-repeat thread.
void TabBar_Initialize();
