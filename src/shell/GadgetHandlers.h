#pragma once
// Gadget events that reach the main loop without a handler bound to their
// gadget (award-filter and error-log boxes, profile window, statistics
// buttons, question and thanks buttons, the About window's mail link).

// Acts on the current event (CurrentGadget, CurrentEventType, CurrentWindow).
void DispatchGadgetEvent();
