#include "vardb/db_file_header.h"

#include <cstdio>
#include <cstring>
#include <new>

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

// The version prefix: 4 bytes, little-endian signed.
DatabaseVersion LittleEndianVersion(const unsigned char* bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < VersionPrefixLength; ++i)
        value |= std::uint32_t(bytes[i]) << (8 * i);
    return static_cast<DatabaseVersion>(value);
}

}  // namespace

bool ReadVersionPrefix(std::FILE* file, DatabaseVersion& version)
{
    unsigned char bytes[VersionPrefixLength];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
        return false;
    version = LittleEndianVersion(bytes);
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

std::optional<DatabaseFileBytes> ReadDatabaseFile(const std::string& path)
{
    std::uint64_t length = 0;
    const FileHandle file(OpenRegularFile(path, &length));
    if (!file || length > VersionPrefixLength + MaxImageBytes)
        return std::nullopt;
    DatabaseFileBytes bytes;
    bytes.size = static_cast<std::size_t>(length);
    // No exception for a failed allocation: a file too large for this process is one it cannot read.
    bytes.data.reset(new (std::nothrow) char[bytes.size > 0 ? bytes.size : 1]);
    if (!bytes.data)
        return std::nullopt;
    // Unbuffered: the bytes go from the file straight into the buffer. A file that ends early or has
    // more than its length said is still being written, or was replaced, and is not taken.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    if (std::fread(bytes.data.get(), 1, bytes.size, file.get()) != bytes.size || std::fgetc(file.get()) != EOF)
        return std::nullopt;
    return bytes;
}

bool ProbeDatabaseBytes(const DatabaseFileBytes& bytes, DatabaseVersion& version)
{
    if (bytes.size < VersionPrefixLength + SqliteHeaderLength || bytes.size - VersionPrefixLength > MaxImageBytes)
        return false;
    unsigned char header[SqliteHeaderLength];
    std::memcpy(header, bytes.data.get() + VersionPrefixLength, sizeof header);
    ScrambleBuffer(header, sizeof header, ScrambleKey, ScrambleKeyLength);
    if (!IsWholeSqliteImage(header, bytes.size - VersionPrefixLength))
        return false;
    version = LittleEndianVersion(reinterpret_cast<const unsigned char*>(bytes.data.get()));
    return true;
}
