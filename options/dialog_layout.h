// Where each control of the options dialog sits, in twips (15 to a pixel), the colour of its
// text (0xRRGGBB) and its caption; no toolkit here, so the Qt dialog and the native Windows
// one read the same table. The captions are the English ones; the Japanese come from
// translations/options_ja.ts. The places are those of the Japanese layout, which English keeps
// but for the buttons' widths: a longer English caption takes room that is empty in both.
// The seven settings' controls keep their places; the choices' strip below them pushed only
// the button row down, so that OK and Cancel stay the window's last row.
#pragma once

#include <array>
#include <cstdint>

#include "settings/setting_keys.h"

// Marks a caption for lupdate (as Qt's own macro does), without needing Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace lv {

struct Twips {
  int left, top, width, height;
};

// The label that names a setting, and the colour its control's text shares.
struct SettingLabel {
  const char* caption;
  Twips place;
  std::uint32_t colour;
};

struct SliderRow {
  SettingLabel label;
  Twips number;  // the box that shows the slider's value
  Twips slider;
};

struct BoxRow {
  SettingIndex setting;
  SettingLabel label;
  const char* caption;
  Twips box;
};

struct ButtonRow {
  const char* name;
  const char* caption;
  Twips place;
  int englishWidth;  // twips
};

// The inside of the window.
inline constexpr int kWindowWidth = 5220;
inline constexpr int kWindowHeight = 5385;

// White and centred; its caption is written beside the window's title, in the dialog's code.
inline constexpr Twips kHeading{120, 120, 4935, 255};

inline constexpr SettingLabel kMethodLabel{
    QT_TRANSLATE_NOOP("lv::OptionsDialog", "Display method"), {120, 600, 1935, 255}, 0xFFC0C0};
// The list reaches 360 twips further left than the label's column would allow: its longest
// names need 167 pixels in either language. Nothing sits in the space it takes.
inline constexpr Twips kMethodList{2160, 600, 2895, 300};
// In the order of C1's values.
inline constexpr std::array<const char*, 4> kMethodNames{
    QT_TRANSLATE_NOOP("lv::OptionsDialog", "No tails, fast (2 polygons)"),
    QT_TRANSLATE_NOOP("lv::OptionsDialog", "Tails, fast (2 polygons)"),
    QT_TRANSLATE_NOOP("lv::OptionsDialog", "Tails, quality first (4 polygons)"),
    QT_TRANSLATE_NOOP("lv::OptionsDialog", "Tails, old style (4 polygons)"),
};

inline constexpr std::array<BoxRow, 2> kBoxes{{
    {kBursts,
     {QT_TRANSLATE_NOOP("lv::OptionsDialog", "Burst flashes"), {120, 960, 2055, 255}, 0xFFE0C0},
     QT_TRANSLATE_NOOP("lv::OptionsDialog", "Show"),
     {2520, 960, 2415, 255}},
    {kTexture,
     {QT_TRANSLATE_NOOP("lv::OptionsDialog", "Glow texture"), {120, 1320, 2055, 255}, 0xFFFFC0},
     QT_TRANSLATE_NOOP("lv::OptionsDialog", "Use"),
     {2520, 1320, 2415, 255}},
}};

// O1..O4.
inline constexpr std::array<SliderRow, 4> kSliders{{
    {{QT_TRANSLATE_NOOP("lv::OptionsDialog", "Shells (many ⇔ few)"),
      {120, 1800, 2055, 255},
      0xC0FFC0},
     {2520, 1800, 495, 270},
     {3000, 1800, 2055, 255}},
    {{QT_TRANSLATE_NOOP("lv::OptionsDialog", "View time (short ⇔ long)"),
      {120, 2160, 2295, 255},
      0xC0FFFF},
     {2520, 2160, 495, 270},
     {3000, 2160, 2055, 255}},
    {{QT_TRANSLATE_NOOP("lv::OptionsDialog", "Trails (long ⇔ short)"),
      {120, 2520, 1935, 255},
      0xC0C0FF},
     {2520, 2520, 495, 270},
     {3000, 2520, 2055, 255}},
    {{QT_TRANSLATE_NOOP("lv::OptionsDialog", "Speed (fast ⇔ slow)"),
      {120, 2880, 1935, 255},
      0xFFC0FF},
     {2520, 2880, 495, 270},
     {3000, 2880, 2055, 255}},
}};

// The choices beyond the seven settings, a group of rows below the sliders as the sliders are
// below the boxes; the labels' colours go on round the pastel circle from the last slider's.
// The lists' items (the palettes, the monitor modes) are given to the dialog by the program.
inline constexpr SettingLabel kPaletteLabel{
    QT_TRANSLATE_NOOP("lv::OptionsDialog", "Palette"), {120, 3360, 1935, 255}, 0xFFC0C0};
inline constexpr Twips kPaletteList{2520, 3360, 2535, 300};
inline constexpr SettingLabel kCountdownLabel{
    QT_TRANSLATE_NOOP("lv::OptionsDialog", "Countdown"), {120, 3720, 1935, 255}, 0xFFE0C0};
inline constexpr const char* kCountdownCaption = QT_TRANSLATE_NOOP("lv::OptionsDialog", "Count to");
inline constexpr Twips kCountdownBox{2520, 3720, 1455, 255};
inline constexpr Twips kCountdownTime{4095, 3720, 960, 300};  // HH:MM
inline constexpr SettingLabel kClockLabel{
    QT_TRANSLATE_NOOP("lv::OptionsDialog", "Clock"), {120, 4080, 1935, 255}, 0xFFFFC0};
inline constexpr const char* kClockCaption = QT_TRANSLATE_NOOP("lv::OptionsDialog", "Show");
inline constexpr Twips kClockBox{2520, 4080, 2415, 255};
inline constexpr SettingLabel kMonitorsLabel{
    QT_TRANSLATE_NOOP("lv::OptionsDialog", "Monitors"), {120, 4440, 1935, 255}, 0xC0FFC0};
inline constexpr Twips kMonitorsList{2520, 4440, 2535, 300};

// "Recommended" grows to the right, short of OK.
inline constexpr ButtonRow kRestoreButton{
    "restoreButton", QT_TRANSLATE_NOOP("lv::OptionsDialog", "Restore"), {120, 4920, 975, 375}, 975};
inline constexpr ButtonRow kRecommendedButton{"recommendedButton",
                                              QT_TRANSLATE_NOOP("lv::OptionsDialog", "Recommended"),
                                              {1200, 4920, 975, 375},
                                              1200};
inline constexpr ButtonRow kOkButton{
    "okButton", QT_TRANSLATE_NOOP("lv::OptionsDialog", "OK"), {2880, 4920, 975, 375}, 975};
inline constexpr ButtonRow kCancelButton{
    "cancelButton", QT_TRANSLATE_NOOP("lv::OptionsDialog", "Cancel"), {4080, 4920, 975, 375}, 975};

}  // namespace lv
