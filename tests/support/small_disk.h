#pragma once
#include <string>
#include <vector>

#include "tests/support/fixture_db.h"

// A tmpfs of a few KiB mounted on a fresh temporary folder, so that a write can run out of space
// for real: the tests run as root, where permission bits stop no write. Unmounted when the object
// goes. Mounting needs root; when it is impossible, Mounted() is false and Reason() says why.
// Windows (Wine) has nothing to mount: there the disk is a plain temporary folder, and Fill makes
// the atomic writes of common/atomic_file.h fail as a full disk would, until Free or the end.
class SmallDisk {
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted; }
    const std::string& Reason() const { return reason; }
    const std::string& Path() const { return mountPoint; }
    std::string File(const std::string& name) const;

    // Takes every free byte with the file FillerName; false when the disk never reported full.
    bool Fill();
    // Removes the filler: there is room again.
    bool Free();
    static constexpr const char* FillerName = "filler";

private:
    TempFolder folder;
    std::string mountPoint;
    bool mounted = false;
    std::string reason;
};

// The names in folder, sorted, without "." and "..".
std::vector<std::string> FolderEntries(const std::string& folder);

// The permission bits of path (0 when it does not exist).
unsigned FileMode(const std::string& path);
