// The record maps, the record tree and the objects by handle: filling them after a load,
// the look-ups of the objects and the main window, and deleting records with their chains.
#include "deviceinstance/TDeviceInstanz.h"

#include "deviceinstance/E_InstVerw.h"
#include "platform/log/Log.h"
#include "platform/objectbase/TDataBasis.h"
#include "platform/objectbase/TEibHandle.h"

#include <new>
#include <string>
#include <vector>

bool TDeviceInstanz::InitData() {
    LOG_FKT("DeviceInstanz::InitData");
    std::list<int> handles;
    if (!CopyDBDatenToStruktur(handles))
        return false;
    try {
        // The old table is freed before the new one is built, so two tables are never held at
        // once; if the build throws, FHandleTable stays empty and the bad_alloc becomes E_InstVerw
        // code 2.
        FHandleTable.reset();
        FHandleTable = std::make_unique<TEibHandle>(handles);
        FHandleTable->BuildNewTable();
        // The main structure is set up only after the new handle table exists, because it is built
        // from the table and the copied records.
        InitDataMainStruktur();
    } catch (const std::bad_alloc &) {
        throw E_InstVerw(2, "InitData: ram allocation", FExceptionInfo, __FILE__, __LINE__);
    }
    return true;
}

void TDeviceInstanz::ClearDataMaps() {
    LOG_FKT("DeviceInstanz::ClearDataMaps");
    FDatenByHandle.clear();
    FDatenByTyp.clear();
    FDatenByParent.clear();
    // The root and the editable texts are among the objects: no pointer to them may stay.
    FRoot = nullptr;
    FEditierbareTexte = nullptr;
    FObjekte.clear();
    FDatenTree.clear();
}

void TDeviceInstanz::FillDataMaps(TDatenStruktur &record) {
    LOG_FKT("DeviceInstanz::FillDataMaps");
    // The handle map decides for all four maps: the first record with a given handle is entered
    // everywhere, and a later one with the same handle is entered nowhere.
    if (!FDatenByHandle.emplace(record.Handle, record).second)
        return; // a later record with a handle already held goes into no map
    FDatenByTyp.emplace(record.Typ, record);
    FDatenByParent.emplace(record.Parent, record);
    // The tree is keyed first by System, then by Parent, and the inner map is created on first
    // use. For example, a record with System 2, Parent 10 and Handle 11 creates FDatenTree[2] and
    // is filed there under key 10.
    std::unique_ptr<TParentMap> &inner = FDatenTree[record.System];
    if (!inner)
        inner = std::make_unique<TParentMap>();
    inner->emplace(record.Parent, record);
}

TDataBasis *TDeviceInstanz::FindHandle(int handle) const {
    LOG_FKT("DeviceInstanz::FindHandle");
    const auto it = FObjekte.find(handle);
    // The returned pointer does not own the object, because FObjekte keeps ownership. It dangles
    // once DeletePointerFromList or ClearDataMaps removes the entry.
    return it == FObjekte.end() ? nullptr : it->second.get();
}

bool TDeviceInstanz::GetDataPointer(int handle, TDataBasis *&object) const {
    LOG_FKT("DeviceInstanz::GetDataPointer");
    object = FindHandle(handle);
    return object != nullptr;
}

TDeviceInstanz::TParentMap::iterator TDeviceInstanz::SucheDatenSatz(TParentMap &inner, int parent,
                                                                    int handle) {
    LOG_FKT("DeviceInstanz::SucheDatenSatz");
    // A negative parent means "anywhere in this system", and the whole inner map is scanned.
    // Otherwise only the records filed under that parent are compared. The first record whose
    // Handle matches wins.
    auto [first, last] =
        parent < 0 ? std::make_pair(inner.begin(), inner.end()) : inner.equal_range(parent);
    for (auto it = first; it != last; ++it)
        if (it->second.Handle == handle)
            return it;
    return inner.end();
}

TDatenStruktur *TDeviceInstanz::FindDatenSatz(int system, int parent, int handle) {
    LOG_FKT("DeviceInstanz::FindDatenSatz");
    const auto tree = FDatenTree.find(system);
    if (tree == FDatenTree.end())
        return nullptr;
    TParentMap &inner = *tree->second;
    const auto it = SucheDatenSatz(inner, parent, handle);
    // The pointer refers to the element in the inner map, so it is valid only until that element
    // is erased.
    return it == inner.end() ? nullptr : &it->second;
}

TDatenStruktur *TDeviceInstanz::GetDatenSatz(int system, int parent, int handle) {
    LOG_FKT("DeviceInstanz::GetDatenSatz");
    if (TDatenStruktur *record = FindDatenSatz(system, parent, handle))
        return record;
    // Find-or-create, so this never returns null. A missing record is added to the tree alone, not
    // to the three flat maps, and only Handle, Parent and System are set; the rest keeps the
    // values TDatenStruktur default-constructs.
    std::unique_ptr<TParentMap> &inner = FDatenTree[system];
    if (!inner)
        inner = std::make_unique<TParentMap>();
    TDatenStruktur neu;
    neu.Handle = handle;
    neu.Parent = parent;
    neu.System = system;
    return &inner->emplace(parent, neu)->second;
}

TDatenStruktur *TDeviceInstanz::GetDatenSatz(TDataBasis *object) {
    LOG_FKT("DeviceInstanz::GetDatenSatz");
    // The object must not be null, because its system, parent and handle are read without a check.
    return GetDatenSatz(object->GetSystem(), object->GetParent(), object->GetHandle());
}

void TDeviceInstanz::DeleteDatenSatzAndNext(TDataBasis *object) {
    LOG_FKT("DeviceInstanz::DeleteDatenSatzAndNext");
    DeleteDatenSatzAndNext(object->GetSystem(), object->GetParent(), object->GetHandle());
}

void TDeviceInstanz::DeleteDatenSatzAndNext(int system, int parent, int handle) {
    LOG_FKT("DeviceInstanz::DeleteDatenSatzAndNext");
    // A record that does not exist is created by GetDatenSatz and then deleted again, so the call
    // never fails for a missing record.
    TDatenStruktur *record = GetDatenSatz(system, parent, handle);
    if (record->Next != 0) {
        // The chain links hang under this record's handle as parent. Its own handle is marked seen
        // first, so a chain that points back to it stops there instead of deleting it twice.
        std::set<int> seen{record->Handle};
        DeleteKette(system, record->Handle, record->Next, seen);
    }
    DeleteDatensatz(record);
}

void TDeviceInstanz::DeleteNextDatenSatz(int system, int parent, int handle) {
    LOG_FKT("DeviceInstanz::DeleteNextDatenSatz");
    std::set<int> seen;
    DeleteKette(system, parent, handle, seen);
}

void TDeviceInstanz::DeleteKette(int system, int parent, int handle, std::set<int> &seen) {
    LOG_FKT("DeviceInstanz::DeleteKette");
    // The chain hangs, link after link, under one parent. Stored data may make it loop, so
    // each handle is taken once; then the records go, the last one first.
    std::vector<TDatenStruktur *> chain;
    // Collection stops at Next 0 or at a handle already taken. Example: links 5→7→5 collect 5 and
    // 7, then stop at the second 5. All links are gathered before any is erased, so each Next is
    // read from a record still in the map.
    for (int next = handle; next != 0 && seen.insert(next).second;) {
        TDatenStruktur *record = GetDatenSatz(system, parent, next);
        chain.push_back(record);
        next = record->Next;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        DeleteDatensatz(*it);
}

void TDeviceInstanz::DeleteDatensatz(TDatenStruktur *record) {
    LOG_FKT("DeviceInstanz::DeleteDatensatz");
    if (!record)
        return;
    // The key fields are copied first because the record lives in the map element that erase
    // destroys.
    const int system = record->System;
    const int parent = record->Parent;
    const int handle = record->Handle;
    const auto tree = FDatenTree.find(system);
    if (tree == FDatenTree.end())
        throw E_InstVerw(4, "DeleteIterator: unknown systemhandle: " + std::to_string(system),
                         FExceptionInfo, __FILE__, __LINE__);
    TParentMap &inner = *tree->second;
    // A record that is not found is left alone without error. Only an unknown system throws. Of
    // duplicate handles under one parent, only the first is erased.
    if (const auto it = SucheDatenSatz(inner, parent, handle); it != inner.end())
        inner.erase(it);
}

TDeviceInstanz::TChildRange &TDeviceInstanz::GetChildIteratorPair(TDataBasis *object,
                                                                  TChildRange &out) {
    LOG_FKT("DeviceInstanz::GetChildIteratorPair");
    if (!object)
        throw E_InstVerw(5, "GetGeschwisterIteratorPair: No Data Pointer", FExceptionInfo, __FILE__,
                         __LINE__);
    const auto tree = FDatenTree.find(object->GetSystem());
    if (tree == FDatenTree.end())
        throw E_InstVerw(4,
                         "GetGeschwisterIteratorPair: unknown systemhandle: " +
                             std::to_string(object->GetSystem()),
                         FExceptionInfo, __FILE__, __LINE__);
    // The children are the records filed under the object's handle as parent in the object's
    // system. The range is written into out and returned by reference, and it is invalidated by
    // erasing those elements.
    out = tree->second->equal_range(object->GetHandle());
    return out;
}

int TDeviceInstanz::GetFirstChild(TDataBasis *object) {
    LOG_FKT("DeviceInstanz::GetFirstChild");
    if (!object)
        return 0;
    const int handle = object->GetHandle();
    auto firstOf = [handle](TParentMap &inner) {
        const auto [first, last] = inner.equal_range(handle);
        for (auto it = first; it != last; ++it)
            if (it->second.Parent == handle && it->second.Typ != TDataBasis::TypNebenDatensatz)
                return it->second.Handle;
        return 0;
    };
    // An object of type 3 looks in every system, in FDatenTree's key order, and the first system
    // that has a child wins. Other objects look only in their own system, which must exist.
    if (object->GetTyp() == 3) {
        for (auto &[system, inner] : FDatenTree)
            if (const int child = firstOf(*inner))
                return child;
        return 0;
    }
    const auto tree = FDatenTree.find(object->GetSystem());
    if (tree == FDatenTree.end())
        throw E_InstVerw(4,
                         "CheckName: unknown systemhandle: " + std::to_string(object->GetSystem()),
                         FExceptionInfo, __FILE__, __LINE__);
    return firstOf(*tree->second);
}

bool TDeviceInstanz::SetPointer2List(std::unique_ptr<TDataBasis> &object) {
    LOG_FKT("DeviceInstanz::SetPointer2List");
    if (!object)
        throw E_InstVerw(6, "Pointer2List: invalid Pointer: ", FExceptionInfo, __FILE__, __LINE__);
    const int handle = object->GetHandle();
    // On a handle already held, nothing is moved: the caller's unique_ptr still owns the object
    // and destroys it.
    if (FObjekte.count(handle))
        return false;
    FObjekte.emplace(handle, std::move(object));
    return true;
}

bool TDeviceInstanz::DeletePointerFromList(TDataBasis *object) {
    LOG_FKT("DeviceInstanz::DeletePointerFromList");
    if (!object)
        return false;
    const auto it = FObjekte.find(object->GetHandle());
    // Only the very object stored under its handle is removed; another object that has the same
    // handle is left in place.
    if (it == FObjekte.end() || it->second.get() != object)
        return false;
    // FRoot and FEditierbareTexte are cleared before the erase, because erasing destroys the owned
    // object and would leave them dangling. The caller's pointer dangles afterwards as well.
    if (FRoot == object)
        FRoot = nullptr;
    if (FEditierbareTexte == object)
        FEditierbareTexte = nullptr;
    FObjekte.erase(it);
    return true;
}
