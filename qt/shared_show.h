// The show of the monitor modes in which the monitors share one scene (render/monitor_modes.h):
// - span: one sky across them all, the scene at the size of the monitors' bounding box (so the
//   projection is centred on the whole), each monitor's pane drawing the part over it;
// - mirror: the scene at the lead monitor's size, drawn once on the lead's pane, and the lead's
//   picture copied into every other monitor's window by the X server (qt/mirrored_picture.h);
//   on a platform without one, every monitor's pane draws the scene itself;
// - primary: the scene on the lead monitor's pane, every other monitor black.
// The lead is the primary monitor, or the first when none of the covered ones is. Main draws
// the scene on GetDisplay(): the panes in turn, then the copies. A monitor that comes, goes or
// changes makes the saver's shows build the whole show anew. Lives on the GUI thread.
#pragma once

#include <QList>
#include <QPointer>
#include <QScreen>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/random.h"
#include "qt/mirrored_picture.h"
#include "qt/monitor_cover.h"
#include "render/monitor_modes.h"
#include "qt/monitor_pane.h"
#include "render/display_group.h"
#include "sim/scene.h"

namespace lv {

class SharedShow {
 public:
  // `covered`: the monitors to show on, none of them null. Throws RuntimeError (GraphicsError
  // mostly) when the show cannot start.
  SharedShow(MonitorMode mode, const QList<QPointer<QScreen>>& covered, SaverEnding& ending,
             QtCursorCounter& cursor, std::uint64_t seed, RenderOptions options, EndsOn endsOn,
             SceneChoices choices);

  Scene& GetScene() { return scene_; }
  Display& GetDisplay() { return group_; }

  void MakeTopmost();
  void Hide();

 private:
  void Span(const QList<QPointer<QScreen>>& covered, SaverEnding& ending, QtCursorCounter& cursor,
            RenderOptions options, EndsOn endsOn);
  void Lead(QScreen& lead, const QList<QPointer<QScreen>>& covered, bool mirror,
            SaverEnding& ending, QtCursorCounter& cursor, RenderOptions options, EndsOn endsOn);

  SeededRandom random_;
  Scene scene_;
  std::vector<std::unique_ptr<MonitorPane>> panes_;
  std::vector<std::unique_ptr<MonitorCover>> covers_;
  std::unique_ptr<MirroredPicture> copies_;
  DisplayGroup group_;
};

// The monitor the mirror and primary modes draw on: the primary one when it is covered, else
// the first.
QScreen& LeadMonitor(const QList<QPointer<QScreen>>& covered);

}  // namespace lv
