#include "varpick/csv_export.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/atomic_file.h"
#include "common/line_end.h"
#include "vardb/var_database.h"
#include "varpick/log_setup.h"
#include "varpick/program_version.h"
#include "varpick/variable_texts.h"

namespace varpick {

namespace {

const char* const ColumnLine = "Title;Info;ID;Unit;Size;Factor;Min;Max;Default;Mode";

// A row is assembled in a buffer of this many bytes; its line end must fit as well.
constexpr std::size_t RowBufferSize = 1024;

class RowBuffer {
public:
    // Appends piece when the row then still fits the buffer; false, and nothing appended, when not.
    bool Append(const std::string& piece)
    {
        if (text.size() + piece.size() > RowBufferSize)
            return false;
        text += piece;
        return true;
    }
    std::string text;
};

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\";";
}

// The row of one variable with its line end, or none when it lacks a title, information text or
// unit, or does not fit. The queries run in the order of the columns, and a row that cannot be
// finished asks no further.
std::optional<std::string> VariableRow(const VarDatabase& db, VariableId id)
{
    RowBuffer row;
    const std::optional<std::string> title = db.Title(id);
    if (!title || !row.Append(Quoted(*title)))
        return std::nullopt;

    const std::optional<std::string> info = db.Info(id);
    if (!info || !row.Append("\"" + *info))
        return std::nullopt;
    std::vector<std::string> choiceTitles;
    std::vector<std::int32_t> choiceValues;
    const std::int32_t choices = db.Choices(id, choiceTitles, choiceValues);
    const auto listed = std::min({static_cast<std::size_t>(std::max(choices, 0)), choiceTitles.size(), choiceValues.size()});
    for (std::size_t i = 0; i < listed; ++i)
        row.Append(ChoiceText(choiceValues[i], choiceTitles[i]));  // a choice that does not fit is skipped
    if (!row.Append("\";"))
        return std::nullopt;

    if (!row.Append(std::to_string(id) + ";"))
        return std::nullopt;
    const std::optional<std::string> unit = db.Unit(id);
    if (!unit || !row.Append(Quoted(*unit)))
        return std::nullopt;
    if (!row.Append(std::string(SizeCodeName(db.VarSizeCode(id))) + ";"))
        return std::nullopt;
    for (std::int64_t number : {std::int64_t{db.Divisor(id)}, db.MinValue(id), db.MaxValue(id), db.DefValue(id)})
        if (!row.Append(std::to_string(number) + ";"))
            return std::nullopt;

    const bool loggable = db.IsLoggable(id);
    const bool setable = db.IsSetable(id);
    if (!row.Append(std::string(ModeText(loggable, setable)) + ";"))
        return std::nullopt;

    if (row.text.size() > RowBufferSize - LineEndLength)
        return std::nullopt;
    return row.text + LineEnd;
}

}  // namespace

bool ExportVariablesCsv(const std::string& path, const std::string& filter, ModelNumber model, const VarDatabase& db)
{
    return ExportVariablesCsv(path, filter, model, db, TodayText());
}

bool ExportVariablesCsv(const std::string& path, const std::string& filter, ModelNumber model, const VarDatabase& db,
                        const std::string& date)
{
    const VarDatabase::Action action(db);
    std::string text = std::string(ProgramName) + " " + ProgramVersion + LineEnd + date + LineEnd;
    const std::optional<std::string> modelName = db.ModelName(model);
    if (!modelName) {
        // The export stops after its first two lines and reports the failure.
        WriteFileAtomically(path, text);
        return false;
    }
    text += "Product: " + *modelName + LineEnd;
    text += "Database: " + std::to_string(db.Version()) + LineEnd;
    text += std::string(ColumnLine) + LineEnd;

    std::vector<VariableId> ids;
    db.FindAny(ids, model, filter.c_str(), MaxListedSizeCode);
    for (VariableId id : ids)
        if (const std::optional<std::string> row = VariableRow(db, id))
            text += *row;

    // A file of the rows that came before the budget ran out would look complete: none is written.
    if (action.Spent())
        return false;
    // Built whole in memory first: a failed write must leave the old file as it was.
    return WriteFileAtomically(path, text);
}

}  // namespace varpick
