// The text of --help: how the program is started, the rule that gives each setting its
// value, and every flag of the table with what its value looks like and one sentence, the
// sentences wrapped to a terminal's 80 columns.
#pragma once

#include <string>

namespace lv {

std::string HelpText();

}  // namespace lv
