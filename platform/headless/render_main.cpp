// hollowmere-render: paints with the saver's own code on a virtual clock and writes PNG
// pictures to look at.
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/headless/render_options.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return hm::RenderMain(args, std::cout, std::cerr);
}
