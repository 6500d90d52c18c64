// Whole files in and out, byte for byte, for checking what a program wrote or giving it input.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lv::test {

// Empty when the file cannot be read.
inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Spit(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace lv::test
