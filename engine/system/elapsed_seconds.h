// Seconds since the first call in this process.
#pragma once

float NiGetElapsedSeconds();
