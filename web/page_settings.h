// What the page runs with: the seven settings and the choices, each under its flag's name as a
// key of the page's address (?shells=50&method=normal&palette=gold&seed=7; a flag that takes no
// value stands alone: ?no-bursts&fps), over what the settings panel keeps in the browser's
// local storage (the same form of text). A key the address gives wins over the stored one. A
// value that is not taken, or a key that is none of these, is named among the problems and
// the setting keeps its default. No browser here: the host hands in the two texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/renderer.h"
#include "settings/memory_store.h"
#include "sim/scene_choices.h"

namespace lv {

// One thing the page can be told, as the settings panel shows it.
struct PageField {
  enum class Kind { kNumber, kWords, kFlag, kText };
  std::string name;                // the key: "shells"
  Kind kind;                       // a number of a range, one of some words, on/off, a text
  std::string caption;             // English: "Shells: 5 many .. 100 few"
  int min = 0, max = 0;            // kNumber
  std::vector<std::string> words;  // kWords
  std::string initial;             // the value without any setting ("20", "easy", "" )
  bool kept = true;                // the panel keeps it (?frames= is the address's alone)
};

// In the order the panel shows them.
const std::vector<PageField>& PageFields();

// The fields as the panel's script reads them: a JSON array of objects with the members
// name, kind ("number", "words", "flag", "text"), caption, min, max, words, initial, kept.
std::string PageFieldsJson();

struct PageSettings {
  MemoryStore settings;  // the seven that were given, as the texts the saver reads
  SceneChoices scene;
  RenderOptions render;                // frame rate, clock, seed
  std::optional<std::uint64_t> seed;   // without it the clock seeds the sky
  std::optional<std::int64_t> frames;  // ?frames=K: K frames at once, then the picture holds
  // Every field's value as it runs, in the stored form, for the panel ("shells=20&method=...").
  std::string effective;
  std::vector<std::string> problems;  // one sentence each
};

// `stored`: what the panel saved; `address`: the address's query, with or without its "?".
PageSettings ReadPageSettings(std::string_view stored, std::string_view address);

// The pairs of a query text, '+' and %XX decoded; a key without '=' has an empty value and
// `bare` set.
struct QueryPair {
  std::string key, value;
  bool bare = false;
};
std::vector<QueryPair> SplitQuery(std::string_view query);

}  // namespace lv
