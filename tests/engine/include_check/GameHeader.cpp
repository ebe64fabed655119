// Compiled with the engine's (or the platform's) include folder: a game header
// must not be found from there. The test passes only on that exact failure.
#include "engine/Engine.h"
#include "core/App.h"
