// The SQLite-free checks of a database file: the version prefix and the header of the image.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "tests/support/fixture_db.h"
#include "tools/db_pack.h"
#include "vardb/db_file_header.h"
#include "vardb/scramble.h"

namespace {

// Copies the first SqliteHeaderLength bytes of image, which must be at least that long, and asks
// IsWholeSqliteImage whether the image size fits that header.
bool IsWhole(const std::string& image)
{
    unsigned char header[SqliteHeaderLength];
    std::memcpy(header, image.data(), sizeof header);
    return IsWholeSqliteImage(header, image.size());
}

}  // namespace

// Rows set the header's page size, its page count and whether that count is valid, then the image
// size: a page size of 1 means 65536, any other size must be a power of two from 512 up, the image
// must hold whole pages, and the count is compared only when it is valid and nonzero; e.g. page
// size 1024 with count 3 is whole at 3072 bytes but not at 2048 or 4096.
TEST(DatabaseFileHeader, PageSizeWholePagesAndPageCount)
{
    const struct {
        const char* name;
        std::uint16_t pageSize;
        std::uint32_t pageCount;
        bool countValid;
        std::size_t imageSize;
        bool whole;
    } cases[] = {
        {"512, one page", 512, 1, true, 512, true},
        {"4096, three pages", 4096, 3, true, 3 * 4096, true},
        {"32768", 32768, 2, true, 2 * 32768, true},
        {"1 stands for 65536", 1, 2, true, 2 * 65536, true},
        {"1 is 65536, not one byte", 1, 1, true, 512, false},
        {"256 is too small", 256, 2, true, 512, false},
        {"0", 0, 1, true, 512, false},
        {"not a power of two", 1000, 1, true, 1000, false},
        {"65535", 65535, 1, true, 65535, false},
        {"half a page", 4096, 1, true, 4096 + 2048, false},
        {"cut mid-page, count not valid", 4096, 0, false, 4096 + 100, false},
        {"one page missing", 1024, 3, true, 2 * 1024, false},
        {"one page too many", 1024, 3, true, 4 * 1024, false},
        {"invalid count is not compared", 1024, 3, false, 5 * 1024, true},
        {"count 0 is not compared", 1024, 0, true, 5 * 1024, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.whole, IsWhole(HeaderOnlyImage(c.pageSize, c.pageCount, c.countValid, c.imageSize))) << c.name;

    std::string wrongText = HeaderOnlyImage(512, 1, true, 512);
    // Byte 14 is the '3' of the header's 'SQLite format 3' text; any other value means the image
    // is not SQLite's.
    wrongText[14] = '4';
    EXPECT_FALSE(IsWhole(wrongText));
}

TEST(DatabaseFileHeader, ReadsTheWholeFileAndProbesIt)
{
    TempFolder folder;
    std::string packed;
    std::string error;
    ASSERT_TRUE(PackDatabase(SchemaSql(), 42, packed, error)) << error;
    // The packed image's page size, from its unscrambled header; one page less is still whole pages.
    std::string header = packed.substr(VersionPrefixLength, SqliteHeaderLength);
    // Scrambling the scrambled header again gives back the plain header, from which the page size
    // is read.
    ScrambleBuffer(reinterpret_cast<unsigned char*>(header.data()), SqliteHeaderLength, ScrambleKey, ScrambleKeyLength);
    // Bytes 16 and 17 hold the page size big-endian: 0x10 then 0x00 gives 4096.
    const std::size_t pageSize = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
    // The image must span at least two pages after the prefix, so cutting one page still leaves
    // whole pages whose count no longer matches the header.
    ASSERT_LT(VersionPrefixLength + pageSize, packed.size()) << "the schema takes more than one page";
    const struct {
        const char* name;
        std::string bytes;
        bool sound;
    } cases[] = {
        {"last page missing", packed.substr(0, packed.size() - pageSize), false},
        {"packed database", packed, true},
        {"cut after the probe (19 bytes)", packed.substr(0, 19), false},
        {"cut after the header", packed.substr(0, VersionPrefixLength + SqliteHeaderLength), false},
        {"last page cut", packed.substr(0, packed.size() - 1), false},
        {"one byte more", packed + '\0', false},
        {"a header and junk pages", PackImage(HeaderOnlyImage(1024, 2, true, 2048), 42), true},
        {"unscrambled", std::string("\x2A\0\0\0", 4) + HeaderOnlyImage(1024, 2, true, 2048), false},
        {"empty", std::string(), false},
        {"version only", packed.substr(0, VersionPrefixLength), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("candidate");
        WriteBytes(path, c.bytes);
        const std::optional<DatabaseFileBytes> read = ReadDatabaseFile(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(c.bytes, std::string(read->data.get(), read->size)) << "read whole";
        // No case packs -7, so any write by a failed probe shows up.
        DatabaseVersion version = -7;
        EXPECT_EQ(c.sound, ProbeDatabaseBytes(*read, version));
        EXPECT_EQ(c.sound ? 42 : -7, version) << "set only for a sound file";
        // ReadVersionPrefix reads only the prefix bytes, so even unsound files give 42; a file
        // shorter than the prefix gives -1.
        EXPECT_EQ(c.bytes.size() >= VersionPrefixLength ? 42 : -1, ReadVersionPrefix(path));
    }
    // A missing path and a folder both give no bytes, while an existing file gives them even when
    // it is empty.
    EXPECT_FALSE(ReadDatabaseFile(folder.File("missing")));
    EXPECT_FALSE(ReadDatabaseFile(folder.Path())) << "a folder";
#ifndef _WIN32
    // A regular file whose length says 0 while it has bytes, as one still being written would.
    EXPECT_FALSE(ReadDatabaseFile("/proc/self/status")) << "more bytes than its length said";
#endif
    // A folder has no prefix to read, so the result is -1.
    EXPECT_EQ(-1, ReadVersionPrefix(folder.Path()));
}

// Each version is written and read back as four little-endian bytes of its two's complement: 298
// is 0x12A, giving 2A 01 00 00, and -2 gives FE FF FF FF.
TEST(DatabaseFileHeader, VersionPrefixIsFourLittleEndianBytesBothWays)
{
    TempFolder folder;
    const struct {
        DatabaseVersion version;
        std::string bytes;
    } cases[] = {
        {0, std::string("\x00\x00\x00\x00", 4)},
        {42, std::string("\x2A\x00\x00\x00", 4)},
        {298, std::string("\x2A\x01\x00\x00", 4)},
        {0x12345678, std::string("\x78\x56\x34\x12", 4)},
        {-2, std::string("\xFE\xFF\xFF\xFF", 4)},
        {INT32_MIN, std::string("\x00\x00\x00\x80", 4)},
        {INT32_MAX, std::string("\xFF\xFF\xFF\x7F", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(c.bytes, VersionPrefixBytes(c.version));
        const std::string path = folder.File("prefixed");
        // Bytes after the prefix do not change the version read back, since only the prefix bytes
        // are read.
        WriteBytes(path, VersionPrefixBytes(c.version) + "image");
        EXPECT_EQ(c.version, ReadVersionPrefix(path));
    }
}
