// The search for the removable drive proposed for the first save: the drive-letter form with a fake
// drive table, and the Linux form on a fake /sys and /proc/mounts.
#include "varpick/removable_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixture_db.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace varpick;

namespace fs = std::filesystem;

namespace {

// Builds a drive mask with bit (letter - 'A') set for each letter; "CDE" sets bits 2 to 4, giving
// 0x1C.
std::uint32_t Mask(const std::string& letters)
{
    std::uint32_t mask = 0;
    for (char letter : letters)
        mask |= 1u << (letter - 'A');
    return mask;
}

}  // namespace

TEST(DriveLettersTest, FirstRemovableLetterFromCToZ)
{
    struct Case {
        const char* name;
        std::uint32_t mask;
        std::string removable;  // letters the drive table calls removable
        std::string root;
    };
    // In the Z: case, bits 26 to 31 lie past Z's bit 25; the expected letters stop at Z, so those
    // bits must never be asked about.
    const std::vector<Case> cases = {
        {"only E: removable", Mask("CDE"), "E", "E:\\"},
        {"E: and G: removable", Mask("CDEFG"), "GE", "E:\\"},
        {"A: and B: are never proposed", Mask("ABC"), "AB", ""},
        {"a removable type without its mask bit", Mask("CD"), "E", ""},
        {"Z: is the last letter", Mask("CZ") | 0xFC000000u, "Z", "Z:\\"},
        {"no drives", 0, "CDE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> asked;
        // The callback stands in for the drive-type query: it records each root asked and calls
        // only the letters in removable removable.
        const std::string root = FirstRemovableDriveRoot(c.mask, [&](const std::string& r) {
            asked.push_back(r);
            return c.removable.find(r[0]) != std::string::npos ? DriveTypeRemovable : 3u;
        });
        EXPECT_EQ(root, c.root);
        // Only letters of the mask are asked, in order, and the search stops at the first removable one.
        std::string letters;
        for (const std::string& r : asked) {
            EXPECT_EQ(r.substr(1), ":\\");
            letters += r[0];
        }
        // The expected questions are the mask's letters from C up to and including the found root,
        // or all of them when none is found; mask CDEFG with E and G removable expects "CDE".
        std::string expected;
        for (char letter = 'C'; letter <= 'Z'; ++letter)
            if (c.mask >> (letter - 'A') & 1u) {
                expected += letter;
                if (std::string(1, letter) + ":\\" == c.root)
                    break;
            }
        EXPECT_EQ(letters, expected);
    }
}

namespace {

// A fake /sys with block devices and a fake /proc/mounts in a temporary folder.
class FakeDrives : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string sys = folder.File("sys");
    const std::string mounts = folder.File("mounts");

    // Lays out one block device as the search reads it: a removable file holding the flag and, for
    // each partition, a sub-folder with a partition file holding its number.
    void AddDevice(const std::string& name, const std::string& removable, const std::vector<std::string>& partitions = {})
    {
        const fs::path device = fs::path(sys) / "block" / name;
        fs::create_directories(device / "queue");  // a sub-folder that is no partition
        WriteBytes((device / "removable").string(), removable + "\n");
        for (std::size_t i = 0; i < partitions.size(); ++i) {
            fs::create_directories(device / partitions[i]);
            // The number starts at the first digit after the device name; "sdb10" with name "sdb"
            // searches from index 3 and gives "10".
            const std::string number = partitions[i].substr(partitions[i].find_first_of("0123456789", name.size()));
            WriteBytes((device / partitions[i] / "partition").string(), number + "\n");
        }
    }

    std::string Find() const { return FirstRemovableMountPoint(sys, mounts); }
};

// These are mount lines of a fixed disk and a pseudo file system, written ahead of each case's
// lines so the search has to pass over them.
const char* const SystemMounts =
    "proc /proc proc rw,relatime 0 0\n"
    "/dev/sda1 / ext4 rw,relatime 0 0\n"
    "/dev/sda2 /home ext4 rw,relatime 0 0\n";

}  // namespace

TEST_F(FakeDrives, FirstMountedRemovableMediumInDeviceAndPartitionOrder)
{
    // Devices are created out of name order (sdc before sdb), and sdb's partitions are numbered 1,
    // 2 and 10. The expected results therefore check name order and numeric partition order rather
    // than creation order.
    AddDevice("sda", "0", {"sda1", "sda2"});
    AddDevice("sdc", "1");
    AddDevice("sdb", "1", {"sdb1", "sdb2", "sdb10"});
    AddDevice("loop0", "0");

    struct Case {
        const char* name;
        std::string mountLines;
        std::string point;
    };
    const std::vector<Case> cases = {
        {"nothing removable mounted", "", ""},
        {"partition 2 comes before partition 10, device sdb before sdc",
         "/dev/sdc /media/u/C vfat rw 0 0\n/dev/sdb10 /media/u/TEN vfat rw 0 0\n/dev/sdb2 /media/u/TWO vfat rw 0 0\n",
         "/media/u/TWO"},
        {"a whole device mounted without partitions", "/dev/sdc /media/u/WHOLE vfat rw 0 0\n", "/media/u/WHOLE"},
        {"a medium mounted twice: the first line", "/dev/sdb1 /mnt/first vfat rw 0 0\n/dev/sdb1 /mnt/second vfat rw 0 0\n",
         "/mnt/first"},
        {"octal escapes in the mount point",
         "/dev/sdb1 /media/u/MY\\040STICK\\011\\134x\\0 vfat rw 0 0\n", "/media/u/MY STICK\t\\x\\0"},
        {"a fixed disk's partition is never proposed", "/dev/sda2 /media/u/DATA ext4 rw 0 0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mounts file is rewritten for every case, while the fake /sys stays the same.
        WriteBytes(mounts, SystemMounts + c.mountLines);
        EXPECT_EQ(Find(), c.point);
    }
}

TEST_F(FakeDrives, MissingSourcesGiveNoProposal)
{
    EXPECT_EQ(Find(), "");  // neither /sys nor the mounts file exist
    AddDevice("sdb", "1", {"sdb1"});
    EXPECT_EQ(Find(), "");  // no mounts file
    WriteBytes(mounts, "");
    EXPECT_EQ(Find(), "");
}

TEST_F(FakeDrives, FindRemovableDriveAsksThePlatformSources)
{
    AddDevice("sdb", "1", {"sdb1"});
    WriteBytes(mounts, std::string(SystemMounts) + "/dev/sdb1 /media/u/STICK vfat rw 0 0\n");
    // The fakes redirect FindRemovableDrive, and empty strings hand it back to the platform
    // sources. The expectation then runs the same search on those sources directly, so it holds
    // whatever drives the machine has.
    SetDriveSourcesForTesting(sys, mounts);
    EXPECT_EQ(FindRemovableDrive(), "/media/u/STICK");
    SetDriveSourcesForTesting("", "");
#ifdef _WIN32
    EXPECT_EQ(FindRemovableDrive(), FirstRemovableDriveRoot(GetLogicalDrives(), [](const std::string& root) {
                  return GetDriveTypeA(root.c_str());
              }));
#else
    EXPECT_EQ(FindRemovableDrive(), FirstRemovableMountPoint("/sys", "/proc/mounts"));
#endif
}
