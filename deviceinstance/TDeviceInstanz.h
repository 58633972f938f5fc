// One alarm-panel device of the bus tool's project while the editor works on it: its
// configuration records (the record maps and the record tree), the panel's object tree (owned
// here by record handle, reached through the root object), the configuration data block read
// from and written to the bus tool, the group-address tree, the device-parameter writer and the
// device's file paths. The main window keeps one instance per device and drives it through the
// 41 virtual operations below, in their order; TDeviceInstanzAz is the concrete class.
//
// Records are held by value. The record an object edits is the copy in the record tree
// (system -> parent -> records); GetDatenSatz hands out pointers to it and never answers null:
// asking for a record that does not exist makes it. FindDatenSatz only finds: what reads a
// record's chain uses it, so that a load stores back only the records it read.
#pragma once

#include "deviceinstance/TFormVerwDienste.h"
#include "foundation/TDatenStruktur.h"
#include "platform/busobjects/TSubGroupObjekt.h"
#include "platform/bustool/DalRecords.h"
#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Streams.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class TDataBasis;
class TDlgProgressGuard;
class TEibHandle;
class TEts2Cdi;
class TEtsDeviceParam;
class TEtsGruppenAdressen;
class TEtsMainGroup;
class TEtsMiddleGroup;
class TEtsObjekt;
class TEtsProgressDialog;
class TEtsSubGroup;
class TFormMainDienste;
class TGrpAdrOrdner;
class TObjektBasis;
class TStringList;
class TVumaGrpAdrMain;
class TVumaGrpAdrMiddle;
class TVumaGrpAdrSub;
struct RDeviceRequest;
struct RObjektFlag;
template <class T> class TDatenManager;

// Where a tagged section lies in a data block: missing, opened but never closed, or whole (its
// contents from Anfang to Ende, without the line breaks at its tags); Laenge is the block's.
struct TAbschnittLage {
    enum TZustand { Fehlt, Offen, Ganz } Zustand = Fehlt;
    size_t Anfang = 0;
    size_t Ende = 0;
    size_t Laenge = 0;
};

class TDeviceInstanz {
public:
    // Where the configuration comes from.
    enum : uint8_t { dsFile = 0, dsStream = 1 };
    // Records under one parent of one system, in the order they were entered.
    using TParentMap = std::multimap<int, TDatenStruktur>;
    using TChildRange = std::pair<TParentMap::iterator, TParentMap::iterator>;
    // Four texts of the bus tool about the device (GetDeviceEtsInfo).
    struct TDeviceEtsInfo {
        AnsiString ProductText; // the device record's text at byte 198
        AnsiString DeviceName;  // its text at byte 34
        AnsiString ProjectName;
        AnsiString PhysAdr;
    };
    // One object linked to a sub group (GetObjektDataFromSubGroup); the request of a sub group
    // carries these rows, so the bus-object library holds the type.
    using TSubGroupObjekt = ::TSubGroupObjekt;

    TDeviceInstanz(TFormMainDienste *main, const DAL_DEVICE *device, TFormVerwDienste *verw);
    TDeviceInstanz(const TDeviceInstanz &) = delete;
    TDeviceInstanz &operator=(const TDeviceInstanz &) = delete;

    // The 41 virtual operations, in their order.
    virtual int DeviceRessourceCheckVerbindungen(TDataBasis *object, long subGroupId, bool) = 0;
    virtual bool IsReady(bool);
    virtual ~TDeviceInstanz();
    virtual int CreateNewDevice(int) = 0;
    virtual int UserDeviceMessage(int window, RDeviceRequest *request) = 0;  // 1133
    virtual int UserDeviceMessage2(int window, RDeviceRequest *request) = 0; // 1161
    virtual AnsiString GetVersion() = 0;
    virtual bool VersionCheck(AnsiString version, bool show) = 0;
    virtual int GetCopyData(TDataBasis *object, TStringList *lines) = 0;
    virtual void InitDataMainStruktur() = 0;
    virtual int Einfuegen(TDataBasis *object, TStringList *lines) = 0;
    virtual bool CopyDBDatenToStruktur(std::list<int> &handles) = 0;
    virtual void CopyStrukturDatenToDB(TDatenManager<TDatenStruktur> *store,
                                       TMemoryStream *stream) = 0;
    virtual int CheckForDeleteGlobalDeviceObjects(bool) = 0;
    virtual int Reset(bool) = 0;
    virtual bool DatenAbgleich(bool, bool) = 0;
    virtual int ImportAbgleichDB() = 0;
    virtual int EreignisspeicherAuslesen() = 0;
    virtual int DownloadAzHwDateTime() = 0;
    virtual int MelderHinzufuegen() = 0;
    virtual bool MelderLoeschen() = 0;
    virtual std::list<int> *GetGrpAdrUsedFromMelder(std::list<int> &out) = 0;
    virtual void ClearListGrpAdrUsedFromMelder() = 0;
    virtual void SortiereListGrpAdrUsedFromMelder() = 0;
    virtual bool ClearMelderGrpAdrFromList(int subGroupId) = 0;
    virtual bool SetMelderGrpAdrToList(int subGroupId) = 0;
    virtual void SetMelderHinzufuegenAbbrechen() = 0;
    virtual int UserObjectMessage(int, int);
    virtual bool KonvertiereVersion(TMemoryStream *stream, AnsiString version);
    virtual void SetzeWert(int);
    virtual bool CheckObjektAlarmReset() = 0;
    virtual bool CheckObjekteMelder() = 0;
    virtual bool CheckObjektMeldertest() = 0;
    virtual bool CheckObjekteScharfschaltEingang() = 0;
    virtual int CheckGrpAddrUsedFromMelder(AnsiString text, int) = 0;
    virtual bool WriteDataToDb() = 0;
    virtual bool ClearDbDataExistingMelder() = 0;
    // The word and text parameters the bus tool holds of detectors the configuration lacks are
    // cleared; false when one was refused or the bus tool's parameters could not be read.
    virtual bool ClearDbDataFehlendeMelder() = 0;
    virtual bool LinkToSubGroup(long subGroupId, int handle, bool inEts);
    virtual int LinkAzObjToEtsSubGroup(TDataBasis *object, long subGroupId) = 0;
    virtual bool UnLinkFromSubGroup(long subGroupId, long deviceObjectId);
    virtual int VumaImport(TMemoryStream *stream, bool);

    // The root object (not owned here: it is one of the objects by handle).
    void SetDevice(TDataBasis *root);
    TDataBasis *GetDevice() const;
    void SetPointerEdtitierbareTexte(TDataBasis *texts);
    TDataBasis *GetPointerEdtitierbareTexte() const;

    // The configuration data block. neuesPanel, when given: true when the block was empty and
    // a new panel went to the bus tool (also when that failed on the way).
    bool GetDataFromServer(int creation, bool refresh, bool *neuesPanel = nullptr);
    // A block's text becomes the configuration: the data stream, the records and objects, the
    // group-address tree read anew and the alignment pass; with refresh every project window
    // shows it. The steps of a load after the block was read; false when one failed.
    bool BlockLaden(TMemoryStream &block, bool refresh, bool debugKopie = false);
    // True when the bus tool stored the block.
    bool WriteBlob();
    // Copies the contents of the section `name` of input into output at its position; nothing
    // for a section that is missing or does not close.
    void ParseData(TMemoryStream &input, TMemoryStream &output, const AnsiString &name);
    TAbschnittLage Abschnitt(TMemoryStream &input, const AnsiString &name);
    // The box of a data block that does not load whole (the reason): nothing is written over
    // it, and how the configuration is got back; zusatz, when given, follows. While a caller
    // holds the box back, the reason goes to the caller instead.
    void BeschaedigtBox(const AnsiString &schaden, const AnsiString &zusatz = {});
    // While set, a damaged block gets no box: its reason is written there, for a caller that
    // first asks what it has to ask and then shows the box itself. Borrowed; null shows it.
    void SchadenZurueckhalten(AnsiString *ziel) { FSchadenZiel = ziel; }
    // Why a non-empty block does not load whole: its "DB" section does not open and close, or
    // its component data open and break off; empty when its sections are whole (the records
    // and the system record are checked as they are read).
    AnsiString BlockSchaden(TMemoryStream &block);
    // The version text of a data block (its "Version" section's "Version=" value; empty when
    // it has none).
    AnsiString GetBlockVersion(TMemoryStream &block);
    void ClearDatenStream();
    TMemoryStream &GetDatenStream() { return *FDatenStream; }
    TMemoryStream &GetCompDataStream() { return *FCompDataStream; }

    // The record maps and the objects. InitData reads the records from the data stream
    // (CopyDBDatenToStruktur), builds the handle table and lets the factory make the objects;
    // memory running out throws code 2. ClearDataMaps drops records and objects.
    bool InitData();
    void ClearDataMaps();
    // Enters one record into every map; a handle held already keeps the first record.
    void FillDataMaps(TDatenStruktur &record);
    TDataBasis *FindHandle(int handle) const;
    bool GetDataPointer(int handle, TDataBasis *&object) const;
    // The record in the record tree (parent -1: under any parent), made when missing.
    TDatenStruktur *GetDatenSatz(int system, int parent, int handle);
    // The same look-up that never makes a record: null when the system holds none such.
    TDatenStruktur *FindDatenSatz(int system, int parent, int handle);
    TDatenStruktur *GetDatenSatz(TDataBasis *object);
    // The record and the chain behind it (its Next, hanging under its handle).
    void DeleteDatenSatzAndNext(TDataBasis *object);
    void DeleteDatenSatzAndNext(int system, int parent, int handle);
    // The chain that starts at handle, all under parent, the last record first.
    void DeleteNextDatenSatz(int system, int parent, int handle);
    // One record out of the record tree; a system without records throws code 4.
    void DeleteDatensatz(TDatenStruktur *record);
    // The records under the object's handle in its system (codes 5 and 4 for no object and
    // an unknown system).
    TChildRange &GetChildIteratorPair(TDataBasis *object, TChildRange &out);
    // The handle of the object's first child record that is not a chained record, or 0.
    int GetFirstChild(TDataBasis *object);
    // Takes the object over (true); a null object throws code 6. An object whose handle is
    // held already is not entered (false): it stays with the caller, who deletes it.
    bool SetPointer2List(std::unique_ptr<TDataBasis> &object);
    bool DeletePointerFromList(TDataBasis *object);
    const TObjektMap &GetObjekte() const { return FObjekte; }
    // The record tree, walked system by system, parent by parent (the data block's order).
    const std::map<int, std::unique_ptr<TParentMap>> &GetDatenTree() const { return FDatenTree; }
    const std::multimap<int16_t, TDatenStruktur> &GetDatenByTyp() const { return FDatenByTyp; }
    size_t GetDatenByHandleCount() const { return FDatenByHandle.size(); }
    size_t GetDatenByParentCount() const { return FDatenByParent.size(); }
    TEibHandle *GetHandleTable() const { return FHandleTable.get(); }

    // What the bus tool knows of the device.
    AnsiString GetPhysAdr(long deviceId);
    TDeviceEtsInfo &GetDeviceEtsInfo(TDeviceEtsInfo &out);
    TEtsDeviceParam *GetEtsDeviceParam();

    // --- The group-address tree (TDeviceInstanzGrpAdr.cpp). Group objects are kept by the bus
    // tool's group id: main groups in one map, middle and sub groups in the other.
    // "M/m/S" (three levels) or "M/S", every word, 0 included; bit 15 is not part of it.
    static AnsiString GetGroupAddressString(short word, bool threeLevel);
    // The box text of a link the bus tool refused (its answer -1 or -2): the object's name and
    // the address in the project's form.
    AnsiString LinkVerweigertText(int antwort, const AnsiString &name, short word);
    // Reads the project's tree anew and rebuilds every group object (the project windows drop
    // their group nodes first and rebuild them after); false when the tree cannot be read.
    bool GetGrpAdrFromServer();
    // The tree's reader, read on first use; null when it cannot be read (the next call tries
    // again).
    TEtsGruppenAdressen *GetGrpAdrOrdner();
    // The group-address folder (null until the tree was read).
    TGrpAdrOrdner *GetGrpAdrFolder() const;
    // The objects of the middle and sub groups under the main groups, for ids not yet held.
    void MakeMidSubAdrGrp();
    // A new group address in the project and in the tree (an address the project holds: that
    // one); the rebuild of the project windows' group nodes is left to the main window. Null
    // when it cannot be made.
    TVumaGrpAdrSub *CreateGrpAddr(short a, short b, short c, const AnsiString &name);
    // A new group address (or the one the project holds), its nodes in the active project
    // window, and the object (if given) linked to it. An address that cannot be made is told
    // in a box and nothing is linked.
    void CreateGrpAdr(TObjektBasis *object, short a, short b, short c, const AnsiString &name);
    bool InsertGrpAddr(uint16_t word, TEtsSubGroup *subGroup);
    bool InsertGrpAdr(uint16_t word, TEtsSubGroup *subGroup);
    // The reader's groups of the sub group whose word is `word`; false when none has it.
    bool InsertGrpAdr(short word, TEtsMainGroup *&main, TEtsMiddleGroup *&middle,
                      TEtsSubGroup *&sub);
    // A proposal for a new address; threeLevel tells its form.
    AnsiString GetNextHighestAndFreeGrpAdr(bool &threeLevel);
    // The sub group of that word and whether its type fits an object of objectType (its bus
    // type + 1); false with the message when it does not, false with id untouched when no
    // sub group has the word.
    bool KonvertEtsGAId(int &id, short word, AnsiString &message, int objectType);
    // The bus tool's id of the sub group with that word (0 and false when none).
    bool GetGaIdFromGaWord(short word, int &id);
    // The sub-group id of every link of every communication object, once per link.
    void GetAllUsedGAIds(std::list<int> &ids);
    // The objects linked to a sub group, one row each; 1.
    int GetObjektDataFromSubGroup(TVumaGrpAdrSub *subGroup, std::list<TSubGroupObjekt> &rows);
    // The object's flag operation (SetObjFkt) by handle; false for an unknown handle.
    bool SetObjFktToData(int handle, bool value);
    // Makes the link of a device object to a sub group the sending one (and first in the
    // object's links), or clears its flag.
    bool GrpAdrSendend(long objectId, long subGroupId, bool sending);
    const TObjektMap &GetMainGroups() const { return FMainGroups; }
    const TObjektMap &GetMidSubGroups() const { return FMidSubGroups; }

    // --- The links refreshed from the bus tool (TDeviceInstanzAssoziationen.cpp).
    // A sub group's id and word, read once (main, middle and sub group) and then cached until
    // the root is set again; false, with "\nSubGroupId not found: " and the id (or the middle
    // or main group's) added to error, when a read fails.
    using TSubGroupInfo = std::pair<int, uint16_t>;
    bool GetSubGroupAddressInfo(int subGroupId, TSubGroupInfo &out, AnsiString &error);
    // The device object's links as the bus tool holds them, the sending one first; false when
    // a sub group could not be read (the others are still listed) or the links could not be
    // listed (none then).
    bool GetEtsAssociationTable(int objectId, std::list<TSubGroupInfo> &out, AnsiString &error);
    // Every communication object takes its links from the bus tool (one whose links the bus
    // tool could not list keeps its own, and so does one its own switching value holds off,
    // which the bus tool cannot link); false after one detail box when a table could not be
    // read.
    bool UpdateObjectAssociations();
    // Every communication object takes its links' words anew; false after one detail box
    // naming the objects whose sub group is unknown.
    bool UpdateGroupAddressFromId();

    // --- Links of communication objects to sub groups (TDeviceInstanzLinks.cpp).
    bool GetGrpAdrDataPointer(long subGroupId, TDataBasis *&node);
    // 1 when every link was removed; 0 at the first refusal or for no communication object.
    int UnLinkAllSubGroups(TDataBasis *object);
    // The object's local link goes, its record is written again and its node's icon renewed.
    void RemoveObjektVerbindung(long subGroupId, long deviceObjectId);
    // The bus tool's own link or unlink, done again after the one operation of a marked
    // device's load replaced what the bus tool held by the stored block: the link is made
    // again (sending where the object has none) and entered on the object; the unlink removes
    // it again. False (after its box) when the bus tool refused; an unlink of a link the bus
    // tool does not hold (an object held off) is no refusal.
    bool BusToolLinkNachtragen(long subGroupId, int handle);
    bool BusToolUnlinkNachtragen(long subGroupId, long deviceObjectId);
    // 1 when the object has a link; throws Exception for no communication object.
    int CheckObjectVerbunden(TDataBasis *object);
    TEtsObjekt *GetObjectFromDeviceObjectId(long deviceObjectId) const;
    TEtsObjekt *GetObjectFromObjectNr(long objectNumber) const;
    bool GetGrpAdrNr(long subGroupId, AnsiString &text);
    bool GetGrpAdrNrAsZahl(long subGroupId, int &value);
    bool ChangeObjektFlag(const RObjektFlag &request);
    // Throws Exception (after its box) when the flag cannot be compared.
    bool CheckObjektFlag(const RObjektFlag &request);
    // The group-address dialog of a communication object; false when it is none or a new link
    // failed.
    bool OpenDlgGrpAdrToObject(TDataBasis *object);

    // --- Communication objects switched on by device parameters (TDeviceInstanzObjekte.cpp).
    bool AddEtsObjectByDisplayOrder(int16_t parameterId, int32_t value, int32_t base,
                                    TDataBasis *parent, bool confirm);
    // While a new panel is made: the objects of the list that the bus tool has on already (a
    // making before it failed half-way, or the bus tool's copy of another device's parameters)
    // become the panel's own all the same, so that a retry makes what a clean making makes.
    bool ObjekteDesNeuenPanels(const std::vector<tagDAL_OBJECT_INFO> &list, int32_t base,
                               TDataBasis *parent, int16_t parameterId);
    bool GetEtsObjectByDisplayOrder(int16_t parameterId, int32_t *value,
                                    std::list<TEtsObjekt *> &out);
    int CreateObjects(const std::vector<tagDAL_OBJECT_INFO> &list, int32_t base, TDataBasis *parent,
                      int16_t parameterId);
    int DeleteObjektInstanzen(const std::vector<tagDAL_OBJECT_INFO> &list);
    bool CheckObjectParamResult(int code, int16_t parameterId, int32_t value);
    // The bus tool's device objects and device parameters of the device; false, after a box
    // naming the listing, when either broke off (what was read so far is kept).
    bool CreateEtsDBList(std::vector<DAL_DEVICE_PARAM> &params,
                         std::vector<DAL_DEVICE_OBJECT> &objects);
    // Each of the two listings alone; false when it broke off (what was read so far is kept).
    bool EtsObjekteLesen(std::vector<DAL_DEVICE_OBJECT> &objects);
    bool EtsParameterLesen(std::vector<DAL_DEVICE_PARAM> &params);
    // The ids of the listed object of that number and type that is on and switched by a
    // parameter. False also when the bus tool refused a communication object's read: then
    // *verweigert (where given) is set, and the caller does not take the object for missing.
    bool GetEtsIdFromObjNr(const std::vector<DAL_DEVICE_PARAM> &params,
                           const std::vector<DAL_DEVICE_OBJECT> &objects, int number, int type,
                           long &commObjectId, long &deviceObjectId, long &parameterId,
                           bool *verweigert = nullptr);
    // The box of a communication object the bus tool would not give; false.
    bool KommObjektVerweigert(long objectNumber);
    // Whether the configuration holds a communication object of the device off: the value it
    // switches it by lies outside the range in which the product switches it on (Aus), or
    // inside (An). The range is the communication object's: when the bus tool would not give
    // it, the answer is not known (Unbekannt), and the caller fails rather than guess.
    // NichtGelistet: the device lists no such object.
    enum class THalten { An, Aus, Unbekannt, NichtGelistet };
    // The answer by number and type, with the device object as the bus tool lists it (on or
    // off; null only for NichtGelistet).
    struct TGehalten {
        THalten Halten;
        const DAL_DEVICE_OBJECT *Objekt;
    };
    // Every question whether the configuration holds an object off is answered here, for many
    // objects of one listing of the device's objects: the caller's, or made at the first
    // question that needs it and kept for the later ones. Each answer reads the object's
    // communication object once.
    class THaeltAus {
    public:
        // Of the caller's listing, which is whole and outlives this.
        THaeltAus(TDeviceInstanz &device, const std::vector<DAL_DEVICE_OBJECT> &objects);
        // Listed at the first question that needs it; abgebrochen is called, once, where the
        // listing breaks off, and it is not tried again.
        THaeltAus(TDeviceInstanz &device, std::function<void()> abgebrochen);
        THaeltAus(const THaeltAus &) = delete;
        THaeltAus &operator=(const THaeltAus &) = delete;
        // The object the device lists by that number and bus type, on or off; comm, when
        // given, takes its communication object when it was read. Of a listing that broke
        // off, the objects it read answer, and one it did not reach is NichtGelistet.
        TGehalten NachNummer(int number, int type, int32_t wert, DAL_COMM_OBJECT *comm = nullptr);
        // The same for a communication object of the configuration.
        TGehalten NachNummer(const TEtsObjekt &object, DAL_COMM_OBJECT *comm = nullptr);
        // By the communication object's id, asked of the bus tool first: the device's objects
        // are listed only where it will not give it, so that where it gives every one nothing
        // is listed. Then NichtGelistet where the device lists no object of the id (an id from
        // elsewhere, which the bus tool links to nothing); Unbekannt where it lists one, and
        // after a listing that broke off.
        THalten NachKommObjekt(long commObjectId, int32_t wert);
        // Whether the listing broke off.
        bool Abgebrochen() const;

    private:
        // The listing made when still open; false when it broke off.
        bool Gelistet();
        THalten Bereich(long commObjectId, int32_t wert, DAL_COMM_OBJECT *comm);
        TDeviceInstanz &FDevice;
        std::vector<DAL_DEVICE_OBJECT> FEigene; // the listing made here
        const std::vector<DAL_DEVICE_OBJECT> &FObjekte;
        std::function<void()> FAbgebrochen;
        enum class TListe { Offen, Ganz, Abgebrochen } FListe;
    };
    // One box naming the objects whose communication objects could not be read, so that whether
    // the configuration holds them off is not known; false (true, without a box, for none).
    bool HaltenUnbekannt(const std::vector<long> &objectNumbers);
    // The number of the listed object whose communication object has the parameter's reference.
    // False also when the bus tool's listing broke off: then *verweigert (where given) is set.
    bool GetObjectNrFromParameterId(long reference, long value,
                                    const std::vector<DAL_DEVICE_OBJECT> &objects, int &number,
                                    bool *verweigert = nullptr);
    // --- Import and copy through the bus tool (TDeviceInstanzCdiImport.cpp): records written
    // for another device of the bus tool take this device's ids. The dialog shows the steps
    // and may stop them (none: nothing shows, nothing stops); after a stop or a failure the
    // records stay as far as they were converted.
    enum : int { kKonvertImport = 0, kKonvertKopie = 1 };
    // The data block of the bus tool's export of a device; its links go by group-address word.
    bool VumaCdiImport(TMemoryStream *source, TEtsProgressDialog *progress);
    // Another device's data block, without links; the flag has no effect.
    bool VumaCdiCopy(TMemoryStream *source, uint8_t flag, TEtsProgressDialog *progress);
    // A reconstructed data block: the objects and detector data the bus tool holds of the
    // device go, and its objects are switched anew by the block's bus-object records. True
    // when every removal and every parameter write was done; a block whose records do not read
    // changes nothing (false, after the box), nor does a bus tool that cannot tell which
    // objects it has switched on (false).
    bool ReconstructionItToolImport(TMemoryStream *stream, TEtsProgressDialog *progress);
    // Every communication object takes this device's ids; kKonvertImport converts its links
    // by word, kKonvertKopie drops them. False when an object was not found or stopped.
    bool KonvertEtsIds(int mode, TEtsProgressDialog *progress);
    // The ids of an object that its own switching value holds off: those of its device object,
    // which the bus tool lists off, and of the parameter that would switch it on (Aus). An or
    // NichtGelistet when the value switches it on or the device lacks it or that parameter;
    // Unbekannt, after its box, when its communication object could not be read.
    THalten AusgeschaltetIds(const std::vector<DAL_DEVICE_PARAM> &params, THaeltAus &haeltAus,
                             const TEtsObjekt &object, long &commObjectId, long &deviceObjectId,
                             long &parameterId);
    // The links take the ids of this project's sub groups of their words; a word without one
    // is reported and its link dropped (missing := true). 0 only without an object.
    int KonvertEtsGAIds(TEtsObjekt *object, bool &missing);
    // The bus tool's links of the object that it does not hold are removed; 0 when the bus tool
    // refused one (after the box).
    int UnlinkUnknownGA(TEtsObjekt *object);
    bool LinkEtsAssociationToObjekt(TEtsObjekt *object);
    // Every object writes its record, in handle order; true when there was one.
    bool WriteAll();
    // The check of the bus tool's objects against the device's: every object the
    // configuration holds on must be switched on by a parameter above 0, and a parameter above
    // 0 whose object the configuration lacks or holds off (THaeltAus) is reset to 0. Each
    // finding is shown at once, the outcome at the end (a failure stays one even when a
    // correction follows); 1.
    virtual int EtsObjektCheck();
    // --- The bus tool made to hold a configuration (TDeviceInstanzBusTool.cpp).
    // Whose links the bus tool is to hold: the configuration's, or its own (after its
    // reconstruction and its import, which bring the links themselves).
    enum class TLinks { Konfiguration, BusTool };
    // The bus tool holds exactly the configuration in memory: the word and text parameters of
    // detectors it lacks cleared, its parameters written, the objects its own switching values
    // switch on and no others (as the bus tool lists them at the end), and their links. False,
    // after a box, when the bus tool refused any of it or could not list what it holds.
    bool KonfigurationInDenBusTool(TLinks links);
    // The removal half, before another configuration is switched on: every object the bus tool
    // lists as switched on is switched off (each refusal in a box with those labels and that
    // style) and every detector's parameters are cleared. False when any of it failed.
    bool KonfigurationAusDemBusTool(const AnsiString &name, const AnsiString &nummer,
                                    unsigned style);
    // The communication objects the bus tool has switched off take their links from the stored
    // block (the load's refresh from the bus tool left them none), ready to be made again in
    // the bus tool. False, after a box, when the block or the bus tool's objects cannot be read.
    bool BlockLinksAusgeschalteterObjekte();
    // While the device is reset, deleting linked objects asks nothing.
    void SetResetFlag(bool reset) { FResetFlag = reset; }
    bool GetResetFlag() const { return FResetFlag; }
    bool GetBestaetigung() const { return FBestaetigung; }

    // The main window's services (for the decoder of its messages).
    TFormMainDienste *GetFormMain() const { return FMain; }

    int32_t GetDeviceId() const { return FDeviceId; }
    const DAL_DEVICE &GetDeviceRecord() const { return FDevice; }
    // The autosave copy: "AZ/AutoSave/<project id>/<device id>.azs" beside the program (the
    // project from the device's record); without the project folder where an older version
    // wrote it.
    const AnsiString &GetAutoSaveFile() const { return FAutoSaveFile; }
    const AnsiString &GetAutoSaveFileOhneProjekt() const { return FAutoSaveFileOhneProjekt; }
    const AnsiString &GetAutoSaveDir() const { return FAutoSaveDir; }
    const AnsiString &GetReconstructionFile() const { return FReconstructionFile; }
    const AnsiString &GetImageFile() const { return FImageFile; }
    void SetFormVerw(TFormVerwDienste *verw) { FVerw = verw; }
    TFormVerwDienste *GetFormVerw() const { return FVerw; }
    // The current configuration as the data block's text: written into the store and the
    // stream by CopyStrukturDatenToDB with the data source set to the stream for the call.
    void KonfigurationInStream(TDatenManager<TDatenStruktur> &store, TMemoryStream &stream);

protected:
    // A box that ends the work: a running import's progress goes first.
    void MeldeAbbruch(const AnsiString &text, const AnsiString &caption, unsigned style);
    // Every project window rebuilds its tree and group-address nodes from the instance; one
    // window.
    void AnsichtenNeuAufbauen();
    void AnsichtNeuAufbauen(TFormVerwDienste &verw);
    // The root takes the device's physical address from the bus tool; its record is written.
    void RootPhysAdrSchreiben();
    // The current records written into the store (CopyStrukturDatenToDB with the data source
    // set to the stream for the call: the form that writes no file).
    void KonfigurationInStore(TDatenManager<TDatenStruktur> &store);
    HWND MainHandle() const;
    // The running program's folder, with its trailing slash (empty when unknown).
    AnsiString ProgrammOrdner() const;
    // Copies the data stream into the file named by [Debug] fileKey when [Debug] switchKey is
    // set and that file exists.
    void DebugKopie(const char *switchKey, const char *fileKey);
    // The first record with that handle in a system's inner map under parent (any parent
    // when negative), in key order; end() when none.
    TParentMap::iterator SucheDatenSatz(TParentMap &inner, int parent, int handle);
    // Deletes the chain from handle on, deepest record first; a handle met before ends it.
    void DeleteKette(int system, int parent, int handle, std::set<int> &seen);
    // The bus tool's interface object, or null.
    TEts2Cdi *Cdi() const;
    bool ThreeLevel() const;
    // The group objects of a sub group and of its middle and main group, and which of them
    // EnterGrpAdr made.
    struct TGrpAdrEintrag {
        TVumaGrpAdrMain *Main = nullptr;
        TVumaGrpAdrMiddle *Middle = nullptr;
        TVumaGrpAdrSub *Sub = nullptr;
        bool NeuMain = false, NeuMiddle = false, NeuSub = false;
    };
    // Makes the objects whose ids are not held yet; false without a sub group or its groups.
    bool EnterGrpAdr(TEtsSubGroup *subGroup, TGrpAdrEintrag &eintrag);
    // The tree's reader when the id is a sub group's (not a main or middle group's), else null.
    TEtsGruppenAdressen *SubGroupReader(long subGroupId);
    // The project windows drop their group nodes (before the group objects go) or rebuild them.
    void GrpAdrKnotenEntfernen();
    void GrpAdrKnotenAufbauen();
    // The bus-object records (type 806) of the configuration as it stands, in record order.
    std::vector<TDatenStruktur> BusObjektDatensaetze();
    // The objects the bus tool has switched on for the device, as bus-object records
    // (parameter id, object number, name): what the bus tool holds, which after a load that
    // failed is not what the configuration holds. False when the bus tool could not tell all.
    bool EtsObjektDatensaetze(std::vector<TDatenStruktur> &out);
    // The bus tool's switched-on objects become those the configuration holds on (aus gets
    // the others, which its own switching values hold off): the parameters whose objects are
    // all foreign to them switched off, those of its held objects that are off switched on;
    // false, after a box, when the bus tool refused or lists another set at the end.
    bool ObjekteWieKonfiguration(std::set<const TEtsObjekt *> &aus);
    // The box of a listing of the bus tool's objects or parameters that broke off; false.
    bool ListeAbgebrochen(const char *was);
    // Each link of the configuration's objects that the bus tool lacks is made (the sending one
    // when the object has none), and the bus tool's links the configuration lacks go; false,
    // after its box, when the bus tool refused one. The objects held off (aus) get none: the
    // bus tool links no object that is off.
    bool LinksInDenBusTool(const std::set<const TEtsObjekt *> &aus);
    // The bus tool switches off the objects of each bus-object record; one it refuses is
    // reported (with those labels and that style) and passed over. False when one was refused.
    bool EtsObjekteEntfernen(const std::vector<TDatenStruktur> &records, const AnsiString &name,
                             const AnsiString &nummer, unsigned style);
    // A block written for another device becomes the configuration: the data stream, its
    // records and objects; the group-address tree read anew from the bus tool (or as read
    // before); the ids converted (mode of KonvertEtsIds). The stop is checked after loading and
    // after the tree only when asked for.
    bool BlockUebernehmen(TMemoryStream &source, TEtsProgressDialog *progress, int mode,
                          bool pruefen, bool baumNeuLesen);
    // The records of a data block's "DB" section; null, after the box, when the block is
    // damaged (BlockGanz), a record does not read or a non-empty block has no system record
    // that the maps keep.
    // An empty block is a new panel's (no record) only where leerIstNeu says so: the device's
    // own stored block; data from elsewhere without a byte are refused.
    std::unique_ptr<TDatenManager<TDatenStruktur>> DBAbschnittLesen(TMemoryStream &block,
                                                                    bool leerIstNeu = false);
    // False, after the version check's box and the version-conflict box, when the block's
    // whole "Version" section names another version that does not convert. A block without a
    // whole version passes: the check of its sections speaks first.
    bool VersionLesbar(TMemoryStream &block);
    // Why the records of a non-empty block hold no system record that the maps would keep
    // (none at all, or one whose handle a record of a smaller type takes); empty when they do.
    AnsiString SystemsatzSchaden(TDatenManager<TDatenStruktur> &store);
    // False, after the box that says how to get the configuration back, when the block's
    // sections are not whole.
    bool BlockGanz(TMemoryStream &block);
    // The box of a data block whose records do not read, with the store's message.
    void DatenFehlerBox(const AnsiString &message);
    // The object's record written from the object.
    void SchreibeDatensatz(TDataBasis *object);
    // The object's node in the device's project window takes the object's icon.
    void KnotenIconErneuern(TDataBasis *object);
    // The three reads of a device's physical address (its area's address, its line's number,
    // its own address); false when one of them failed.
    bool LiesPhysAdr(long deviceId, int &bereich, long &linie, long &teilnehmer);
    // "AA.LL.DDD".
    static AnsiString PhysAdrText(int bereich, long linie, long teilnehmer);
    // The communication object of the handle and the sub group of the id, as a link needs
    // them; false, after its box when melden is set, when one is missing or of another class.
    bool LinkPartner(long subGroupId, int handle, TEtsObjekt *&object, TVumaGrpAdrSub *&sub,
                     bool melden);
    // The link made in the bus tool (send 1: the object's sending one) and the sub group, when
    // given, typed after the object; false after its box when the bus tool refused.
    bool VerbindeImBusTool(TEtsObjekt *object, TVumaGrpAdrSub *sub, long subGroupId, short send);
    // The link entered on the object (with the sub group's word), its record and its node;
    // the one it sends on (sendet) goes first, any other last.
    void TrageLinkEin(TEtsObjekt *object, long subGroupId, bool sendet);
    // The link removed in the bus tool only: 0 the bus tool does not know it, 1 removed,
    // -1 refused.
    int UnLinkImBusTool(long subGroupId, long deviceObjectId);

    uint8_t FDataSrc = dsStream;
    bool FGroupsBuilt = false;
    std::unique_ptr<TEibHandle> FHandleTable;
    std::map<int, TDatenStruktur> FDatenByHandle;
    std::multimap<int16_t, TDatenStruktur> FDatenByTyp;
    std::multimap<int, TDatenStruktur> FDatenByParent;
    std::map<int, std::unique_ptr<TParentMap>> FDatenTree;
    std::unique_ptr<TEtsDeviceParam> FEtsDeviceParam;
    std::map<int, std::pair<int, uint16_t>> FSubGroupInfo;
    bool FResetFlag = false;
    bool FBestaetigung = true;
    // While a new panel is made (CreateNewDevice): no progress dialog for an area, and the
    // panel takes its bus objects also where the bus tool has them on (ObjekteDesNeuenPanels).
    bool FErzeugen = false;
    TObjektMap FObjekte;
    int32_t FDeviceId = 0;
    int32_t FSpareId = -1;
    AnsiString FExceptionInfo;
    AnsiString FDataFileName;
    AnsiString FDeviceText;
    AnsiString FSecVersion;
    AnsiString FSecHeader;
    AnsiString FSecDB;
    AnsiString FSecCompData;
    TDataBasis *FRoot = nullptr;
    TFormMainDienste *FMain;
    TFormVerwDienste *FVerw = nullptr;
    DAL_DEVICE FDevice{};
    std::unique_ptr<TGrpAdrOrdner> FGrpAdrOrdner;
    std::unique_ptr<TEtsGruppenAdressen> FGruppenAdressen;
    std::unique_ptr<TMemoryStream> FDatenStream;
    TObjektMap FMainGroups;
    TObjektMap FMidSubGroups;
    std::unique_ptr<TMemoryStream> FCompDataStream;
    std::unique_ptr<TMemoryStream> FScratchStream;
    AnsiString FTagHeaderOpen, FTagHeaderClose, FTagDBOpen, FTagDBClose;
    AnsiString FTagVersionOpen, FTagVersionClose, FTagCompDataOpen, FTagCompDataClose;
    AnsiString FAutoSaveFile;
    AnsiString FAutoSaveFileOhneProjekt;
    AnsiString FAutoSaveDir;
    AnsiString FReconstructionFile;
    AnsiString FImageFile;
    TDataBasis *FEditierbareTexte = nullptr;            // not owned: one of the objects by handle
    AnsiString *FSchadenZiel = nullptr;                 // borrowed: a held-back damage's reason
    TDlgProgressGuard *FLaufenderFortschritt = nullptr; // borrowed: the running import's
};
