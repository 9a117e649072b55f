#pragma once
// The client database a started client loads (the game-object interface ends
// the program without one): "res/duzozedu.fdb" under the test's home folder,
// a file without tables.
#include "platform/win/win_testutil.h"

void WriteFixtureDatabase(const wintest::TempFolder& home);
