#pragma once
// Message boxes, file, folder and input requesters. Qt-free header.
#include <string>
#include <vector>

// Message-box styles (ORed): icon, buttons, default button.
constexpr int MB_IconError = 0x10;
constexpr int MB_IconQuestion = 0x20;
constexpr int MB_IconWarning = 0x30;
constexpr int MB_IconInformation = 0x40;
constexpr int MB_Ok = 0;
constexpr int MB_YesNo = 4;
constexpr int MB_CancelTryContinue = 6;
constexpr int MB_DefButton2 = 0x100;
// Answers.
constexpr int MB_ResultOk = 1;
constexpr int MB_ResultCancel = 2;
constexpr int MB_ResultYes = 6;
constexpr int MB_ResultNo = 7;
constexpr int MB_ResultTryAgain = 10;
constexpr int MB_ResultContinue = 11;

// Any thread. A worker waits until the GUI thread has shown the box and it is answered;
// the GUI thread serves such boxes inside WaitWindowEvent, WindowEvent and Gui_Delay.
// The owner is the active window of the program, if any.
int Gui_MessageBox(const std::string& title, const std::string& text, int style);
// The same over window while it is shown, whichever window is active: the
// answer of a window's question that comes late belongs to that window.
int Gui_MessageBoxOver(int window, const std::string& title, const std::string& text, int style);

// Pattern: "Text|*.adi;*.adif|All|*.*" pairs; pattern position selects the shown pair.
// Cancel gives "". The save requester asks no overwrite question. The patterns
// match file names in any letter case (Windows' programs name their files so);
// the dialog shows the texts alone.
std::string OpenFileRequester(const std::string& title, const std::string& defaultFile,
                              const std::string& pattern, int patternPosition = 0);
std::string SaveFileRequester(const std::string& title, const std::string& defaultFile,
                              const std::string& pattern, int patternPosition = 0);
// Position of the pattern pair that was shown when the last open or save
// requester closed with a file; -1 when it was cancelled or none was shown.
int SelectedFilePattern();
// A file-name pattern that matches in any letter case: every letter as "[xX]".
std::string CaseInsensitiveGlob(const std::string& glob);
std::string PathRequester(const std::string& title, const std::string& initialPath);  // ends in "/"
std::string InputRequester(const std::string& title, const std::string& message, const std::string& defaultText);

// Scripted answers for tests: while scripting is on, no modal window opens. Each requester takes the
// next answer (a message box reads it as its result number); with none left, a message box gives its
// Cancel/No/OK answer and the other requesters "". Every requester asked is recorded.
// A worker's message box is answered on the worker itself, so a test that joins the worker cannot
// hang; with serveOnGuiThread it travels to the GUI thread as without scripting.
struct RequesterRecord {
  std::string kind;   // "message", "open", "save", "path", "input"
  std::string title;
  std::string text;   // message text / default file / initial path / prompt
  int style;          // message-box style, else pattern position
};
void Requester_Script(bool on, bool serveOnGuiThread = false);
void Requester_PushAnswer(const std::string& answer);
// The next file requester answers file with the pattern pair at position chosen (SelectedFilePattern).
void Requester_PushFileAnswer(const std::string& file, int pattern);
std::vector<RequesterRecord> Requester_Asked();  // and clears the record
