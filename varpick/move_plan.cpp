#include "varpick/move_plan.h"

#include <algorithm>
#include <cstdint>

#include "vardb/var_database.h"
#include "varpick/register_budget.h"

bool MovePlan::AnyRefused(MoveRefusal reason) const
{
    return std::any_of(refused.begin(), refused.end(), [reason](const RefusedMove& r) { return r.reason == reason; });
}

MovePlan PlanMove(const std::vector<MoveCandidate>& candidates, bool intoAvailable, bool skipEmptyText,
                  const VarDatabase& db)
{
    MovePlan plan;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const MoveCandidate& candidate = candidates[i];
        if (skipEmptyText && !candidate.hasText)
            continue;
        const std::int8_t sizeCode = NarrowSizeCode(db.VarSizeCode(candidate.id));
        if (intoAvailable) {
            ReleaseRegisters(sizeCode);
        } else {
            const int taken = ReserveRegisters(sizeCode);
            if (taken == -1) {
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
