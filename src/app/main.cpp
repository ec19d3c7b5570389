/*
 * Parses the command line and runs the game, unless the parser returns a stop code.
 */
#include "app/application.h"
#include "app/options.h"
#include "engine/platform/memory.h"

int main(int argc, char** argv) {
  Engine::PreferLargePages(argv);
  Vessaro::AppOptions options;
  if (auto stop = Vessaro::ParseOptions(argc, argv, options)) return *stop;
  return Vessaro::RunApplication(options);
}
