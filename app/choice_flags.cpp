/*
 * Describes the four choices beyond the settings and turns the text given for one into a change of
 * the run. The command line's reader and the settings file's reader both pass their texts through
 * TakeChoice, so a value meets the same rules from either source. The scene's choices and the
 * monitor mode go into ShowChoices, the clock into RenderOptions.
 */
#include "app/choice_flags.h"

#include "base/named_rows.h"
#include "settings/printable.h"
#include "sim/countdown_schedule.h"

namespace lv {

std::vector<FlagDoc> ChoiceFlags() {
  return {
      {std::string(kPaletteFlag), JoinedNames(kPalettes),
       "the colours the stars draw from (default " + std::string(StandardPalette().name) + ")"},
      {std::string(kCountdownFlag), "[HH:MM]",
       "count the last minute down to this local time, then a minute of finale; without a "
       "time, to New Year's midnight (only on 31 December)"},
      {std::string(kClockFlag), "", "show the local time in the bottom right corner"},
      {std::string(kMonitorsFlag), JoinedNames(kMonitorModes),
       "full screen on several monitors: a show of its own on each (the default), one sky "
       "across them, the same show on each, or the show on the primary one only (on Wayland, "
       "the first output)"},
  };
}

std::optional<std::string> TakeChoice(std::string_view flag, std::string_view value,
                                      ShowChoices& choices, RenderOptions& render) {
  if (flag == kPaletteFlag) {
    const NamedPalette* palette = FindByName(kPalettes, value);
    // The return comes before the assignment, so a name that is not in the table leaves the
    // earlier choice in place.
    if (!palette)
      return "--palette wants " + JoinedNames(kPalettes) + ", not " + QuotedValue(value);
    choices.scene.palette = palette;
  } else if (flag == kCountdownFlag) {
    // An empty text is a valid target of its own, a default CountdownTarget; ParseCountdownTarget
    // sees just the texts that hold something.
    const auto target = value.empty() ? CountdownTarget{} : ParseCountdownTarget(value);
    if (!target)
      return "--countdown wants a time of day HH:MM, 00:00..23:59, not " + QuotedValue(value);
    choices.scene.countdown = target;
  } else if (flag == kClockFlag) {
    // The value is not looked at: the caller has already settled that the clock is on.
    render.showClock = true;
  } else if (flag == kMonitorsFlag) {
    const MonitorModeName* mode = FindByName(kMonitorModes, value);
    if (!mode)
      return "--monitors wants " + JoinedNames(kMonitorModes) + ", not " + QuotedValue(value);
    choices.monitors = mode->mode;
  }
  return std::nullopt;
}

}  // namespace lv
