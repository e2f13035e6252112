#include "varpick/model_menu_ids.h"

std::optional<int> ModelMenuIds::Add(ModelNumber model)
{
    // Compared before adding, so that no sum can overflow.
    if (model > 0 && model < FirstToolkitId - ModelMenuIdBase && models.count(ModelMenuIdBase + model) == 0) {
        models.emplace(ModelMenuIdBase + model, model);
        return ModelMenuIdBase + model;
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
    if (model > 0 && model < FirstToolkitId - ModelMenuIdBase && ModelOf(ModelMenuIdBase + model) == model)
        return ModelMenuIdBase + model;
    for (const auto& [id, itemModel] : models)
        if (itemModel == model)
            return id;
    return std::nullopt;
}
