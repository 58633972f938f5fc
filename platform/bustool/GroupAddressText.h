// Group addresses as text: a word in three-level form ("main/middle/sub": 4, 3 and 8 bits) or
// two-level form ("main/sub": 4 and 11 bits; bit 15 is not part of the address), and the form
// the program writes them in where nothing else tells it: the number of levels it read from
// the bus tool's settings, kept once for the process.
#pragma once

#include <cstdint>
#include <string>

std::string GroupAddressText(uint16_t word, bool threeLevel);

// The program's levels: exactly 3 is three-level, any other number two-level. Three until the
// program has read the bus tool's settings.
void SetGroupAddressLevels(int levels);
bool GroupAddressThreeLevel();
