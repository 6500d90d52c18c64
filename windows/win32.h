// windows.h for the Windows host, without its min/max macros, and without the A/W macros
// whose names are those of our own functions (the graphics device's DrawText and LoadImage):
// every file of this folder that needs Win32 includes this instead.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef DrawText
#undef LoadImage
