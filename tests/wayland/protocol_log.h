// What a client's protocol log (WAYLAND_DEBUG=1 on its standard error) says it did: the outputs
// it heard of by name, the layer surfaces and full-screen windows it made on them, and the
// buffers it committed on each surface.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lv::test {

struct ShownSurface {
  std::string surface;  // "wl_surface@11"
  std::string output;   // the output's name
  int layer;            // the layer-shell layer; -1 for a full-screen xdg-shell window
};

class ProtocolLog {
 public:
  explicit ProtocolLog(const std::string& text);

  const std::vector<ShownSurface>& Surfaces() const { return surfaces_; }
  // The surfaces made on that output.
  std::vector<ShownSurface> On(const std::string& output) const;
  // Buffers attached to the surface so far.
  int Buffers(const std::string& surface) const;
  // When a full-screen window's surface first took a buffer after the compositor gave it its
  // size (the output's): when it covered the output, in the log's milliseconds.
  std::optional<double> CoveredAt(const std::string& surface) const;
  bool Mentions(const std::string& interface) const;
  // The arguments of the last `request` the client sent on an object of `interface` ("15, nil,
  // 0, 0" for a set_cursor), or nothing when it sent none.
  std::optional<std::string> LastSent(const std::string& interface,
                                      const std::string& request) const;

 private:
  std::string text_;
  std::vector<ShownSurface> surfaces_;
  std::map<std::string, int> buffers_;
  std::map<std::string, double> coveredAt_;
};

}  // namespace lv::test
