#include "app/flag_settings.h"

#include <stdexcept>

namespace lv {

std::optional<std::string> FlagsOverFile::Get(std::string_view key) const {
  if (auto flag = flags_.Get(key)) return flag;
  if (file_) return file_->Get(key);
  return std::nullopt;
}

void FlagsOverFile::WriteAll(std::span<const StoredText>) {
  throw std::logic_error("the show writes no settings");
}

}  // namespace lv
