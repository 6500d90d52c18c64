// A folder of its own under the system's temporary folder, removed whole with whatever was put
// in it. mkdtemp picks the name, so test processes that ctest runs side by side never meet in
// one folder, and test names (which may hold '/') never become paths.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace lv::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A fresh folder for each test in `dir`, gone again when the test ends.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = temp_.emplace().Path(); }
  void TearDown() override { temp_.reset(); }

  std::filesystem::path dir;

 private:
  std::optional<TempDir> temp_;
};

}  // namespace lv::test
