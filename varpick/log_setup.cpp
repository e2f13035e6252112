/*
 * Builds and writes the log setup file. BuildLogSetupEntries turns the selected ids into parallel
 * id, name and divisor vectors under one database action. WriteLogSetup writes a bracketed header
 * line, a divisor line, a title line and one line per kept id, replacing the file atomically.
 * Dates come from DateText as the local year, month and day.
 */
#include "varpick/log_setup.h"

#include <ctime>
#include <optional>

#include "common/atomic_file.h"
#include "common/line_end.h"
#include "varpick/local_date.h"
#include "vardb/var_database.h"

namespace varpick {

std::string DateText(std::int64_t seconds)
{
    std::tm local{};
    // A moment the runtime cannot convert gives an empty date text rather than an error.
    if (!LocalTime(seconds, local))
        return {};
    char text[32];
    // strftime returns 0 when the text does not fit, so the result is then empty as well.
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d", &local);
    return std::string(text, length);
}

std::string TodayText()
{
    return DateText(SecondsNow());
}

LogSetupEntries BuildLogSetupEntries(const VarDatabase& db, const std::vector<VariableId>& selected,
                                     bool showSetable)
{
    const VarDatabase::Action action(db);
    LogSetupEntries entries;
    for (VariableId id : selected) {
        // A dropped variable keeps its slot with name " ", divisor 1 and id -1. WriteLogSetup
        // skips negative ids, so the three vectors stay aligned with selected.
        std::string name = " ";
        std::int32_t divisor = 1;
        // Without showSetable, only loggable variables are kept.
        if (showSetable || db.IsLoggable(id)) {
            const std::optional<std::string> title = db.Title(id);
            divisor = db.Divisor(id);
            if (title) {
                const std::optional<std::string> unit = db.Unit(id);
                // For example, title "Speed" with unit "rpm" gives "Speed [rpm]"; an empty or
                // unreadable unit leaves the title alone.
                name = unit && !unit->empty() ? *title + " [" + *unit + "]" : *title;
            } else {
                id = -1;
            }
        } else {
            id = -1;
        }
        entries.ids.push_back(id);
        entries.names.push_back(name);
        entries.divisors.push_back(divisor);
    }
    // complete is false once the budget ran out; entries read after that may be wrong or marked
    // -1.
    entries.complete = !action.Spent();
    return entries;
}

bool WriteLogSetup(const std::string& path, const std::vector<VariableId>& ids, const std::vector<std::string>& names,
                   const std::vector<std::int32_t>& divisors, int count, DatabaseVersion version, bool marker)
{
    return WriteLogSetup(path, ids, names, divisors, count, version, marker, TodayText());
}

bool WriteLogSetup(const std::string& path, const std::vector<VariableId>& ids, const std::vector<std::string>& names,
                   const std::vector<std::int32_t>& divisors, int count, DatabaseVersion version, bool marker,
                   const std::string& date)
{
    if (count <= 0)
        return false;
    const auto n = static_cast<std::size_t>(count);
    // A count above any vector's size writes nothing.
    if (n > ids.size() || n > names.size() || n > divisors.size())
        return false;

    // With the marker and version 5 the header reads "[ZRLG;d;<date>;5]". Version 0 leaves out the
    // last field.
    std::string text = std::string("[ZRLG;") + (marker ? "d;" : "") + date;
    if (version != 0)
        text += ";" + std::to_string(version);
    text += "]";

    // "Divisors" and a tab, then a tab before each divisor, put the first divisor in the third
    // column, under the first name that follows "Date" and "Time".
    text += std::string(LineEnd) + "Divisors\t";
    for (std::size_t i = 0; i < n; ++i)
        if (ids[i] >= 0)
            text += "\t" + std::to_string(divisors[i]);

    text += std::string(LineEnd) + "Date\tTime";
    for (std::size_t i = 0; i < n; ++i)
        if (ids[i] >= 0)
            text += "\t" + names[i];

    // One line per kept id follows, with no line end after the last.
    for (std::size_t i = 0; i < n; ++i)
        if (ids[i] >= 0)
            text += LineEnd + std::to_string(ids[i]);

    // Built whole in memory first: a full disk or a pulled stick must leave the old file as it was.
    return WriteFileAtomically(path, text);
}

}  // namespace varpick
