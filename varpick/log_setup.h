#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vardb/types.h"

class VarDatabase;

namespace varpick {

inline const char* const LogSetupFileName = "LOG.SET";

// Today's local date as eight digits: year, month, day.
std::string TodayText();

// The local date of a moment (seconds since 1970-01-01 00:00 UTC) as TodayText gives it; empty when
// the moment cannot be converted.
std::string DateText(std::int64_t seconds);

// The selected variables as "LOG.SET" carries them, as three parallel arrays. An entry whose id is
// negative is left out of the file.
struct LogSetupEntries {
    std::vector<VariableId> ids;
    std::vector<std::string> names;  // column names, bytes as the database layer gives them
    std::vector<std::int32_t> divisors;
    bool complete = true;  // false when the action's work budget ran out: the entries must not be saved
};

// Column name and divisor of each selected variable, in list order: "title [unit]", or the title
// alone when the unit is missing or empty. A variable without a title, and one that cannot be logged
// while the writable variables are hidden (showSetable false), get the id -1 and the name " ".
// The queries are one action of the database (VarDatabase::Action).
LogSetupEntries BuildLogSetupEntries(const VarDatabase& db, const std::vector<VariableId>& selected,
                                     bool showSetable);

// Writes "LOG.SET" to path: the header "[ZRLG;<d;>date<;version>]" (no version part for version 0),
// the divisor line, the column-name line and one id line per entry whose id is 0 or more. Lines end
// in CR LF, the last one has none. The file is replaced whole or not at all.
// count is the number of entries to take from the arrays; false when it is 0 or less (no file is
// made), larger than an array, or when the file cannot be written.
bool WriteLogSetup(const std::string& path, const std::vector<VariableId>& ids, const std::vector<std::string>& names,
                   const std::vector<std::int32_t>& divisors, int count, DatabaseVersion version, bool marker);

// The same with the date text given instead of today's.
bool WriteLogSetup(const std::string& path, const std::vector<VariableId>& ids, const std::vector<std::string>& names,
                   const std::vector<std::int32_t>& divisors, int count, DatabaseVersion version, bool marker,
                   const std::string& date);

}  // namespace varpick
