// The lead monitor's picture on the other monitors of the mirror mode, drawn once: after each
// frame's copy to the lead's screen the X server copies the lead window's pixels into every
// other monitor's window (all of them are windows of one X screen), so the scene is drawn on
// one device only. A monitor of another size gets the picture scaled to fit and centred, black
// beside it (render/fitted_copy.h), by the RENDER extension; a server without it copies the
// picture from the top-left corner. As a member of the display group that draws the scene (after
// the lead's renderer), it acts at the first half of the composition and does nothing at the other
// calls. Only on Qt's xcb platform. Lives on the GUI thread.
#pragma once

#include <QWindow>
#include <cstdint>
#include <memory>
#include <vector>

#include "interfaces/display.h"

struct xcb_connection_t;

namespace lv {

class MirroredPicture final : public Display {
 public:
  // Null where Qt has no X connection. The windows must outlive this, and have the lead's
  // visual (every saver window has).
  static std::unique_ptr<MirroredPicture> OnX11(QWindow& lead, std::vector<QWindow*> copies);
  ~MirroredPicture() override;

  void DrawGlowSprite() override {}
  void ClearBackBuffer() override {}
  void PrepareText() override {}
  void StartScene() override {}
  void DrawParticles() override {}
  void ComposeFirstHalf() override;  // the copies
  void ComposeSecondHalf() override {}

 private:
  MirroredPicture(xcb_connection_t* connection, QWindow& lead, std::vector<QWindow*> copies);
  void ScaleInto(std::uint32_t picture, int width, int height, int copyWidth, int copyHeight);

  xcb_connection_t* connection_;
  QWindow& lead_;
  std::vector<QWindow*> copies_;
  std::uint32_t gc_;
  // RENDER's pictures of the lead and of each copy; none without the extension.
  std::uint32_t leadPicture_ = 0;
  std::vector<std::uint32_t> copyPictures_;
};

}  // namespace lv
