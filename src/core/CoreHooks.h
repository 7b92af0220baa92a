#pragma once
// Services of the subsystems built on the shell (network client, profiles,
// custom controls, windows) that the languages, the retranslation, the gadget
// handlers and the crash handler call. InstallServices connects them; an
// unset entry is skipped. Keeping them behind pointers lets the libraries
// below the program link these modules without the layers above.
#include <string>

struct ShellHooks {
  int (*DownloadLanguageFiles)(const std::string& fileName, int mode) = nullptr;
  // Item bar and tab bars.
  void (*SetItemBarTooltip)(int menuId, const std::string& text) = nullptr;
  int (*TabBarSetItemText)(int gadget, int position, const std::string& text) = nullptr;
  std::string (*TabBarGetItemText)(int gadget, int position) = nullptr;
  int (*TabBarCountItems)(int gadget) = nullptr;
  // Windows and menus.
  int (*BuildAwardDownloadMenu)() = nullptr;
  int (*FillCreditsList)() = nullptr;
  int (*BuildContinentStatisticsWindow)(const std::string& title) = nullptr;
  // Profiles and data files.
  bool (*HandleUserWindowEvent)(int window, int gadget, int eventType) = nullptr;
  int (*WriteUserProfile)() = nullptr;  // UserData into its profile file
  bool (*UserProfileFileExists)() = nullptr;
  bool (*DeleteDataFile)(const std::string& folder, const std::string& name) = nullptr;
  std::string (*SetProfileFileAside)(const std::string& dataDir, const std::string& name) = nullptr;
};
extern ShellHooks Shell_Hooks;
