#pragma once

// Makes "Tahoma", the window's font, fall back to a font of similar widths
// with Czech and Polish letters where Tahoma is not installed.
void InstallWindowFonts();
