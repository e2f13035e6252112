/*
 * Builds what the Information box shows for the current highlight. When none or several variables
 * are highlighted it shows fixed notices. Otherwise it shows the answers that one database action
 * gives about the single variable. The choices are formatted into pieces, limited by count and by
 * bytes, and a cut mark is added when anything is dropped.
 */
#include "varpick/variable_info.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/translatable.h"
#include "vardb/var_database.h"
#include "varpick/variable_texts.h"

namespace varpick {

const char* const NothingHighlightedNotice = TRANSLATABLE("- No variable selected -");
const char* const SeveralHighlightedNotice = TRANSLATABLE("- More than one variable selected -");
const char* const ChoicesCutMark = " ...";

bool VariableInfo::operator==(const VariableInfo& other) const
{
    return statusId == other.statusId && description == other.description && unit == other.unit &&
           choices == other.choices && sizeName == other.sizeName && factor == other.factor && mode == other.mode;
}

namespace {

// A size code is named by its low 8 bits.
std::string SizeName(SizeCode code)
{
    // 276 & 0xFF is 20, so code 276 gets the name of code 20.
    return SizeCodeName(code & 0xFF);
}

// The length of the first bytes of text, at most limit, that end between two UTF-8 characters.
std::size_t Utf8Prefix(const std::string& text, std::size_t limit)
{
    if (limit >= text.size())
        return text.size();
    std::size_t length = limit;
    // text[length] is the first byte left out. Stepping back over continuation bytes (10xxxxxx)
    // keeps the cut from splitting a character: with limit 5 inside a 3-byte character that starts
    // at 4, the length becomes 4.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

// The pieces " value=title" of the choices, within the bounds of the box, and the mark after them
// when something is left out.
std::vector<std::string> ShownChoices(const std::vector<std::string>& titles, const std::vector<std::int32_t>& values,
                                      std::int32_t count)
{
    // A negative count gives zero, and no more are listed than the titles and values actually
    // returned.
    const auto listed = std::min({static_cast<std::size_t>(std::max(count, 0)), titles.size(), values.size()});
    std::vector<std::string> pieces;
    // DescribeHighlighted asks for one choice more than is shown, so a listed count above the
    // limit proves at least one more choice exists.
    bool cut = listed > static_cast<std::size_t>(MaxShownChoices);
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < listed && i < static_cast<std::size_t>(MaxShownChoices); ++i) {
        std::string piece = ChoiceText(values[i], titles[i]);
        if (bytes + piece.size() > MaxShownChoicesBytes) {
            // The piece that overflows is kept in part, up to the bytes left: with 7990 bytes
            // already used, 10 bytes of it remain.
            piece.resize(Utf8Prefix(piece, MaxShownChoicesBytes - bytes));
            // A cut that leaves no bytes adds no empty piece; the mark still follows.
            if (!piece.empty())
                pieces.push_back(piece);
            cut = true;
            break;
        }
        bytes += piece.size();
        pieces.push_back(piece);
    }
    if (cut)
        pieces.push_back(ChoicesCutMark);
    return pieces;
}

}  // namespace

VariableInfo DescribeHighlighted(const VarDatabase& db, int highlighted, VariableId id)
{
    VariableInfo shown;
    if (highlighted != 1) {
        shown.description = highlighted == 0 ? NothingHighlightedNotice : SeveralHighlightedNotice;
        shown.unit = NotAvailableText;
        // With no single variable the size is named from code -1, whose low 8 bits are 0xFF.
        shown.sizeName = SizeName(-1);
        shown.factor = NotAvailableText;
        shown.mode = ModeText(false, false);
        return shown;
    }

    shown.statusId = "ID: " + std::to_string(id);
    // Held across the seven queries below, so they count as one action.
    const VarDatabase::Action action(db);
    const std::optional<std::string> info = db.Info(id);
    const std::optional<std::string> unit = db.Unit(id);
    const std::int32_t divisor = db.Divisor(id);
    const SizeCode sizeCode = db.VarSizeCode(id);
    const bool loggable = db.IsLoggable(id);
    const bool setable = db.IsSetable(id);
    std::vector<std::string> titles;
    std::vector<std::int32_t> values;
    // One more than is shown, to know whether there are more.
    const std::int32_t choices = db.Choices(id, titles, values, MaxShownChoices + 1);
    shown.choices = ShownChoices(titles, values, choices);

    // A variable without information text shows a blank, not an empty text.
    shown.description = info ? *info : " ";
    shown.unit = unit ? *unit : NotAvailableText;
    shown.sizeName = SizeName(sizeCode);
    shown.factor = divisor == -1 ? NotAvailableText : std::to_string(divisor);
    shown.mode = ModeText(loggable, setable);
    return shown;
}

}  // namespace varpick
