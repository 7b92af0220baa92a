#pragma once
// The start-up upgrade of the settings file and the data folder.
#include <nlohmann/json.hpp>

#include <string>

// Start-up step: brings the settings file up to date, then upgrades the data
// folder (obsolete pack, stored geometry, every profile file).
int LoadSettings();
// The profile steps of LoadSettings on one profile document (members added and
// removed; award class lists brought up to the catalogue, the user's states of
// the classes that stay kept; clear passwords sealed).
void UpgradeProfileDocument(nlohmann::ordered_json& doc, const std::string& retiredHost,
                            const std::string& defaultHost);
