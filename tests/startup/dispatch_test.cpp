/*
 * Checks the path from the command line to what the program does. ArgumentText joins the arguments
 * into one text, DispatchKey cuts that to an upper-cased key of at most two characters, and
 * Dispatch picks an Outcome from the key and a flag for a copy already running. The last table
 * runs the key and the choice together, starting from the joined text; the flag is passed in, so
 * no real lock is involved.
 */
#include "app/dispatch.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lv {
namespace {

// Neither array ends in a null pointer, so the count passed in has to bound the walk.
TEST(ArgumentText, JoinsTheArgumentsAfterTheProgramNameWithSpaces) {
  const char* none[] = {"lumivane"};
  const char* preview[] = {"lumivane", "/p", "1234"};
  EXPECT_EQ(ArgumentText(1, none), "");
  EXPECT_EQ(ArgumentText(3, preview), "/p 1234");
}

struct KeyCase {
  const char* text;
  const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class DispatchKeyOf : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DispatchKeyOf, IsTheFirstTwoCharactersUpperCased) {
  EXPECT_EQ(DispatchKey(GetParam().text), GetParam().key) << '"' << GetParam().text << '"';
}

// Text shorter than two characters is kept as it is, not padded. The full-width letter also stays
// lower case in the expected key.
INSTANTIATE_TEST_SUITE_P(Cases, DispatchKeyOf,
                         ::testing::Values(KeyCase{"", ""}, KeyCase{"x", "X"}, KeyCase{"/s", "/S"},
                                           KeyCase{"/S:1234", "/S"}, KeyCase{"/p 1234", "/P"},
                                           KeyCase{"-s", "-S"}, KeyCase{"ab", "AB"},
                                           // two characters, not two bytes: "／ｓ" stays whole
                                           KeyCase{"／ｓ 1", "／ｓ"}));

struct DispatchCase {
  const char* text;
  bool anotherCopyRuns;
  Outcome outcome;
};

// Names the flag as well, since texts such as "/S" and "/c" appear both with and without a second
// copy.
void PrintTo(const DispatchCase& c, std::ostream* out) {
  *out << '"' << c.text << '"' << (c.anotherCopyRuns ? " second copy" : "");
}

class DispatchOf : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchOf, PicksSaverPreviewEndOrOptions) {
  const DispatchCase& c = GetParam();
  EXPECT_EQ(Dispatch(DispatchKey(c.text), c.anotherCopyRuns), c.outcome)
      << '"' << c.text << "\" another copy: " << c.anotherCopyRuns;
}

// Just the keys /S and /P lead away from the options: "/s 5678" becomes "/S" and starts the saver,
// while "S" and "-S" do not match.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchOf,
    ::testing::Values(
        DispatchCase{"/S", false, Outcome::kSaver}, DispatchCase{"/s", false, Outcome::kSaver},
        DispatchCase{"/S:1234", false, Outcome::kSaver},
        DispatchCase{"/s 5678", false, Outcome::kSaver}, DispatchCase{"/P", false, Outcome::kEnd},
        DispatchCase{"/p 1234", false, Outcome::kEnd}, DispatchCase{"", false, Outcome::kOptions},
        DispatchCase{"/c", false, Outcome::kOptions},
        DispatchCase{"/C:1234", false, Outcome::kOptions},
        DispatchCase{"-S", false, Outcome::kOptions}, DispatchCase{"S", false, Outcome::kOptions},
        DispatchCase{"/", false, Outcome::kOptions}, DispatchCase{"x", false, Outcome::kOptions},
        DispatchCase{"／Ｓ", false, Outcome::kOptions},
        // a second copy ends (saying so) whatever it was asked
        DispatchCase{"", true, Outcome::kAnotherCopyRuns},
        DispatchCase{"/c", true, Outcome::kAnotherCopyRuns},
        DispatchCase{"/S", true, Outcome::kAnotherCopyRuns},
        DispatchCase{"/p 1234", true, Outcome::kAnotherCopyRuns}));

}  // namespace
}  // namespace lv
