#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "vardb/types.h"

// What can be told about a variable database file without SQLite: its 4-byte version prefix and
// the header of the scrambled SQLite image behind it.

// Length of the version prefix and of the SQLite header at the start of the image.
constexpr std::size_t VersionPrefixLength = 4;
constexpr std::size_t SqliteHeaderLength = 100;

// The largest image a database file may hold, which is read whole into memory: far above any real
// database (a few hundred KB, the largest tens of MB). A larger file is refused before its image is read.
constexpr std::uint64_t MaxImageBytes = 256ULL * 1024 * 1024;

// The version prefix of the file at path: its first 4 bytes, little-endian signed; -1 when the
// file is no regular file, cannot be read or holds fewer than 4 bytes.
DatabaseVersion ReadVersionPrefix(const std::string& path);

// Reads the version prefix from the file's current position (its start). False, and version
// unchanged, when fewer than 4 bytes can be read.
bool ReadVersionPrefix(std::FILE* file, DatabaseVersion& version);

// The 4 bytes that start a database file of this version.
std::string VersionPrefixBytes(DatabaseVersion version);

// True for the unscrambled first 100 bytes of an image of imageLength bytes that SQLite could
// open as a whole database: the text "SQLite format 3", a page size that is a power of two from
// 512 to 65536 (stored as 1 for 65536), an image of whole pages, and, where the header's page count
// is valid (its "version-valid-for" number equals the change counter and the count is not 0),
// exactly that many pages.
bool IsWholeSqliteImage(const unsigned char (&header)[SqliteHeaderLength], std::uint64_t imageLength);

// A database file held whole in memory, so that what is checked is exactly what is used: at most
// VersionPrefixLength + MaxImageBytes bytes.
struct DatabaseFileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// Reads the whole file at path. Nothing when it is no regular file, cannot be read, is larger than a
// database file may be (refused before anything of it is read), changes its length while it is read,
// or the memory for it cannot be had.
std::optional<DatabaseFileBytes> ReadDatabaseFile(const std::string& path);

// True when bytes, a whole database file, hold a version and a scrambled image of at most
// MaxImageBytes that passes IsWholeSqliteImage; version is set then.
bool ProbeDatabaseBytes(const DatabaseFileBytes& bytes, DatabaseVersion& version);
