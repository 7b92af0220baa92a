// The offer of an Access database driver. The program reads Access and dBase
// files itself; a driver matters for the logs reached through ODBC data sources.
#include "ui/LogSources.h"

#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/gui/GuiUtilities.h"
#include "foundation/FastString.h"
#include "platform/InstalledSoftware.h"
#include "platform/gui/Requesters.h"

namespace {

// The Windows driver's name holds "*.accdb"; MDB Tools registers its driver as "MDBTools".
bool AccessDriverInstalled() {
  for (const std::string& d : Odbc_InstalledDrivers())
    if (d.find("*.accdb") != std::string::npos || AsciiUpper(d) == "MDBTOOLS") return true;
  return false;
}

}  // namespace

int CheckAccessDriver() {
  _program_& p = *ProgramState;
  p.HideAceInstall = 1;
  p.AceInstalled = 1;
  if (!AccessDriverInstalled()) {
    const int answer = ShowMessage(
        "Install Database Driver",
        "It's strongly recommended to install the AccessDatabaseEngine,\n"
        "in order to get TRCK working correctly with your log database (mdb,dbf or DSN).\n\n"
        "Do you want to download and install the database driver now?",
        MB_YesNo, MB_IconQuestion, 0);
    if (answer == MB_ResultYes) {
      // Nothing is downloaded: the system's package manager installs the driver.
      ShowMessage("Install Database Driver",
                  "The Access database driver comes with the Debian package odbc-mdbtools (MDB Tools).\n"
                  "Install it with the package manager, for example:\n\n"
                  "sudo apt install odbc-mdbtools",
                  MB_Ok, MB_IconInformation, 0);
    } else {
      p.AceInstalled = 0;
    }
  }
  nlohmann::ordered_json settings;
  if (Settings_Load(settings)) {
    settings["HideAceInstall"] = p.HideAceInstall;
    settings["AceInstalled"] = p.AceInstalled;
    Settings_Save(settings);
  }
  return 0;
}
