/*
 * Checks the settings layer from raw bytes to typed values: the table of keys and defaults,
 * text-to-number conversion, the saver's readers, editing of INI text, and the escaping of values
 * quoted in messages. The reader tests put strings in an in-memory store, read them through a
 * key's table entry, and compare both the number returned and the text written to a diagnostics
 * stream. The INI tests parse a string, change the document and compare its whole text, so an
 * unintended change to a neighbouring line fails too. Quoting is tested on its own and again
 * inside the readers' messages.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>

#include "settings/conversions.h"
#include "settings/ini_document.h"
#include "settings/printable.h"
#include "settings/setting_keys.h"
#include "support/fakes.h"

namespace lv {
namespace {

// The arrays are matched to the table by position, so reordering the table fails here even if its
// values stay the same. The two sets of defaults differ for O3 (12 and 6), O4 (40 and 30) and C1
// (2 and 1); swapping the columns would show up there.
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

// A half goes to the even neighbour, so 7.5 gives 8 but 6.5 gives 6. Blanks around the number and
// one leading sign are accepted; a second sign, trailing letters or a value past 32767 give no
// value at all, not a clamped or partial one.
TEST_P(IntegerConversion, RoundsHalvesToEvenAndRejectsWhatIsNotA16BitNumber) {
  EXPECT_EQ(ToInt16(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerConversion,
    ::testing::Values(IntCase{"20", 20}, IntCase{"7.5", 8}, IntCase{"6.5", 6}, IntCase{" 12 ", 12},
                      IntCase{"-3", -3}, IntCase{"+4", 4}, IntCase{"32767", 32767},
                      IntCase{"32768", std::nullopt}, IntCase{"abc", std::nullopt},
                      IntCase{"", std::nullopt}, IntCase{"12abc", std::nullopt},
                      IntCase{"inf", std::nullopt}, IntCase{"+-5", std::nullopt},
                      IntCase{"++5", std::nullopt}, IntCase{"-+5", std::nullopt},
                      IntCase{"+", std::nullopt}));

// A missing key is an ordinary state and writes no diagnostic. That differs from a key present
// with empty text, which the bad-text cases below expect to be reported.
TEST(SaverReaders, MissingKeysGiveTheSaversDefaults) {
  test::MemoryStore empty;
  std::ostringstream diagnostics;
  EXPECT_EQ(ReadSaverDouble(empty, Setting(kCameraInterval), diagnostics), 50.0);
  EXPECT_EQ(ReadSaverDouble(empty, Setting(kTrails), diagnostics), 6.0);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kShells), diagnostics), 20);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kTick), diagnostics), 30);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kMethod), diagnostics), 1);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kBursts), diagnostics), 1);
  EXPECT_EQ(ReadSaverInt16(empty, Setting(kTexture), diagnostics), 1);
  EXPECT_EQ(diagnostics.str(), "");
}

TEST(SaverReaders, DoubleKeysKeepTheirFractionAndIntegerKeysRound) {
  test::MemoryStore store{{"O3", "12.5"}, {"O2", "7.5"}, {"O1", "7.5"}, {"O4", "6.5"}};
  std::ostringstream diagnostics;
  // The quotient is exact in binary, so plain equality works. Had 12.5 been rounded to 12 first,
  // the result would be 0.75.
  EXPECT_EQ(ReadSaverDouble(store, Setting(kTrails), diagnostics) / 16, 0.78125);
  EXPECT_EQ(ReadSaverDouble(store, Setting(kCameraInterval), diagnostics) * 10, 75.0);
  EXPECT_EQ(ReadSaverInt16(store, Setting(kShells), diagnostics), 8);
  EXPECT_EQ(ReadSaverInt16(store, Setting(kTick), diagnostics), 6);
}

// The readers do not hold a value to a sensible range for its setting: 4 and 1000 fit in 16 bits,
// so they come back as they are and without a message. Callers have to cope with such numbers.
TEST(SaverReaders, OutOfRangeButConvertibleNumbersAreUsedUnchanged) {
  test::MemoryStore store{{"C1", "4"}, {"O1", "1000"}};
  std::ostringstream diagnostics;
  EXPECT_EQ(ReadSaverInt16(store, Setting(kMethod), diagnostics), 4);
  EXPECT_EQ(ReadSaverInt16(store, Setting(kShells), diagnostics), 1000);
  EXPECT_EQ(diagnostics.str(), "");
}

struct BadCase {
  const char* key;
  std::string text;
  std::string message;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BadCase. It gives
// the size instead of the text because one case holds a megabyte and another holds terminal
// control bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
  *out << c.key << ", " << c.text.size() << " bytes";
}

class SaverReadersBadText : public ::testing::TestWithParam<BadCase> {};

TEST_P(SaverReadersBadText, UseTheDefaultAndSaySoInOneLine) {
  const BadCase& c = GetParam();
  test::MemoryStore store{{c.key, c.text}};
  std::ostringstream diagnostics;
  const SettingKey* key = nullptr;
  for (const SettingKey& k : kSettingKeys) {
    if (k.key == c.key) key = &k;
  }
  // Stops the test when a case names a key that is not in the table, before the pointer is
  // dereferenced below.
  ASSERT_NE(key, nullptr);
  // O2 and O3 go through the double reader and the rest through the integer one, which also
  // decides whether the message says "a number" or "a 16-bit number". Both branches become double,
  // so one comparison with the default serves both.
  const double used = key->key == "O2" || key->key == "O3"
                          ? ReadSaverDouble(store, *key, diagnostics)
                          : ReadSaverInt16(store, *key, diagnostics);
  EXPECT_EQ(used, key->saverDefault);
  EXPECT_EQ(diagnostics.str(), c.message);
}

// O4 has a rule beyond conversion: 0 and -20 are valid 16-bit numbers but are still replaced by
// 30, with a message of their own. The last case has 1 << 20 nines, that is 1048576 bytes; the
// message quotes only the first kQuotedLength of them and then states the full size.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaverReadersBadText,
    ::testing::Values(
        BadCase{"O4", "fast", "lumivane: setting O4 = \"fast\" is not a 16-bit number; using 30\n"},
        BadCase{"O4", "0", "lumivane: setting O4 = \"0\" must be above 0; using 30\n"},
        BadCase{"O4", "-20", "lumivane: setting O4 = \"-20\" must be above 0; using 30\n"},
        BadCase{"O1", "40000",
                "lumivane: setting O1 = \"40000\" is not a 16-bit number; using 20\n"},
        BadCase{"O3", "x6", "lumivane: setting O3 = \"x6\" is not a number; using 6\n"},
        BadCase{"C1", "", "lumivane: setting C1 = \"\" is not a 16-bit number; using 1\n"},
        BadCase{"O2", "\x1b]0;owned\x07",
                "lumivane: setting O2 = \"\\x1B]0;owned\\x07\" is not a number; using 50\n"},
        BadCase{"O1", std::string(1 << 20, '9'),
                "lumivane: setting O1 = \"" + std::string(kQuotedLength, '9') +
                    "…\" (1048576 bytes) is not a 16-bit number; using 20\n"}));

// O1 is replaced where it stands and the O1 under [Other] is untouched. O2 is new, so it goes
// after X=1 at the end of its section, and the unknown section is added at the end of the file
// after a blank line.
TEST(IniDocument, SetReplacesOrAddsAndKeepsEverythingElse) {
  IniDocument doc = IniDocument::Parse("; kept\n[Other]\nO1=99\n\n[Option]\nO1=20\nX=1\n");
  doc.Set("Option", "O1", "5");
  doc.Set("Option", "O2", "500");
  doc.Set("New", "K", "v");
  EXPECT_EQ(doc.Get("Option", "O1"), "5");
  EXPECT_EQ(doc.Get("Other", "O1"), "99");
  EXPECT_EQ(doc.Text(), "; kept\n[Other]\nO1=99\n\n[Option]\nO1=5\nX=1\nO2=500\n\n[New]\nK=v\n");
}

// Line ends, the mark, spacing and case in a whole file are in the settings file's table of
// saved bytes.
TEST(IniText, ReadsO1AndO2AndWritesBackInTheFilesOwnForm) {
  struct Case {
    const char* name;
    const char* text;
    const char* written;  // after Set("Option", "O1", "77")
  };
  // Section and key names match in any case, and a replaced line keeps its own spelling and
  // spacing. In the last case the two OPTION headers act as one section: O1 is found under the
  // second, so Set must change it there and not add another O1 under the first.
  const Case cases[] = {
      {"LF", "[Option]\nO1=35\nO2=9\n", "[Option]\nO1=77\nO2=9\n"},
      {"no final line end", "[Option]\nO1=35\nO2=9", "[Option]\nO1=77\nO2=9"},
      {"other case, blanks", "[option]\no1 = 35\nO2=9\n", "[option]\no1 = 77\nO2=9\n"},
      {"a section twice", "[ OPTION ]\nO2=9\n\n[Other]\nO1=1\n\n[OPTION]\no1=35\n",
       "[ OPTION ]\nO2=9\n\n[Other]\nO1=1\n\n[OPTION]\no1=77\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc = IniDocument::Parse(c.text);
    EXPECT_EQ(doc.Get("Option", "O1"), "35");
    EXPECT_EQ(doc.Get("Option", "O2"), "9");
    doc.Set("Option", "O1", "77");
    EXPECT_EQ(doc.Text(), c.written);
  }
}

// If the byte order mark were read as part of the first line, [Option] would not be recognised and
// a second section would be added. The new line also takes the file's CRLF ending.
TEST(IniDocument, AKeyMissingFromAFileWithAMarkJoinsItsOneSection) {
  IniDocument doc = IniDocument::Parse("\xEF\xBB\xBF[Option]\r\nO1=35\r\n");
  doc.Set("Option", "O4", "40");
  EXPECT_EQ(doc.Text(), "\xEF\xBB\xBF[Option]\r\nO1=35\r\nO4=40\r\n");
}

TEST(IniDocument, RemoveTakesEveryLineOfTheKeyOutOfItsSectionOnly) {
  struct Case {
    const char* name;
    const char* text;
    const char* after;  // Remove("Choices", "countdown")
  };
  // When a key occurs twice both lines must go, or the later one would still be found by Get.
  // Removing an unterminated last line also takes the line end before it, so the file still ends
  // without one. A commented-out key is not a key and stays.
  const Case cases[] = {
      {"one line", "[Option]\nO1=20\n[Choices]\npalette=gold\ncountdown=00:00\nclock=1\n",
       "[Option]\nO1=20\n[Choices]\npalette=gold\nclock=1\n"},
      {"other sections and comments stay",
       "[Other]\ncountdown=1\n[Choices]\n;countdown=2\ncountdown=3\n",
       "[Other]\ncountdown=1\n[Choices]\n;countdown=2\n"},
      {"twice, in any case", "[choices]\r\nCountdown = 7:00\r\nclock=0\r\ncountdown=\r\n",
       "[choices]\r\nclock=0\r\n"},
      {"a last line without an end", "[Choices]\nclock=1\ncountdown=00:00", "[Choices]\nclock=1"},
      {"not there", "[Choices]\nclock=1\n", "[Choices]\nclock=1\n"},
      {"no file", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc = IniDocument::Parse(c.text);
    doc.Remove("Choices", "countdown");
    EXPECT_EQ(doc.Get("Choices", "countdown"), std::nullopt);
    EXPECT_EQ(doc.Text(), c.after);
  }
}

TEST(IniDocument, RefusesNamesAndValuesThatWouldChangeTheShapeOfTheFile) {
  // The stray line has an empty key, which gives the empty-key cases something they could wrongly
  // match.
  const std::string before = "[Option]\nO1=20\n=stray\n";
  // A line break in any of the three parts would start a new line, as "5\n[Evil]" would open a
  // section. An equals sign in a key or a closing bracket in a section name would make the line
  // parse differently when read back.
  const std::array<std::array<const char*, 3>, 8> refused{{
      // section, key, value
      {"Option", "", "5"},
      {"Option", " ", "5"},
      {"Option", "O1=2", "5"},
      {"Option", "O1", "5\n[Evil]"},
      {"Option", "O1", "5\r"},
      {"Option", "O\n1", "5"},
      {"Opt]ion", "O1", "5"},
      {"Option\n", "O1", "5"},
  }};
  for (const auto& [section, key, value] : refused) {
    IniDocument doc = IniDocument::Parse(before);
    EXPECT_THROW(doc.Set(section, key, value), std::invalid_argument)
        << '[' << section << "] " << key << '=' << value;
    // A refused Set must leave the document as it was, so the check has to come before any edit.
    EXPECT_EQ(doc.Text(), before);
  }
}

TEST(WhyNotText, NamesUtf16AndNulBytesAndPassesTextWithOrWithoutAMark) {
  EXPECT_EQ(WhyNotText("[Option]\nO1=20\n"), "");
  EXPECT_EQ(WhyNotText(""), "");
  EXPECT_EQ(WhyNotText("\xEF\xBB\xBF[Option]\n"), "");
  // The explicit lengths are needed because these strings contain NUL bytes, where a plain literal
  // would end early. UTF-16 text holds NULs as well, yet its mark decides the message, which is
  // the more useful one.
  EXPECT_EQ(WhyNotText(std::string("\xFF\xFE[\0O\0]\0", 8)), "it is UTF-16 text, not UTF-8");
  EXPECT_EQ(WhyNotText(std::string("\xFE\xFF\0[\0O", 6)), "it is UTF-16 text, not UTF-8");
  EXPECT_EQ(WhyNotText(std::string("[Option]\nO1=2\0\n", 15)),
            "it holds NUL bytes, so it is not text");
}

struct PrintCase {
  std::string raw;
  std::string printed;
};

class PrintableText : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintableText, EscapesWhatATerminalWouldObeyAndKeepsTheRest) {
  EXPECT_EQ(Printable(GetParam().raw), GetParam().printed);
}

// Valid UTF-8 such as 花火 passes, but C2 9B is escaped although well formed, because it encodes a
// control character. Its literal is split so that the hex escape does not swallow the digits of
// "31m". Overlong, cut-off and Latin-1 bytes are escaped one by one, and a backslash is doubled so
// that it cannot be mistaken for an escape.
INSTANTIATE_TEST_SUITE_P(Cases, PrintableText,
                         ::testing::Values(PrintCase{"O4=30", "O4=30"},
                                           PrintCase{"/home/花火/.config", "/home/花火/.config"},
                                           PrintCase{"\x1b[2J\x1b]0;x\x07",
                                                     "\\x1B[2J\\x1B]0;x\\x07"},
                                           PrintCase{"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
                                           PrintCase{"del\x7f", "del\\x7F"},
                                           PrintCase{"c1 \xC2\x9B"
                                                     "31m",
                                                     "c1 \\xC2\\x9B31m"},  // CSI in UTF-8
                                           PrintCase{"latin-1 \xE9t\xE9", "latin-1 \\xE9t\\xE9"},
                                           PrintCase{"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
                                           PrintCase{"cut \xE8\x8A", "cut \\xE8\\x8A"},
                                           PrintCase{"back\\slash", "back\\\\slash"},
                                           PrintCase{std::string("nul\0", 4), "nul\\x00"}));

class QuotedText : public ::testing::TestWithParam<PrintCase> {};

TEST_P(QuotedText, IsPrintableAndCutAfterSixtyCharactersAsTheyPrint) {
  EXPECT_EQ(QuotedValue(GetParam().raw), GetParam().printed);
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Exactly at the limit: it prints whole and without a size, while one more character brings the
// ellipsis and the byte count.
const std::string k60 = Repeat("a", 60);

// The limit counts printed characters, so an escape byte costs four: fifteen of them fill the
// sixty. After 58 letters an escape would reach 62, so it is dropped whole. The size in brackets
// counts raw bytes, hence 61 three-byte characters give 183.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedText,
    ::testing::Values(
        PrintCase{"", "\"\""}, PrintCase{"fast", "\"fast\""}, PrintCase{k60, "\"" + k60 + "\""},
        PrintCase{k60 + "b", "\"" + k60 + "…\" (61 bytes)"},
        // An escape goes whole or not at all.
        PrintCase{Repeat("a", 58) + "\x1b[2J", "\"" + Repeat("a", 58) + "…\" (62 bytes)"},
        PrintCase{Repeat("\x1b", 100), "\"" + Repeat("\\x1B", 15) + "…\" (100 bytes)"},
        // Characters, not bytes: sixty of the three-byte 花.
        PrintCase{Repeat("花", 61), "\"" + Repeat("花", 60) + "…\" (183 bytes)"}));

}  // namespace
}  // namespace lv
