#include "varpick/variable_info.h"

#include <cstdint>
#include <optional>

#include "common/translatable.h"
#include "vardb/var_database.h"
#include "varpick/variable_texts.h"

const char* const NothingHighlightedNotice = TRANSLATABLE("- No variable selected -");
const char* const SeveralHighlightedNotice = TRANSLATABLE("- More than one variable selected -");

bool VariableInfo::operator==(const VariableInfo& other) const
{
    return statusId == other.statusId && description == other.description && unit == other.unit &&
           choices == other.choices && sizeName == other.sizeName && factor == other.factor && mode == other.mode;
}

namespace {

// A size code is named by its low 8 bits.
std::string SizeName(SizeCode code)
{
    return SizeCodeName(code & 0xFF);
}

}  // namespace

VariableInfo DescribeHighlighted(const VarDatabase& db, int highlighted, VariableId id)
{
    VariableInfo shown;
    if (highlighted != 1) {
        shown.description = highlighted == 0 ? NothingHighlightedNotice : SeveralHighlightedNotice;
        shown.unit = NotAvailableText;
        shown.sizeName = SizeName(-1);
        shown.factor = NotAvailableText;
        shown.mode = ModeText(false, false);
        return shown;
    }

    shown.statusId = "ID: " + std::to_string(id);
    const std::optional<std::string> info = db.Info(id);
    const std::optional<std::string> unit = db.Unit(id);
    const std::int32_t divisor = db.Divisor(id);
    const SizeCode sizeCode = db.VarSizeCode(id);
    const bool loggable = db.IsLoggable(id);
    const bool setable = db.IsSetable(id);
    std::vector<std::string> titles;
    std::vector<std::int32_t> values;
    const std::int32_t count = db.Choices(id, titles, values);
    for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(titles.size()) &&
                             i < static_cast<std::int32_t>(values.size());
         ++i)
        shown.choices.push_back(ChoiceText(values[i], titles[i]));

    shown.description = info ? *info : " ";
    shown.unit = unit ? *unit : NotAvailableText;
    shown.sizeName = SizeName(sizeCode);
    shown.factor = divisor == -1 ? NotAvailableText : std::to_string(divisor);
    shown.mode = ModeText(loggable, setable);
    return shown;
}
