#pragma once
// Scrolling credits of the About window.

// Timer handler of window 2 and click handler of the credits canvas.
void Credits_OnTimer();
void Credits_OnClose();
// The credits canvas gadget (-1 when none).
int Credits_GetCanvas();
// Refills the credits list of the About window from the language map.
int FillCreditsList();
