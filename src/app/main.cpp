#include <cstdio>

int main(int argc, char** argv) {
  std::puts("Vessaro");
  return 0;
}
