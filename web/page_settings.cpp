/*
 * Builds the table of fields the page can be told and reads query texts against it. Two texts, the
 * stored one and the address, are split into decoded pairs; then each field picks its pair, Take
 * checks it and writes it into the settings, and EffectiveValue gives what the panel is told. The
 * table's order is the order of the panel, of the effective text and of the problems about values.
 * A refused value adds a problem and the run goes on.
 */
#include "web/page_settings.h"

#include <cstdio>
#include <utility>

#include "base/named_rows.h"
#include "settings/choice_keys.h"
#include "settings/conversions.h"
#include "settings/printable.h"
#include "settings/setting_words.h"
#include "sim/countdown_schedule.h"
#include "sim/palettes.h"

namespace lv {

namespace {

constexpr std::string_view kSeed = "seed";
constexpr std::string_view kFrames = "frames";
// The choices go by their flags' names, which are their keys in the settings file.
constexpr std::string_view kPalette = kPaletteKey;
constexpr std::string_view kCountdown = kCountdownKey;
constexpr std::string_view kFps = "fps";
constexpr std::string_view kClock = kClockKey;

PageField Field(std::string_view name, PageField::Kind kind, std::string caption) {
  PageField f;
  f.name = name;
  f.kind = kind;
  f.caption = std::move(caption);
  return f;
}

// Takes the saver's settings from kSettingKeys first, then adds the page's own choices. A field
// added here also needs a branch in Take, or its value is accepted without effect.
std::vector<PageField> MakeFields() {
  std::vector<PageField> fields;
  for (const SettingKey& key : kSettingKeys) {
    PageField f = Field(SettingFlag(key), PageField::Kind::kFlag, std::string(key.caption));
    if (key.control == Control::kBar) {
      f.kind = PageField::Kind::kNumber;
      f.caption += ": " + std::to_string(key.min) + " " + std::string(key.minSense) + " .. " +
                   std::to_string(key.max) + " " + std::string(key.maxSense);
      f.min = key.min;
      f.max = key.max;
      f.initial = std::to_string(key.saverDefault);
    } else if (key.control == Control::kList) {
      f.kind = PageField::Kind::kWords;
      for (const DisplayMethod& m : kDisplayMethods) f.words.emplace_back(m.word);
      // For a list the default is an index into the words, so they must be filled in first; a
      // default of 1 picks the second word.
      f.initial = f.words[static_cast<std::size_t>(key.saverDefault)];
    } else {
      // Such a flag switches its setting off, as no-bursts does, so the caption says what ticking
      // it means.
      f.caption += " off";
    }
    fields.push_back(std::move(f));
  }
  PageField palette = Field(kPalette, PageField::Kind::kWords, "Colours");
  for (const NamedPalette& p : kPalettes) palette.words.emplace_back(p.name);
  palette.initial = std::string(StandardPalette().name);
  fields.push_back(std::move(palette));
  fields.push_back(
      Field(kSeed, PageField::Kind::kText, "Seed (the same sky every time; empty: a new one)"));
  fields.push_back(Field(kFps, PageField::Kind::kFlag, "Frame rate"));
  fields.push_back(Field(kClock, PageField::Kind::kFlag, "Clock"));
  fields.push_back(Field(kCountdown, PageField::Kind::kText, "Countdown to HH:MM (empty: none)"));
  PageField frames = Field(kFrames, PageField::Kind::kText, "Frames, then hold");
  // Not kept means that a stored value is ignored and that the effective text leaves the field
  // out.
  frames.kept = false;
  fields.push_back(std::move(frames));
  return fields;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns '+' into a blank and %XX into its byte: %3A is 3 * 16 + 10 = 58, a colon. A '%' without
// two hex digits after it stays as written, so "50%" comes through unchanged.
std::string Decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Reads one field's value into the settings, or says what is wrong with it.
std::optional<std::string> Take(const PageField& field, const QueryPair& pair, PageSettings& page) {
  const std::string wrong = field.name + " wants ";
  if (field.kind == PageField::Kind::kFlag) {
    // A flag counts as given by its presence: "fps", "fps=" and "fps=1" all pass, and "fps=0" is
    // refused.
    if (!pair.bare && !pair.value.empty() && pair.value != "1")
      return field.name + " takes no value, not " + QuotedValue(pair.value);
  }
  for (const SettingKey& key : kSettingKeys) {
    if (SettingFlag(key) != field.name) continue;
    const auto text = SettingTextOf(key, pair.value);
    if (!text) return wrong + SettingWants(key) + ", not " + QuotedValue(pair.value);
    // The value is filed under the saver's key, not the flag's name: shells=50 is stored as O1
    // with the text "50".
    page.settings.values[std::string(key.key)] = *text;
    return std::nullopt;
  }
  if (field.name == kPalette) {
    // The palette is assigned only after the name is found, so a refused name leaves the default
    // in place.
    const NamedPalette* palette = FindByName(kPalettes, pair.value);
    if (!palette) return wrong + JoinedNames(kPalettes) + ", not " + QuotedValue(pair.value);
    page.scene.palette = palette;
  } else if (field.name == kSeed) {
    page.seed = WholeNumber<std::uint64_t>(pair.value);
    if (!page.seed) return wrong + "a whole number 0..2^64-1, not " + QuotedValue(pair.value);
  } else if (field.name == kFrames) {
    page.frames = WholeNumber<std::int64_t>(pair.value);
    if (!page.frames || *page.frames < 1) {
      // A 0 parses as a number and would otherwise stay here, and PageShow takes any value present
      // as the order to run in batches and hold.
      page.frames.reset();
      return wrong + "a whole number 1 or more, not " + QuotedValue(pair.value);
    }
  } else if (field.name == kCountdown) {
    page.scene.countdown =
        pair.value.empty() ? CountdownTarget{} : ParseCountdownTarget(pair.value);
    if (!page.scene.countdown)
      return wrong + "a time of day HH:MM, 00:00..23:59, not " + QuotedValue(pair.value);
  } else if (field.name == kFps) {
    page.render.showFrameRate = true;
  } else if (field.name == kClock) {
    page.render.showClock = true;
  }
  return std::nullopt;
}

// The value as the stored form writes it, or nothing when the field is left as it is.
std::optional<std::string> EffectiveValue(const PageField& field, const QueryPair* pair,
                                          bool taken) {
  // A refused value counts like an absent one: the field shows its initial value, or drops out of
  // the text when it has none.
  if (!pair || !taken) {
    return field.initial.empty() ? std::nullopt : std::optional<std::string>(field.initial);
  }
  // The empty string for a flag still means that it is on; the caller then writes the name without
  // '='.
  return field.kind == PageField::Kind::kFlag ? std::string() : pair->value;
}

// Quotes the text and escapes what JSON forbids inside a string: quotes, backslashes and control
// characters. Other bytes, UTF-8 among them, pass unchanged.
std::string Json(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + '"';
}

const char* KindName(PageField::Kind kind) {
  switch (kind) {
    case PageField::Kind::kNumber:
      return "number";
    case PageField::Kind::kWords:
      return "words";
    case PageField::Kind::kFlag:
      return "flag";
    case PageField::Kind::kText:
      break;
  }
  return "text";
}

}  // namespace

std::string PageFieldsJson() {
  std::string json = "[";
  for (const PageField& f : PageFields()) {
    // Only the opening bracket is there before the first object, so a longer text means a comma is
    // due.
    if (json.size() > 1) json += ',';
    json += "{\"name\":" + Json(f.name) + ",\"kind\":\"" + KindName(f.kind) +
            "\",\"caption\":" + Json(f.caption) + ",\"min\":" + std::to_string(f.min) +
            ",\"max\":" + std::to_string(f.max) + ",\"words\":[";
    for (std::size_t i = 0; i < f.words.size(); ++i) json += (i ? "," : "") + Json(f.words[i]);
    json += "],\"initial\":" + Json(f.initial) + ",\"kept\":" + (f.kept ? "true" : "false") + "}";
  }
  return json + "]";
}

// Built on the first call and kept for the whole run, so references to the fields stay valid.
const std::vector<PageField>& PageFields() {
  static const std::vector<PageField> kFields = MakeFields();
  return kFields;
}

// Cuts at '&' and at the first '=' before decoding, so an encoded %26 or %3D stays part of its
// value. "a=b=c" gives the key a with the value "b=c", and the empty parts of "a&&b" are skipped.
std::vector<QueryPair> SplitQuery(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::vector<QueryPair> pairs;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
      pairs.push_back({Decoded(part), "", true});
    } else {
      pairs.push_back({Decoded(part.substr(0, eq)), Decoded(part.substr(eq + 1)), false});
    }
  }
  return pairs;
}

PageSettings ReadPageSettings(std::string_view stored, std::string_view address) {
  PageSettings page;
  const auto fromStore = SplitQuery(stored);
  const auto fromAddress = SplitQuery(address);
  // The last of repeated keys wins: shells=50&shells=70 gives 70. The pointer leads into the
  // vectors above, which must stay unchanged while it is used.
  const auto last = [](const std::vector<QueryPair>& pairs, std::string_view key) {
    const QueryPair* found = nullptr;
    for (const QueryPair& p : pairs)
      if (p.key == key) found = &p;
    return found;
  };
  // Unknown keys are named first, one problem for each occurrence. A stored "frames" is a known
  // key, so it is passed over without a problem.
  for (const auto* pairs : {&fromStore, &fromAddress}) {
    for (const QueryPair& p : *pairs) {
      bool known = false;
      for (const PageField& f : PageFields()) known = known || f.name == p.key;
      if (!known) {
        page.problems.push_back("unknown setting " + QuotedValue(p.key) +
                                (pairs == &fromStore ? " among the saved settings" : ""));
      }
    }
  }
  for (const PageField& field : PageFields()) {
    const QueryPair* pair = last(fromAddress, field.name);
    const bool fromAddressHere = pair != nullptr;
    // The store is asked only when the address lacks the key. A bad address value therefore gives
    // the default, not the stored value: stored shells=60 with shells=500 in the address runs with
    // 20.
    if (!pair && field.kept) pair = last(fromStore, field.name);
    bool taken = false;
    if (pair) {
      const auto problem = Take(field, *pair, page);
      taken = !problem;
      if (problem) {
        page.problems.push_back(*problem + (fromAddressHere ? "" : " (among the saved settings)") +
                                "; left at its default");
      }
    }
    if (!field.kept) continue;
    if (const auto value = EffectiveValue(field, pair, taken)) {
      if (!page.effective.empty()) page.effective += '&';
      page.effective += field.name;
      if (field.kind != PageField::Kind::kFlag) page.effective += "=" + *value;
    }
  }
  // The renderer gets the same seed as the show; with none given, both stay empty.
  page.render.seed = page.seed;
  return page;
}

}  // namespace lv
