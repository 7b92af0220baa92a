// The program as it ships, with a user who answers every message box as soon as
// it is shown (its Cancel/No/OK button), and detached starts (mail links,
// restarts) written down instead of run. Boxes and starts are lines of the file
// that TC_PROGRAM_LOG names.
#include "platform/Process.h"
#include "platform/gui/Gui.h"
#include "app/Main.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Note(const std::string& line) {
  if (const char* path = std::getenv("TC_PROGRAM_LOG")) std::ofstream(path, std::ios::app) << line << "\n";
}

void SawBox(const std::string& title, const std::string& text) { Note("box\t" + title + "\t" + text); }

bool RecordStart(const std::vector<std::string>& argv) {
  std::string line = "start";
  for (const std::string& a : argv) line += "\t" + a;
  Note(line);
  return true;
}

}  // namespace

int main() {
  Gui_AnswerMessageBoxesForTests(SawBox);
  Process_SetRunner(RecordStart);
  return MainProgram();
}
