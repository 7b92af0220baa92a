// Trophycheck entry point.
#include <cstdio>

int main() {
  std::puts("Trophycheck");
  return 0;
}
