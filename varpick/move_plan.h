#pragma once
#include <cstddef>
#include <vector>

#include "vardb/types.h"

class VarDatabase;

namespace varpick {

// One highlighted row of the list the variables leave.
struct MoveCandidate {
    VariableId id = 0;
    bool hasText = true;
};

enum class MoveRefusal {
    NotModbus,  // a type Modbus cannot carry: its own message, naming the variable
    NoRoom,     // not enough registers left: one message for all of them
};

struct RefusedMove {
    std::size_t candidate;  // index into the candidates
    MoveRefusal reason;

    bool operator==(const RefusedMove& other) const
    {
        return candidate == other.candidate && reason == other.reason;
    }
};

// What a move does with its candidates, each list in the candidates' order. A candidate in neither
// list stays where it is (a row without text that the move skips).
struct MovePlan {
    std::vector<std::size_t> moved;
    std::vector<RefusedMove> refused;

    bool AnyRefused(MoveRefusal reason) const;
};

// Decides the move of the highlighted variables (in list order) under the register budget, taking
// or giving back the registers of each variable that moves. Into the available list every variable
// gives its registers back; into the selected list each must fit. skipEmptyText leaves rows without
// text where they are. The size queries are one action of the database (VarDatabase::Action): when
// its budget runs out, the candidates from there on stay where they are.
MovePlan PlanMove(const std::vector<MoveCandidate>& candidates, bool intoAvailable, bool skipEmptyText,
                  const VarDatabase& db);

}  // namespace varpick
