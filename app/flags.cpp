#include "app/flags.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <charconv>

#include "app/choice_flags.h"
#include "app/flag_table.h"
#include "settings/conversions.h"

namespace lv {

namespace {

constexpr const char* kUsage =
    "Usage: lumivane [flags]\n"
    "The show for the Linux screen-saver hosts: drawn on the host's window (--root,\n"
    "--window-id), in a window of its own (--window), or else full screen on every monitor\n"
    "until a click, one copy at a time. Without flags, lumivane /S runs the show full screen\n"
    "with the settings the options dialog (lumivane, no argument) stores.\n";

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

FlagEnd Bad(const std::string& what) { return {2, "", "lumivane: " + what + "\n"}; }

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::optional<std::int64_t> Whole(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ValueName(std::string_view flag) {
  for (const FlagDoc& f : Flags())
    if (f.name == flag) return f.valueName;
  return {};
}

std::string HelpText(const QCommandLineParser& parser) {
  // Qt's list of options, without its own usage line and the blank line after it.
  const QString options = parser.helpText();
  return kUsage + options.mid(options.indexOf(QLatin1Char('\n')) + 1).toStdString();
}

// The text the saver reads for a setting's flag, or what is wrong with its value.
std::variant<std::string, FlagEnd> SettingText(const SettingKey& key,
                                               const QCommandLineParser& parser) {
  const std::string flag = SettingFlag(key);
  if (key.control == Control::kBox) return DecimalText(0);
  const QString value = parser.value(Q(flag));
  if (key.control == Control::kList) {
    for (std::size_t i = 0; i < kDisplayMethods.size(); ++i)
      if (value == Q(kDisplayMethods[i].word)) return DecimalText(static_cast<std::int16_t>(i));
    return Bad("--" + flag + " wants " + ValueName(flag) + ", not " + Quoted(value));
  }
  const auto number = Whole(value.toStdString());
  if (!number || *number < key.min || *number > key.max) {
    return Bad("--" + flag + " wants a whole number " + std::to_string(key.min) + ".." +
               std::to_string(key.max) + ", not " + Quoted(value));
  }
  return DecimalText(static_cast<std::int16_t>(*number));
}

}  // namespace

bool ReadsAsFlags(const std::vector<std::string>& arguments) {
  for (const std::string& a : arguments)
    if (a.starts_with("--") || IsSingleDashHostFlag(a)) return true;
  return false;
}

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || id == 0)
    return std::nullopt;
  return id;
}

std::variant<FlagRun, FlagEnd> ReadFlags(const std::vector<std::string>& arguments,
                                         std::optional<std::string_view> xscreensaverWindow) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const FlagDoc& f : Flags())
    parser.addOption(QCommandLineOption(Q(f.name), Q(f.help), Q(f.valueName)));

  QStringList line{QStringLiteral("lumivane")};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!IsBareCountdown(arguments[i])) {
      line << Q(arguments[i]);
      continue;
    }
    // Its time only when the next argument reads as one; else midnight.
    const bool timed = i + 1 < arguments.size() && ParseCountdownTarget(arguments[i + 1]);
    line << Q(arguments[i] + "=" + (timed ? arguments[i + 1] : std::string()));
    if (timed) ++i;
  }
  if (!parser.parse(line)) return Bad(parser.errorText().toStdString());
  if (!parser.positionalArguments().isEmpty())
    return Bad("unexpected argument " + Quoted(parser.positionalArguments().front()) +
               " among the flags (see --help)");
  if (parser.isSet(Q(kHelpFlag))) return FlagEnd{0, "", HelpText(parser)};
  if (parser.isSet(Q(kVersionFlag))) return FlagEnd{0, "lumivane " LUMIVANE_VERSION "\n", ""};

  FlagRun run;
  if (parser.isSet(Q(kDelayFlag))) {
    const auto delay = Whole(parser.value(Q(kDelayFlag)).toStdString());
    if (!delay || *delay < 0)
      return Bad("--delay wants a whole number of microseconds, not " +
                 Quoted(parser.value(Q(kDelayFlag))));
  }
  for (const SettingKey& key : kSettingKeys) {
    if (!parser.isSet(Q(SettingFlag(key)))) continue;
    auto text = SettingText(key, parser);
    if (auto* bad = std::get_if<FlagEnd>(&text)) return *bad;
    run.settings.values[std::string(key.key)] = std::get<std::string>(text);
  }

  for (const FlagDoc& choice : ChoiceFlags()) {
    if (!parser.isSet(Q(choice.name))) continue;
    const std::string value =
        choice.valueName.empty() ? std::string() : parser.value(Q(choice.name)).toStdString();
    if (const auto wrong = TakeChoice(choice.name, value, run)) return Bad(*wrong);
  }

  // The last of --fps and --no-fps counts.
  for (const QString& name : parser.optionNames()) {
    if (name == Q(kFpsFlag)) run.render.showFrameRate = true;
    if (name == Q(kNoFpsFlag)) run.render.showFrameRate = false;
  }
  run.render.overlayMinWidth = kPreviewWidth;

  if (parser.isSet(Q(kWindowIdFlag))) {
    const QString value = parser.value(Q(kWindowIdFlag));
    const auto id = ParseWindowId(value.toStdString());
    if (!id) return Bad("--window-id wants a window id (decimal or 0x hex), not " + Quoted(value));
    run.target = Target::kWindowId;
    run.windowId = *id;
  } else if (parser.isSet(Q(kRootFlag))) {
    if (xscreensaverWindow) {
      const auto id = ParseWindowId(*xscreensaverWindow);
      if (!id)
        return Bad("XSCREENSAVER_WINDOW wants a window id (decimal or 0x hex), not " +
                   Quoted(Q(*xscreensaverWindow)));
      run.target = Target::kWindowId;
      run.windowId = *id;
    } else {
      run.target = Target::kRootWindow;
    }
  } else if (parser.isSet(Q(kWindowFlag))) {
    run.target = Target::kOwnWindow;
  }
  return run;
}

}  // namespace lv
