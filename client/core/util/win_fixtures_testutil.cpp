// The client's tests use the Windows layer's test fixtures (temporary folders,
// environment and working-folder overrides, unprivileged runs): they are
// compiled into this test executable too, since each folder's fixtures build
// only into that folder's tests.
#include "platform/win/win_testutil.cpp"  // NOLINT(bugprone-suspicious-include)
