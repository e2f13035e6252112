#pragma once
#include <map>
#include <optional>

#include "vardb/types.h"

namespace varpick {

// The window identifiers of the Models menu items, and which model each one stands for.
//
// A model's item is ModelMenuIdBase + its number while that sum stays below the toolkit's own
// identifiers. Every other model (0 and below, 3499 and above, or one listed twice) takes the next
// free identifier above the toolkit's. So no two items share an identifier, no item shares one with a
// command of the toolkit or of this program, no sum overflows, and every identifier fits the 16 bits
// that Windows menus carry.
class ModelMenuIds {
public:
    static constexpr int ModelMenuIdBase = 1500;
    // The toolkit's stock identifiers (Save, Exit, About...) lie from FirstToolkitId to LastToolkitId.
    static constexpr int FirstToolkitId = 4999;
    static constexpr int LastToolkitId = 5999;
    // The largest identifier a Windows menu item can carry.
    static constexpr int LastMenuId = 32767;

    // A new identifier for an item of the model; nullopt when every identifier is taken.
    std::optional<int> Add(ModelNumber model);
    // The model of an item's identifier; nullopt for an identifier this object did not give out.
    std::optional<ModelNumber> ModelOf(int id) const;
    // The identifier of the model's first item; nullopt when it has none.
    std::optional<int> IdOf(ModelNumber model) const;

private:
    // ModelMenuIdBase + model where that falls below the toolkit's identifiers, else nullopt.
    static std::optional<int> DirectId(ModelNumber model);

    std::map<int, ModelNumber> models;  // identifier -> model
    int nextSpare = LastToolkitId + 1;
};

}  // namespace varpick
