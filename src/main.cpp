// Trophycheck entry point. The command line is not read.
#include "shell/Main.h"

int main() { return MainProgram(); }
