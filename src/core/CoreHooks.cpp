/*
 * Holds the one shared hook table, null before any dynamic initialiser runs.
 */
#include "core/CoreHooks.h"

CoreHooks Core_Hooks;
