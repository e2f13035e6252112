#pragma once
#include <string>
#include <vector>

#include "vardb/types.h"

class VarDatabase;

namespace varpick {

// What the Information box and status field 1 show for the highlight of the two lists. Texts are
// the database's bytes or fixed English texts; the window converts them and looks the fixed ones up
// in the catalog.
struct VariableInfo {
    std::string statusId;                // "ID: <id>" while one variable is highlighted, else empty
    std::string description;             // the information text, " " when it has none, or a notice
    std::string unit;                    // "n/a" when the variable has none
    std::vector<std::string> choices;    // " value=title" each, the titles as stored (UTF-8)
    std::string sizeName;                // see SizeCodeName, read by the low 8 bits of the code
    std::string factor;                  // the divisor, "n/a" for -1
    std::string mode;                    // see ModeText

    bool operator==(const VariableInfo& other) const;
};

// The choices the box shows: the first MaxShownChoices by value, and of their text the first
// MaxShownChoicesBytes bytes (cut between characters); when anything is left out, the last piece is
// ChoicesCutMark. A real variable has a few dozen choices at most (alarm and operating-mode lists
// of 60 names of 40 characters among them), which the box shows whole, scrolling.
constexpr std::int32_t MaxShownChoices = 100;
constexpr std::size_t MaxShownChoicesBytes = 8000;
extern const char* const ChoicesCutMark;  // " ..."

// The notices shown instead of an information text.
extern const char* const NothingHighlightedNotice;     // "- No variable selected -"
extern const char* const SeveralHighlightedNotice;     // "- More than one variable selected -"

// The box for highlighted variables, of which id is the one when highlighted is 1. Only then does
// it ask the database, seven questions about id, as one action (VarDatabase::Action).
VariableInfo DescribeHighlighted(const VarDatabase& db, int highlighted, VariableId id);

}  // namespace varpick
