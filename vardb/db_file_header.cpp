#include "vardb/db_file_header.h"

#include <cstdio>
#include <cstring>

#include "common/regular_file.h"
#include "vardb/scramble.h"

namespace {

// The text that starts every SQLite image; its terminating zero is not compared.
constexpr char SqliteMagic[] = "SQLite format 3";
constexpr std::size_t SqliteMagicLength = sizeof SqliteMagic - 1;

// Offsets of the big-endian header fields used here.
constexpr std::size_t PageSizeOffset = 16;
constexpr std::size_t ChangeCounterOffset = 24;
constexpr std::size_t PageCountOffset = 28;
constexpr std::size_t ValidForOffset = 92;

constexpr std::uint32_t MinPageSize = 512;
constexpr std::uint32_t MaxPageSize = 65536;

std::uint32_t BigEndian16(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 8) | bytes[1];
}

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           bytes[3];
}

}  // namespace

bool ReadVersionPrefix(std::FILE* file, DatabaseVersion& version)
{
    unsigned char bytes[VersionPrefixLength];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
        return false;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < VersionPrefixLength; ++i)
        value |= std::uint32_t(bytes[i]) << (8 * i);
    version = static_cast<DatabaseVersion>(value);
    return true;
}

std::string VersionPrefixBytes(DatabaseVersion version)
{
    const auto value = static_cast<std::uint32_t>(version);
    std::string bytes(VersionPrefixLength, '\0');
    for (std::size_t i = 0; i < VersionPrefixLength; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

DatabaseVersion ReadVersionPrefix(const std::string& path)
{
    const FileHandle file(OpenRegularFile(path));
    DatabaseVersion version = -1;
    if (!file || !ReadVersionPrefix(file.get(), version))
        return -1;
    return version;
}

bool IsWholeSqliteImage(const unsigned char (&header)[SqliteHeaderLength], std::uint64_t imageLength)
{
    if (std::memcmp(header, SqliteMagic, SqliteMagicLength) != 0)
        return false;
    const std::uint32_t stored = BigEndian16(header + PageSizeOffset);
    const std::uint32_t pageSize = stored == 1 ? MaxPageSize : stored;
    const bool powerOfTwo = (pageSize & (pageSize - 1)) == 0;
    if (!powerOfTwo || pageSize < MinPageSize || pageSize > MaxPageSize)
        return false;
    if (imageLength == 0 || imageLength % pageSize != 0)
        return false;
    // SQLite trusts the page count only when the version-valid-for number matches the change counter.
    const std::uint32_t pageCount = BigEndian32(header + PageCountOffset);
    const bool countValid =
        pageCount != 0 && BigEndian32(header + ValidForOffset) == BigEndian32(header + ChangeCounterOffset);
    return !countValid || imageLength == std::uint64_t(pageSize) * pageCount;
}

bool ProbeDatabaseFile(const std::string& path, DatabaseVersion& version)
{
    std::uint64_t length = 0;
    const FileHandle file(OpenRegularFile(path, &length));
    if (!file || length < VersionPrefixLength || length - VersionPrefixLength > MaxImageBytes)
        return false;
    DatabaseVersion candidate = -1;
    unsigned char header[SqliteHeaderLength];
    if (!ReadVersionPrefix(file.get(), candidate) || std::fread(header, 1, sizeof header, file.get()) != sizeof header)
        return false;
    ScrambleBuffer(header, sizeof header, ScrambleKey, ScrambleKeyLength);
    if (!IsWholeSqliteImage(header, length - VersionPrefixLength))
        return false;
    version = candidate;
    return true;
}
