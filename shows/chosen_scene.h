// A show's scene with its own random source, the choices beyond the settings given before any
// renderer sees it. Seeds that follow each other give unrelated skies (the source mixes its
// seed), so the shows take one seed after the other.
#pragma once

#include <cstdint>

#include "base/random.h"
#include "sim/scene.h"
#include "sim/scene_choices.h"

namespace lv {

struct ChosenScene {
  ChosenScene(std::uint64_t seed, SceneChoices choices) : random(seed), scene(random) {
    scene.choices = choices;
  }
  SeededRandom random;
  Scene scene;
};

}  // namespace lv
