/*
 * Formats a group-address word as text and keeps the process-wide number of levels, three until
 * SetGroupAddressLevels changes it.
 */
#include "platform/bustool/GroupAddressText.h"

#include "platform/log/Log.h"

namespace {
int gLevels = 3;
} // namespace

std::string GroupAddressText(uint16_t word, bool threeLevel) {
    LOG_FKT("GroupAddressText");
    // Example: word 2563 gives "1/2/3" in three-level form and "1/515" in two-level form.
    const std::string main = std::to_string((word >> 11) & 0xF);
    if (threeLevel)
        return main + "/" + std::to_string((word >> 8) & 7) + "/" + std::to_string(word & 0xFF);
    return main + "/" + std::to_string(word & 0x7FF);
}

void SetGroupAddressLevels(int levels) {
    LOG_FKT("SetGroupAddressLevels");
    gLevels = levels;
}

bool GroupAddressThreeLevel() {
    LOG_FKT("GroupAddressThreeLevel");
    return gLevels == 3;
}
