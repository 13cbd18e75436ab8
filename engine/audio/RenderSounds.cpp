// Writes every synthesised sound as a WAV file, to listen to them or to
// inspect them with sox:  cubedig_render_sounds DIR
#include <cstdio>
#include <filesystem>

#include "engine/audio/SoundBank.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  for (const auto& e : engine::SoundBank::All()) {
    const std::string path = std::string(argv[1]) + "/" + e.name + ".wav";
    std::string error;
    if (!e.clip->SaveWav(path, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    std::printf("%-20s %6.3f s  peak %.3f%s\n", e.name.c_str(), e.clip->length(), e.clip->Peak(),
                e.loop ? "  (loop)" : "");
  }
  return 0;
}
