#include "settings/printable.h"

#include <cstdint>

namespace lv {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text and its code point, or a
// length of 0 when it is not one (stray continuation, overlong form, surrogate, past U+10FFFF).
struct Decoded {
  std::size_t length;
  std::uint32_t codePoint;
};

Decoded DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t point = 0;
  std::uint32_t smallest = 0;
  if (lead < 0x80) return {1, lead};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07u, smallest = 0x10000;
  } else {
    return {0, 0};
  }
  if (text.size() < length) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    point = (point << 6) | (byte(i) & 0x3Fu);
  }
  if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0, 0};
  return {length, point};
}

bool IsControl(std::uint32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// Appends the printable form of the character at the start of text (a code point, or one
// byte that is not UTF-8) and returns how many bytes of text it stands for.
std::size_t AppendFirst(std::string& out, std::string_view text) {
  const Decoded d = DecodeUtf8(text);
  if (d.length == 0 || IsControl(d.codePoint)) {
    const std::size_t bytes = d.length == 0 ? 1 : d.length;
    for (std::size_t i = 0; i < bytes; ++i) AppendEscaped(out, static_cast<unsigned char>(text[i]));
    return bytes;
  }
  if (text.front() == '\\') out += '\\';
  out.append(text.substr(0, d.length));
  return d.length;
}

// Characters as a terminal shows them: the bytes that do not continue a UTF-8 sequence.
std::size_t CharacterCount(std::string_view printable) {
  std::size_t count = 0;
  for (const char c : printable) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) text.remove_prefix(AppendFirst(out, text));
  return out;
}

std::string QuotedValue(std::string_view text) {
  std::string out = "\"";
  std::size_t characters = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t before = out.size();
    const std::size_t taken = AppendFirst(out, rest);
    characters += CharacterCount(std::string_view(out).substr(before));
    if (characters > kQuotedLength) {
      out.resize(before);
      break;
    }
    rest.remove_prefix(taken);
  }
  if (rest.empty()) return out + "\"";
  return out + "…\" (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace lv
