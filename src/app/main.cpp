#include <cstdio>

int main() {
  std::puts("pennantry: under construction");
  return 0;
}
