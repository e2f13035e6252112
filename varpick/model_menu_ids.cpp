#include "varpick/model_menu_ids.h"

namespace varpick {

std::optional<int> ModelMenuIds::DirectId(ModelNumber model)
{
    // Compared before adding, so that no sum can overflow.
    if (model > 0 && model < FirstToolkitId - ModelMenuIdBase)
        return ModelMenuIdBase + model;
    return std::nullopt;
}

std::optional<int> ModelMenuIds::Add(ModelNumber model)
{
    const std::optional<int> direct = DirectId(model);
    if (direct && models.count(*direct) == 0) {
        models.emplace(*direct, model);
        return direct;
    }
    if (nextSpare > LastMenuId)
        return std::nullopt;
    models.emplace(nextSpare, model);
    return nextSpare++;
}

std::optional<ModelNumber> ModelMenuIds::ModelOf(int id) const
{
    const auto found = models.find(id);
    if (found == models.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> ModelMenuIds::IdOf(ModelNumber model) const
{
    // The direct identifier first: a model listed twice has it for its first item.
    const std::optional<int> direct = DirectId(model);
    if (direct && ModelOf(*direct) == model)
        return direct;
    for (const auto& [id, itemModel] : models)
        if (itemModel == model)
            return id;
    return std::nullopt;
}

}  // namespace varpick
