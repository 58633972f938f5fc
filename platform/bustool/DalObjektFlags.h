// The five flags of a device object: where its record (DalGetDeviceObjectData) holds each, and
// the interface's call that sets it. The record is packed: a flag is copied out by its place.
#pragma once

#include "platform/bustool/DalRecords.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

struct TDalObjektFlag {
    size_t Offset;
    int (TEts2Cdi::*Setzen)(long deviceObjectId, bool value);

    int16_t Wert(const DAL_DEVICE_OBJECT &record) const {
        LOG_FKT("TDalObjektFlag::Wert");
        int16_t wert = 0;
        std::memcpy(&wert, reinterpret_cast<const unsigned char *>(&record) + Offset, sizeof(wert));
        return wert;
    }
};

inline constexpr TDalObjektFlag kDalKommFlag{offsetof(DAL_DEVICE_OBJECT, commFlag),
                                             &TEts2Cdi::SqlSetDeviceObjectCommFlag};
inline constexpr TDalObjektFlag kDalLeseFlag{offsetof(DAL_DEVICE_OBJECT, readFlag),
                                             &TEts2Cdi::SqlSetDeviceObjectReadFlag};
inline constexpr TDalObjektFlag kDalSchreibFlag{offsetof(DAL_DEVICE_OBJECT, writeFlag),
                                                &TEts2Cdi::SqlSetDeviceObjectWriteFlag};
inline constexpr TDalObjektFlag kDalUebertragFlag{offsetof(DAL_DEVICE_OBJECT, transFlag),
                                                  &TEts2Cdi::SqlSetDeviceObjectTransFlag};
inline constexpr TDalObjektFlag kDalAktualisierFlag{offsetof(DAL_DEVICE_OBJECT, updateFlag),
                                                    &TEts2Cdi::SqlSetDeviceObjectUpdateFlag};
inline constexpr TDalObjektFlag kDalObjektFlags[] = {kDalKommFlag, kDalLeseFlag, kDalSchreibFlag,
                                                     kDalUebertragFlag, kDalAktualisierFlag};
