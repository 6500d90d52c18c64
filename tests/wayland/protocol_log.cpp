/*
 * Reads a client's log once, line by line, in the constructor, and fills the tables from which
 * most queries answer; the others search the kept text again. Object ids tie the lines together: a
 * window's line leads to its xdg_surface and from there to its wl_surface, so the lines that
 * create objects must come before those that use them.
 */
#include "protocol_log.h"

#include <regex>
#include <set>
#include <sstream>

namespace lv::test {

ProtocolLog::ProtocolLog(const std::string& text) : text_(text) {
  static const std::regex kName(R"re((wl_output@\d+)\.name\("([^"]*)"\))re");
  static const std::regex kLayer(
      R"(get_layer_surface\(new id zwlr_layer_surface_v1@\d+, (wl_surface@\d+), (wl_output@\d+), (\d+),)");
  static const std::regex kToplevel(
      R"re((xdg_surface@\d+)\.get_toplevel\(new id (xdg_toplevel@\d+)\))re");
  static const std::regex kXdgSurface(
      R"re(get_xdg_surface\(new id (xdg_surface@\d+), (wl_surface@\d+)\))re");
  static const std::regex kFullScreen(
      R"re((xdg_toplevel@\d+)\.set_fullscreen\((wl_output@\d+)\))re");
  // Detaching, logged as attach(nil, ...), does not match and so does not count as a buffer.
  static const std::regex kAttach(
      R"re(^\[\s*(\d+\.\d+)\].*(wl_surface@\d+)\.attach\(wl_buffer@)re");
  // Both numbers must start with 1 to 9: configure(640, 480, ...) gives a size, configure(0, 0,
  // ...) leaves it to the client and does not count.
  static const std::regex kSized(R"re((xdg_toplevel@\d+)\.configure\([1-9]\d*, [1-9])re");
  std::map<std::string, std::string> outputNames, surfaceOfXdg, xdgOfToplevel;
  std::set<std::string> sized;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kName)) {
      outputNames[m[1]] = m[2];
    } else if (std::regex_search(line, m, kLayer)) {
      surfaces_.push_back({m[1], outputNames[m[2]], std::stoi(m[3])});
    } else if (std::regex_search(line, m, kXdgSurface)) {
      surfaceOfXdg[m[1]] = m[2];
    } else if (std::regex_search(line, m, kToplevel)) {
      xdgOfToplevel[m[2]] = m[1];
    } else if (std::regex_search(line, m, kFullScreen)) {
      // An output whose name has not been logged yet is kept under its id, such as wl_output@7.
      const auto output = outputNames.find(m[2]);
      surfaces_.push_back({surfaceOfXdg[xdgOfToplevel[m[1]]],
                           output == outputNames.end() ? m[2].str() : output->second, -1});
    } else if (std::regex_search(line, m, kAttach)) {
      ++buffers_[m[2]];
      // Only the first buffer after a size counts: one attached before it adds to the buffer count
      // but sets no time, and later ones leave the time as it is.
      if (sized.contains(m[2]) && !coveredAt_.contains(m[2])) coveredAt_[m[2]] = std::stod(m[1]);
    } else if (std::regex_search(line, m, kSized)) {
      sized.insert(surfaceOfXdg[xdgOfToplevel[m[1]]]);
    }
  }
}

std::vector<ShownSurface> ProtocolLog::On(const std::string& output) const {
  std::vector<ShownSurface> on;
  for (const ShownSurface& s : surfaces_)
    if (s.output == output) on.push_back(s);
  return on;
}

int ProtocolLog::Buffers(const std::string& surface) const {
  const auto found = buffers_.find(surface);
  return found == buffers_.end() ? 0 : found->second;
}

std::optional<double> ProtocolLog::CoveredAt(const std::string& surface) const {
  const auto found = coveredAt_.find(surface);
  if (found == coveredAt_.end()) return std::nullopt;
  return found->second;
}

bool ProtocolLog::Mentions(const std::string& interface) const {
  // The @ ends the name, so zwlr_layer_surface does not match zwlr_layer_surface_v1@4.
  return text_.find(interface + "@") != std::string::npos;
}

std::optional<std::string> ProtocolLog::LastSent(const std::string& interface,
                                                 const std::string& request) const {
  std::optional<std::string> last;
  std::istringstream lines(text_);
  for (std::string line; std::getline(lines, line);) {
    // The arrow marks what the client sent; events from the compositor have none.
    const auto at = line.find(" -> " + interface + "@");
    if (at == std::string::npos) continue;
    const auto call = line.find("." + request + "(", at);
    if (call == std::string::npos || !line.ends_with(")")) continue;
    // The 2 skips the dot and the opening parenthesis: ".set_cursor(15, nil, 0, 0)" yields "15,
    // nil, 0, 0".
    const auto from = call + request.size() + 2;
    last = line.substr(from, line.size() - 1 - from);
  }
  return last;
}

}  // namespace lv::test
