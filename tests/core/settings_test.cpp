#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"
#include "support/fakes.h"
#include "os/ini_file_store.h"
#include "settings/conversions.h"
#include "settings/ini_document.h"
#include "settings/setting_keys.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempDir : public test::TempDirTest {};

TEST(SettingTable, HoldsBothReadersDefaults) {
  const std::int16_t dialog[] = {20, 50, 12, 40, 2, 1, 1};
  const std::int16_t saver[] = {20, 50, 6, 30, 1, 1, 1};
  const char* keys[] = {"O1", "O2", "O3", "O4", "C1", "C2", "C3"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(kSettingKeys[i].key, keys[i]);
    EXPECT_EQ(kSettingKeys[i].dialogDefault, dialog[i]) << keys[i];
    EXPECT_EQ(kSettingKeys[i].saverDefault, saver[i]) << keys[i];
  }
}

struct IntCase {
  const char* text;
  std::optional<std::int16_t> value;
};

class IntegerConversion : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntegerConversion, RoundsHalvesToEvenAndRejectsWhatIsNotA16BitNumber) {
  EXPECT_EQ(ToInt16(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerConversion,
    ::testing::Values(IntCase{"20", 20}, IntCase{"7.5", 8}, IntCase{"6.5", 6},
                      IntCase{" 12 ", 12}, IntCase{"-3", -3}, IntCase{"+4", 4},
                      IntCase{"32767", 32767}, IntCase{"32768", std::nullopt},
                      IntCase{"abc", std::nullopt}, IntCase{"", std::nullopt},
                      IntCase{"12abc", std::nullopt}, IntCase{"inf", std::nullopt}));

TEST(SaverReaders, MissingKeysGiveTheSaversDefaults) {
  test::MemoryStore empty;
  std::ostringstream diagnostics;
  EXPECT_EQ(ReadSaverDouble(empty, Setting(kO2), diagnostics), 50.0);
  EXPECT_EQ(ReadSaverDouble(empty, Setting(kO3), diagnostics), 6.0);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kO1), diagnostics), 20);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kO4), diagnostics), 30);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kC1), diagnostics), 1);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kC2), diagnostics), 1);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kC3), diagnostics), 1);
  EXPECT_EQ(diagnostics.str(), "");
}

TEST(SaverReaders, DoubleKeysKeepTheirFractionAndIntegerKeysRound) {
  test::MemoryStore store{{"O3", "12.5"}, {"O2", "7.5"}, {"O1", "7.5"}, {"O4", "6.5"}};
  std::ostringstream diagnostics;
  EXPECT_EQ(ReadSaverDouble(store, Setting(kO3), diagnostics) / 16, 0.78125);
  EXPECT_EQ(ReadSaverDouble(store, Setting(kO2), diagnostics) * 10, 75.0);
  EXPECT_EQ(ReadSaverInt16(store, Setting(kO1), diagnostics), 8);
  EXPECT_EQ(ReadSaverInt16(store, Setting(kO4), diagnostics), 6);
}

TEST(SaverReaders, OutOfRangeButConvertibleNumbersAreUsedUnchanged) {
  test::MemoryStore store{{"C1", "4"}, {"O1", "1000"}};
  std::ostringstream diagnostics;
  EXPECT_EQ(ReadSaverInt16(store, Setting(kC1), diagnostics), 4);
  EXPECT_EQ(ReadSaverInt16(store, Setting(kO1), diagnostics), 1000);
  EXPECT_EQ(diagnostics.str(), "");
}

struct BadCase {
  const char* key;
  const char* text;
  const char* message;
};

class SaverReadersBadText : public ::testing::TestWithParam<BadCase> {};

TEST_P(SaverReadersBadText, UseTheDefaultAndSaySoInOneLine) {
  const BadCase& c = GetParam();
  test::MemoryStore store{{c.key, c.text}};
  std::ostringstream diagnostics;
  const SettingKey* key = nullptr;
  for (const SettingKey& k : kSettingKeys) {
    if (k.key == c.key) key = &k;
  }
  ASSERT_NE(key, nullptr);
  const double used = key->key == "O2" || key->key == "O3"
                          ? ReadSaverDouble(store, *key, diagnostics)
                          : ReadSaverInt16(store, *key, diagnostics);
  EXPECT_EQ(used, key->saverDefault);
  EXPECT_EQ(diagnostics.str(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaverReadersBadText,
    ::testing::Values(
        BadCase{"O4", "fast", "lumivane: setting O4 = \"fast\" is not a 16-bit number; using 30\n"},
        BadCase{"O4", "0", "lumivane: setting O4 = \"0\" must be above 0; using 30\n"},
        BadCase{"O4", "-20", "lumivane: setting O4 = \"-20\" must be above 0; using 30\n"},
        BadCase{"O1", "40000",
                "lumivane: setting O1 = \"40000\" is not a 16-bit number; using 20\n"},
        BadCase{"O3", "x6", "lumivane: setting O3 = \"x6\" is not a number; using 6\n"},
        BadCase{"C1", "", "lumivane: setting C1 = \"\" is not a 16-bit number; using 1\n"}));

TEST(IniDocument, SetReplacesOrAddsAndKeepsEverythingElse) {
  IniDocument doc = IniDocument::Parse("; kept\n[Other]\nO1=99\n\n[Option]\nO1=20\nX=1\n");
  doc.Set("Option", "O1", "5");
  doc.Set("Option", "O2", "500");
  doc.Set("New", "K", "v");
  EXPECT_EQ(doc.Get("Option", "O1"), "5");
  EXPECT_EQ(doc.Get("Other", "O1"), "99");
  EXPECT_EQ(doc.Text(), "; kept\n[Other]\nO1=99\n\n[Option]\nO1=5\nX=1\nO2=500\n\n[New]\nK=v\n");
}

TEST_F(TempDir, MissingFileReadsAsEmptyAndTheFirstWriteCreatesIt) {
  IniFileStore store(dir / "sub" / "Lumivane2.ini");
  EXPECT_EQ(store.Get("O1"), std::nullopt);
  store.WriteAll(std::vector<StoredText>{{"O1", "20"}, {"O2", "500"}});
  EXPECT_EQ(Slurp(dir / "sub" / "Lumivane2.ini"), "[Option]\nO1=20\nO2=500\n");
  IniFileStore reread(dir / "sub" / "Lumivane2.ini");
  EXPECT_EQ(reread.Get("O2"), "500");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator{}), 1);
}

TEST_F(TempDir, AWriteThatCannotHappenThrowsAndLeavesTheStoreAsItWas) {
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  IniFileStore store(dir / "blocker" / "Lumivane2.ini");
  EXPECT_THROW(store.WriteAll(std::vector<StoredText>{{"O1", "5"}}), std::runtime_error);
  EXPECT_EQ(store.Get("O1"), std::nullopt);
}

TEST_F(TempDir, DefaultPathFollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  EXPECT_EQ(IniFileStore::DefaultPath(), dir / "Lumivane2.ini");
  if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace lv
