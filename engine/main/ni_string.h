// The engine's growable narrow text (program texts, descriptions).
#pragma once

#include <string>

using NiString = std::string;
