#pragma once
// Work that must happen before the client ends its process at once (for
// example writing settings that are still pending): the client's shutdown
// runs these handlers, in the order they were added, right before the end.
using ProcessEndHandler = void (*)();

void AddProcessEndHandler(ProcessEndHandler handler);
void RemoveProcessEndHandler(ProcessEndHandler handler);
void RunProcessEndHandlers();
