// The help page: the topic's text as it stands, UTF-8 without a byte-order mark.
// The file is made with a unique name and mode 0600 (mkstemps), never through a
// fixed name in a shared folder that another user could have placed a link at.
#include "ui/HelpPage.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "core/GlobalRecords.h"
#include "core/gui/GuiUtilities.h"
#include "platform/Process.h"
#include "platform/gui/Gui.h"

namespace {

std::string g_lastFile;

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// A new file holding text; "" when it cannot be made or written.
std::string WritePageFile(const std::string& text) {
  std::string path = Paths->TempDir + "temp_trck-XXXXXX.html";
  const int fd = mkstemps(path.data(), 5);
  if (fd < 0) return "";
  const bool written = WriteAll(fd, text);
  if (close(fd) != 0 || !written) {
    unlink(path.c_str());
    return "";
  }
  return path;
}

}  // namespace

void ShowHelpPage() {
  SetBusyCursor(0, 1);
  std::string text;
  const int id = EventMenu();
  for (const HelpMenuEntry& entry : Clubs->HelpMenu) {
    if (entry.MenuId == id) {
      text = entry.Page;
      break;
    }
  }
  const std::string path = WritePageFile(text);
  if (!path.empty()) {
    // One page file at a time, as with a fixed name.
    if (!g_lastFile.empty()) unlink(g_lastFile.c_str());
    g_lastFile = path;
    OpenURL(path);
  }
  SetBusyCursor(0, 0);
}

std::string LastHelpPageFile() { return g_lastFile; }
