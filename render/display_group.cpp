/*
 * Finishes one step of the frame on all displays, in the order they were added, before the caller
 * starts the next; an empty group does nothing, and an exception from one display skips those
 * after it.
 */
#include "render/display_group.h"

namespace lv {

void DisplayGroup::DrawGlowSprite() {
  for (Display* d : members_) d->DrawGlowSprite();
}
void DisplayGroup::ClearBackBuffer() {
  for (Display* d : members_) d->ClearBackBuffer();
}
void DisplayGroup::PrepareText() {
  for (Display* d : members_) d->PrepareText();
}
void DisplayGroup::StartScene() {
  for (Display* d : members_) d->StartScene();
}
void DisplayGroup::DrawParticles() {
  for (Display* d : members_) d->DrawParticles();
}
void DisplayGroup::ComposeFirstHalf() {
  for (Display* d : members_) d->ComposeFirstHalf();
}
void DisplayGroup::ComposeSecondHalf() {
  for (Display* d : members_) d->ComposeSecondHalf();
}

}  // namespace lv
