/*
 * Builds the settings dialog from the layout tables, fills it from the store, and writes the
 * choices back on OK. Run creates the window and pumps messages; Receive ties the window to its
 * object and passes messages to Handle. Make records the controls in controls_, which Place reads
 * for positions and fonts and Handle for colours. The controls themselves hold the values being
 * edited, so presets and slider moves reach the store only through Ok.
 */
#include "windows/options_window.h"

#include "windows/win32.h"
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "options/dialog_layout.h"
#include "options/dialog_values.h"
#include "settings/setting_keys.h"
#include "windows/dpi.h"
#include "windows/font_faces.h"
#include "windows/wide_text.h"

namespace lv {
namespace {

// The comment tells apart equal source texts: "Lumivane Plus Settings" is looked up both as
// "window title" and as "heading".
struct Caption {
  std::string_view source, comment, translation;
};

// The Qt dialog's Japanese translation (options/translations/options_ja.ts), made into rows
// at build time.
constexpr Caption kJapanese[] = {
#include "captions_ja.inc"
};

// The enumerators index fonts_, so their order has to match the list of fonts built in Place.
enum class Face { kProportional, kFixed, kList };

// The place stays in unscaled twips, so a change of DPI computes from the original numbers and
// rounding does not add up.
struct Control {
  HWND window;
  Twips place;
  Face face;
  COLORREF colour;  // its text's, on black; CLR_INVALID: the platform's colours
};

// COLORREF has red in its low byte, so 0xFF8000 (red FF, green 80) becomes 0x0080FF.
COLORREF FromRgb(std::uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The window keeps a raw pointer to this object, and the object keeps references to the store and
// the lists: both must outlive it, and it must outlive the window.
class OptionsWindow {
 public:
  OptionsWindow(SettingsStore& store, const ChoiceLists& lists, bool japanese)
      : store_(store), lists_(lists), japanese_(japanese) {
    proportionalFace_ = FirstFace(kProportionalGothicFaces);
    fixedFace_ = FirstFace(kFixedGothicFaces);
  }
  OptionsWindow(const OptionsWindow&) = delete;
  OptionsWindow& operator=(const OptionsWindow&) = delete;
  ~OptionsWindow() {
    for (HFONT font : fonts_) DeleteObject(font);
    DeleteObject(black_);
  }

  // Returns 1 when the window can't be created, else 0 once the loop ends, whether the user
  // pressed OK or cancelled.
  int Run(HWND owner, const std::string& whyNoShow) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &OptionsWindow::Receive;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = black_;
    windowClass.lpszClassName = kOptionsWindowClass;
    RegisterClassExW(&windowClass);

    const std::wstring title = Wide(Tr("Lumivane Plus Settings", "window title"));
    // The 400 by 400 size is provisional until Place runs. The last argument hands this object to
    // Receive.
    window_ =
        CreateWindowExW(WS_EX_CONTROLPARENT, kOptionsWindowClass, title.c_str(), kStyle,
                        CW_USEDEFAULT, CW_USEDEFAULT, 400, 400, owner, nullptr, instance, this);
    if (!window_) return 1;
    MakeControls();
    Fill();
    // The DPI can be asked for only once the window exists, and placing before showing lets it
    // appear at its final size.
    Place(WindowDpi(window_));
    ShowWindow(window_, SW_SHOWNORMAL);
    if (const std::string why = store_.ReadFailure(); !why.empty()) {
      // Said once, over the dialog: the values shown are the defaults, not the user's.
      Problem(Tr("Cannot read the settings file. Showing the default values."), why);
    }
    if (!whyNoShow.empty()) {
      const std::wstring text = Wide(whyNoShow);
      MessageBoxW(window_, text.c_str(), Wide(Tr("Lumivane Plus Settings", "window title")).c_str(),
                  MB_OK | MB_ICONWARNING);
    }

    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      // Gives this ordinary window a dialog's keyboard handling: Tab moves the focus, and Enter
      // and Esc arrive as WM_COMMAND. A message taken here must not be dispatched again.
      if (IsDialogMessageW(window_, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return 0;
  }

 private:
  // Used both to create the window and to compute its frame in Place, so the client area comes out
  // at the intended size. Without WS_THICKFRAME the user can't resize it.
  static constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

  // Source and comment must both match exactly; a caption without a row is shown in its source
  // text.
  std::string Tr(std::string_view source, std::string_view comment = {}) const {
    if (japanese_) {
      for (const Caption& caption : kJapanese) {
        if (caption.source == source && caption.comment == comment)
          return std::string(caption.translation);
      }
    }
    return std::string(source);
  }

  // The control starts as one pixel at the corner; Place gives it its rectangle and font. For a
  // child window the menu parameter carries the control id.
  HWND Make(const wchar_t* windowClass, const std::string& text, DWORD style, int id, Twips place,
            Face face, COLORREF colour, DWORD extended = 0) {
    HWND control =
        CreateWindowExW(extended, windowClass, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0,
                        0, 1, 1, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        GetModuleHandleW(nullptr), nullptr);
    controls_.push_back({control, place, face, colour});
    return control;
  }
  HWND Label(const SettingLabel& label) {
    // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    return Make(L"STATIC", Tr(label.caption), SS_LEFTNOWORDWRAP | SS_NOPREFIX, -1, label.place,
                Face::kProportional, FromRgb(label.colour));
  }
  HWND List(int id, Twips place) {
    // The height is the closed list's; the open one drops below it.
    place.height *= 8;
    return Make(L"COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, id, place, Face::kList,
                CLR_INVALID);
  }
  // An auto check box flips its own mark when clicked, so no handler has to set it.
  HWND Box(int id, const char* caption, Twips place, std::uint32_t colour) {
    return Make(L"BUTTON", Tr(caption), BS_AUTOCHECKBOX | WS_TABSTOP, id, place, Face::kFixed,
                FromRgb(colour));
  }
  // The lists are made without CBS_SORT, so an item's index is its position in the source list.
  // Fill and the Current functions rely on that.
  void AddItem(HWND list, const std::string& text) {
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  }

  // Top to bottom, which is also the order the Tab key follows.
  void MakeControls() {
    Make(L"STATIC", Tr("Lumivane Plus Settings", "heading"), SS_CENTER | SS_NOPREFIX, -1, kHeading,
         Face::kProportional, RGB(255, 255, 255));
    Label(kMethodLabel);
    methodList_ = List(kMethodListId, kMethodList);
    for (const char* name : kMethodNames) AddItem(methodList_, Tr(name));
    // boxes_ has two places, and SetValues takes the first for kBursts and the second for
    // kTexture, so the rows of kBoxes must keep that order.
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
      Label(kBoxes[i].label);
      boxes_[i] = Box(kFirstBoxId + static_cast<int>(i), kBoxes[i].caption, kBoxes[i].box,
                      kBoxes[i].label.colour);
    }
    for (std::size_t i = 0; i < kSliderCount; ++i) {
      const SliderRow& row = kSliders[i];
      Label(row.label);
      // A display of the slider beside it: read-only, no frame, no tab stop.
      numbers_[i] = Make(L"EDIT", "0", ES_RIGHT | ES_READONLY, kFirstNumberId + static_cast<int>(i),
                         row.number, Face::kFixed, FromRgb(row.label.colour));
      sliders_[i] =
          Make(L"SCROLLBAR", "", SBS_HORZ | WS_TABSTOP, kFirstSliderId + static_cast<int>(i),
               row.slider, Face::kFixed, CLR_INVALID);
      // One index serves the slider, its number box, its setting key and its place in
      // DialogValues, so these tables have to stay in the same order.
      const SettingKey& key = kSettingKeys[i];
      // The page size is 0, so the thumb can reach key.max; with a page of 10 it would stop at
      // key.max - 9.
      SCROLLINFO range{sizeof range, SIF_RANGE | SIF_PAGE, key.min, key.max, 0, 0, 0};
      SetScrollInfo(sliders_[i], SB_CTL, &range, FALSE);
    }
    Label(kPaletteLabel);
    paletteList_ = List(kPaletteListId, kPaletteList);
    for (const ChoiceItem& item : lists_.palettes) AddItem(paletteList_, item.name);
    Label(kCountdownLabel);
    countdownBox_ = Box(kCountdownBoxId, kCountdownCaption, kCountdownBox, kCountdownLabel.colour);
    countdownTime_ = Make(DATETIMEPICK_CLASSW, "", DTS_TIMEFORMAT | DTS_UPDOWN | WS_TABSTOP,
                          kCountdownTimeId, kCountdownTime, Face::kList, CLR_INVALID);
    // A 24-hour clock without seconds; the quotes make the colon literal text.
    SendMessageW(countdownTime_, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH':'mm"));
    Label(kClockLabel);
    clockBox_ = Box(kClockBoxId, kClockCaption, kClockBox, kClockLabel.colour);
    Label(kMonitorsLabel);
    monitorsList_ = List(kMonitorsListId, kMonitorsList);
    for (const ChoiceItem& item : lists_.monitorModes) AddItem(monitorsList_, item.name);

    for (const ButtonRow* row :
         {&kRestoreButton, &kRecommendedButton, &kOkButton, &kCancelButton}) {
      Twips place = row->place;
      // Works on a copy of the place, so just the width differs for the English caption and the
      // left edge stays.
      if (!japanese_) place.width = row->englishWidth;
      // The row is recognised by its address, so the loop must point at the layout constants
      // themselves, not at copies.
      const int id = row == &kOkButton        ? kOkId
                     : row == &kCancelButton  ? kCancelId
                     : row == &kRestoreButton ? kRestoreId
                                              : kRecommendedId;
      Make(L"BUTTON", Tr(row->caption),
           (id == kOkId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, id, place, Face::kFixed,
           CLR_INVALID);
    }
  }

  // Has to follow MakeControls: positions and selections take effect only once the ranges and the
  // list items exist.
  void Fill() {
    SetValues(ShownValues(store_));
    const DialogChoices shown = ShownChoices(store_, lists_);
    SendMessageW(paletteList_, CB_SETCURSEL, shown.palette, 0);
    SendMessageW(monitorsList_, CB_SETCURSEL, shown.monitors, 0);
    const TimeOfDay time = shown.countdown.value_or(TimeOfDay{});
    SYSTEMTIME at{};
    // The picker needs a valid date as well, so today's is filled in; CurrentChoices reads back
    // just the hour and the minute.
    GetLocalTime(&at);
    at.wHour = static_cast<WORD>(time.hour);
    at.wMinute = static_cast<WORD>(time.minute);
    at.wSecond = 0;
    SendMessageW(countdownTime_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&at));
    Check(countdownBox_, shown.countdown.has_value());
    // Setting the check mark by message sends no WM_COMMAND, so the picker's state is set here
    // too.
    EnableWindow(countdownTime_, shown.countdown.has_value());
    Check(clockBox_, shown.clock);
  }

  static void Check(HWND box, bool on) {
    SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  static bool Checked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

  // Serves both the first filling and the presets. Palette, countdown, clock and monitors are left
  // as they are.
  void SetValues(const DialogValues& values) {
    for (std::size_t i = 0; i < kSliderCount; ++i)
      SetScrollPos(sliders_[i], SB_CTL, values[i], TRUE);
    SendMessageW(methodList_, CB_SETCURSEL, static_cast<WPARAM>(values[kMethod]), 0);
    Check(boxes_[0], values[kBursts] == 1);
    Check(boxes_[1], values[kTexture] == 1);
    // Setting a scroll position from code sends no WM_HSCROLL, so the numbers are refreshed here.
    ShowSliderValues();
  }

  // The inverse of SetValues, with the same index and box order.
  DialogValues CurrentValues() const {
    DialogValues values{};
    for (std::size_t i = 0; i < kSliderCount; ++i)
      values[i] = static_cast<std::int16_t>(GetScrollPos(sliders_[i], SB_CTL));
    values[kMethod] = static_cast<std::int16_t>(SendMessageW(methodList_, CB_GETCURSEL, 0, 0));
    values[kBursts] = Checked(boxes_[0]) ? 1 : 0;
    values[kTexture] = Checked(boxes_[1]) ? 1 : 0;
    return values;
  }

  DialogChoices CurrentChoices() const {
    DialogChoices choices;
    choices.palette = static_cast<std::size_t>(SendMessageW(paletteList_, CB_GETCURSEL, 0, 0));
    // An unticked box leaves the countdown empty, whatever time the disabled picker still shows.
    if (Checked(countdownBox_)) {
      SYSTEMTIME at{};
      SendMessageW(countdownTime_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&at));
      choices.countdown = TimeOfDay{at.wHour, at.wMinute};
    }
    choices.clock = Checked(clockBox_);
    choices.monitors = static_cast<std::size_t>(SendMessageW(monitorsList_, CB_GETCURSEL, 0, 0));
    return choices;
  }

  // Whichever slider moved, all four number boxes are rewritten.
  void ShowSliderValues() {
    for (std::size_t i = 0; i < kSliderCount; ++i)
      SetWindowTextW(numbers_[i], Wide(SliderText(GetScrollPos(sliders_[i], SB_CTL))).c_str());
  }

  // A scroll bar control only reports what the user asked for; its thumb stays put until the new
  // position is set here. A handle that is none of the sliders changes nothing.
  void Scroll(HWND slider, int request) {
    for (std::size_t i = 0; i < kSliderCount; ++i) {
      if (sliders_[i] != slider) continue;
      const SettingKey& key = kSettingKeys[i];
      SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(slider, SB_CTL, &info);
      int value = info.nPos;
      switch (request) {
        case SB_LINELEFT:
          value -= 1;
          break;
        case SB_LINERIGHT:
          value += 1;
          break;
        case SB_PAGELEFT:
          value -= key.largeStep;
          break;
        case SB_PAGERIGHT:
          value += key.largeStep;
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          // The position in the message itself has 16 bits; nTrackPos has the full 32.
          value = info.nTrackPos;
          break;
        case SB_LEFT:
          value = key.min;
          break;
        case SB_RIGHT:
          value = key.max;
          break;
        default:
          // Other requests, such as SB_ENDSCROLL when the mouse button is let go, move nothing.
          return;
      }
      // Steps may overshoot: SB_LINERIGHT at key.max gives key.max + 1, which is brought back to
      // key.max.
      SetScrollPos(slider, SB_CTL, std::clamp<int>(value, key.min, key.max), TRUE);
      ShowSliderValues();
    }
  }

  void Ok() {
    try {
      store_.WriteAll(OkTexts(CurrentValues(), CurrentChoices(), lists_));
    } catch (const std::runtime_error& error) {
      // Nothing was stored; the controls keep their values, so the user can try again or cancel.
      Problem(Tr("Could not save the settings."), error.what());
      return;
    }
    // Leads to WM_DESTROY, whose quit message ends the loop in Run.
    DestroyWindow(window_);
  }

  void Problem(const std::string& headline, const std::string& details) {
    const std::wstring text = Wide(headline + "\n\n" + details);
    // Reading the title back from the window gives the box the caption already in the user's
    // language.
    wchar_t title[128] = {};
    GetWindowTextW(window_, title, 128);
    MessageBoxW(window_, text.c_str(), title, MB_OK | MB_ICONERROR);
  }

  // The fonts and places at this DPI: 9 points, bold but for the lists, at 96 dpi the 12 pixels
  // the twips were drawn for.
  void Place(UINT dpi) {
    for (HFONT font : fonts_) DeleteObject(font);
    const auto font = [&](const std::wstring& face, int weight) {
      // At 144 dpi this is -18, a character height of 18 pixels.
      return CreateFontW(-MulDiv(12, static_cast<int>(dpi), 96), 0, 0, 0, weight, FALSE, FALSE,
                         FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    };
    // In the order of Face: proportional, fixed, list.
    fonts_ = {font(proportionalFace_, FW_BOLD), font(fixedFace_, FW_BOLD),
              font(proportionalFace_, FW_NORMAL)};
    const auto px = [dpi](int twips) {
      // 15 twips are a pixel at 96 dpi, so 300 twips give 20 pixels there and 30 at 144 dpi.
      return static_cast<int>(std::lround(twips / 15.0 * dpi / 96.0));
    };
    for (const Control& c : controls_) {
      const int left = px(c.place.left);
      const int top = px(c.place.top);
      // The size is the difference of two rounded edges, so controls that share an edge in twips
      // also share it in pixels. At 96 dpi, left 22 and width 22 round to edges 1 and 3, a width
      // of 2; rounding the width alone would give 1.
      MoveWindow(c.window, left, top, px(c.place.left + c.place.width) - left,
                 px(c.place.top + c.place.height) - top, FALSE);
      SendMessageW(c.window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[static_cast<int>(c.face)]),
                   FALSE);
    }
    // This is the client area; the frame for the DPI is added around it to get the window's size.
    RECT frame{0, 0, px(kWindowWidth), px(kWindowHeight)};
    AdjustWindowRectForDpi(&frame, kStyle, 0, dpi);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The moves and font changes above ask for no redraw, so a repaint is requested once at the
    // end.
    InvalidateRect(window_, nullptr, TRUE);
  }

  // Null for a window that Make did not create; Handle then leaves the colours to the system.
  const Control* Find(HWND window) const {
    for (const Control& c : controls_) {
      if (c.window == window) return &c;
    }
    return nullptr;
  }

  // Cases that return are finished; those that break go on to the default procedure.
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      // The brush returned paints the control's background, while the DC's colours apply to its
      // text. Read-only edits, such as the number boxes, ask through WM_CTLCOLORSTATIC.
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORBTN: {
        const Control* c = Find(reinterpret_cast<HWND>(lParam));
        if (!c || c->colour == CLR_INVALID) break;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, c->colour);
        SetBkColor(dc, RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(black_);
      }
      case WM_HSCROLL:
        Scroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return 0;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case kOkId:
            Ok();
            return 0;
          // Esc arrives here too. The close box instead reaches DefWindowProcW, which destroys the
          // window on WM_CLOSE, so neither way writes anything.
          case kCancelId:
            DestroyWindow(window_);
            return 0;
          case kRestoreId:
            SetValues(kRestorePreset);
            return 0;
          case kRecommendedId:
            SetValues(kRecommendedPreset);
            return 0;
          case kCountdownBoxId:
            // The box has already flipped when this arrives, so its new state is read.
            EnableWindow(countdownTime_, Checked(countdownBox_));
            return 0;
          default:
            break;
        }
        break;
      case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        // The suggested rectangle comes first, as it settles the position on the new monitor;
        // Place then sets the exact size without moving the window.
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Place(HIWORD(wParam));
        return 0;
      }
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
  }

  // WM_NCCREATE brings the object's pointer, which is kept in the window's user data. Messages
  // sent before it find none and get the default handling. window_ is set here because Handle
  // already needs it before CreateWindowExW returns.
  static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* self =
          static_cast<OptionsWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      self->window_ = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<OptionsWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
  }

  SettingsStore& store_;
  const ChoiceLists& lists_;
  bool japanese_;
  std::wstring proportionalFace_, fixedFace_;
  HBRUSH black_ = CreateSolidBrush(RGB(0, 0, 0));
  std::vector<HFONT> fonts_;  // by Face
  HWND window_ = nullptr;
  std::vector<Control> controls_;
  HWND methodList_ = nullptr;
  std::array<HWND, 2> boxes_{};
  std::array<HWND, kSliderCount> numbers_{}, sliders_{};
  HWND paletteList_ = nullptr, countdownBox_ = nullptr, countdownTime_ = nullptr,
       clockBox_ = nullptr, monitorsList_ = nullptr;
};

}  // namespace

// Compares the primary language alone, so the sublanguage doesn't matter.
bool JapaneseUserInterface() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE; }

int RunOptionsWindow(SettingsStore& store, const ChoiceLists& lists, std::uintptr_t owner,
                     bool japanese, const std::string& whyNoShow) {
  // Registers the time picker's class, without which MakeControls could not create that control.
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_DATE_CLASSES};
  InitCommonControlsEx(&controls);
  HWND ownerWindow = reinterpret_cast<HWND>(owner);
  // Creating a window with a stale owner handle would fail, so such a handle is dropped and the
  // dialog has no owner.
  if (ownerWindow && !IsWindow(ownerWindow)) ownerWindow = nullptr;
  OptionsWindow window(store, lists, japanese);
  return window.Run(ownerWindow, whyNoShow);
}

}  // namespace lv
