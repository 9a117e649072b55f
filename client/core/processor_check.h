#pragma once
// Ends the process (message box, exit code 1) when the processor lacks the
// features the client needs: CPUID leaf 1, EDX bits 0, 3 or 4 (FPU, PSE, TSC).
void CheckProcessor();
