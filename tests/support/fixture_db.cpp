/*
 * Test fixtures on disk: a temporary folder that removes itself, byte-exact file reads and writes,
 * packed database files built from the schema plus test rows, linking a folder with copying as the
 * fallback, and made-up SQLite header images. Paths go through u8path, and failures are reported
 * with ADD_FAILURE, which is non-fatal, so the test goes on running.
 */
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tools/db_pack.h"

TempFolder::TempFolder()
{
#ifdef _WIN32
    // No mkdtemp: a random name, taken only by the create_directory that made it.
    std::random_device seed;
    std::mt19937 random(seed());
    // Up to 32 random names below 100000000 are tried; create_directory returns false for a name
    // that already exists, so an existing folder is never taken.
    for (int attempt = 0; attempt < 32 && path.empty(); ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("zerla-test-" + std::to_string(random() % 100000000));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error))
            path = candidate.string();
    }
    if (path.empty())
        ADD_FAILURE() << "cannot make a temporary folder";
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "zerla-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot make a temporary folder";
    path = pattern;
#endif
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::File(const std::string& name) const
{
    return (std::filesystem::u8path(path) / std::filesystem::u8path(name)).u8string();
}

std::string SchemaSql()
{
    return ReadBytes(ZERLA_SOURCE_DIR "/resources/schema.sql");
}

void WritePackedDatabase(const std::string& path, const std::string& rowsSql, DatabaseVersion version, bool withSchema)
{
    std::string bytes, error;
    // The newline keeps the last schema statement apart from the first row statement.
    const std::string sql = (withSchema ? SchemaSql() + "\n" : std::string()) + rowsSql;
    if (!PackDatabase(sql, version, bytes, error)) {
        ADD_FAILURE() << "fixture SQL failed: " << error;
        return;
    }
    WriteBytes(path, bytes);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed stream stays failed, so the flush check also reports a failed open or write.
    if (!out.flush())
        ADD_FAILURE() << "cannot write " << path;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void LinkOrCopyFolder(const std::filesystem::path& target, const std::filesystem::path& link)
{
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link also counts as present.
    if (std::filesystem::exists(std::filesystem::symlink_status(link, error)))
        return;  // made by an earlier set-up on the same folder
    std::filesystem::create_directory_symlink(target, link, error);
    // A failed link leaves error set, which starts the copy; the copy reuses error, so the next
    // check reports the copy's outcome.
    if (error)
        std::filesystem::copy(target, link, std::filesystem::copy_options::recursive, error);
    if (error)
        ADD_FAILURE() << "cannot link or copy " << target << " to " << link << ": " << error.message();
}

bool PathExists(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::u8path(path), ignored);
}

std::string HeaderOnlyImage(std::uint16_t storedPageSize, std::uint32_t pageCount, bool countValid,
                            std::size_t imageSize)
{
    // The image is made at least 100 bytes long so that every header offset can be written, then
    // cut back to imageSize.
    std::string image(std::max<std::size_t>(imageSize, 100), '\xAB');
    const auto put32 = [&image](std::size_t offset, std::uint32_t value) {
        // Big-endian: the value 0x01020304 at offset 28 gives the bytes 01 02 03 04.
        for (int i = 0; i < 4; ++i)
            image[offset + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    image.replace(0, 16, std::string("SQLite format 3\0", 16));
    // The page size is stored as two big-endian bytes; 65536 does not fit in 16 bits, so callers
    // pass 1 for it.
    image[16] = static_cast<char>(storedPageSize >> 8);
    image[17] = static_cast<char>(storedPageSize & 0xFF);
    put32(24, 5);                     // change counter
    put32(28, pageCount);
    // SQLite trusts the page count at offset 28 only when this number equals the change counter
    // (5), so 4 makes the count invalid.
    put32(92, countValid ? 5 : 4);    // version-valid-for
    image.resize(imageSize);
    return image;
}
