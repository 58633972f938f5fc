// TProjectDatabase: the simulated bus, the devices' memory images and the directly connected
// device (see the class's header).
#include "platform/bustool/TProjectDatabase.h"

#include "platform/log/Log.h"

namespace {
// The project file is outside input: an image of another size is refused where it is read.
void CheckImageSize(int32_t deviceId, size_t size) {
    LOG_FKT("CheckImageSize");
    if (size != TProjectDatabase::kMemorySize)
        throw EProjectDatabase("the memory image of device " + std::to_string(deviceId) +
                               " holds " + std::to_string(size) + " bytes, not " +
                               std::to_string(TProjectDatabase::kMemorySize));
}
} // namespace

// The size is checked before the transaction opens, so a wrong-sized image throws without taking
// the write lock. An unknown device returns before Commit. INSERT OR REPLACE either puts the
// device on the bus or swaps its image in one statement.
bool TProjectDatabase::SetMemoryImage(int32_t deviceId, const std::vector<unsigned char> &image) {
    LOG_FKT("TProjectDatabase::SetMemoryImage");
    if (image.size() != kMemorySize)
        throw EProjectDatabase("a memory image holds " + std::to_string(kMemorySize) +
                               " bytes, not " + std::to_string(image.size()));
    TSqlTransaction tx(*FSql, TSqlTransaction::Write);
    TSqlStatement device(*FSql, "SELECT 1 FROM devices WHERE id = ?");
    if (!device.Bind(1, deviceId).Step())
        return false;
    TSqlStatement(*FSql, "INSERT OR REPLACE INTO memory_images(device_id, data) VALUES(?, ?)")
        .Bind(1, deviceId)
        .BindBlob(2, image.data(), image.size())
        .Run();
    tx.Commit();
    return true;
}

bool TProjectDatabase::RemoveMemoryImage(int32_t deviceId) {
    LOG_FKT("TProjectDatabase::RemoveMemoryImage");
    TSqlTransaction tx(*FSql, TSqlTransaction::Write);
    TSqlStatement(*FSql, "DELETE FROM memory_images WHERE device_id = ?").Bind(1, deviceId).Run();
    // Changes() counts the rows the DELETE removed. Zero means the device had no image and was not
    // on the bus, so the call returns false without committing.
    if (FSql->Changes() == 0)
        return false;
    tx.Commit();
    return true;
}

std::optional<std::vector<unsigned char>> TProjectDatabase::MemoryImage(int32_t deviceId) {
    LOG_FKT("TProjectDatabase::MemoryImage");
    TSqlStatement st(*FSql, "SELECT data FROM memory_images WHERE device_id = ?");
    if (!st.Bind(1, deviceId).Step())
        return std::nullopt;
    std::vector<unsigned char> image = st.Blob(0);
    CheckImageSize(deviceId, image.size());
    return image;
}

std::optional<std::vector<unsigned char>>
TProjectDatabase::ReadMemory(int32_t deviceId, uint16_t first, size_t count) {
    LOG_FKT("TProjectDatabase::ReadMemory");
    // The sum is done in size_t. For example, first 0xFFF0 with count 0x20 gives 0x10010, which is
    // past 0x10000 and throws; count 0 always passes.
    if (first + count > kMemorySize)
        throw EProjectDatabase("memory read beyond the address space");
    // Read in place: a bus read of a few bytes does not load the whole image.
    size_t size = 0;
    // Only count bytes at offset first are fetched. size receives the stored blob's full length,
    // which is checked afterwards so that an image of the wrong length throws instead of answering
    // bytes.
    auto bytes = FSql->ReadBlob("memory_images", "data", deviceId, first, count, size);
    if (bytes)
        CheckImageSize(deviceId, size);
    return bytes;
}

bool TProjectDatabase::WriteMemory(int32_t deviceId, uint16_t first, const unsigned char *data,
                                   const unsigned char *mask, size_t count) {
    LOG_FKT("TProjectDatabase::WriteMemory");
    if (first + count > kMemorySize)
        throw EProjectDatabase("memory write beyond the address space");
    TSqlTransaction tx(*FSql, TSqlTransaction::Write);
    // The image is read, changed and stored inside one write transaction, so no other connection's
    // write can land between the read and the UPDATE.
    TSqlStatement st(*FSql, "SELECT data FROM memory_images WHERE device_id = ?");
    if (!st.Bind(1, deviceId).Step())
        return false;
    std::vector<unsigned char> image = st.Blob(0);
    CheckImageSize(deviceId, image.size());
    for (size_t i = 0; i < count; ++i) {
        unsigned char &cell = image[first + i];
        // For example, old 0xF0, data 0x0F and mask 0x3C give (0xF0 & 0xC3) | (0x0F & 0x3C) = 0xC0
        // | 0x0C = 0xCC. Bits outside the mask keep their old value.
        cell = static_cast<unsigned char>((cell & ~mask[i]) | (data[i] & mask[i]));
    }
    TSqlStatement(*FSql, "UPDATE memory_images SET data = ? WHERE device_id = ?")
        .BindBlob(1, image.data(), image.size())
        .Bind(2, deviceId)
        .Run();
    tx.Commit();
    return true;
}

void TProjectDatabase::SetConnectedDevice(std::optional<int32_t> deviceId) {
    LOG_FKT("TProjectDatabase::SetConnectedDevice");
    TSqlTransaction tx(*FSql, TSqlTransaction::Write);
    // Clearing every row first leaves at most one connected device. With no id given the table
    // stays empty, and ConnectedDevice then answers none.
    FSql->Execute("DELETE FROM bus_connection");
    if (deviceId)
        TSqlStatement(*FSql, "INSERT INTO bus_connection(id, device_id) VALUES(1, ?)")
            .Bind(1, *deviceId)
            .Run();
    tx.Commit();
}

std::optional<int32_t> TProjectDatabase::ConnectedDevice() {
    LOG_FKT("TProjectDatabase::ConnectedDevice");
    TSqlStatement st(*FSql, "SELECT device_id FROM bus_connection", TSqlStatement::Cached);
    if (!st.Step())
        return std::nullopt;
    // Only the first row is read; SetConnectedDevice keeps the table to a single row with id 1.
    return st.Int32(0);
}

void TProjectDatabase::RestoreKeepingBus(TProjectSnapshot &snapshot) {
    LOG_FKT("TProjectDatabase::RestoreKeepingBus");
    std::vector<std::pair<int32_t, std::vector<unsigned char>>> images;
    std::vector<TFailureRow> failures;
    {
        // The images and the failures still to come are read in one read transaction, so they
        // match each other. The scope closes it before Restore, which must not run inside a
        // transaction of this connection.
        TSqlTransaction tx(*FSql, TSqlTransaction::Read);
        TSqlStatement st(*FSql, "SELECT device_id, data FROM memory_images");
        while (st.Step())
            images.emplace_back(st.Int32(0), st.Blob(1));
        failures = Failures();
        tx.Commit();
    }
    Restore(snapshot);
    TSqlTransaction tx(*FSql, TSqlTransaction::Write);
    // The images and failures brought back by the copy are dropped, and the current ones are
    // written in their place. SetMemoryImage and InjectFailure then run as parts of this outer
    // write transaction.
    FSql->Execute("DELETE FROM memory_images; DELETE FROM failures");
    for (const auto &[device, image] : images)
        SetMemoryImage(device, image); // a device the copy does not hold stays off the bus
    for (const auto &f : failures)
        InjectFailure(f.call, f.remaining, f.answer, f.passes);
    tx.Commit();
}
