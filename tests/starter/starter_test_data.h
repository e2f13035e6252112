#pragma once
// Files for starter's tests: "pref.set" lines and database files; the proxy values in messages.
#include <ostream>
#include <string>

#include "starter/proxy_settings.h"
#include "tests/support/fixture_db.h"
#include "tools/db_pack.h"

// The eight lines of "pref.set" (CR LF) with these proxy values and the defaults before them.
inline std::string PrefSetLines(const std::string& server, int port, int logonType, const std::string& user,
                                const std::string& password)
{
    return "1\r\n1\r\n0\r\n" + server + "\r\n" + std::to_string(port) + "\r\n" + std::to_string(logonType) + "\r\n" +
           user + "\r\n" + password + "\r\n";
}

// The bytes of a valid variable database file: the schema, packed with version.
inline std::string PackedDatabase(DatabaseVersion version)
{
    TempFolder folder;
    WritePackedDatabase(folder.File("db"), "", version);
    return ReadBytes(folder.File("db"));
}

// A file whose image has a sound SQLite header of 512-byte pages and continues with junk up to
// imageSize bytes (a whole number of pages): the check accepts it, SQLite would not.
inline std::string ProbeOnly(DatabaseVersion version, std::size_t imageSize)
{
    return PackImage(HeaderOnlyImage(512, static_cast<std::uint32_t>(imageSize / 512), true, imageSize), version);
}

namespace starter {

// The proxy values in a failed check's message (beside ProxySettings, where the test framework looks).
inline void PrintTo(const ProxySettings& values, std::ostream* out)
{
    *out << "{" << values.server.utf8_string() << ", " << values.port.utf8_string() << ", "
         << static_cast<int>(values.logonType) << ", " << values.user.utf8_string() << ", "
         << values.password.utf8_string() << "}";
}

}  // namespace starter
