#include "shell/ShellHooks.h"

ShellHooks Shell_Hooks;
