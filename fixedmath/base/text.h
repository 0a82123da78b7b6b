#pragma once
// Number texts: a double as the shortest decimal that reads back to the same value
// ("1", "0.5", "1.4141998291015625"); a float to seven significant digits ("0.005").

#include <string>

namespace GameLogic {

std::string NumberText(double value);
std::string NumberText(float value);

}  // namespace GameLogic
