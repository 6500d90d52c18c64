// What a client's protocol log (WAYLAND_DEBUG=1 on its standard error) says it did: the outputs
// it heard of by name, the layer surfaces and full-screen windows it made on them, and the
// buffers it committed on each surface.
#pragma once

#include <map>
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
  bool Mentions(const std::string& interface) const;
  // Whether the client sent `request` on an object of `interface`, with arguments that end in
  // `argumentsEnd` ("nil, 0, 0)" say) where given.
  bool Sent(const std::string& interface, const std::string& request,
            const std::string& argumentsEnd = "") const;

 private:
  std::string text_;
  std::vector<ShownSurface> surfaces_;
  std::map<std::string, int> buffers_;
};

}  // namespace lv::test
