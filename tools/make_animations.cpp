// Writes the game's animation clips into assets/animations from the models' templates. Run by
// hand after changing a clip or a model; its output is committed and tests/tools checks it:
//   ./build/release/tools/make_animations assets
#include <fstream>
#include <iostream>

#include "motion_clips.h"

int main(int argc, char** argv) {
  const std::string assets = argc > 1 ? argv[1] : "assets";
  try {
    for (const auto& [name, text] : mc::motion::allClips(assets)) {
      std::ofstream out(assets + "/animations/" + name + ".json");
      out << text;
      if (!out) {
        std::cerr << "make_animations: cannot write " << assets << "/animations/" << name
                  << ".json\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "make_animations: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
