/*
 * Builds one scene and the windows that show it, and passes window calls on to all of them. The
 * scene is sized first and only then are the panes made, which are handed that scene. Each pane's
 * display joins group_ as it is made, so drawing on the group reaches them all; covers are given
 * no scene and stay out of the group.
 */
#include "qt/shared_show.h"

#include <QGuiApplication>
#include <QRect>

#include "qt/monitor_set.h"
#include "render/screen_size.h"

namespace lv {

// Needs a non-empty list without null entries, as front() is dereferenced when no primary is
// found.
QScreen& LeadMonitor(const QList<QPointer<QScreen>>& covered) {
  for (const QPointer<QScreen>& screen : covered)
    if (screen == QGuiApplication::primaryScreen()) return *screen;
  return *covered.front();
}

SharedShow::SharedShow(MonitorMode mode, const QList<QPointer<QScreen>>& covered,
                       SaverEnding& ending, QtCursorCounter& cursor, std::uint64_t seed,
                       RenderOptions options, EndsOn endsOn, SceneChoices choices)
    : random_(seed), scene_(random_) {
  scene_.choices = choices;
  if (mode == MonitorMode::kSpan)
    Span(covered, ending, cursor, options, endsOn);
  else
    Lead(LeadMonitor(covered), covered, mode == MonitorMode::kMirror, ending, cursor, options,
         endsOn);
}

void SharedShow::Span(const QList<QPointer<QScreen>>& covered, SaverEnding& ending,
                      QtCursorCounter& cursor, RenderOptions options, EndsOn endsOn) {
  // Starts null, and a null QRect united with an area is just that area, so the point (0, 0) is
  // not drawn in.
  QRect whole;
  for (const QPointer<QScreen>& screen : covered) whole |= DeviceArea(*screen);
  SetScreenSize(scene_, whole.width(), whole.height());
  for (const QPointer<QScreen>& screen : covered) {
    // With areas 1920 wide at x = -1920 and x = 0, whole starts at -1920 and the corners come to 0
    // and 1920.
    const QPoint corner = DeviceArea(*screen).topLeft() - whole.topLeft();
    panes_.push_back(
        std::make_unique<MonitorPane>(*screen, ending, cursor, scene_, options, endsOn, corner));
    group_.Add(panes_.back()->GetDisplay());
  }
}

void SharedShow::Lead(QScreen& lead, const QList<QPointer<QScreen>>& covered, bool mirror,
                      SaverEnding& ending, QtCursorCounter& cursor, RenderOptions options,
                      EndsOn endsOn) {
  const QSize size = DevicePixelSize(lead);
  SetScreenSize(scene_, size.width(), size.height());
  panes_.push_back(std::make_unique<MonitorPane>(lead, ending, cursor, scene_, options, endsOn));
  group_.Add(panes_.back()->GetDisplay());
  std::vector<QWindow*> copies;
  for (const QPointer<QScreen>& screen : covered) {
    if (screen == &lead) continue;
    covers_.push_back(std::make_unique<MonitorCover>(*screen, ending, cursor, endsOn));
    copies.push_back(&covers_.back()->Window());
  }
  if (!mirror || copies.empty()) return;
  copies_ = MirroredPicture::OnX11(panes_.front()->Window(), copies);
  if (copies_) {
    group_.Add(*copies_);
    return;
  }
  // No X server to copy with: every monitor draws the scene.
  covers_.clear();
  // The covers went first so that no screen has both a cover and a pane; the pointers in copies
  // are dead from here on.
  for (const QPointer<QScreen>& screen : covered) {
    if (screen == &lead) continue;
    panes_.push_back(
        std::make_unique<MonitorPane>(*screen, ending, cursor, scene_, options, endsOn));
    group_.Add(panes_.back()->GetDisplay());
  }
}

void SharedShow::MakeTopmost() {
  for (const auto& pane : panes_) pane->Window().MakeTopmost();
  for (const auto& cover : covers_) cover->Window().MakeTopmost();
}

void SharedShow::Hide() {
  for (const auto& pane : panes_) pane->Window().hide();
  for (const auto& cover : covers_) cover->Window().hide();
}

}  // namespace lv
