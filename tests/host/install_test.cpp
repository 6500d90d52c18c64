// What an install puts on a machine, checked with the tools that read it: cmake --install into
// a DESTDIR of the test's own; the settings pane parsed as XML and held against the flags the
// installed program's --help names; the desktop entries through desktop-file-validate; the man
// page through man; the Debian package through dpkg, into a root folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/program.h"
#include "support/temp_dir.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using test::Argv;

const fs::path kHack = "usr/libexec/xscreensaver/lumivane";
const fs::path kProgram = "usr/bin/lumivane";
const fs::path kPane = "usr/share/xscreensaver/config/lumivane.xml";
const fs::path kHackEntry = "usr/share/applications/screensavers/lumivane.desktop";
const fs::path kSettingsEntry = "usr/share/applications/lumivane-settings.desktop";
const fs::path kManPage = "usr/share/man/man6/lumivane.6";

// Every file under the folder, relative to it, a link as "path -> target", sorted.
std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string path = entry.path().lexically_relative(root).string();
    if (entry.is_symlink())
      files.push_back(path + " -> " + fs::read_symlink(entry.path()).string());
    else if (!entry.is_directory())
      files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Sorted, as FilesUnder gives them.
const std::vector<std::string> kInstalled{
    kProgram.string(), kHack.string() + " -> ../../bin/lumivane", kSettingsEntry.string(),
    kHackEntry.string(), kManPage.string(), kPane.string()};

test::Result Install(const fs::path& destdir) {
  return test::Run({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", "/usr"},
                   test::Environment({}, {{"DESTDIR", destdir.string()}}));
}

// The flags the program's --help lists, without their values: "--shells".
std::set<std::string> HelpFlags(const fs::path& program) {
  const test::Result help = test::Run({program.string(), "--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  std::set<std::string> flags;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("  --")) flags.insert(line.substr(2, line.find(' ', 2) - 2));
  }
  return flags;
}

class Installed : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    root = dir / "root";
    const test::Result r = Install(root);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
  }
  fs::path root;
};

TEST_F(Installed, HoldsTheProgramTheHackTheSettingsPaneTheEntriesAndTheManPageAndNothingElse) {
  EXPECT_EQ(FilesUnder(root), kInstalled);
  // The hack is the program itself, where xscreensaver looks for hacks.
  EXPECT_EQ(fs::canonical(root / kHack), fs::canonical(root / kProgram));
  const test::Result version = test::Run({(root / kHack).string(), "--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_TRUE(version.out.starts_with("lumivane ")) << version.out;
}

TEST_F(Installed, EntriesAreValidAndStartTheHackAndTheDialog) {
  for (const fs::path& entry : {kHackEntry, kSettingsEntry}) {
    const test::Result r = test::Run({"desktop-file-validate", (root / entry).string()});
    EXPECT_EQ(r.status, 0) << entry << ": " << r.out << r.err;
    EXPECT_EQ(r.out.find("error:"), std::string::npos) << entry << ": " << r.out;
  }
  const std::string hack = test::Slurp(root / kHackEntry);
  for (const char* line : {"\nExec=lumivane --root\n", "\nTryExec=lumivane\n",
                           "\nCategories=Screensaver;\n"})
    EXPECT_NE(hack.find(line), std::string::npos) << line;
  EXPECT_NE(test::Slurp(root / kSettingsEntry).find("\nExec=lumivane\n"), std::string::npos);
}

struct Pane {
  QString name, label;
  std::vector<std::string> commands;  // every <command>'s arg
  std::vector<std::string> sliders;  // "arg low high default"
  std::vector<std::string> options;  // each option's arg-set, "" for the default
  std::vector<std::string> boxes;    // "arg-set" or "arg-unset" with its value
  std::set<std::string> flags;       // every flag the pane can put on a command line
};

Pane ReadPane(const fs::path& file) {
  QFile f(QString::fromStdString(file.string()));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&f);
  Pane pane;
  auto flag = [&](const QString& arg) {
    if (!arg.isEmpty()) pane.flags.insert(arg.section(' ', 0, 0).toStdString());
  };
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = xml.attributes();
    const QStringView tag = xml.name();
    if (tag == u"screensaver") {
      pane.name = a.value("name").toString();
      pane.label = a.value("_label").toString();
    } else if (tag == u"command") {
      pane.commands.push_back(a.value("arg").toString().toStdString());
      flag(a.value("arg").toString());
    } else if (tag == u"number") {
      pane.sliders.push_back(
          QStringList{a.value("arg").toString(), a.value("low").toString(),
                      a.value("high").toString(), a.value("default").toString()}
              .join(' ')
              .toStdString());
      flag(a.value("arg").toString());
    } else if (tag == u"option") {
      pane.options.push_back(a.value("arg-set").toString().toStdString());
      flag(a.value("arg-set").toString());
    } else if (tag == u"boolean") {
      for (const char* which : {"arg-set", "arg-unset"}) {
        if (a.hasAttribute(which)) {
          pane.boxes.push_back(std::string(which) + " " + a.value(which).toString().toStdString());
          flag(a.value(which).toString());
        }
      }
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                               << xml.lineNumber();
  return pane;
}

TEST_F(Installed, SettingsPaneParsesAndPutsOnlyFlagsThatHelpNames) {
  const Pane pane = ReadPane(root / kPane);
  EXPECT_EQ(pane.name, "lumivane");
  EXPECT_EQ(pane.label, "Lumivane Plus");
  // On the host's window, and what the pane shows is what runs: no settings file under it.
  EXPECT_EQ(pane.commands, (std::vector<std::string>{"--root", "--no-settings-file"}));
  // The dialog's ranges, the saver's own defaults.
  EXPECT_EQ(pane.sliders, (std::vector<std::string>{"--shells % 5 100 20", "--camera % 10 500 50",
                                                    "--trail % 1 16 6", "--tick % 20 60 30"}));
  // The default adds nothing to the command line: the host passes no flag for it.
  EXPECT_EQ(pane.options, (std::vector<std::string>{"--method easy", "", "--method normal",
                                                    "--method old"}));
  EXPECT_EQ(pane.boxes, (std::vector<std::string>{"arg-unset --no-bursts", "arg-unset --no-texture",
                                                  "arg-set --fps"}));
  const std::set<std::string> help = HelpFlags(root / kHack);
  for (const std::string& f : pane.flags) EXPECT_TRUE(help.count(f)) << f << " is not in --help";
}

TEST_F(Installed, ManPageRendersWithoutWarningsAndDescribesEveryFlag) {
  const test::Result man = test::Run({"man", "--warnings", "-l", (root / kManPage).string()},
                                     test::Environment({}, {{"MANWIDTH", "200"}}));
  EXPECT_EQ(man.status, 0) << man.err;
  EXPECT_EQ(man.err, "");
  for (const std::string& flag : HelpFlags(root / kProgram))
    EXPECT_NE(man.out.find("       " + flag), std::string::npos) << flag << " not in\n" << man.out;
}

// What the package depends on, by name: "libqt6core6 (>= 6.4), libc6" gives both names.
std::vector<std::string> DependencyNames(const std::string& depends) {
  std::vector<std::string> names;
  std::istringstream in(depends);
  for (std::string item; std::getline(in, item, ',');) {
    const auto start = item.find_first_not_of(' ');
    const auto end = item.find_first_of(" (\n", start);
    names.push_back(item.substr(start, end - start));
  }
  return names;
}

// A package database for a root folder of the test's own that holds just the packages the
// package depends on, as this machine's database has them, with the lists of their files.
// A dependency that is not installed here is a name no Debian 12 machine would know.
void SeedDatabase(const fs::path& admin, const std::vector<std::string>& names) {
  for (const char* sub : {"info", "updates", "triggers"}) fs::create_directories(admin / sub);
  std::istringstream system(test::Slurp("/var/lib/dpkg/status"));
  std::string seeded, paragraph;
  std::set<std::string> found;
  auto take = [&] {
    for (const std::string& name : names) {
      if (paragraph.starts_with("Package: " + name + "\n") &&
          paragraph.find("\nStatus: install ok installed\n") != std::string::npos) {
        seeded += paragraph + "\n";
        found.insert(name);
      }
    }
    paragraph.clear();
  };
  for (std::string line; std::getline(system, line);) {
    if (line.empty())
      take();
    else
      paragraph += line + "\n";
  }
  take();
  for (const std::string& name : names) EXPECT_TRUE(found.count(name)) << name << " is not installed";
  test::Spit(admin / "status", seeded);
  test::Spit(admin / "available", "");
  for (const auto& e : fs::directory_iterator("/var/lib/dpkg/info")) {
    const std::string file = e.path().filename().string();
    if (e.path().extension() != ".list") continue;
    const std::string package = file.substr(0, file.find_first_of(":."));
    if (found.count(package)) fs::copy_file(e.path(), admin / "info" / file);
  }
}

// dpkg installs into a root folder of the test's own, whose database holds the package's
// dependencies as this machine has them: no dependency is forced.
TEST(DebianPackage, InstallsAndRemovesCleanly) {
  if (geteuid() != 0) GTEST_SKIP() << "dpkg can only install into a root folder as root";
  const test::TempDir dir;
  const fs::path packages = dir.path() / "packages", root = dir.path() / "root";
  const test::Result made = test::Run(
      {CPACK_COMMAND, "--config", BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B",
       packages.string()});
  ASSERT_EQ(made.status, 0) << made.out << made.err;
  std::vector<fs::path> debs;
  for (const auto& e : fs::directory_iterator(packages))
    if (e.path().extension() == ".deb") debs.push_back(e.path());
  ASSERT_EQ(debs.size(), 1u) << made.out;

  const test::Result depends = test::Run({"dpkg-deb", "--field", debs.front().string(), "Depends"});
  ASSERT_EQ(depends.status, 0) << depends.err;
  SeedDatabase(root / "var/lib/dpkg", DependencyNames(depends.out));
  auto dpkg = [&](Argv args) {
    args.insert(args.begin(), {"dpkg", "--root=" + root.string()});
    return test::Run(args);
  };

  const test::Result installed = dpkg({"--install", debs.front().string()});
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
  EXPECT_EQ(installed.err, "");
  for (const fs::path& file : {kProgram, kHack, kPane, kHackEntry, kSettingsEntry, kManPage})
    EXPECT_TRUE(fs::exists(root / file)) << file;
  EXPECT_NE(dpkg({"--status", "lumivane"}).out.find("Status: install ok installed"),
            std::string::npos);

  const test::Result removed = dpkg({"--remove", "lumivane"});
  ASSERT_EQ(removed.status, 0) << removed.out << removed.err;
  EXPECT_EQ(removed.err, "");
  for (const fs::path& file : {kProgram, kHack, kPane, kHackEntry, kSettingsEntry, kManPage})
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / file))) << file << " is left";
  EXPECT_NE(dpkg({"--status", "lumivane"}).err.find("is not installed"), std::string::npos);
}

}  // namespace
}  // namespace lv
