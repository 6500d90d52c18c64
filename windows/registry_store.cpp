/*
 * Stores settings as text values in the registry under HKEY_CURRENT_USER, with a subkey for each
 * section. Reads treat a missing and an unreadable value alike; ReadFailure tells whether a
 * section that exists can't be opened. WriteAll asks it first, then writes value by value and
 * remembers the earlier texts, so that a failure can undo the previous steps before it throws.
 */
#include "windows/registry_store.h"

#include <stdexcept>
#include <vector>

#include "windows/wide_text.h"
#include "windows/win32.h"

namespace lv {
namespace {

// The Win32 error text of a status, in English words where the system has them.
std::string ErrorText(LSTATUS status) {
  // FormatMessageW allocates the buffer and stores its address here, so LocalFree has to release
  // it. On failure the length is 0 and the status number is used instead.
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(status), MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT),
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string said =
      length ? Utf8(std::wstring_view(text, length)) : "error " + std::to_string(status);
  LocalFree(text);
  // System messages end in a full stop and a line break; "Access is denied." loses both so that
  // the caller can add to the sentence.
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '.'))
    said.pop_back();
  return said;
}

// A key opened for the time of one call.
class OpenKey {
 public:
  OpenKey() = default;
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  // For one open on a fresh object: a second would overwrite the handle without closing the first.
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::wstring SectionPath(const std::wstring& root, std::string_view section) {
  return root + L"\\" + Wide(section);
}

// What the value holds: its text, nothing when it is missing (or of a type that has no text),
// or the status of a read that failed.
struct ReadValue {
  std::optional<std::wstring> text;
  LSTATUS status = ERROR_SUCCESS;
};

ReadValue ReadText(HKEY section, const std::wstring& name) {
  DWORD type = 0;
  DWORD size = 0;
  // The first call has no buffer and yields just the type and the size in bytes; the second
  // fetches the data.
  LSTATUS status = RegQueryValueExW(section, name.c_str(), nullptr, &type, nullptr, &size);
  if (status == ERROR_FILE_NOT_FOUND) return {};
  if (status != ERROR_SUCCESS) return {std::nullopt, status};
  // The extra character keeps the buffer from being empty when the value has size 0.
  std::vector<BYTE> data(size + sizeof(wchar_t));
  status = RegQueryValueExW(section, name.c_str(), nullptr, &type, data.data(), &size);
  if (status != ERROR_SUCCESS) return {std::nullopt, status};
  if (type == REG_DWORD && size == sizeof(DWORD)) {
    DWORD number = 0;
    memcpy(&number, data.data(), sizeof number);
    // Read as signed, so a stored 0xFFFFFFFF becomes "-1".
    return {std::to_wstring(static_cast<std::int32_t>(number))};
  }
  // REG_EXPAND_SZ text is returned with its %variables% unexpanded.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
  // The size is in bytes: "ab" stored with its NUL is 6 bytes, so 3 characters, which the loop
  // below trims to 2.
  std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
  // The stored size may or may not count the terminating NUL.
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return {text};
}

}  // namespace

std::wstring RegistryStore::DefaultRoot() { return L"Software\\" + Wide(kSettingsApplication); }

RegistryStore::RegistryStore(std::wstring root) : root_(std::move(root)) {}

// A failure of any kind gives nullopt, so the caller sees the same as for a value that was never
// stored.
std::optional<std::string> RegistryStore::GetIn(std::string_view section,
                                                std::string_view key) const {
  OpenKey opened;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(root_, section).c_str(), 0, KEY_QUERY_VALUE,
                    opened.Out()) != ERROR_SUCCESS)
    return std::nullopt;
  const ReadValue value = ReadText(opened.Get(), Wide(key));
  if (!value.text) return std::nullopt;
  return Utf8(*value.text);
}

std::string RegistryStore::ReadFailure() const {
  for (const std::string_view section : {kSettingsSection, std::string_view("Choices")}) {
    OpenKey opened;
    const std::wstring path = SectionPath(root_, section);
    const LSTATUS status =
        RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, opened.Out());
    // A missing key is no failure: nothing has been stored there yet.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
      return "cannot read HKEY_CURRENT_USER\\" + Utf8(path) + ": " + ErrorText(status);
  }
  return {};
}

// An entry with text is written; one without has its value deleted.
void RegistryStore::WriteAll(std::span<const StoredText> texts) {
  if (const std::string why = ReadFailure(); !why.empty())
    throw std::runtime_error(why + "; nothing was saved");

  // What each value was before, to put back when a later one fails.
  struct Before {
    std::wstring section;
    std::wstring name;
    std::optional<std::wstring> text;
  };
  std::vector<Before> written;
  const auto putBack = [&] {
    // Backwards, so that a value listed twice ends with its oldest text: the later entry restores
    // the first write, then the earlier one restores what was there before.
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
      OpenKey opened;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, it->section.c_str(), 0, KEY_SET_VALUE, opened.Out()) !=
          ERROR_SUCCESS)
        continue;
      if (it->text)
        RegSetValueExW(opened.Get(), it->name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(it->text->c_str()),
                       static_cast<DWORD>((it->text->size() + 1) * sizeof(wchar_t)));
      else
        RegDeleteValueW(opened.Get(), it->name.c_str());
    }
  };

  for (const StoredText& t : texts) {
    const std::wstring path = SectionPath(root_, t.section);
    const std::wstring name = Wide(t.key);
    OpenKey opened;
    LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, opened.Out(), nullptr);
    // Always throws, so the lines after a call run only on success. It captures status by
    // reference and thus reports the step that has just failed.
    const auto fail = [&](std::string_view step) {
      putBack();
      throw std::runtime_error(std::string(step) + " HKEY_CURRENT_USER\\" + Utf8(path) + "\\" +
                               std::string(t.key) + ": " + ErrorText(status) +
                               "; nothing was saved");
    };
    if (status != ERROR_SUCCESS) fail("cannot open");
    const ReadValue old = ReadText(opened.Get(), name);
    // Recorded before the change, so the undo covers the entry being written as well.
    written.push_back({path, name, old.text});
    if (t.text) {
      const std::wstring text = Wide(*t.text);
      // The size counts the terminating NUL: "12" is 3 characters, so 6 bytes.
      status = RegSetValueExW(opened.Get(), name.c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
      if (status != ERROR_SUCCESS) fail("cannot write");
    } else {
      status = RegDeleteValueW(opened.Get(), name.c_str());
      // A value that is already gone counts as taken out.
      if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) fail("cannot take out");
    }
  }
}

}  // namespace lv
