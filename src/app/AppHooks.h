#pragma once
// Entry points of controls and windows not built yet (item bar, tab bars,
// continent statistics window) that the
// retranslation and the gadget handlers call. InstallServices points them at
// the placeholders; tests put watchers in their place. An entry goes when its
// control lands and the callers call the control directly. Unset entries are skipped.
#include <string>

struct AppHooks {
  void (*SetItemBarTooltip)(int menuId, const std::string& text) = nullptr;
  int (*TabBarSetItemText)(int gadget, int position, const std::string& text) = nullptr;
  std::string (*TabBarGetItemText)(int gadget, int position) = nullptr;
  int (*TabBarCountItems)(int gadget) = nullptr;
  int (*BuildContinentStatisticsWindow)(const std::string& title) = nullptr;
};
extern AppHooks App_Hooks;
