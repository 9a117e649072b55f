// Clean-up of the log folder ("LOGCLEAN"): the configuration runs it before the
// new log file is opened and again at shutdown, so that a clean run leaves no
// log file behind.
#pragma once

#include <string>

// Deletes every file of the folder (Windows form; a trailing "\" is optional).
// Sub-folders and what they hold stay; a link is removed, never followed. A
// file that a running client still has open as its log is left and the walk
// goes on; any other failure to delete ends the walk. Returns the number of
// files deleted.
int DeleteLogFolderFiles(const std::u16string& folder);
