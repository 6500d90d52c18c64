// The settings in Wine's real registry, under a key of the test's own that it deletes again.
#include "windows/registry_store.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "settings/choice_keys.h"
#include "settings/conversions.h"
#include "windows/wide_text.h"
#include "windows/win32.h"

namespace lv {
namespace {

class RegistryStoreTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too. In a test that wrote nothing there is no key to delete, and
  // the error returned for that is ignored.
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str()); }

  // A value set as another program (regedit, reg add) would set it.
  void Seed(const std::wstring& section, const std::wstring& name, DWORD type, const void* data,
            DWORD size) {
    HKEY key = nullptr;
    // Creates the key and any missing parents, or opens the one there, so a test can seed values
    // before the store has written anything.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (root + L"\\" + section).c_str(), 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  void SeedText(const std::wstring& name, const std::wstring& text) {
    // The registry counts bytes and wants the terminating null included: "fast" is 4 characters,
    // so (4 + 1) * 2 = 10 bytes with Windows' two-byte wchar_t.
    Seed(L"Option", name, REG_SZ, text.c_str(),
         static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  DWORD TypeOf(const std::wstring& section, const std::wstring& name) {
    // Stays REG_NONE when the value is missing, so a comparison with REG_SZ fails instead of
    // reading an unset variable.
    DWORD type = REG_NONE;
    RegGetValueW(HKEY_CURRENT_USER, (root + L"\\" + section).c_str(), name.c_str(), RRF_RT_ANY,
                 &type, nullptr, nullptr);
    return type;
  }

  // The process id keeps parallel runs apart and the test's name keeps tests apart. Must stay
  // declared before the store, which is constructed from it, as members are initialised in order
  // of declaration.
  const std::wstring root = L"Software\\LumivaneTests\\" + std::to_wstring(GetCurrentProcessId()) +
                            L"-" +
                            Wide(::testing::UnitTest::GetInstance()->current_test_info()->name());
  RegistryStore store{root};
};

TEST_F(RegistryStoreTest, AStoreThatWasNeverWrittenHoldsNothingAndReadsFine) {
  EXPECT_EQ(store.Get("O1"), std::nullopt);
  EXPECT_EQ(store.GetIn(kChoicesSection, kPaletteKey), std::nullopt);
  EXPECT_EQ(store.ReadFailure(), "");
  EXPECT_EQ(RegistryStore::DefaultRoot(), L"Software\\Lumivane2");
}

TEST_F(RegistryStoreTest, WritesTextValuesPerSectionReadsThemInAnyCaseAndTakesKeysOut) {
  // The first two entries name no section and are expected under Option, as the type check below
  // shows.
  const std::array<StoredText, 4> texts{{
      {"O1", "20"},
      {"C3", "1"},
      {kPaletteKey, "gold", kChoicesSection},
      {kCountdownKey, "23:30", kChoicesSection},
  }};
  store.WriteAll(texts);
  EXPECT_EQ(store.Get("O1"), "20");
  EXPECT_EQ(store.Get("c3"), "1");
  // Registry key and value names ignore case, so the spelling used for the lookup need not match
  // the one written.
  EXPECT_EQ(store.GetIn("choices", "PALETTE"), "gold");
  EXPECT_EQ(TypeOf(L"Option", L"O1"), static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(TypeOf(L"Choices", L"countdown"), static_cast<DWORD>(REG_SZ));

  // An entry without text asks for its value to be removed; its neighbour in the same section must
  // survive.
  const std::array<StoredText, 1> off{{{kCountdownKey, std::nullopt, kChoicesSection}}};
  store.WriteAll(off);
  EXPECT_EQ(store.GetIn(kChoicesSection, kCountdownKey), std::nullopt);
  EXPECT_EQ(store.GetIn(kChoicesSection, kPaletteKey), "gold");
}

TEST_F(RegistryStoreTest, TextOutsideAsciiKeepsEveryCharacterBothWays) {
  // The registry holds UTF-16 and the store returns UTF-8: each of the two characters becomes
  // three bytes.
  SeedText(L"O1", L"\u82b1\u706b 20");  // 花火 20
  EXPECT_EQ(store.Get("O1"), "\xe8\x8a\xb1\xe7\x81\xab 20");
  const std::array<StoredText, 1> texts{{{"O2", "\xe2\x87\x94"}}};  // ⇔
  store.WriteAll(texts);
  wchar_t read[8] = {};
  // In bytes, not characters; the call reads it as the buffer's capacity and replaces it with the
  // size of the value.
  DWORD size = sizeof read;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, (root + L"\\Option").c_str(), L"O2", RRF_RT_REG_SZ,
                         nullptr, read, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(read), L"\u21d4");
}

// The saver's readers are the same code on every platform; here they read the registry.
TEST_F(RegistryStoreTest, TheSaversReadersConvertRegistryTextAsTheyConvertTheFilesText) {
  SeedText(L"O1", L"7.5");
  SeedText(L"O3", L"12.5");
  SeedText(L"O4", L"fast");
  const DWORD method = 3;
  // A number stored as a DWORD must read like the text "3", since other programs may write that
  // type.
  Seed(L"Option", L"C1", REG_DWORD, &method, sizeof method);
  const BYTE bytes[] = {1, 2};
  Seed(L"Option", L"C2", REG_BINARY, bytes, sizeof bytes);
  std::ostringstream diagnostics;
  // "7.5" comes out as the whole number 8, without a complaint.
  EXPECT_EQ(ReadSaverInt16(store, Setting(kShells), diagnostics), 8);
  // Read as a double the fraction survives: 12.5 / 16 = 0.78125.
  EXPECT_EQ(ReadSaverDouble(store, Setting(kTrails), diagnostics) / 16, 0.78125);
  EXPECT_EQ(ReadSaverInt16(store, Setting(kMethod), diagnostics), 3);
  EXPECT_EQ(ReadSaverInt16(store, Setting(kBursts), diagnostics), 1);  // no text: the default
  // Checked before the bad text is read, to show that neither the rounding, the DWORD nor the
  // binary value is reported.
  EXPECT_EQ(diagnostics.str(), "");
  // Text that is no number falls back to 30, and this is the one read that leaves a diagnostic.
  EXPECT_EQ(ReadSaverInt16(store, Setting(kTick), diagnostics), 30);
  EXPECT_EQ(diagnostics.str(),
            "lumivane: setting O4 = \"fast\" is not a 16-bit number; using 30\n");
}

TEST_F(RegistryStoreTest, AWriteThatFailsPutsBackWhatItHadWrittenAndSaysWhy) {
  SeedText(L"O1", L"50");
  // Longer than any value name the registry takes.
  const std::string tooLong(20000, 'k');
  // The entries ahead of the failing one cover both kinds of undoing: O1 replaces an existing
  // "50", while O2 is new.
  const std::array<StoredText, 3> texts{{{"O1", "5"}, {"O2", "10"}, {tooLong, "1"}}};
  try {
    store.WriteAll(texts);
    FAIL() << "the write went through";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("nothing was saved"), std::string::npos) << e.what();
  }
  EXPECT_EQ(store.Get("O1"), "50");
  // Putting back a value that did not exist means deleting it, not leaving an empty text.
  EXPECT_EQ(store.Get("O2"), std::nullopt);
}

}  // namespace
}  // namespace lv
