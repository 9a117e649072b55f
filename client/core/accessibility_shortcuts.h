#pragma once
// The sticky-keys, toggle-keys and filter-keys shortcuts (pressing Shift five
// times, ...) interrupt a game; their hot keys are turned off while the client
// runs and the user's settings are put back on exit.

// Saves the three settings as they are now.
void SaveAccessibilitySettings();
// false: turn the hot keys of features that are not on off; true: restore.
void SetAccessibilityShortcuts(bool restore);
