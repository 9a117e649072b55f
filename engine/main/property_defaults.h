// The class-wide default properties, made by the main library's start-up and
// released by its shut-down.
#pragma once

void NiCreatePropertyDefaults();
void NiReleasePropertyDefaults();
