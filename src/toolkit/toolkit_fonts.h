// The toolkit's fonts: "Tahoma" at pixel heights given at 96 DPI, built
// once per size and kept for the life of the process, so painting never
// creates a font.
#pragma once
#include <windows.h>

#include <string>

#include "toolkit/gdi_objects.h"

// A new font of `face`, `px96` pixels high at 96 DPI (scaled to the
// screen), for callers that own their fonts.
XFont make_font(const wchar_t* face, int px96, int weight = FW_NORMAL, bool italic = false);
// A shared Tahoma font; the toolkit keeps it.
HFONT tahoma(int px96, int weight = FW_NORMAL, bool italic = false);
// The face name of the font a DC really uses for `font`.
std::wstring real_face_name(HFONT font);
