#pragma once
// Gadget events that reach the main loop without a handler bound to their
// gadget (award-filter and error-log boxes, profile window, statistics
// buttons, question and thanks buttons, the About window's mail link).

// Acts on the event of the main loop's current turn.
void DispatchGadgetEvent();
void HandleGadgetEvent(int window, int gadget, int eventType);
