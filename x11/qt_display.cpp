#include "x11/qt_display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/wayland_socket.h"

namespace lv {

namespace {

std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return value;
}

bool XServerAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

bool SocketAnswers(const std::string& path) {
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

}  // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv, std::string& tried) {
  // A platform the user chose is used as it is. Otherwise X11 where an X server answers (in a
  // Wayland session too: through XWayland the saver's frames cost the least), else Wayland; the
  // off-screen platform is offered as the last resort, and landing there means neither
  // reached a display.
  const bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
  if (!chosen) {
    const auto x11 = Variable("DISPLAY");
    const auto wayland = Variable("WAYLAND_DISPLAY");
    const bool x11Answers = x11 && XServerAnswers();
    const WaylandSocketPlace socket = FindWaylandSocket(wayland, Variable("XDG_RUNTIME_DIR"));
    if (!x11Answers && !(wayland && SocketAnswers(socket.Path()))) {
      if (!x11 && !wayland) {
        tried = "DISPLAY and WAYLAND_DISPLAY are not set";
      } else {
        tried = x11 ? "no X server answers at DISPLAY=" + std::string(*x11) : "DISPLAY is not set";
        tried += wayland ? "; nothing answers at WAYLAND_DISPLAY=" + socket.Described()
                         : "; WAYLAND_DISPLAY is not set";
      }
      return nullptr;
    }
    qputenv("QT_QPA_PLATFORM", x11Answers ? "xcb;offscreen" : "wayland;offscreen");
  }
  auto app = std::make_unique<QApplication>(argc, argv);
  if (!chosen && QGuiApplication::platformName() == QLatin1String("offscreen")) {
    tried = "the display answered, but Qt's platform plugin could not open it";
    return nullptr;
  }
  return app;
}

}  // namespace lv
