// The five help pages (being drawn).
#include "data/data.h"

// Five help pages share one single-key legend, and every picture and colour row is nullptr, so
// each page shows blank rows in colour 0 on 7.
static const ColourKey HELP_LEGEND[] = {{'N', 0, 7}};
const ScreenArt HELP_PAGE_1 = {{}, {}, HELP_LEGEND, 1};
const ScreenArt HELP_PAGE_2 = {{}, {}, HELP_LEGEND, 1};
const ScreenArt HELP_PAGE_3 = {{}, {}, HELP_LEGEND, 1};
const ScreenArt HELP_PAGE_4 = {{}, {}, HELP_LEGEND, 1};
const ScreenArt HELP_PAGE_5 = {{}, {}, HELP_LEGEND, 1};
