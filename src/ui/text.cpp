// Numbers written as text the way the whole program writes them.
#include <cstdio>
#include <string>

#include "ui/ui.h"

std::string NUMTEXT(long n) {
    char text[24];
    std::snprintf(text, sizeof text, n >= 0 ? " %ld" : "%ld", n);
    return text;
}
