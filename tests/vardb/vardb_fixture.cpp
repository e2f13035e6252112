/*
 * Builds the databases the vardb tests read. OpenRows writes a packed database from SQL rows into
 * a fresh temporary folder, OpenFileBytes writes raw bytes there, and each then opens the file as
 * a VarDatabase. ImageFromSql and Hex turn SQL text and hex text into bytes that tests compare
 * against.
 */
#include "tests/vardb/vardb_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/hostile_images.h"

std::unique_ptr<OpenedDatabase> OpenRows(const std::string& rowsSql, bool withSchema, DatabaseVersion version)
{
    auto opened = std::make_unique<OpenedDatabase>();
    opened->path = opened->folder.File("vars.zerladb");
    WritePackedDatabase(opened->path, rowsSql, version, withSchema);
    // The VarDatabase is created only after the file is fully written.
    opened->db = std::make_unique<VarDatabase>(opened->path);
    return opened;
}

std::unique_ptr<OpenedDatabase> OpenFileBytes(const std::string& bytes)
{
    auto opened = std::make_unique<OpenedDatabase>();
    opened->path = opened->folder.File("vars.zerladb");
    WriteBytes(opened->path, bytes);
    opened->db = std::make_unique<VarDatabase>(opened->path);
    return opened;
}

std::string ImageFromSql(const std::string& sql)
{
    std::string image = UnscrambledImage(sql);
    // An empty image records a test failure but is still returned, so the calling test goes on.
    if (image.empty())
        ADD_FAILURE() << "fixture SQL failed";
    return image;
}

std::string Hex(const char* text)
{
    std::string bytes;
    char* end = nullptr;
    for (const char* p = text; *p;) {
        // strtol in base 16 skips leading blanks and reads one hex group. The loop stops at the
        // first text it cannot read, and each group's value is pushed as one char.
        const long value = std::strtol(p, &end, 16);
        if (end == p)
            break;
        bytes.push_back(static_cast<char>(value));
        p = end;
    }
    return bytes;
}
