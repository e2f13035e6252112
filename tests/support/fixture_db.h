#pragma once
#include <filesystem>
#include <cstdint>
#include <string>

#include "vardb/types.h"

// Paths here are UTF-8 on Windows (the file system's bytes on Linux), as in the programs.

// A fresh temporary folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const;

private:
    std::string path;
};

// The CREATE statements of the variable database (resources/schema.sql).
std::string SchemaSql();

// Writes a packed variable database file to path: the schema (unless withSchema is false), then
// rowsSql. A bad statement fails the current test.
void WritePackedDatabase(const std::string& path, const std::string& rowsSql, DatabaseVersion version = 7,
                         bool withSchema = true);

// An image of imageSize bytes: an SQLite header with this stored page size (1 stands for 65536) and
// page count, the count valid or not by its version-valid-for number, then junk that SQLite would
// refuse. Cut to imageSize when that is shorter than the 100-byte header.
std::string HeaderOnlyImage(std::uint16_t storedPageSize, std::uint32_t pageCount, bool countValid,
                            std::size_t imageSize);

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool PathExists(const std::string& path);

// Makes link a link to the folder target, or a copy of it where links cannot be made (Wine); a link
// that is there already stays.
void LinkOrCopyFolder(const std::filesystem::path& target, const std::filesystem::path& link);
