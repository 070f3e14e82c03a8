// sigilcast: the one executable of the game. Headless for now; the window comes with the
// desktop front end.
#include <iostream>

#include "Options.h"
#include "headless/HeadlessRunner.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "sigilcast: " << error << "\n" << app::UsageText();
    return 2;
  }
  if (options->help) {
    std::cout << app::UsageText();
    return 0;
  }
  return app::RunHeadless(*options);
}
