// UTF-8 (our strings) to UTF-16 (Win32's wide strings) and back. Text that is not valid UTF-8
// keeps what can be read and turns the rest into U+FFFD, as the system's conversion does.
#pragma once

#include <string>
#include <string_view>

namespace lv {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace lv
