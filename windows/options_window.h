// The options dialog as a native Win32 window: the controls of options/dialog_layout.h at their
// places, scaled to the monitor's DPI (and again when the window moves to another monitor),
// the Japanese captions of the Qt dialog's translation under a Japanese UI language and its
// English ones otherwise, the Gothic faces Windows has. What it shows and writes is the Qt
// dialog's (options/dialog_values.h). Runs its own message loop until OK (after a write that
// went through) or Cancel or the window's close box; returns the program's status.
#pragma once

#include <cstdint>
#include <string>

#include "options/choice_lists.h"
#include "settings/store.h"

namespace lv {

// The window's class name, for tests and for finding a dialog that is already open.
inline constexpr wchar_t kOptionsWindowClass[] = L"LumivaneOptions";

// The control ids of the buttons (OK and Cancel are Windows' own, so Enter and Esc press them).
enum OptionsControlId : int {
  kOkId = 1,
  kCancelId = 2,
  kRestoreId = 100,
  kRecommendedId,
  kMethodListId,
  kFirstBoxId,  // C2, C3
  kFirstSliderId = kFirstBoxId + 2,
  kFirstNumberId = kFirstSliderId + 4,
  kPaletteListId = kFirstNumberId + 4,
  kCountdownBoxId,
  kCountdownTimeId,
  kClockBoxId,
  kMonitorsListId,
};

// owner: the window the dialog belongs to (0 for none; one that is no window counts as none).
// whyNoShow: why this machine cannot draw the show, said once over the dialog; empty when it
// can.
int RunOptionsWindow(SettingsStore& store, const ChoiceLists& lists, std::uintptr_t owner,
                     bool japanese, const std::string& whyNoShow);

// Whether the user's UI language is Japanese.
bool JapaneseUserInterface();

}  // namespace lv
