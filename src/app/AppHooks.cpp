/*
 * Defines the one shared hook table, whose entries all start null.
 */
#include "app/AppHooks.h"

AppHooks App_Hooks;
