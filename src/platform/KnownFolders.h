#pragma once
// The folders the program keeps its files in, from the XDG variables, so that
// a test can redirect all of them into one temporary folder. Every folder is
// returned with a trailing "/".
#include <string>

std::string Folder_Data();      // $XDG_DATA_HOME, else ~/.local/share (all-users data of the program)
std::string Folder_Config();    // $XDG_CONFIG_HOME, else ~/.config (window-geometry store)
std::string Folder_Temp();      // $TMPDIR, else /tmp
std::string Folder_Home();      // $HOME
std::string Folder_Program();   // folder of the running executable
// Points every folder above except the program folder into root (data/, config/, temp/, home/), creating them.
void KnownFolders_Redirect(const std::string& root);

// Paths: one separator between parts; "\" of stored paths become "/".
std::string Path_Join(const std::string& folder, const std::string& name);
std::string Path_WithSeparator(const std::string& folder);
std::string Path_Native(const std::string& path);
bool Path_MakeFolders(const std::string& folder);  // like mkdir -p; true when it exists afterwards
