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
