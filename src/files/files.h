// Files and disks: the macro files.
#pragma once

#include "ui/ui.h"

// Writes the ten macros to MACROS_n.DAT in the current directory (n outside
// 1..9 is taken as 1). A disk error is reported in a message box.
void SAVEMACROS(Ui& ui, int n);
// Replaces the ten macros with those of MACROS_n.DAT, creating or completing
// the file when it is missing or short. A disk error is reported in a box.
void LOADMACROS(Ui& ui, int n);
