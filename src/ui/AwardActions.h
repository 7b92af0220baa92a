#pragma once
// Award selection, award actions, result exports and award applications.
#include <string>

// Yes button (501) of the award question window 6.
void OnApplyAwardYes();
// Award filter window 14.
int BuildDeselectAwardsWindow();
// Award request window 22 for award (mode 1 or 0) and the handlers of its buttons 510-512.
int BuildAwardRequestWindow(const std::string& award, int mode);
void OnAwardRequestApply();
void OnAwardRequestPaste();
void OnAwardRequestCancel();
// Exports of the evaluated log.
int ExportAdif(const std::string& adifVersion);
int ExportAdx(const std::string& adifVersion);
// The message of a result file or export that could not be written (why: the system's reason).
std::string FileNotWrittenText(const std::string& path, const std::string& why);
// Save buttons 400 and 395 of the result area: the shown award's result as a file.
void OnSaveResultList();
void OnSaveResults();
// Rules button 399: the shown award's rules page in the browser.
void OnOpenAwardRules();
// Items of the managers' menu 52: a new mail to the chosen manager.
void MailAwardQuestion();
