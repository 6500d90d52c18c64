/*
 * Watches and drives windows over a single xcb connection. Requests without a reply only sit in
 * xcb's buffer, so the methods that change something end with a Geometry call: its reply can't
 * come before the server has handled everything sent earlier on this connection. Queries turn a
 * missing reply into an empty result, zero, false or "?" instead of throwing. Incoming events wait
 * in the connection until TakeEvents sorts them into two lists, which Pressed and RootMessages
 * read.
 */
#include "support/x_client.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace lv::test {

namespace {

// xcb hands out replies as malloc'd blocks that the caller must free. A failed request gives null,
// which the pointer holds without freeing, so callers test it before use.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
  return {reply, &std::free};
}

}  // namespace

std::string Hex(std::uint32_t window) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", window);
  return text;
}

XClient::XClient(const std::string& display)
    : c_(xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr)) {
  // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
  // destructor disconnects in either case.
  ok_ = xcb_connection_has_error(c_) == 0;
}

XClient::~XClient() { xcb_disconnect(c_); }

// Walks the server's screen list; a number past its end gives 0. With one screen, Root(1) steps
// once, leaves nothing remaining and returns 0.
std::uint32_t XClient::Root(int screen) const {
  auto it = xcb_setup_roots_iterator(xcb_get_setup(c_));
  for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
  return it.rem > 0 ? it.data->root : 0;
}

std::uint32_t XClient::MakeWindow(Box place, int screen) {
  const xcb_window_t root = Root(screen);
  const xcb_window_t window = xcb_generate_id(c_);
  // In the order of their bits: background, override-redirect, events.
  const std::uint32_t values[] = {0, 1, XCB_EVENT_MASK_BUTTON_PRESS};
  // Override-redirect keeps a window manager from placing or framing the window, so it stays where
  // `place` says, directly under the root. The button presses selected here are the ones Pressed()
  // reports.
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, root, static_cast<std::int16_t>(place.x),
                    static_cast<std::int16_t>(place.y), static_cast<std::uint16_t>(place.width),
                    static_cast<std::uint16_t>(place.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  xcb_map_window(c_, window);
  // A round trip, so the window exists for everyone once this returns.
  Geometry(window);
  return window;
}

void XClient::Resize(std::uint32_t window, int width, int height) {
  // The server reads the values in the order of their mask bits, width before height.
  const std::uint32_t size[] = {static_cast<std::uint32_t>(width),
                                static_cast<std::uint32_t>(height)};
  xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  Geometry(window);
}

void XClient::Destroy(std::uint32_t window) {
  xcb_destroy_window(c_, window);
  // The root is asked because the window is gone by now, and a question about it would only bring
  // an error.
  Geometry(Root());
}

// The 0 (only_if_exists) makes the server create a name it doesn't know yet, so NONE means that
// the request itself failed.
std::uint32_t XClient::Atom(const char* name) {
  const auto reply = Owned(xcb_intern_atom_reply(
      c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Asks the way a window manager does, leaving it to the program that owns the window to close it.
// Unlike Destroy, this returns without the window necessarily being gone.
void XClient::RequestClose(std::uint32_t window) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = Atom("WM_PROTOCOLS");
  event.data.data32[0] = Atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers to the client that created the window, whatever
  // events that client selected.
  xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  // A round trip: the request has reached the server when this returns.
  Geometry(window);
}

// The position is relative to the parent window. Nothing comes back once the window no longer
// exists.
std::optional<Box> XClient::Geometry(std::uint32_t window) {
  const auto g = Owned(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
  if (!g) return std::nullopt;
  return Box{g->x, g->y, g->width, g->height};
}

// The server lists children from the bottom of the stack to the top. They are copied out before
// the reply that holds them is freed.
std::vector<std::uint32_t> XClient::Children(std::uint32_t window) {
  const auto tree = Owned(xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr));
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

std::vector<std::uint32_t> XClient::MappedTopLevels() {
  std::vector<std::uint32_t> mapped;
  for (const std::uint32_t w : Children(Root()))
    if (Viewable(w)) mapped.push_back(w);
  return mapped;
}

std::string XClient::AtomName(std::uint32_t atom) {
  const auto name = Owned(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, atom), nullptr));
  if (!name) return "?";
  // The name in the reply has no terminating zero, so its length must be passed along.
  return std::string(xcb_get_atom_name_name(name.get()),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get())));
}

std::vector<std::string> XClient::Properties(std::uint32_t window) {
  const auto list = Owned(xcb_list_properties_reply(c_, xcb_list_properties(c_, window), nullptr));
  std::vector<std::string> names;
  if (!list) return names;
  const xcb_atom_t* atoms = xcb_list_properties_atoms(list.get());
  for (int i = 0; i < xcb_list_properties_atoms_length(list.get()); ++i)
    names.push_back(AtomName(atoms[i]));
  return names;
}

bool XClient::Viewable(std::uint32_t window) {
  const auto a =
      Owned(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr));
  // Viewable asks more than mapped: each ancestor must be mapped too.
  return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool XClient::OverrideRedirect(std::uint32_t window) {
  const auto a =
      Owned(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr));
  return a && a->override_redirect;
}

std::optional<std::uint32_t> XClient::WmPid(std::uint32_t window) {
  const xcb_atom_t atom = Atom("_NET_WM_PID");
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  const auto p = Owned(xcb_get_property_reply(
      c_, xcb_get_property(c_, 0, window, atom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  // The length is in bytes, so 4 means exactly one 32-bit value. A window without the property, or
  // with one of another type, gives 0 and so no pid.
  if (!p || xcb_get_property_value_length(p.get()) != 4) return std::nullopt;
  std::uint32_t pid = 0;
  std::memcpy(&pid, xcb_get_property_value(p.get()), sizeof pid);
  return pid;
}

std::vector<std::uint32_t> XClient::TopLevelsOf(std::uint32_t pid) {
  std::vector<std::uint32_t> found;
  // Goes through the roots of every screen. A window that states no pid never matches, as an empty
  // optional differs from any number.
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c_)); it.rem; xcb_screen_next(&it)) {
    for (const std::uint32_t w : Children(it.data->root))
      if (Viewable(w) && WmPid(w) == pid) found.push_back(w);
  }
  return found;
}

int XClient::LitPixels(std::uint32_t window, Box box) {
  // A box without width or height stands for the whole window.
  if (box.width == 0 || box.height == 0) {
    const auto g = Geometry(window);
    if (!g) return 0;
    box = Box{0, 0, g->width, g->height};
  }
  const auto image = Owned(xcb_get_image_reply(
      c_,
      xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(box.x),
                    static_cast<std::int16_t>(box.y), static_cast<std::uint16_t>(box.width),
                    static_cast<std::uint16_t>(box.height), ~0u),
      nullptr));
  // The server refuses an image of a window that isn't viewable or of a box reaching outside it,
  // and that counts as 0 lit pixels.
  if (!image) return 0;
  // Depth 24 at 32 bits a pixel: blue, green, red and a byte that means nothing.
  const int length = xcb_get_image_data_length(image.get());
  // Any other pixel layout is turned away here: a 10x10 box must bring exactly 400 bytes.
  if (length != box.width * box.height * 4) return 0;
  const std::uint8_t* p = xcb_get_image_data(image.get());
  int lit = 0;
  // A pixel counts once however many of its channels are set: bytes 0, 0, 1 add one, while 0, 0, 0
  // add none whatever the fourth byte holds.
  for (int i = 0; i < length; i += 4) lit += (p[i] | p[i + 1] | p[i + 2]) != 0;
  return lit;
}

std::string XClient::Describe() {
  std::string text = "the pointer is at ";
  const auto pointer = Owned(xcb_query_pointer_reply(c_, xcb_query_pointer(c_, Root()), nullptr));
  text += pointer ? std::to_string(pointer->root_x) + "," + std::to_string(pointer->root_y)
                  : std::string("?");
  text += "; mapped windows from the top:";
  std::vector<std::uint32_t> windows = Children(Root());
  // Children come bottom first, while the text promises them from the top.
  std::reverse(windows.begin(), windows.end());
  for (const std::uint32_t w : windows) {
    if (!Viewable(w)) continue;
    // A window can vanish between these questions, so a missing geometry prints as zeros, and a
    // missing pid as 0.
    const Box g = Geometry(w).value_or(Box{});
    text += " " + Hex(w) + " (pid " + std::to_string(WmPid(w).value_or(0)) + ", " +
            std::to_string(g.width) + "x" + std::to_string(g.height) + "+" + std::to_string(g.x) +
            "+" + std::to_string(g.y) + ")";
  }
  return text;
}

void XClient::TakeEvents() {
  while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
    // The top bit marks events that a client sent with SendEvent. Left in, a sent client message
    // would read 161 instead of 33 and match no case.
    switch (e->response_type & 0x7F) {
      case XCB_BUTTON_PRESS:
        pressed_.push_back(reinterpret_cast<xcb_button_press_event_t*>(e)->event);
        break;
      case XCB_CLIENT_MESSAGE:
        // AtomName waits for a reply, and events arriving meanwhile are queued; the loop picks
        // them up before it ends.
        rootMessages_.push_back(AtomName(reinterpret_cast<xcb_client_message_event_t*>(e)->type));
        break;
      default:
        break;
    }
    std::free(e);
  }
}

// Call this before the messages of interest are sent, since the server doesn't keep them for later
// listeners. The mask replaces whatever this connection had selected on the root.
void XClient::WatchRoot() {
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c_, Root(), XCB_CW_EVENT_MASK, &mask);
  Geometry(Root());
}

std::vector<std::string> XClient::RootMessages() {
  // A round trip first: whatever reached the server before this call has then reached us.
  Geometry(Root());
  TakeEvents();
  // The list is never emptied, so each call returns the earlier messages again, oldest first.
  return rootMessages_;
}

// Each call uses up one press: after two clicks it is true twice, then false. It makes no round
// trip of its own, so a press still on its way shows up only in a later call.
bool XClient::Pressed(std::uint32_t window) {
  TakeEvents();
  const auto it = std::find(pressed_.begin(), pressed_.end(), window);
  if (it == pressed_.end()) return false;
  pressed_.erase(it);
  return true;
}

}  // namespace lv::test
