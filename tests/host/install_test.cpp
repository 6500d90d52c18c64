// What an install puts on a machine, checked with the tools that read it: cmake --install into
// a DESTDIR of the test's own; the settings pane parsed as XML and held against the flags the
// installed program's --help names; the desktop entries through desktop-file-validate; the man
// page through man; the compressed documents through gzip; make uninstall's script on that
// DESTDIR; the Debian package through dpkg, into a root folder of the test's own, and lintian.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <iostream>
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
const fs::path kManPage = "usr/share/man/man6/lumivane.6.gz";
const fs::path kIcon = "usr/share/icons/hicolor/scalable/apps/lumivane.svg";
const fs::path kDocs = "usr/share/doc/lumivane";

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
const std::vector<std::string> kInstalled{kProgram.string(),
                                          kHack.string() + " -> ../../bin/lumivane",
                                          kSettingsEntry.string(),
                                          kHackEntry.string(),
                                          (kDocs / "README.md.gz").string(),
                                          (kDocs / "changelog.gz").string(),
                                          (kDocs / "copyright").string(),
                                          kIcon.string(),
                                          kManPage.string(),
                                          kPane.string()};

// The install's one component, as CPack installs it too: the manifest it writes,
// install_manifest_Unspecified.txt, leaves the one of the user's own install alone.
const char* const kManifest = BUILD_DIR "/install_manifest_Unspecified.txt";
const char* const kPackConfig = BUILD_DIR "/CPackConfig.cmake";

test::Result Install(const fs::path& destdir) {
  return test::Run(
      {CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", "/usr", "--component", "Unspecified"},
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

TEST_F(Installed, HoldsTheProgramTheHackThePaneTheEntriesTheIconTheManPageTheDocsNothingElse) {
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
  for (const char* line :
       {"\nExec=lumivane --root\n", "\nTryExec=lumivane\n", "\nCategories=Screensaver;\n"})
    EXPECT_NE(hack.find(line), std::string::npos) << line;
  EXPECT_NE(test::Slurp(root / kSettingsEntry).find("\nExec=lumivane\n"), std::string::npos);
  // Both show the installed icon, by its name in the icon theme.
  for (const fs::path& entry : {kHackEntry, kSettingsEntry})
    EXPECT_NE(test::Slurp(root / entry).find("\nIcon=" + kIcon.stem().string() + "\n"),
              std::string::npos)
        << entry;
}

TEST_F(Installed, IconIsAnSvgDrawing) {
  QFile f(QString::fromStdString((root / kIcon).string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&f);
  while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
  }
  EXPECT_EQ(xml.name(), u"svg");
  EXPECT_EQ(xml.namespaceUri(), u"http://www.w3.org/2000/svg");
  EXPECT_FALSE(xml.attributes().value("viewBox").isEmpty());
  int shapes = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement &&
        (xml.name() == u"circle" || xml.name() == u"path" || xml.name() == u"use"))
      ++shapes;
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                               << xml.lineNumber();
  EXPECT_GT(shapes, 10);
}

struct Pane {
  QString name, label;
  std::vector<std::string> commands;  // every <command>'s arg
  std::vector<std::string> sliders;   // "arg low high default"
  std::vector<std::string> options;   // each option's arg-set, "" for the default
  std::vector<std::string> boxes;     // "arg-set" or "arg-unset" with its value
  std::set<std::string> flags;        // every flag the pane can put on a command line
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
      pane.sliders.push_back(QStringList{a.value("arg").toString(), a.value("low").toString(),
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
  EXPECT_EQ(pane.options,
            (std::vector<std::string>{"--method easy", "", "--method normal", "--method old", "",
                                      "--palette warm", "--palette cool", "--palette gold",
                                      "--palette pastel", "--palette vivid"}));
  EXPECT_EQ(pane.boxes,
            (std::vector<std::string>{"arg-unset --no-bursts", "arg-unset --no-texture",
                                      "arg-set --fps", "arg-set --countdown", "arg-set --clock"}));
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

// The gzip header as Debian wants it (gzip -9n): no file name, no time stamp, the best
// compression; and what it holds.
void ExpectGzipOf(const fs::path& gz, const std::string& text) {
  const std::string bytes = test::Slurp(gz);
  ASSERT_GE(bytes.size(), 10u) << gz;
  EXPECT_EQ(bytes.substr(0, 3), "\x1f\x8b\x08") << gz << " is not gzip's deflate";
  EXPECT_EQ(bytes[3], 0) << gz << " holds a file name";
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << gz << " holds a time stamp";
  EXPECT_EQ(bytes[8], 2) << gz << " is not compressed with -9";
  const test::Result unpacked = test::Run({"gzip", "-dc", gz.string()});
  EXPECT_EQ(unpacked.status, 0) << unpacked.err;
  EXPECT_EQ(unpacked.out, text) << gz;
}

// The lines of one paragraph of a Debian control-style file, from the line that starts it.
std::string Paragraph(const std::string& text, const std::string& first) {
  const auto start = text.find(first);
  if (start == std::string::npos) return "";
  const auto end = text.find("\n\n", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

TEST_F(Installed, DocsHoldTheLicenceMachineReadablyTheChangelogAndTheReadme) {
  const std::string licence = test::Slurp(SOURCE_DIR "/LICENSE");
  const std::string copyright = test::Slurp(root / kDocs / "copyright");
  EXPECT_TRUE(copyright.starts_with(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  EXPECT_EQ(Paragraph(copyright, "Files: *\n"),
            "Files: *\nCopyright: 2026 Lumivane Plus developers\nLicense: Expat\n");
  EXPECT_NE(licence.find("\nCopyright (c) 2026 Lumivane Plus developers\n"), std::string::npos);
  // The licence's paragraph is LICENSE's text, each line indented, a blank line as " .".
  std::string indented;
  std::istringstream lines(licence.substr(licence.find("Permission")));
  for (std::string line; std::getline(lines, line);)
    indented += line.empty() ? " .\n" : " " + line + "\n";
  EXPECT_EQ(Paragraph(copyright, "License: Expat\n "), "License: Expat\n" + indented);

  const std::string changelog = test::Slurp(SOURCE_DIR "/dist/debian/changelog");
  EXPECT_TRUE(changelog.starts_with("lumivane (" LUMIVANE_VERSION ") ")) << changelog;
  const struct {
    fs::path installed;
    std::string text;
  } compressed[] = {{kDocs / "changelog.gz", changelog},
                    {kDocs / "README.md.gz", test::Slurp(SOURCE_DIR "/README.md")},
                    {kManPage, test::Slurp(BUILD_DIR "/dist/lumivane.6")}};
  for (const auto& [installed, text] : compressed) {
    EXPECT_FALSE(text.empty()) << installed;
    ExpectGzipOf(root / installed, text);
  }
}

// make uninstall's script, on the install's own manifest: it removes every file and link it
// put down, says so for each, and leaves no folder of the DESTDIR behind.
TEST_F(Installed, UninstallLeavesNothingBehind) {
  const test::Result removed = test::Run({"bash", SOURCE_DIR "/scripts/uninstall.sh", kManifest},
                                         test::Environment({}, {{"DESTDIR", root.string()}}));
  ASSERT_EQ(removed.status, 0) << removed.out << removed.err;
  for (std::string file : kInstalled) {
    file = file.substr(0, file.find(" -> "));
    EXPECT_NE(removed.out.find("removed " + (root / file).string() + "\n"), std::string::npos)
        << file << " not in\n"
        << removed.out;
  }
  EXPECT_TRUE(fs::is_empty(root)) << "left behind:\n"
                                  << [&] {
                                       std::string left;
                                       for (const auto& e : fs::recursive_directory_iterator(root))
                                         left += e.path().string() + "\n";
                                       return left;
                                     }();
}

// The packages a relation field names, alternatives too: "libqt6core6 (>= 6.4), libc6 | x"
// gives all three names.
std::vector<std::string> PackageNames(std::string relations) {
  std::replace(relations.begin(), relations.end(), '|', ',');
  std::vector<std::string> names;
  std::istringstream in(relations);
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
  for (const std::string& name : names)
    EXPECT_TRUE(found.count(name)) << name << " is not installed";
  test::Spit(admin / "status", seeded);
  test::Spit(admin / "available", "");
  for (const auto& e : fs::directory_iterator("/var/lib/dpkg/info")) {
    const std::string file = e.path().filename().string();
    if (e.path().extension() != ".list") continue;
    const std::string package = file.substr(0, file.find_first_of(":."));
    if (found.count(package)) fs::copy_file(e.path(), admin / "info" / file);
  }
}

// The package CPack makes from the build, in a folder of the test's own.
fs::path MakePackage(const fs::path& into) {
  const test::Result made =
      test::Run({CPACK_COMMAND, "--config", kPackConfig, "-G", "DEB", "-B", into.string()});
  EXPECT_EQ(made.status, 0) << made.out << made.err;
  std::vector<fs::path> debs;
  for (const auto& e : fs::directory_iterator(into))
    if (e.path().extension() == ".deb") debs.push_back(e.path());
  EXPECT_EQ(debs.size(), 1u) << made.out;
  return debs.empty() ? fs::path() : debs.front();
}

// One field of the package's control file, without its line's end.
std::string Field(const fs::path& deb, const char* name) {
  const test::Result field = test::Run({"dpkg-deb", "--field", deb.string(), name});
  EXPECT_EQ(field.status, 0) << field.err;
  return field.out.substr(0, field.out.find_last_not_of('\n') + 1);
}

// dpkg installs into a root folder of the test's own, whose database holds the package's
// dependencies as this machine has them: no dependency is forced. It puts down what cmake
// --install does.
TEST(DebianPackage, InstallsAndRemovesCleanly) {
  if (geteuid() != 0) GTEST_SKIP() << "dpkg can only install into a root folder as root";
  const test::TempDir dir;
  const fs::path root = dir.Path() / "root";
  const fs::path deb = MakePackage(dir.Path() / "packages");
  ASSERT_FALSE(deb.empty());

  SeedDatabase(root / "var/lib/dpkg", PackageNames(Field(deb, "Depends")));
  auto dpkg = [&](Argv args) {
    args.insert(args.begin(), {"dpkg", "--root=" + root.string()});
    return test::Run(args);
  };

  const test::Result installed = dpkg({"--install", deb.string()});
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
  EXPECT_EQ(installed.err, "");
  std::vector<std::string> files = FilesUnder(root / "usr");
  for (std::string& file : files) file = "usr/" + file;
  EXPECT_EQ(files, kInstalled);
  EXPECT_NE(dpkg({"--status", "lumivane"}).out.find("Status: install ok installed"),
            std::string::npos);

  const test::Result removed = dpkg({"--remove", "lumivane"});
  ASSERT_EQ(removed.status, 0) << removed.out << removed.err;
  EXPECT_EQ(removed.err, "");
  if (fs::exists(root / "usr")) {
    EXPECT_EQ(FilesUnder(root / "usr"), std::vector<std::string>{}) << "left behind";
  }
  EXPECT_NE(dpkg({"--status", "lumivane"}).err.find("is not installed"), std::string::npos);
}

// The maintainer the configuration gives; xscreensaver's GL visual helper recommended, for
// the daemon runs a GL: hack only with it; the hosts suggested; every name one apt knows.
TEST(DebianPackage, NamesItsMaintainerTheDaemonsGlHelperAndHostsThatExist) {
  const test::TempDir dir;
  const fs::path deb = MakePackage(dir.Path());
  ASSERT_FALSE(deb.empty());
  EXPECT_EQ(Field(deb, "Maintainer"), LUMIVANE_MAINTAINER);
  EXPECT_EQ(Field(deb, "Recommends"), "xscreensaver-gl");
  EXPECT_EQ(Field(deb, "Suggests"), "xscreensaver | xsecurelock | mate-screensaver");
  if (test::Run({"apt-cache", "show", "libc6"}).status != 0)
    GTEST_SKIP() << "apt knows no packages here (no lists: apt-get update)";
  Argv show{"apt-cache", "show", "--no-all-versions"};
  for (const char* field : {"Depends", "Recommends", "Suggests"})
    for (const std::string& name : PackageNames(Field(deb, field))) show.push_back(name);
  const test::Result known = test::Run(show);
  for (auto name = show.begin() + 3; name != show.end(); ++name)
    EXPECT_NE(("\n" + known.out).find("\nPackage: " + *name + "\n"), std::string::npos)
        << "apt knows no " << *name << ": " << known.err;
}

// lintian, with its pedantic, informational and experimental tags shown too: no error and no
// warning. The rest it says is in the output, to read.
TEST(DebianPackage, LintianFindsNoErrorNorWarning) {
  if (test::Run({"lintian", "--version"}).status != 0)
    GTEST_SKIP() << "lintian is not installed (scripts/install-deps.sh installs it)";
  const test::TempDir dir;
  const fs::path deb = MakePackage(dir.Path());
  ASSERT_FALSE(deb.empty());
  const test::Result lintian =
      test::Run({"lintian", "--pedantic", "--display-info", "--display-experimental", "--fail-on",
                 "error,warning", deb.string()},
                test::Environment(), std::chrono::seconds(300));
  std::cout << lintian.out;
  std::istringstream lines(lintian.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
  EXPECT_EQ(lintian.status, 0) << lintian.err;
}

}  // namespace
}  // namespace lv
