#pragma once
// The folders the client keeps for its user, made when the client is
// constructed: the product folder under local application data with its
// "Log Files", the pictures folder under documents, and the move of what an
// older installation left under "Quorvel".
#include <string>

void PrepareUserFolders();

// The product folder: <local application data>\Orvo Software\Zentu (empty
// when the local application-data folder is unknown).
std::u16string ProductFolder();
