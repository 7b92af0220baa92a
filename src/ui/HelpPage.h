#pragma once
// Help pages of the help menu, shown in the user's browser.
#include <string>

// Menu handler of the help items (ids Menu_HelpFirst and up): writes the chosen
// topic's page text into a new private HTML file in the temporary folder and
// opens it with the user's program for it.
void ShowHelpPage();
// The file the last call wrote ("" before the first); the call before's file is gone.
std::string LastHelpPageFile();
