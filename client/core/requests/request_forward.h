#pragma once
// Names that request fields use only as pointers, declared here so that the
// client core does not include the modules that define them.

// An object that takes key, mouse and pad events from the input interface.
class InputListener;

class ResMgrMessage11000;
// Called when a load request completes, with the request.
using ResMgrCompletionCallback = void (*)(ResMgrMessage11000* request);

// Work run later on the main thread; the game-object interface owns a task
// from the moment it handles the scheduling request.
class TimedTask;

// The game-object interface's source of new object ids; the interface owns
// the generator that the replacing request carries.
class ObjectIdGenerator;

// A game object; the game-object interface owns every one.
class ZatGameObj;
// A game message; the sender owns it.
class GameMessage;
// The game-object interface's queue of timed tasks.
class TimedTaskScheduler;
// An object told a 32-bit word by the game-object interface's listener
// registry (set with one request, called with another).
class GameObjListener;
