#pragma once
// Names that request fields use only as pointers, declared here so that the
// client core does not include the modules that define them.

// An object that takes key, mouse and pad events from the input interface.
class InputListener;

class ResMgrMessage11000;
// Called when a load request completes, with the request.
using ResMgrCompletionCallback = void (*)(ResMgrMessage11000* request);
