#pragma once
// The handler of every result tab bar: selecting an item opens the bars it
// leads to, shows the award's report and sets the buttons under the editor.

// Bound to the tab bars 25..393; acts on the change event only.
void OnResultTabs();
// Editor tops with one to four rows of tab bars above it.
inline constexpr int ResultEditorTops[] = {64, 89, 114, 139};
// The editor back under the club bars, when deeper rows had pushed it down.
void ResultEditorUnderFirstRow();
// The editor read-only and the buttons under it on the summary (award 0), as
// a club's results open: no award shown before is saved or acted on for it.
void ResultButtonsOnSummary();
