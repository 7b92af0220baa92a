#pragma once
// Item bar: the toolbar-like button bar drawn on a canvas.
#include <cstdint>
#include <string>

// item: button position from 0 (-1 last, -2 all); state 1 disable, 0 enable, -2 toggle.
// Returns the new state (255 when the item does not exist).
int IBG_DisableItem(int64_t bar, int item, int state);
// x position in pixels of the button at item inside the bar (0 when there is none).
int IBG_GetItemX(int64_t bar, int item);
// Tooltip (mode 1 or -1) or caption (other modes) of the button at item (-1 last). Returns 0.
int IBG_SetItemText(int64_t bar, const std::string& text, int item, int mode);
