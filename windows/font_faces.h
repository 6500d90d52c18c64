// The Gothic faces the saver and its dialog ask for, first found first: "ＭＳ Ｐゴシック" and
// "ＭＳ ゴシック" under their Japanese and English names, then the faces every Windows since
// Vista has, and the IPA metric twins that Wine finds on Linux.
#pragma once

#include <initializer_list>
#include <string>

namespace lv {

inline constexpr std::initializer_list<const wchar_t*> kProportionalGothicFaces{
    L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", L"MS PGothic", L"IPAPGothic", L"Yu Gothic UI",
    L"Meiryo UI"};
inline constexpr std::initializer_list<const wchar_t*> kFixedGothicFaces{
    L"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF", L"MS Gothic", L"IPAGothic", L"Yu Gothic", L"Meiryo"};

// The first of the faces that the system has, or the first one (the font mapper then picks).
std::wstring FirstFace(std::initializer_list<const wchar_t*> faces);

}  // namespace lv
