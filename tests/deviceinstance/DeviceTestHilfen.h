// What the device instance's tests share: a fixture with the fake main window on a temporary
// project, the panel's instance registered with it and a message-box recorder, and helpers to
// build records and data blocks.
#pragma once

#include "FakeDienste.h"
#include "deviceinstance/TDeviceInstanzAz.h"
#include "foundation/TDatenManager.h"
#include "foundation/TDatenStruktur.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/win/MessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

inline TDatenStruktur Datensatz(int handle, int16_t typ, int parent, int system, int next = 0,
                                AnsiString name = "") {
    TDatenStruktur r;
    r.Handle = handle;
    r.Typ = typ;
    r.Parent = parent;
    r.System = system;
    r.Next = next;
    r.Name = std::move(name);
    return r;
}

// The frame of a data block around record lines (each ended by CR LF) and component data.
inline AnsiString Block(const AnsiString &records, const AnsiString &compData = "",
                        const AnsiString &version = "SX Version: 1. 1 Typ:VUMA/Alarmzentrale") {
    const TDatenStruktur head;
    return head.GetKopfZeile() + "\r\n" + head.GetKommentarZeile() +
           "\r\n<Version>\r\nVersion=" + version + "\r\n</Version>\r\n<DB>\r\n" + records +
           "</DB>\r\n<CompData>\r\n" + compData + "\r\n</CompData>\r\n";
}

// The panel's own record, which every configuration that loads has.
inline AnsiString SystemZeile() {
    return Datensatz(1, 105, 0, 1, 0, "Zentrale").GetDatensatzZeile() + "\r\n";
}

// The records of the device's configuration as it would be written now, in the block's order.
inline std::vector<TDatenStruktur> Datensaetze(TDeviceInstanz &device) {
    TMemoryStream leer;
    TMemoryStream stream;
    TDatenManager<TDatenStruktur> store(&leer);
    device.CopyStrukturDatenToDB(&store, &stream);
    std::vector<TDatenStruktur> out;
    for (TDatenStruktur *r = store.GetFirst(); r; r = store.GetNext())
        out.push_back(*r);
    return out;
}

// Every record the device would store is the record of an object of its tree (of the object's
// type) or a record chained behind one (hanging under its handle), each handle once; every
// object has its record. A record that a look-up made for a handle the device did not hold
// belongs to no object.
inline void JederDatensatzEinesObjekts(TDeviceInstanz &device) {
    std::map<int, int> anzahl;
    for (const TDatenStruktur &r : Datensaetze(device)) {
        SCOPED_TRACE(r.GetDatensatzZeile());
        EXPECT_EQ(++anzahl[r.Handle], 1) << "a handle stored twice";
        const bool glied = r.Typ == TDataBasis::TypNebenDatensatz;
        const TDataBasis *objekt = device.FindHandle(glied ? r.Parent : r.Handle);
        EXPECT_TRUE(objekt && (glied || objekt->GetTyp() == r.Typ)) << "a record of no object";
    }
    for (const auto &[handle, objekt] : device.GetObjekte())
        EXPECT_EQ(anzahl.count(handle), 1u) << "no record of object " << handle;
}

inline AnsiString StreamText(TMemoryStream &stream) {
    return AnsiString(reinterpret_cast<const char *>(stream.Memory()),
                      static_cast<size_t>(stream.Size()));
}

class TDeviceFixture : public ::testing::Test {
protected:
    TDeviceFixture() {
        const DAL_DEVICE record = Dienste.PanelRecord();
        Device = std::make_unique<TDeviceInstanzAz>(&Dienste, &record, &Dienste);
        Dienste.SetDevice(Device.get());
    }
    ~TDeviceFixture() override { Dienste.SetDevice(nullptr); }

    // Puts the text into the data stream and builds records and objects from it.
    bool Laden(const AnsiString &block) {
        TMemoryStream &stream = Device->GetDatenStream();
        stream.Clear();
        stream.WriteBuffer(block.data(), static_cast<long long>(block.size()));
        stream.SetPosition(0);
        return Device->InitData();
    }
    AnsiString Schreiben() {
        TMemoryStream out;
        Device->CopyStrukturDatenToDB(nullptr, &out);
        return StreamText(out);
    }
    // The device's records as record lines, in the block's order.
    std::vector<AnsiString> DatensatzZeilen() {
        std::vector<AnsiString> out;
        for (const TDatenStruktur &r : Datensaetze(*Device))
            out.push_back(r.GetDatensatzZeile());
        return out;
    }
    // Stores the configuration as the device's block (as a leave with saving does) and loads it
    // again: it loads, with the same records, each of them an object's.
    void SpeichernUndLaden() {
        JederDatensatzEinesObjekts(*Device);
        const std::vector<AnsiString> gespeichert = DatensatzZeilen();
        ASSERT_TRUE(Device->WriteBlob());
        ASSERT_TRUE(Device->GetDataFromServer(0, false))
            << (Boxes.Boxes().empty() ? "" : Boxes.Boxes().back().text);
        EXPECT_EQ(DatensatzZeilen(), gespeichert);
        JederDatensatzEinesObjekts(*Device);
    }

    TMessageBoxRecorder Boxes;
    TFakeDienste Dienste;
    std::unique_ptr<TDeviceInstanzAz> Device;
};

// A panel loaded with a root (handle 1), security area 1 (2) and detector 1 (3) and the
// bus tool's group addresses added on demand: what links and communication objects need.
class TBusFixture : public TDeviceFixture {
protected:
    static constexpr int16_t kMelderObjekte = 10; // switches detector 1's object (number 0)
    TBusFixture() {
        const AnsiString lines =
            Datensatz(1, 105, 0, 1, 0, "Zentrale").GetDatensatzZeile() + "\r\n" +
            Datensatz(2, 6127, 1, 1, 0, "Sicherungsbereich 1").GetDatensatzZeile() + "\r\n" +
            Datensatz(3, 6124, 2, 1, 0, "Melder 1").GetDatensatzZeile() + "\r\n";
        EXPECT_TRUE(Laden(Block(lines)));
    }
    TProjectDatabase &Db() { return Dienste.Project().Database(); }
    // A three-level group address of the project; its sub group's id.
    int32_t Adresse(int main, int middle, int sub, const std::string &name = "") {
        return Db().AddGroupAddress(main, middle, sub,
                                    name.empty()
                                        ? "GA " + std::to_string(main) + "/" +
                                              std::to_string(middle) + "/" + std::to_string(sub)
                                        : name);
    }
    TDataBasis *Melder() { return Device->FindHandle(3); }
    // Detector 1's communication object, switched on through its parameter.
    TEtsObjekt *MelderObjekt() {
        EXPECT_TRUE(Device->AddEtsObjectByDisplayOrder(kMelderObjekte, 3, -100, Melder(), false));
        return Device->GetObjectFromObjectNr(0);
    }
};
