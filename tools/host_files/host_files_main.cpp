// lumivane-host-files TEMPLATE OUT: the two files that tell the Linux screen-saver hosts and
// their users about the flags, made from the flag table (app/flag_table.h) so that they name
// exactly the flags --help lists:
//   OUT/lumivane.xml  the settings pane of xscreensaver's dialog: a slider for each bar, the
//                     list of display methods, a box for each 0/1 setting and the frame rate,
//                     the list of palettes and boxes for the countdown and the clock; a
//                     default is left off the command line, as the hosts expect;
//   OUT/lumivane.6    the man page: TEMPLATE (dist/lumivane.6) with its line `.\" FLAGS`
//                     replaced by one entry per flag.
// The build runs it; the files are installed, the tool is not.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/choice_flags.h"
#include "app/flag_table.h"
#include "app/flags.h"
#include "settings/setting_keys.h"
#include "sim/palettes.h"

namespace lv {
namespace {

constexpr std::string_view kFlagsLine = ".\\\" FLAGS";

std::string Description() {
  return "Fireworks in three dimensions: shells rise from a launch field and burst into eight "
         "patterns of glowing stars that fall, fade, swerve, glitter and burst again. Every "
         "light leaves a fading trail, and a camera circles the field.\n\n"
         "The gauges and the title of the first half minute are left out of windows narrower "
         "than " +
         std::to_string(kPreviewWidth) + " pixels, such as this preview.";
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// "many" -> "Many", as the host's dialog writes the ends of a slider.
std::string Capitalised(std::string_view word) {
  std::string out(word);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// The choices the pane offers: the palettes, the New Year countdown and the clock. The monitor
// modes are left out: under the host a copy runs on each monitor's window anyway.
void WriteChoices(std::ostream& out) {
  out << "  <select id=\"" << kPaletteFlag << "\">\n";
  for (const NamedPalette& p : kPalettes) {
    out << "    <option id=\"" << p.name << "\" _label=\"Palette: " << Escaped(Capitalised(p.name))
        << " (" << Escaped(p.look) << ")\"";
    if (&p != &StandardPalette()) out << " arg-set=\"--" << kPaletteFlag << ' ' << p.name << "\"";
    out << "/>\n";
  }
  out << "  </select>\n"
      << "  <boolean id=\"" << kCountdownFlag
      << "\" _label=\"New Year countdown (the last minute of 31 December)\" arg-set=\"--"
      << kCountdownFlag << "\"/>\n"
      << "  <boolean id=\"" << kClockFlag << "\" _label=\"Show the time\" arg-set=\"--"
      << kClockFlag << "\"/>\n";
}

void WriteXml(std::ostream& out) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<screensaver name=\"lumivane\" _label=\"Lumivane Plus\" gl=\"yes\">\n"
         "  <command arg=\"--"
      << kRootFlag
      << "\"/>\n"
      // What the pane shows is what runs: a setting left at its default here is the saver's
      // default, not the options dialog's.
      << "  <command arg=\"--" << kNoSettingsFileFlag << "\"/>\n";
  for (const SettingKey& key : kSettingKeys) {
    const std::string flag = SettingFlag(key);
    switch (key.control) {
      case Control::kBar:
        out << "  <number id=\"" << key.flag << "\" type=\"slider\" arg=\"--" << flag
            << " %\" _label=\"" << Escaped(key.caption) << "\" _low-label=\""
            << Escaped(Capitalised(key.minSense)) << "\" _high-label=\""
            << Escaped(Capitalised(key.maxSense)) << "\" low=\"" << key.min << "\" high=\""
            << key.max << "\" default=\"" << key.saverDefault << "\"/>\n";
        break;
      case Control::kList:
        out << "  <select id=\"" << key.flag << "\">\n";
        for (std::size_t i = 0; i < kDisplayMethods.size(); ++i) {
          const DisplayMethod& m = kDisplayMethods[i];
          out << "    <option id=\"" << m.word << "\" _label=\"" << Escaped(key.caption) << ": "
              << Escaped(Capitalised(m.word)) << " (" << Escaped(m.caption) << ")\"";
          // The default is the option that adds nothing to the command line.
          if (i != static_cast<std::size_t>(key.saverDefault))
            out << " arg-set=\"--" << flag << ' ' << m.word << "\"";
          out << "/>\n";
        }
        out << "  </select>\n";
        break;
      case Control::kBox:
        out << "  <boolean id=\"" << key.flag << "\" _label=\"" << Escaped(key.caption)
            << "\" arg-unset=\"--" << flag << "\"/>\n";
        break;
    }
  }
  out << "  <boolean id=\"showfps\" _label=\"Show frame rate\" arg-set=\"--" << kFpsFlag
      << "\"/>\n";
  WriteChoices(out);
  out << "  <_description>\n"
      << Escaped(Description()) << "\n"
      << "  </_description>\n"
      << "</screensaver>\n";
}

// Roff takes a plain '-' for a hyphen; flags want the minus sign.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '-' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void WriteFlags(std::ostream& out) {
  for (const FlagDoc& f : Flags()) {
    out << ".TP\n";
    if (f.valueName.empty())
      out << ".B \\-\\-" << Roff(f.name) << "\n";
    else
      out << ".BI \\-\\-" << Roff(f.name) << " \" " << Roff(f.valueName) << "\"\n";
    out << Roff(f.help) << "\n";
  }
}

int Write(const char* templatePath, const std::string& folder) {
  std::ifstream in(templatePath);
  if (!in) {
    std::fprintf(stderr, "lumivane-host-files: cannot read %s\n", templatePath);
    return 1;
  }
  std::ofstream man(folder + "/lumivane.6");
  for (std::string line; std::getline(in, line);) {
    if (line == kFlagsLine)
      WriteFlags(man);
    else
      man << line << '\n';
  }
  std::ofstream xml(folder + "/lumivane.xml");
  WriteXml(xml);
  if (!man || !xml) {
    std::fprintf(stderr, "lumivane-host-files: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace lv

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: lumivane-host-files TEMPLATE OUT\n", stderr);
    return 2;
  }
  return lv::Write(argv[1], argv[2]);
}
