// Reads of files a user or a download may have put in place: only regular files open, nothing waits,
// and a save never replaces what is no regular file.
#include "common/regular_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/atomic_file.h"
#include "tests/support/case_names.h"
#include "tests/support/fixture_db.h"
#include "tests/support/non_regular_files.h"

namespace {

// Collects what is left in the stream by reading 256-byte chunks until fread returns 0, so a
// 6-byte file comes back in one chunk; end of file and a read error both end the loop the same
// way.
std::string ReadAll(std::FILE* file)
{
    std::string bytes;
    char chunk[256];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    return bytes;
}

// No file left beside the target: a temporary file that was not cleaned up would show here.
std::size_t EntriesIn(const std::string& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder)))
        ++count;
    return count;
}

}  // namespace

TEST(RegularFile, OpensARegularFileWithItsSize)
{
    TempFolder folder;
    const std::string path = folder.File("file \xC3\xA4.bin");
    // Six bytes with a NUL and a CR LF: the length argument keeps the bytes after the NUL, and the
    // CR LF would come back changed if the file were read in text mode.
    const std::string bytes("a\0b\r\nc", 6);
    WriteBytes(path, bytes);
    std::uint64_t size = 0;
    const FileHandle file = OpenRegularFile(path, &size);
    ASSERT_TRUE(file);
    EXPECT_EQ(size, bytes.size());
    EXPECT_EQ(ReadAll(file.get()), bytes);  // binary: no line ends translated
    EXPECT_EQ(KindOfPath(path), PathKind::RegularFile);
}

TEST(RegularFile, MissingFileIsNoFileAndCanBeMade)
{
    TempFolder folder;
    // The same path is first refused for reading, then created by the save, so a missing file is
    // not treated like a non-regular one.
    EXPECT_FALSE(OpenRegularFile(folder.File("missing")));
    EXPECT_EQ(KindOfPath(folder.File("missing")), PathKind::Missing);
    EXPECT_TRUE(WriteFileAtomically(folder.File("missing"), "new"));
    EXPECT_EQ(ReadBytes(folder.File("missing")), "new");
}

#ifndef _WIN32
TEST(RegularFile, LinkToARegularFileIsFollowed)
{
    TempFolder folder;
    WriteBytes(folder.File("real"), "bytes");
    // The link's target is relative, so it resolves against the link's own folder to the file
    // beside it.
    std::filesystem::create_symlink("real", folder.File("link"));
    std::uint64_t size = 0;
    const FileHandle file = OpenRegularFile(folder.File("link"), &size);
    ASSERT_TRUE(file);
    // The size is that of the target, the five bytes of "bytes", not that of the link itself.
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(KindOfPath(folder.File("link")), PathKind::RegularFile);
}
#endif

class NonRegularFileTest : public testing::TestWithParam<NonRegularFileKind> {
protected:
    // Declared before path, so the folder already exists when path is built from it; members are
    // initialised in this order.
    TempFolder folder;
    const std::string path = folder.File("target");
    // Each case puts its own kind of non-regular entry at the path before the test body runs.
    void SetUp() override { GetParam().make(path); }
};

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularFileTest, testing::ValuesIn(NonRegularFileKinds()), CaseName());

TEST_P(NonRegularFileTest, IsRefusedWithoutWaiting)
{
    EXPECT_FALSE(OpenRegularFile(path));
    EXPECT_EQ(KindOfPath(path), PathKind::Other);
}

TEST_P(NonRegularFileTest, IsNeverReplacedByASave)
{
    EXPECT_FALSE(WriteFileAtomically(path, "bytes"));
    // Both access modes must refuse, so neither way of writing replaces the entry.
    EXPECT_FALSE(WriteFileAtomically(path, "bytes", FileAccess::OwnerOnly));
    EXPECT_TRUE(IsNonRegularFile(path));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file is left";
}

TEST(RegularFile, DevicesAndPipesAreRefused)
{
    const DeviceNames devices;
    for (const std::string& device : devices.Paths()) {
        // The device path is streamed into each failure message, so a failure names the device
        // that was accepted.
        EXPECT_FALSE(OpenRegularFile(device)) << device;
        EXPECT_NE(KindOfPath(device), PathKind::RegularFile) << device;
    }
}
