#pragma once
// The client database a started client loads (the game-object interface ends
// the program without one): "res/duzozedu.fdb" under the given folder (the
// test's home), a file without tables.
#include <string>

void WriteFixtureDatabase(const std::string& folder);
