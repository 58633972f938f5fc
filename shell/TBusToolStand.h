// What the bus tool holds of a device that a command replacing its configuration may change
// before it can fail: the device's parameter values (which switch its objects on), each object's
// five flags, and each object's links in their order, with their send flags. Read before the
// command, written back when it fails. The project's group addresses are read too: the
// interface makes addresses (an import's address check) but has no call that deletes one, so
// those the command made can only be named.
#pragma once

#include "platform/bustool/DalObjektFlags.h"
#include "platform/vcl/AnsiString.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class TBusToolStand {
public:
    TBusToolStand(TEts2Cdi &cdi, long deviceId);

    // False when the bus tool could not tell all of it; mitGruppen false: without the project's
    // group addresses (NeueGruppenadressen then names every address).
    bool Lesen(bool mitGruppen = true);
    // Whether the two hold the same parameter values, flags and links: what one read after a
    // command that changed nothing holds.
    bool GleicherStand(const TBusToolStand &vorher) const;
    // The kept values, flags and links again, as far as the bus tool takes them; false when it
    // refused any of it.
    bool Zurueck();
    // The group addresses the project holds now and did not hold when read, each as its address
    // in the program's levels and its name; none when the project's addresses cannot be read.
    std::optional<std::vector<AnsiString>> NeueGruppenadressen();

private:
    struct TLink {
        int32_t SubGroupId = 0;
        bool Sendet = false;
        bool operator==(const TLink &) const = default;
    };
    using TFlags = std::array<int16_t, std::size(kDalObjektFlags)>;

    bool Parameter(std::vector<std::pair<int32_t, int32_t>> &out);
    bool Flags(std::map<long, TFlags> &out);
    bool Links(long objekt, std::vector<TLink> &out);
    // The project's sub groups in the order of their addresses: id, address and name; false
    // when they cannot be read.
    bool Gruppenadressen(std::vector<std::pair<int32_t, AnsiString>> &out);

    TEts2Cdi &FCdi;
    long FDeviceId;
    std::vector<std::pair<int32_t, int32_t>> FParameter;
    std::map<long, TFlags> FFlags;
    std::map<long, std::vector<TLink>> FLinks;
    std::set<int32_t> FGruppen;
};
