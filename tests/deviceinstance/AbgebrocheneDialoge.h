// The device's dialogs where a test has no one to answer them: every dialog is cancelled (2),
// the import's check included, and the event memory's notice does not show. Tests that need
// one answer otherwise override that dialog.
#pragma once

#include "deviceinstance/TDeviceDialoge.h"

class TAbgebrocheneDialoge : public TDeviceDialoge {
public:
    int SelGrpAddr(TDeviceInstanz *, int, TObjektBasis *, std::vector<TObjektBasis::RecGrpAdrId> &,
                   const std::map<long, TVumaGrpAdrSub *> &, TEtsGruppenAdressen *) override {
        return 2;
    }
    int DefinitionAlarmzentrale(uint32_t &, const AnsiString &) override { return 2; }
    int SelPhysAdrSe(RPhysAdr &, const std::vector<RPhysAdr> &, const std::list<int> &) override {
        return 2;
    }
    int Anzeige(int32_t &, uint32_t, const AnsiString &, const AnsiString &) override { return 2; }
    int MelderHinzufuegen(int &, int, const AnsiString &) override { return 2; }
    int GaCheck(TDatenManager<TDatenStruktur> *, std::vector<RecNewGroupAddr> &,
                std::map<int, TRecGroupAddrInfo> &, bool, const TObjektMap &,
                const TObjektMap &) override {
        return 2;
    }
    bool InfoEreignisspeicher(bool) override { return false; }
    int Ereignisspeicher(const TStringList &, const AnsiString &, const AnsiString &,
                         const AnsiString &, const AnsiString &) override {
        return 2;
    }
};
