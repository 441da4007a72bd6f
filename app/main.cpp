#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"

int main(int argc, char** argv) {
  // One heap for every thread. The start-up workers (fonts, meshes, clouds, sound) and the
  // driver's threads would each keep an arena of their own, and what the workers hand over and
  // free stays resident there: about 6 MB.
  mallopt(M_ARENA_MAX, 1);
  return app::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
