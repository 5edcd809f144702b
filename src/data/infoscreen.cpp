// The information page and the title card's texts (being written).
#include "data/data.h"

static const ColourKey INFO_LEGEND[] = {{'N', 15, 0}};
const ScreenArt INFO_PAGE = {{}, {}, INFO_LEGEND, 1};
const char* const TITLE_CREDITS[9] = {"", "", "", "", "", "", "", "", ""};
const char* const TITLE_SLOGANS[5] = {"", "", "", "", ""};
