// What the entity drawing keeps while an insert draws its members: the switch that shows entities on
// layers that are off, and the attribute text that replaces the text of an attribute definition.
#pragma once

#include <string>

namespace planorex {

struct EntityDrawingState {
    // While on, entities on layers that are off are drawn (an insert's members, a referenced
    // drawing's entities, as switch 23 says).
    bool showHiddenLayers = false;
    // While on, the dispatcher draws attributeValue instead of the record's own text.
    bool textOverride = false;
    std::string attributeValue;  // at most 127 characters
};

}  // namespace planorex
