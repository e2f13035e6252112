#pragma once

// Windows has no small disk for a test to fill, so tests there make the writes of
// common/atomic_file.h fail as on a full disk instead. Only the Windows side defines this.
void SetDiskFullForTesting(bool full);
