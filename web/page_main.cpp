// The page's program: reads the settings from the address over the stored ones, hands the
// settings panel its table and the page its problems, then runs the show on the canvas. It
// returns at once; the show goes on from the page's timer (the runtime stays).
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "web/page_library.h"
#include "web/page_settings.h"
#include "web/page_show.h"

namespace lv {
namespace {

std::string Taken(char* text) {
  std::string copy(text);
  std::free(text);
  return copy;
}

PageSettings ReadSettings() {
  PageSettings page = ReadPageSettings(Taken(PageStored()), Taken(PageAddress()));
  std::string problems;
  for (const std::string& p : page.problems) problems += p + '\n';
  PageSettingsRead(PageFieldsJson().c_str(), page.effective.c_str(), problems.c_str());
  return page;
}

}  // namespace
}  // namespace lv

int main() {
  static const lv::PageSettings kSettings = lv::ReadSettings();
  try {
    static lv::PageShow show(kSettings);
    show.Start();
  } catch (const std::exception& error) {
    PageStopped((std::string("the show cannot start: ") + error.what()).c_str());
  }
  return 0;
}
