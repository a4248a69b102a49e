// What a Converter keeps from one recipe to the next, shared by the
// converters' files: the result's lines and the strings the readers work in.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "clipper/convert/convert.h"

namespace gvn::convert {

struct Converter::Room {
    Converted result;
    // the QuikBook-form readers' line in hand and its upper-case copy
    std::string line, up;
    // the Meal-Master converter's
    std::string mm_up, heading;
    LineList second_column;
    MealMasterIngredientLine item;
};

// The Meal-Master form of `quikbook_form` into room.result.mealmaster (left
// empty when the conversion fails); the conversion's flags into `flags`.
void MealMasterInto(Converter::Room& room, std::span<const std::string> quikbook_form,
                    std::string_view layout_name, ConvertFlags& flags);

}  // namespace gvn::convert
