#pragma once
// Start-up of the connection-type tables. The planar and axle tables are
// constant data in this library, so these only mark the tables as ready;
// calling them again changes nothing.
namespace Orvo {

void InitializePlanarConnectionTable();
void InitializeAxleConnectionTable();
// Whether both have run, for tests.
bool AreConnectionTablesInitialized();

}  // namespace Orvo
