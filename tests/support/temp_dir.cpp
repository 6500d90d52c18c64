#include "support/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace lv::test {

TempDir::TempDir() {
  std::string name = (std::filesystem::temp_directory_path() / "lumivane-XXXXXX").string();
  if (!::mkdtemp(name.data()))
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
  path_ = name;
}

TempDir::~TempDir() {
  // A destructor must not throw; a folder that cannot go shows up in the /tmp listing instead.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace lv::test
