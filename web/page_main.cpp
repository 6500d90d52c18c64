// The page's program: reads the settings from the address over the stored ones, hands the
// settings panel its table and the page its problems, then runs the show on the canvas. It
// returns at once; the show goes on from the page's timer (the runtime stays).
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "web/page_settings.h"
#include "web/page_show.h"

extern "C" {
char* lv_page_address();
char* lv_page_stored();
void lv_page_settings(const char* fields, const char* effective, const char* problems);
void lv_page_stopped(const char* why);
}

namespace lv {
namespace {

std::string Taken(char* text) {
  std::string copy(text);
  std::free(text);
  return copy;
}

PageSettings ReadSettings() {
  PageSettings page = ReadPageSettings(Taken(lv_page_stored()), Taken(lv_page_address()));
  std::string problems;
  for (const std::string& p : page.problems) problems += p + '\n';
  lv_page_settings(PageFieldsJson().c_str(), page.effective.c_str(), problems.c_str());
  return page;
}

}  // namespace
}  // namespace lv

int main() {
  static const lv::PageSettings settings = lv::ReadSettings();
  try {
    static lv::PageShow show(settings);
    show.Start();
  } catch (const std::exception& error) {
    lv_page_stopped((std::string("the show cannot start: ") + error.what()).c_str());
  }
  return 0;
}
