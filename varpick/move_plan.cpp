/*
 * Turns the highlighted rows into a plan of which move and which are refused, and charges or
 * refunds the process-wide register budget as each one moves. Every size comes from one database
 * action, and once that action is spent the loop stops.
 */
#include "varpick/move_plan.h"

#include <algorithm>
#include <cstdint>

#include "vardb/var_database.h"
#include "varpick/register_budget.h"

namespace varpick {

bool MovePlan::AnyRefused(MoveRefusal reason) const
{
    return std::any_of(refused.begin(), refused.end(), [reason](const RefusedMove& r) { return r.reason == reason; });
}

MovePlan PlanMove(const std::vector<MoveCandidate>& candidates, bool intoAvailable, bool skipEmptyText,
                  const VarDatabase& db)
{
    // Held for the whole loop, so all the size queries below count against this one action's
    // budget.
    const VarDatabase::Action action(db);
    MovePlan plan;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const MoveCandidate& candidate = candidates[i];
        if (skipEmptyText && !candidate.hasText)
            continue;
        const SizeCode code = db.VarSizeCode(candidate.id);
        // A size the budget did not reach is no size: taking or giving back a guessed number of
        // registers would leave the count wrong.
        if (action.Spent())
            break;
        const std::int8_t sizeCode = NarrowSizeCode(code);
        if (intoAvailable) {
            // Giving registers back cannot fail, so every candidate that gets this far into the
            // available list is moved.
            ReleaseRegisters(sizeCode);
        } else {
            const int taken = ReserveRegisters(sizeCode);
            if (taken == -1) {
                // A refused candidate takes nothing. With 1 register left, a 2-register variable
                // is refused, but a later 1-register variable still fits.
                plan.refused.push_back({i, MoveRefusal::NoRoom});
                continue;
            }
            if (taken == 0) {
                plan.refused.push_back({i, MoveRefusal::NotModbus});
                continue;
            }
        }
        plan.moved.push_back(i);
    }
    return plan;
}

}  // namespace varpick
