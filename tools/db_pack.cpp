/*
 * Turns SQL text into a variable database file: the SQL runs in an in-memory SQLite database,
 * which is vacuumed and serialized to one image. PackImage prepends the 4-byte version and
 * scrambles only the image, leaving the prefix readable.
 */
#include "tools/db_pack.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>

#include "vardb/db_file_header.h"
#include "vardb/scramble.h"

namespace {
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
// SQLite allocates the serialized image, so it must be released with sqlite3_free.
struct SqliteFree {
    void operator()(unsigned char* p) const { sqlite3_free(p); }
};
}  // namespace

std::string PackImage(const std::string& image, DatabaseVersion version)
{
    std::string out = VersionPrefixBytes(version) + image;
    // Scrambling starts past the prefix, the same offset at which ProbeDatabaseBytes unscrambles
    // the header.
    ScrambleBuffer(reinterpret_cast<unsigned char*>(&out[VersionPrefixLength]),
                   static_cast<std::uint32_t>(image.size()), ScrambleKey, ScrambleKeyLength);
    return out;
}

bool PackDatabase(const std::string& sql, DatabaseVersion version, std::string& fileBytes, std::string& error)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
        // A failed open can still return a handle holding the message, which must be closed.
        error = raw ? sqlite3_errmsg(raw) : "out of memory";
        sqlite3_close(raw);
        return false;
    }
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    char* message = nullptr;
    if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "SQL error";
        sqlite3_free(message);
        return false;
    }
    // A compact file, as a shipped database would be.
    sqlite3_exec(db.get(), "VACUUM", nullptr, nullptr, nullptr);
    sqlite3_int64 size = 0;
    std::unique_ptr<unsigned char, SqliteFree> image(sqlite3_serialize(db.get(), "main", &size, 0));
    if (!image) {
        error = "could not serialize the database";
        return false;
    }
    fileBytes = PackImage(std::string(reinterpret_cast<const char*>(image.get()), static_cast<size_t>(size)), version);
    return true;
}

bool WritePackedFile(const std::string& path, const std::string& sql, DatabaseVersion version, std::string& error)
{
    std::string bytes;
    if (!PackDatabase(sql, version, bytes, error))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that failed to open leaves the stream failed, so this check covers that case too.
    if (!out.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
