// Trophycheck entry point. The command line is not read.
#include "app/Main.h"

int main() { return MainProgram(); }
