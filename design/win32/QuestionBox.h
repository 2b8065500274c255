#pragma once

#include <windows.h>

#include "DesignShell.h"

// A question of the design application in a message box whose buttons say
// the application's answers in their order ("Uložit", "Neukládat",
// "Zrušit"), at most three; Escape and the close box answer the last one,
// which is the question's own Escape.
TAnswer AskInBox(HWND owner, const TQuestion &question);
