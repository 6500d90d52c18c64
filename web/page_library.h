// What the page's script does for the program (web/page_library.js, linked with --js-library;
// index.html's lumivanePage does the work). A string handed back is malloc'd: the caller frees
// it.
#pragma once

#include <cstdint>

extern "C" {
// The page's address's query ("?shells=50"), and what the settings panel stored.
char* PageAddress();
char* PageStored();
// The panel's fields (JSON, web/page_settings.h), what runs now in the stored form, the
// problems one a line (none: empty).
void PageSettingsRead(const char* fieldsJson, const char* effective, const char* problems);
// After each frame: how many were drawn, and whether the picture holds from now on.
void PageDrew(double frames, int held);
// The show ended: why, for the page to say.
void PageStopped(const char* why);
// A line of text `pixels` high as a glyph mask: 4 int32 (width, height, originX, originY),
// then width x height bytes of coverage.
std::int32_t* PageGlyphs(const char* utf8, int pixels);
}
