#include "ui/progress_icon.h"

int progress_icon_size(int dpi) { return dpi * 100 < 14397 ? 32 : 48; }
