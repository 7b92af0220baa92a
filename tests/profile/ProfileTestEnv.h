/*
 * Gives profile tests a temporary root folder, with the data, config and key file paths pointed
 * below it before the global records are created. The file helpers then work on names relative to
 * Paths->DataDir, so they need SetUp to have run. The GUI fixture builds on this: it runs the base
 * set-up first, then resets windows, turns on scripted requesters and writes default settings, and
 * it takes its own part down before the base.
 */
#pragma once
// A private data and config folder per test, with fresh global records.
#include "profile/Profile.h"
#include "profile/ProfileProtect.h"
#include "profile/ProfileStore.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "core/gui/GuiRecords.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Create("profile");
    root_ = dir_.root.string();
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    Protect_SetKeyFile(root_ + "/config/Trophycheck/profile.key");
    CreateDataRecords();
    Profile_Hooks = ProfileHooks{};
  }
  void TearDown() override { dir_.Stop(); }

  std::string DataDir() const { return Paths->DataDir; }
  // The name is appended without a separator, so DataDir has to end with one.
  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(DataDir() + name, std::ios::binary) << text;
  }
  std::string ReadText(const std::string& name) {
    std::ifstream in(DataDir() + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(DataDir() + name); }
  nlohmann::ordered_json ReadJson(const std::string& name) {
    // With exceptions off, broken JSON comes back as a discarded value instead of throwing.
    return nlohmann::ordered_json::parse(ReadText(name), nullptr, false);
  }

  TempDataDir dir_;
  std::string root_;
};

// Local date offset days from today as "yyyymmdd".
inline std::string Day(int offset) { return FormatDate("%yyyy%mm%dd", DateNow() + offset * 86400LL); }

// Windows on the offscreen platform, requesters answered by script, a default settings file.
class GuiProfileTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Gui_ResetForTests();
    Requester_Script(true);
    Requester_Asked();
    // Made once and kept for later tests in the process, as TearDown does not release it.
    if (!GuiMetrics) GuiMetrics = CreateGuiMetrics();
    SiteConfig_Reload(TC_SOURCE_DIR "/trophycheck.conf.sample");  // the host list of the window
    CreateDefaultSettings();
  }
  void TearDown() override {
    Gui_ResetForTests();
    Requester_Script(false);
    ProfileTest::TearDown();
  }
};
