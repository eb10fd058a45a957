// The colours of the two themes, one table for every window, so a colour
// used by two windows is written once. Colours given for the light theme
// and "converted" in the dark one go through dark_convert().
#pragma once
#include "toolkit/rgb.h"

enum class ThemeColor {
  WindowBackground,  // below the title bar; also the list background
  TitleBar,          // title bar and title-bar button background
  Text,              // titles, row texts, captions, dialog texts
  Placeholder,       // the search box's placeholder text
  DeletedText,       // "[Deleted]"
  NoteText,          // the grey note of a value-list row
  ButtonBorder,      // text buttons: border
  ButtonFill,        //   normal fill
  ButtonFillHover,   //   hovered fill
  ButtonFillPressed, //   pressed fill
  DialogBorder,      // the 1-pixel border of the caption-less dialogs
  ProcessingFill,    // processing dialog fill, dialog close button background
  DialogFill,        // tag-writing and confirmation dialog fill
  DialogBlend,       // their vertical blend colour
  SettingsBlend,     // the settings dialog's blend colour
  Link,              // a value-list link caption
  Selection,         // a selected value-list or drop-list row
  SelectionText,     // its text
  Disabled,          // text of a disabled control
  ControlFill,       // drop list and value list fields
};

struct ThemeColorValue {
  // The platform's window-text colour, which only the platform knows.
  bool system_text = false;
  Rgb rgb;
};

ThemeColorValue theme_color(ThemeColor which, bool dark);
