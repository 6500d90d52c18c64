/*
 * Looks a key up among the flags' texts first and in the file second; without a file the second
 * step is skipped.
 */
#include "app/flag_settings.h"

#include <stdexcept>

namespace lv {

std::optional<std::string> FlagsOverFile::GetIn(std::string_view section,
                                                std::string_view key) const {
  if (auto flag = flags_.GetIn(section, key)) return flag;
  if (file_) return file_->GetIn(section, key);
  return std::nullopt;
}

void FlagsOverFile::WriteAll(std::span<const StoredText>) {
  throw std::logic_error("the show writes no settings");
}

}  // namespace lv
