// Whether the bus tool holds exactly a device's configuration: a fresh device instance on a copy
// of the project loads the stored block (or a block given in its place, such as the one an open
// editor would store), and what the bus tool holds is compared with it:
//   - parameters: every parameter the instance's WriteDataToDb changes, and each word and text
//     parameter of a detector 1-160 or of the wired input that the configuration lacks and the
//     bus tool holds other than 0;
//   - objects: the bus tool's switched-on objects against the configuration's communication
//     objects that their own switching values switch on (the product's range in the project),
//     by object number and device-object id; those held off are off, and their links are the
//     configuration's alone;
//   - links (unless they are left to the bus tool): each held object's links against
//     the bus tool's links of its device object, the sending one the configuration's first, and
//     no link of the bus tool on another object of the device.
// The project under test is never changed: the work is done on the copy.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TBusToolPruefung {
    // After the bus tool's reconstruction its links are its own (it makes them from the
    // bus-table report): they are not compared.
    bool LinksBeimBusTool = false;
    // The text of a data block to compare in place of the stored one.
    std::optional<std::string> Block;
};

// The device at that physical address in the project; -1 when there is none.
int32_t GeraetAn(const std::filesystem::path &projekt, uint16_t physAdr);

// The differences, one readable line each; empty when the bus tool holds exactly the
// configuration. A device without a block, or whose block does not load whole, is a difference.
std::vector<std::string> BusToolUnterschiede(const std::filesystem::path &projekt, int32_t deviceId,
                                             const TBusToolPruefung &pruefung = {});

// The record lines of two blocks' "DB" sections that differ, by their place, each marked with
// the name of its block; empty when the records are alike.
std::string Datensatzunterschiede(const std::string &block, const std::string &anderer,
                                  const std::string &name, const std::string &andererName);

// For EXPECT_TRUE: the differences as the failure's message.
inline ::testing::AssertionResult BusToolHaeltKonfiguration(const std::filesystem::path &projekt,
                                                            int32_t deviceId,
                                                            const TBusToolPruefung &pruefung = {}) {
    const std::vector<std::string> unterschiede = BusToolUnterschiede(projekt, deviceId, pruefung);
    if (unterschiede.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult fehler = ::testing::AssertionFailure();
    fehler << "the bus tool does not hold exactly the configuration of device " << deviceId << ":";
    for (const std::string &u : unterschiede)
        fehler << "\n  " << u;
    return fehler;
}
