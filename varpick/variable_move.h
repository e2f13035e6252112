#pragma once
#include <vector>

#include <wx/string.h>

#include "varpick/move_plan.h"

class VarDatabase;

namespace varpick {

class VariableList;

// A move done, and the texts of its candidates for the messages about its refusals.
struct DoneMove {
    MovePlan plan;
    std::vector<wxString> texts;
};

// Moves the highlighted variables of from to the end of to (the available list puts them in their
// sorted place), in list order, as PlanMove decides. Refused variables keep their highlight; moved
// ones arrive without.
DoneMove MoveHighlightedVariables(VariableList& from, VariableList& to, bool intoAvailable, bool skipEmptyText,
                                  const VarDatabase& db);

// The messages about a move's refusals: one for each variable whose type Modbus cannot carry, in
// list order, then one for all that did not fit.
void ShowMoveRefusals(const DoneMove& move);

}  // namespace varpick
