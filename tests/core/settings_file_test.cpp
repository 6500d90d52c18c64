// The settings file on disk: what the store makes of whatever it finds at its path, where that
// path comes from, and how a save replaces the file. Cases that could hang or eat the test if
// the store went wrong, or that need another identity, run in a child with a deadline.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/in_child.h"
#include "os/ini_file_store.h"
#include "os/pending_file.h"
#include "os/replace_file.h"
#include "settings/ini_document.h"
#include "settings/setting_keys.h"
#include "support/files.h"
#include "support/program.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using test::Slurp;
using test::Spit;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// What a name holds, for "left exactly as it was": the kind of thing, a link's target, a
// file's mode and bytes.
std::string Snapshot(const fs::path& p) {
  struct stat seen {};
  if (::lstat(p.c_str(), &seen) != 0) return "missing";
  if (S_ISLNK(seen.st_mode)) return "link to " + fs::read_symlink(p).string();
  if (S_ISFIFO(seen.st_mode)) return "fifo";
  if (!S_ISREG(seen.st_mode)) return "other";
  return "file " + std::to_string(seen.st_mode & 07777) + " " + Slurp(p);
}

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".tmp-") != std::string::npos)
      found.push_back(entry.path().filename().string());
  }
  return found;
}

const std::vector<StoredText> kNewO1{{"O1", "77"}};

// ---- What the store reads, and what a save then does, for whatever lies at its path ----

// Where the store looks: XDG_CONFIG_HOME, else HOME/.config, else nowhere.
enum class Env { kConfigHome, kHomeOnly, kNoHome };
// Who opens the store: the test's user; a user the file's mode shuts out (nobody, when the
// test runs as root, whom no mode stops); a user with no entry in the user database.
enum class Who { kSelf, kShutOut, kUnlisted };

struct FileCase {
  const char* name;
  void (*make)(const fs::path& file);  // puts the case at the store's path
  Env env;
  Who who;
  const char* folder;   // the configuration folder's name
  const char* o1;       // what the store reads for O1; "-" for nothing
  const char* failure;  // part of the read failure; "" when the file reads
  const char* saved;    // the file's bytes after a save of O1=77 (read through a link)
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* kNothing = "-";

// Empty when the process now runs as who; else why it cannot.
std::string Become(Who who) {
  if (who == Who::kSelf) return {};
  if (::geteuid() != 0) {
    // A mode of 000 shuts out its own owner unless the owner is root.
    return who == Who::kShutOut ? "" : "only root can take a uid with no user entry";
  }
  uid_t uid = 0;
  gid_t gid = 0;
  if (who == Who::kShutOut) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return "no user nobody to read as";
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
  } else {
    for (uid = 54321; ::getpwuid(uid); ++uid) {
    }
    gid = uid;
  }
  if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
    return "cannot become uid " + std::to_string(uid);
  return {};
}

void SetEnv(const char* name, const fs::path& value) { ::setenv(name, value.c_str(), 1); }

class SettingsFile : public test::TempDirTest, public ::testing::WithParamInterface<FileCase> {
 protected:
  fs::path Config() const {
    switch (GetParam().env) {
      case Env::kConfigHome:
        return dir / GetParam().folder;
      case Env::kHomeOnly:
        return dir / "home" / ".config";
      case Env::kNoHome:
        break;
    }
    return dir / "nowhere";
  }
};

TEST_P(SettingsFile, ReadsWhatIsTextAndRefusesTheRestWithOneLineAndNoLoss) {
  const FileCase& c = GetParam();
  const fs::path file = Config() / "Lumivane2.ini";
  const fs::path cwd = dir / "cwd";
  // The rows that read as another user need to reach their files.
  fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
  fs::create_directories(Config());
  fs::create_directories(cwd);
  // Open to anyone, so that a store that wrongly saves into the folder it started in can.
  fs::permissions(cwd, fs::perms::all);
  fs::create_directories(dir / "home");
  c.make(file);
  const std::string before = Snapshot(file);
  const fs::path linkedTo = fs::is_symlink(file) ? fs::read_symlink(file) : fs::path();

  const test::ChildAnswer answer = test::RunInChild(
      [&]() -> std::string {
        if (const std::string why = Become(c.who); !why.empty()) return "skip\n" + why;
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("HOME");
        if (c.env == Env::kConfigHome) SetEnv("XDG_CONFIG_HOME", Config());
        if (c.env != Env::kNoHome) SetEnv("HOME", dir / "home");
      // A store that reads /dev/zero to the end fails here in a second instead of
      // taking the machine's memory. AddressSanitizer reserves terabytes of address space,
      // so under it the sanitizer's own limit on one allocation does this (the asan preset).
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit memory{1u << 30, 1u << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        if (::chdir(cwd.c_str()) != 0) return "no cwd";

        std::ostringstream out;
        IniFileStore store = IniFileStore::ForUser();
        out << store.Get("O1").value_or(kNothing) << '\n' << store.ReadFailure() << '\n';
        try {
          store.WriteAll(kNewO1);
          out << "saved\n";
        } catch (const std::runtime_error& error) {
          out << "refused: " << error.what() << '\n';
        }
        const IniFileStore again = IniFileStore::ForUser();
        out << again.Get("O1").value_or(kNothing) << '\n';
        return out.str();
      },
      std::chrono::seconds(10));

  ASSERT_TRUE(answer.finished) << "the store blocked or died; it said: " << answer.text;
  std::vector<std::string> lines;
  std::istringstream in(answer.text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (!lines.empty() && lines[0] == "skip") GTEST_SKIP() << lines.at(1);
  ASSERT_EQ(lines.size(), 4u) << answer.text;
  const std::string& o1 = lines[0];
  const std::string& failure = lines[1];
  const std::string& save = lines[2];
  const std::string& reread = lines[3];

  EXPECT_EQ(o1, c.o1);
  for (const char byte : failure) {
    EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << "control byte in: " << failure;
  }
  EXPECT_TRUE(fs::is_empty(cwd)) << "something was saved where the program started";
  if (*c.failure == '\0') {
    EXPECT_EQ(failure, "");
    EXPECT_EQ(save, "saved");
    EXPECT_EQ(reread, "77");
    EXPECT_EQ(Slurp(file), c.saved);
    EXPECT_EQ(fs::is_symlink(file) ? fs::read_symlink(file) : fs::path(), linkedTo);
  } else {
    EXPECT_THAT(failure, HasSubstr(c.failure));
    EXPECT_THAT(save, StartsWith("refused: the settings are not saved"));
    EXPECT_THAT(save, HasSubstr(c.failure));
    EXPECT_EQ(reread, kNothing);
    EXPECT_EQ(Snapshot(file), before) << "a file that could not be read was replaced";
  }
}

const std::string kOption = "[Option]\nO1=35\nO2=9\n";

void Nothing(const fs::path&) {}
void Fifo(const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }
void LinkToDevZero(const fs::path& file) { fs::create_symlink("/dev/zero", file); }
void Huge(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  out << kOption;
  const std::string comment = "; " + std::string(1021, 'x') + '\n';
  for (int i = 0; i < 20 * 1024; ++i) out << comment;  // 20 MB of text
}
void WithMark(const fs::path& file) { Spit(file, "\xEF\xBB\xBF" + kOption); }
void OtherCase(const fs::path& file) { Spit(file, "[option]\no1=35\nO2=9\n"); }
void CrOnly(const fs::path& file) { Spit(file, "[Option]\rO1=35\rO2=9\r"); }
void Crlf(const fs::path& file) { Spit(file, "[Option]\r\nO1=35\r\nO2=9\r\n"); }
void Utf16(const fs::path& file) {
  std::string bytes = "\xFF\xFE";
  for (const char ch : kOption) bytes += std::string{ch, '\0'};
  Spit(file, bytes);
}
void NulBytes(const fs::path& file) { Spit(file, kOption + std::string("O3=\0\n", 5)); }
void ModeNone(const fs::path& file) {
  Spit(file, kOption);
  fs::permissions(file, fs::perms::none);
}
void LinkToDotfiles(const fs::path& file) {
  fs::create_directories(file.parent_path().parent_path() / "dotfiles");
  Spit(file.parent_path().parent_path() / "dotfiles" / "Lumivane2.ini", "; mine\n" + kOption);
  fs::create_symlink("../dotfiles/Lumivane2.ini", file);
}
void Plain(const fs::path& file) { Spit(file, kOption); }

// A file the store reads: O1 is 35 in it (nothing when missing), and after the save it holds
// these bytes.
FileCase Reads(const char* name, void (*make)(const fs::path&), const char* saved,
               Env env = Env::kConfigHome, const char* o1 = "35") {
  return {name, make, env, Who::kSelf, "config", o1, "", saved};
}
// A file the store refuses, with part of the reason it gives.
FileCase Refuses(const char* name, void (*make)(const fs::path&), const char* failure,
                 Who who = Who::kSelf, Env env = Env::kConfigHome, const char* folder = "config") {
  return {name, make, env, who, folder, kNothing, failure, nullptr};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFile,
    ::testing::Values(
        Reads("Missing", Nothing, "[Option]\nO1=77\n", Env::kConfigHome, kNothing),
        Refuses("Fifo", Fifo, "it is a FIFO, not a regular file"),
        Refuses("LinkToDevZero", LinkToDevZero, "it is a character device, not a regular file"),
        Refuses("Twenty_MB", Huge, "it is larger than 1048576 bytes"),
        Reads("ByteOrderMark", WithMark, "\xEF\xBB\xBF[Option]\nO1=77\nO2=9\n"),
        Reads("OtherCase", OtherCase, "[option]\no1=77\nO2=9\n"),
        Reads("CrOnly", CrOnly, "[Option]\rO1=77\rO2=9\r"),
        Reads("Crlf", Crlf, "[Option]\r\nO1=77\r\nO2=9\r\n"),
        Refuses("Utf16", Utf16, "it is UTF-16 text"),
        Refuses("NulBytes", NulBytes, "it holds NUL bytes"),
        Refuses("Unreadable", ModeNone, "Permission denied", Who::kShutOut),
        Reads("SymbolicLink", LinkToDotfiles, "; mine\n[Option]\nO1=77\nO2=9\n"),
        Refuses("ControlBytesInTheFolderName", Fifo,
                "conf\\x1B]0;owned\\x07/Lumivane2.ini: it is a FIFO", Who::kSelf, Env::kConfigHome,
                "conf\x1b]0;owned\x07"),
        Reads("HomeWithoutXdgConfigHome", Plain, "[Option]\nO1=77\nO2=9\n", Env::kHomeOnly),
        Refuses("NoHome", Nothing, "no folder for the settings file", Who::kUnlisted,
                Env::kNoHome)),
    [](const ::testing::TestParamInfo<FileCase>& row) { return std::string(row.param.name); });

// ---- Where the file lives ----

struct PathCase {
  const char* xdgConfigHome;  // nullptr: unset
  const char* home;
  const char* expected;  // nullptr: the user database's home + /.config
};

class DefaultPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPath, XdgConfigHomeThenHomeThenTheUserDatabaseAndOnlyAbsolutePaths) {
  const PathCase& c = GetParam();
  const test::ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
  const test::ScopedEnv home("HOME", c.home);
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr) << "the test's user has no entry to fall back on";
  const fs::path expected =
      c.expected ? fs::path(c.expected) : fs::path(entry->pw_dir) / ".config/Lumivane2.ini";
  EXPECT_EQ(IniFileStore::DefaultPath(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPath,
    ::testing::Values(PathCase{"/x/conf", "/x/home", "/x/conf/Lumivane2.ini"},
                      PathCase{"x/conf", "/x/home", "/x/home/.config/Lumivane2.ini"},
                      PathCase{"", "/x/home", "/x/home/.config/Lumivane2.ini"},
                      PathCase{nullptr, "/x/home", "/x/home/.config/Lumivane2.ini"},
                      PathCase{nullptr, "x/home", nullptr}, PathCase{nullptr, "", nullptr},
                      PathCase{nullptr, nullptr, nullptr}));

// ---- What a save changes: the values that changed, and not one byte more ----

// The seven texts the dialog's OK saves, in the table's order, from "77 50 12 25 2 1 1".
std::vector<StoredText> OkTexts(const char* values) {
  std::istringstream in(values);
  std::vector<StoredText> texts;
  for (const SettingKey& key : kSettingKeys) {
    std::string text;
    in >> text;
    texts.push_back({key.key, text});
  }
  return texts;
}

struct SaveCase {
  const char* name;
  std::optional<std::string> before;  // the file's bytes; nothing: there is no file yet
  const char* ok;                     // the seven texts OK saves
  std::string after;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SavedBytes : public test::TempDirTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavedBytes, ChangeOnlyTheValuesThatChangedAndKeepEveryOtherByte) {
  const SaveCase& c = GetParam();
  const fs::path file = dir / "Lumivane2.ini";
  if (c.before) Spit(file, *c.before);
  IniFileStore(file).WriteAll(OkTexts(c.ok));
  EXPECT_EQ(Slurp(file), c.after);
}

const std::string kSevenCrlf =
    "[Option]\r\nO1=30\r\nO2=50\r\nO3=12\r\nO4=25\r\nC1=2\r\nC2=1\r\nC3=1\r\n";
constexpr const char* kSevenValues = "30 50 12 25 2 1 1";

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedBytes,
    ::testing::Values(
        SaveCase{"UnchangedLinesKeepTheirSpacingCaseAndEnds",
                 "[option]\r\nO1 = 30 \n\to2\t=50\rO3=12\r\no4=25\nC1 =2\r\nc2= 1\nC3=1\r\n",
                 kSevenValues,
                 "[option]\r\nO1 = 30 \n\to2\t=50\rO3=12\r\no4=25\nC1 =2\r\nc2= 1\nC3=1\r\n"},
        SaveCase{"AChangedValueKeepsItsKeyAsWrittenItsSpacingAndItsEnd",
                 "[Option]\r\nO1 = 30 \n\to2\t=\t50\t\rO3=12\r\no4=25\nC1=2\nC2=1\nC3=1\n",
                 "77 500 12 60 2 1 1",
                 "[Option]\r\nO1 = 77 \n\to2\t=\t500\t\rO3=12\r\no4=60\nC1=2\nC2=1\nC3=1\n"},
        SaveCase{"EveryValueChangedInAMixOfLineEnds",
                 "[Option]\nO1=30\r\nO2=50\rO3=12\n\rO4=25\r\nC1=2\nC2=1\r\rC3=1\n",
                 "5 10 1 20 0 0 0",
                 "[Option]\nO1=5\r\nO2=10\rO3=1\n\rO4=20\r\nC1=0\nC2=0\r\rC3=0\n"},
        SaveCase{"CrOnly", "[Option]\rO1=30\rO2=50\rO3=12\rO4=25\rC1=2\rC2=1\rC3=1\r",
                 "30 50 12 25 0 1 1", "[Option]\rO1=30\rO2=50\rO3=12\rO4=25\rC1=0\rC2=1\rC3=1\r"},
        SaveCase{"ByteOrderMark", "\xEF\xBB\xBF" + kSevenCrlf, "30 500 12 25 2 1 1",
                 "\xEF\xBB\xBF[Option]\r\nO1=30\r\nO2=500\r\nO3=12\r\nO4=25\r\nC1=2\r\nC2=1\r\n"
                 "C3=1\r\n"},
        SaveCase{"NoFinalLineEnd", "[Option]\nO1=30\nO2=50\nO3=12\nO4=25\nC1=2\nC2=1\nC3=1",
                 "30 50 12 25 2 1 0", "[Option]\nO1=30\nO2=50\nO3=12\nO4=25\nC1=2\nC2=1\nC3=0"},
        SaveCase{"AMissingKeyAfterALastLineWithoutAnEnd",
                 "[Option]\r\nO1=30\r\nO2=50\r\nO3=12\r\nO4=25\r\nC1=2\r\nC2=1", kSevenValues,
                 "[Option]\r\nO1=30\r\nO2=50\r\nO3=12\r\nO4=25\r\nC1=2\r\nC2=1\r\nC3=1"},
        SaveCase{
            "AMissingKeyJoinsTheEndOfItsSectionWithTheFilesFirstLineEnd",
            "; mine\r\n[Option]\r\nO1=30\r\nO2=50\r\nO4=25\nC1=2\nC2=1\nC3=1\n\n[Other]\nK=v\n",
            kSevenValues,
            "; mine\r\n[Option]\r\nO1=30\r\nO2=50\r\nO4=25\nC1=2\nC2=1\nC3=1\nO3=12\r\n\n"
            "[Other]\nK=v\n"},
        SaveCase{"AMissingSectionFollowsTheRest", "; mine\r\n[Other]\nK=v\n", kSevenValues,
                 "; mine\r\n[Other]\nK=v\n\r\n" + kSevenCrlf},
        SaveCase{"AValueTheDialogRoundedIsWrittenAsItShowedIt",
                 "[Option]\nO1=7.5\nO2=50\nO3=12\nO4=25\nC1=2\nC2=1\nC3=1\n", "8 50 12 25 2 1 1",
                 "[Option]\nO1=8\nO2=50\nO3=12\nO4=25\nC1=2\nC2=1\nC3=1\n"},
        SaveCase{"AnEmptyValue", "[Option]\nO1=\nO2=50\nO3=12\nO4=25\nC1=2\nC2=1\nC3=1\n",
                 "20 50 12 25 2 1 1", "[Option]\nO1=20\nO2=50\nO3=12\nO4=25\nC1=2\nC2=1\nC3=1\n"},
        SaveCase{"NoFileYet", std::nullopt, "20 50 12 40 2 1 1",
                 "[Option]\nO1=20\nO2=50\nO3=12\nO4=40\nC1=2\nC2=1\nC3=1\n"},
        SaveCase{"AnEmptyFile", "", "20 50 12 40 2 1 1",
                 "[Option]\nO1=20\nO2=50\nO3=12\nO4=40\nC1=2\nC2=1\nC3=1\n"}),
    [](const ::testing::TestParamInfo<SaveCase>& row) { return std::string(row.param.name); });

// ---- A save that cannot happen names the step that failed ----

std::string WithDir(std::string text, const fs::path& dir) {
  for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
    text.replace(at, 5, dir.string());
  return text;
}

struct StepCase {
  const char* name;
  const char* (*make)(const fs::path& dir);  // sets up the folder; returns the file under it
  Who who;
  const char* message;  // {dir}: the test's folder
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

const char* ParentIsAFile(const fs::path& dir) {
  Spit(dir / "blocker", "a file where the folder should be");
  return "blocker/sub/Lumivane2.ini";
}
// Readable and searchable by all, writable by none (but root).
void MakeClosedFolder(const fs::path& folder) {
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
}
// HOME=/ for anyone but root: the configuration folder cannot be made.
const char* HomeClosed(const fs::path& dir) {
  MakeClosedFolder(dir / "home");
  return "home/.config/Lumivane2.ini";
}
const char* FolderClosed(const fs::path& dir) {
  MakeClosedFolder(dir / "config");
  return "config/Lumivane2.ini";
}
const char* TargetIsAFolder(const fs::path& dir) {
  fs::create_directories(dir / "config" / "Lumivane2.ini");
  Spit(dir / "config" / "Lumivane2.ini" / "kept", "kept");
  return "config/Lumivane2.ini";
}

class SaveStep : public test::TempDirTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SaveStep, FailsNamingTheStepTheFolderAndTheCauseAndLeavesNothing) {
  const StepCase& c = GetParam();
  fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
  const fs::path file = dir / c.make(dir);
  const std::string before = Snapshot(file);
  const test::ChildAnswer answer = test::RunInChild(
      [&]() -> std::string {
        if (const std::string why = Become(c.who); !why.empty()) return "skip\n" + why;
        try {
          ReplaceFile(file, "[Option]\nO1=77\n");
          return "saved";
        } catch (const std::runtime_error& error) {
          return error.what();
        }
      },
      std::chrono::seconds(10));
  ASSERT_TRUE(answer.finished) << answer.text;
  if (answer.text.starts_with("skip\n")) GTEST_SKIP() << answer.text;
  EXPECT_EQ(answer.text, WithDir(c.message, dir));
  EXPECT_EQ(Snapshot(file), before);
  for (fs::path folder = file.parent_path(); folder != dir; folder = folder.parent_path()) {
    if (fs::is_directory(folder)) {
      EXPECT_EQ(TemporaryFiles(folder), std::vector<std::string>{});
    }
  }
  EXPECT_FALSE(fs::exists(dir / "home" / ".config"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveStep,
    ::testing::Values(
        StepCase{"ParentIsAFile", ParentIsAFile, Who::kSelf,
                 "cannot open the folder {dir}/blocker for {dir}/blocker/sub/Lumivane2.ini: "
                 "Not a directory"},
        StepCase{"HomeClosed", HomeClosed, Who::kShutOut,
                 "cannot make the folder {dir}/home/.config for "
                 "{dir}/home/.config/Lumivane2.ini: Permission denied"},
        StepCase{"FolderClosed", FolderClosed, Who::kShutOut,
                 "cannot make a temporary file beside {dir}/config/Lumivane2.ini: Permission "
                 "denied"},
        StepCase{"TargetIsAFolder", TargetIsAFolder, Who::kSelf,
                 "cannot rename the new contents over {dir}/config/Lumivane2.ini: Is a "
                 "directory"}),
    [](const ::testing::TestParamInfo<StepCase>& row) { return std::string(row.param.name); });

// ---- A save writes only the user's own files ----

// Whose a name is made: the writer's, or another user's (nobody's, which only root can give).
struct RefusedCase {
  const char* name;
  const char* (*make)(const fs::path& dir, uid_t other);  // returns the file under dir
  bool needsRoot;
  const char* why;  // {dir}: the test's folder; {other}: "user N (nobody)"
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// Root's own file that only root may read, which a planted link would have root rewrite.
void Secret(const fs::path& dir) {
  Spit(dir / "secret", "root's own\n");
  fs::permissions(dir / "secret", fs::perms::owner_read | fs::perms::owner_write);
}
void Own(const fs::path& p, uid_t uid) { ASSERT_EQ(::lchown(p.c_str(), uid, uid), 0) << p; }

const char* OthersLink(const fs::path& dir, uid_t other) {
  Secret(dir);
  fs::create_directories(dir / "home");
  fs::create_symlink(dir / "secret", dir / "home" / ".xscreensaver");
  Own(dir / "home" / ".xscreensaver", other);
  return "home/.xscreensaver";
}
const char* OthersFolder(const fs::path& dir, uid_t other) {
  fs::create_directories(dir / "home");
  Own(dir / "home", other);
  return "home/.config/Lumivane2.ini";
}
const char* OthersFile(const fs::path& dir, uid_t other) {
  fs::create_directories(dir / "home");
  Spit(dir / "home" / ".xscreensaver", "theirs\n");
  Own(dir / "home" / ".xscreensaver", other);
  return "home/.xscreensaver";
}
const char* LinkIntoMissingFolders(const fs::path& dir, uid_t) {
  fs::create_directories(dir / "home");
  fs::create_symlink(dir / "closed" / "a" / "file", dir / "home" / ".xscreensaver");
  return "home/.xscreensaver";
}
const char* FolderOpenToAll(const fs::path& dir, uid_t) {
  fs::create_directories(dir / "shared");
  fs::permissions(dir / "shared", fs::perms::all);
  return "shared/.xscreensaver";
}

class NotTheUsersOwn : public test::TempDirTest,
                       public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(NotTheUsersOwn, IsRefusedInOneLineAndNothingChanges) {
  const RefusedCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const fs::path file = dir / c.make(dir, nobody->pw_uid);
  const auto everything = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      names.push_back(e.path().string() + " " + Snapshot(e.path()));
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = everything();
  std::string refusal;
  try {
    ReplaceFile(file, "written\n");
  } catch (const std::runtime_error& error) {
    refusal = error.what();
  }
  std::string why = WithDir(c.why, dir);
  if (const auto at = why.find("{other}"); at != std::string::npos)
    why.replace(at, 7, "user " + std::to_string(nobody->pw_uid) + " (nobody)");
  EXPECT_EQ(refusal, "not writing " + file.string() + ": " + why +
                         "; only the user's own files are written");
  EXPECT_EQ(everything(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotTheUsersOwn,
    ::testing::Values(
        RefusedCase{"OthersLink", OthersLink, true,
                    "the link {dir}/home/.xscreensaver belongs to {other}"},
        RefusedCase{"OthersFolder", OthersFolder, true, "the folder {dir}/home belongs to {other}"},
        RefusedCase{"OthersFile", OthersFile, true, "{dir}/home/.xscreensaver belongs to {other}"},
        RefusedCase{"LinkIntoMissingFolders", LinkIntoMissingFolders, false,
                    "the folder {dir}/closed is missing where a link leads; making no folder "
                    "through a link"},
        RefusedCase{"FolderOpenToAll", FolderOpenToAll, false,
                    "the folder {dir}/shared may be changed by anyone"}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

// Bytes made from a version of the file go in only over that same version: another program's
// write in between is kept, and nothing of the new bytes is left.
TEST(ReplaceFileOverAVersion, WrittenMeanwhileIsRefusedAndKept) {
  const test::TempDir dir;
  const fs::path file = dir.Path() / ".xscreensaver";
  Spit(file, "mode: random\n");
  const FileVersion read = VersionOf(file);
  EXPECT_TRUE(VersionOf(file) == read);
  Spit(file, "mode: random\nlock: True\n");  // another program, in place
  EXPECT_THROW(ReplaceFile(file, "mode: one\n", &read), FileChanged);
  EXPECT_EQ(Slurp(file), "mode: random\nlock: True\n");
  EXPECT_EQ(TemporaryFiles(dir.Path()), std::vector<std::string>{});
  const FileVersion now = VersionOf(file);
  ReplaceFile(file, "mode: one\n", &now);
  EXPECT_EQ(Slurp(file), "mode: one\n");
}

// ---- A save keeps the file's group where the user may give it ----

struct GroupCase {
  const char* name;
  Who who;         // the file's owner, who saves it
  unsigned mode;   // before
  bool groupKept;  // else the file gets the saver's own group
  unsigned after;  // the mode after
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

class SaveGroup : public test::TempDirTest, public ::testing::WithParamInterface<GroupCase> {};

// The file's group is "users", a group of Debian's base system that root and nobody have
// no part in by default.
TEST_P(SaveGroup, KeepsTheGroupWhereTheUserMayAndElseGivesTheNewGroupNoMoreThanOthers) {
  const GroupCase& c = GetParam();
  const group* users = ::getgrnam("users");
  if (!users) GTEST_SKIP() << "no group users";
  const passwd* nobody = ::getpwnam("nobody");
  if (c.who == Who::kShutOut && (::geteuid() != 0 || !nobody))
    GTEST_SKIP() << "needs root and a user nobody to save as";
  const fs::path folder = dir / "config";
  const fs::path file = folder / "Lumivane2.ini";
  fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
  fs::create_directories(folder);
  Spit(file, kOption);
  const uid_t owner = c.who == Who::kSelf ? ::geteuid() : nobody->pw_uid;
  const gid_t ownGroup = c.who == Who::kSelf ? ::getegid() : nobody->pw_gid;
  ASSERT_EQ(::chown(folder.c_str(), owner, ownGroup), 0);
  if (::chown(file.c_str(), owner, users->gr_gid) != 0)
    GTEST_SKIP() << "cannot give the file the group users";
  ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);

  const test::ChildAnswer answer = test::RunInChild(
      [&]() -> std::string {
        if (const std::string why = Become(c.who); !why.empty()) return why;
        IniFileStore(file).WriteAll(kNewO1);
        return "saved";
      },
      std::chrono::seconds(10));
  ASSERT_TRUE(answer.finished) << answer.text;
  EXPECT_EQ(answer.text, "saved");
  struct stat seen {};
  ASSERT_EQ(::stat(file.c_str(), &seen), 0);
  EXPECT_EQ(seen.st_gid, c.groupKept ? users->gr_gid : ownGroup);
  EXPECT_EQ(seen.st_mode & 07777, c.after);
  EXPECT_EQ(seen.st_uid, owner);
  EXPECT_EQ(Slurp(file), "[Option]\nO1=77\nO2=9\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveGroup,
    ::testing::Values(GroupCase{"AGroupTheUserMayGive", Who::kSelf, 0640, true, 0640},
                      GroupCase{"AGroupTheUserMayNotGive", Who::kShutOut, 0640, false, 0600},
                      GroupCase{"AGroupTheUserMayNotGiveReadByAll", Who::kShutOut, 0664, false,
                                0644}),
    [](const ::testing::TestParamInfo<GroupCase>& row) { return std::string(row.param.name); });

// ---- How a save replaces the file ----

class TempDir : public test::TempDirTest {};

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

TEST_F(TempDir, OneWriteSetsAndTakesOutKeysOfEachTextsSectionAndKeepsTheRest) {
  const fs::path file = dir / "Lumivane2.ini";
  Spit(file, "; mine\n[Option]\nO1=30\n\n[Choices]\ncountdown=7:00\nmine=1\n\n[Other]\nK=v\n");
  IniFileStore(file).WriteAll(std::vector<StoredText>{{"O1", "20"},
                                                      {"palette", "gold", "Choices"},
                                                      {"countdown", std::nullopt, "Choices"},
                                                      {"clock", "1", "Choices"}});
  EXPECT_EQ(Slurp(file),
            "; mine\n[Option]\nO1=20\n\n[Choices]\nmine=1\npalette=gold\nclock=1\n\n"
            "[Other]\nK=v\n");
  const IniFileStore reread(file);
  EXPECT_EQ(reread.GetIn("Choices", "palette"), "gold");
  EXPECT_EQ(reread.GetIn("choices", "COUNTDOWN"), std::nullopt);
  EXPECT_EQ(reread.Get("palette"), std::nullopt);  // the seven settings' section has none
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
  if (old)
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(TempDir, ASaveKeepsTheFilesModeAndANewFileIsPrivate) {
  const fs::path shared = dir / "shared.ini";
  Spit(shared, kOption);
  ::chmod(shared.c_str(), 0644);
  IniFileStore(shared).WriteAll(kNewO1);
  EXPECT_EQ(Snapshot(shared), "file " + std::to_string(0644) + " [Option]\nO1=77\nO2=9\n");

  const fs::path fresh = dir / "fresh.ini";
  IniFileStore(fresh).WriteAll(kNewO1);
  EXPECT_EQ(Snapshot(fresh), "file " + std::to_string(0600) + " [Option]\nO1=77\n");
}

TEST_F(TempDir, ASaveRemovesTheTemporaryFilesThatKilledSavesLeftAndNothingElse) {
  const fs::path file = dir / "Lumivane2.ini";
  Spit(file, kOption);
  Spit(dir / "Lumivane2.ini.tmp-a1B2c3", "[Option]\nO1=5\n");  // a kill before the rename
  Spit(dir / "Lumivane2.ini.tmp-mine", "kept");                // not one of the store's names
  Spit(dir / "Lumivane2.ini.bak", "kept");
  IniFileStore(file).WriteAll(kNewO1);
  EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>{"Lumivane2.ini.tmp-mine"});
  EXPECT_TRUE(fs::exists(dir / "Lumivane2.ini.bak"));
  EXPECT_EQ(Slurp(file), "[Option]\nO1=77\nO2=9\n");
}

// A disk that fills up mid-save, made real with a file size limit: every failed save closes
// what it opened, removes its temporary file, names the true cause, and stores nothing.
TEST_F(TempDir, FailedSavesLeakNoDescriptorLeaveNoFileAndNameTheirCause) {
  const fs::path file = dir / "Lumivane2.ini";
  Spit(file, kOption);
  const test::ChildAnswer answer = test::RunInChild(
      [&]() -> std::string {
        const auto openDescriptors = [] {
          return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
        };
        IniFileStore store(file);
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit size{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &size);
        const auto before = openDescriptors();
        std::string last;
        for (int i = 0; i < 100; ++i) {
          try {
            store.WriteAll(kNewO1);
            return "saved past the limit";
          } catch (const std::runtime_error& error) {
            last = error.what();
          }
        }
        return std::to_string(openDescriptors() - before) + "\n" + last + "\n" +
               store.Get("O1").value_or(kNothing);
      },
      std::chrono::seconds(10));
  ASSERT_TRUE(answer.finished) << answer.text;
  EXPECT_EQ(answer.text, "0\ncannot write " + file.string() + ": File too large\n35");
  EXPECT_EQ(Slurp(file), kOption);
  EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>{});
}

// Whether this folder's file system makes files without a name (O_TMPFILE).
bool HasUnnamedFiles(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The new bytes have no name in the folder until they are complete and on disk: a kill before
// that leaves nothing behind but the old file.
TEST_F(TempDir, NewContentsHaveNoNameUntilTheyAreCompleteAndOnDisk) {
  if (!HasUnnamedFiles(dir)) GTEST_SKIP() << "no O_TMPFILE on this file system";
  const fs::path file = dir / "Lumivane2.ini";
  Spit(file, kOption);
  PendingFile pending(file);
  pending.GiveAccess(0600, std::nullopt);
  ASSERT_EQ(::write(pending.Fd(), "[Option]\nO1=77\n", 15), 15);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
  EXPECT_EQ(Slurp(file), kOption);
  pending.Commit();
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
  EXPECT_EQ(Slurp(file), "[Option]\nO1=77\n");
}

// A kill -9 at a random moment of a save, forty times over a loop of saves as OK makes them.
// No clean-up survives such a kill; whenever it comes, the file holds, byte for byte, either
// the file with the old seven values or the one with the new seven. A temporary file is named
// only once its bytes are complete and on disk, so one that a kill leaves holds a whole file
// too; the next save, which here stores what the file holds, removes it and changes no byte.
TEST_F(TempDir, AKillDuringASaveLeavesTheOldOrTheNewSevenValuesNeverAMix) {
  const fs::path file = dir / "Lumivane2.ini";
  const std::string files[2] = {
      "; mine\n[Option]\nO1=5\nO2=10\nO3=1\nO4=20\nC1=0\nC2=0\nC3=0\n\n[Other]\nK=v\n",
      "; mine\n[Option]\nO1=100\nO2=500\nO3=16\nO4=60\nC1=3\nC2=1\nC3=1\n\n[Other]\nK=v\n"};
  const char* sets[2] = {"5 10 1 20 0 0 0", "100 500 16 60 3 1 1"};
  const bool unnamedFiles = HasUnnamedFiles(dir);
  Spit(file, files[0]);
  std::mt19937 random(14);
  std::uniform_int_distribution<int> moment(0, 8000);  // µs: a few saves' worth
  int foundTemporary = 0;
  constexpr int kKills = 40;
  for (int kill = 0; kill < kKills; ++kill) {
    test::Program saving({LUMIVANE_SAVE_LOOP, file.string()});
    ASSERT_TRUE(
        test::WaitUntil([&] { return saving.Out() == "saved\n"; }, std::chrono::seconds(10)))
        << saving.Err();
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ASSERT_TRUE(saving.Signal(SIGKILL));
    ASSERT_EQ(saving.WaitExit(std::chrono::seconds(10)), -SIGKILL);

    const std::string text = Slurp(file);
    ASSERT_TRUE(text == files[0] || text == files[1]) << "after kill " << kill << ":\n" << text;
    for (const std::string& left : TemporaryFiles(dir)) {
      ++foundTemporary;
      const std::string bytes = Slurp(dir / left);
      if (unnamedFiles) {
        EXPECT_TRUE(bytes == files[0] || bytes == files[1]) << left << ":\n" << bytes;
      }
    }
    IniFileStore(file).WriteAll(OkTexts(sets[text == files[0] ? 0 : 1]));
    EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>{}) << "after kill " << kill;
    EXPECT_EQ(Slurp(file), text) << "a save of the same values changed the file";
  }
  std::cout << "kills that left a temporary file: " << foundTemporary << " of " << kKills << '\n';
}

}  // namespace
}  // namespace lv
