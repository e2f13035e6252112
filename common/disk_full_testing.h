#pragma once

// Windows has no small disk for a test to fill, so tests there make the writes of
// common/atomic_file.h fail as on a full disk instead. Only the Windows side defines this. A test
// hook: the programs never call it (README: "Test hooks").
void SetDiskFullForTesting(bool full);
