#pragma once

class QWidget;

// Keeps every window and dialog of the application, Qt's own ones too,
// within the area of its screen that windows may take, from the moment it
// shows: no larger than that area, where its fields allow, and placed inside
// it. At 200 % a screen of 1920 × 1080 has room for 960 × 540 of the
// windows' units. Once for the application; again does nothing.
void KeepWindowsOnScreen();

// Fits one window into its screen's available area, frame included.
void FitToScreen(QWidget *window);
