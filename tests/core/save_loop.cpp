// The dialog's OK over and over, for the test that kills a save at random moments: opens the
// settings file given, saves all seven values at once (the two sets below in turn), and says
// "saved" after the first save so that the test knows the loop is under way.
#include <cstdio>
#include <string>
#include <vector>

#include "os/ini_file_store.h"
#include "settings/conversions.h"
#include "settings/setting_keys.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: settings_save_loop FILE\n", stderr);
    return 2;
  }
  // Every key differs between the two sets, so a half-applied save shows in any key.
  constexpr std::int16_t kSets[2][7] = {{5, 10, 1, 20, 0, 0, 0}, {100, 500, 16, 60, 3, 1, 1}};
  for (unsigned long round = 0;; ++round) {
    std::vector<lv::StoredText> texts;
    for (std::size_t i = 0; i < lv::kSettingKeys.size(); ++i) {
      texts.push_back({lv::kSettingKeys[i].key, lv::DecimalText(kSets[round % 2][i])});
    }
    lv::IniFileStore(argv[1]).WriteAll(texts);
    if (round == 0) {
      std::puts("saved");
      std::fflush(stdout);
    }
  }
}
