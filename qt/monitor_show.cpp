#include "qt/monitor_show.h"

#include "qt/monitor_set.h"
#include "render/screen_size.h"

namespace lv {

MonitorShow::SizedScene::SizedScene(QScreen& screen, std::uint64_t seed, SceneChoices choices)
    : random(seed), scene(random) {
  scene.choices = choices;
  const QSize size = DevicePixelSize(screen);
  SetScreenSize(scene, size.width(), size.height());
}

MonitorShow::MonitorShow(QScreen& screen, SaverEnding& ending, QtCursorCounter& cursor,
                         std::uint64_t seed, RenderOptions options, EndsOn endsOn,
                         SceneChoices choices)
    : sized_(screen, seed, choices), pane_(screen, ending, cursor, sized_.scene, options, endsOn) {}

void MonitorShow::FollowScreen() {
  if (const auto size = pane_.FollowScreen())
    SetScreenSize(sized_.scene, size->width(), size->height());
}

}  // namespace lv
