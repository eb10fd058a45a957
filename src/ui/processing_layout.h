// The "Processing Albums" dialog's layout: the five places where album
// covers appear in turn (its icon and status text: progress_icon.h).
// Dialog units are converted with the dialog's base units.
#pragma once
#include "toolkit/dpi_math.h"
#include "ui/pixel_geometry.h"

inline constexpr int kCoverPlaces = 5;
// Each place is a 40 x 40 square of dialog units at y = 61.
inline constexpr int kCoverPlaceDlu = 40;
inline constexpr int kCoverPlaceTopDlu = 61;

// Cover place 0-4, left to right: x = 7, 61, centred, 170 and the right
// edge less 7 dialog units.
PxRect cover_place(int place, int client_width, DialogBaseUnits base);
// The place after `place`, around again from the last to the first.
inline int next_cover_place(int place) { return (place + 1) % kCoverPlaces; }
// A cover of w x h centred in a place.
PxRect centred_in(const PxRect& place, int w, int h);
