// What may sit where the game writes a file of its own, as a player or another program could
// leave it: a link to a file elsewhere, a FIFO, a folder with something in it and an empty one.
// The link's target holds kPrecious; a writer that followed the link would change it.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace sigiltest {

inline constexpr const char* kPrecious = "{\"PREF_CURRENT_LEVEL\": 17}\n";

struct InTheWay {
  const char* name;
  void (*make)(const std::filesystem::path& file, const std::filesystem::path& elsewhere);
  const char* what;  // how the game's complaint names it: "a symbolic link", "a FIFO", "a folder"
};

inline const InTheWay kInTheWay[] = {
    {"LinkToAFileElsewhere",
     [](const std::filesystem::path& file, const std::filesystem::path& elsewhere) {
       std::ofstream(elsewhere / "precious", std::ios::binary) << kPrecious;
       std::filesystem::create_symlink(elsewhere / "precious", file);
     },
     "a symbolic link"},
    {"Fifo",
     [](const std::filesystem::path& file, const std::filesystem::path&) {
       if (::mkfifo(file.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed for " + file.string());
     },
     "a FIFO"},
    {"Folder",
     [](const std::filesystem::path& file, const std::filesystem::path&) {
       std::filesystem::create_directories(file / "inside");
     },
     "a folder"},
    {"EmptyFolder",
     [](const std::filesystem::path& file, const std::filesystem::path&) { std::filesystem::create_directories(file); },
     "a folder"},
};

}  // namespace sigiltest
