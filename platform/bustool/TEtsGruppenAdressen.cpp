/*
 * Builds an in-memory tree of group-address nodes from the rows that TProjectDatabase::GroupTree
 * returns, and extends it when CreateGroupAddress writes a new address into the project. Each
 * parent keeps its children as unique_ptrs in a vector sorted by number, plus one cursor index
 * that the First calls reset and the Next calls advance. InsertByNumber shifts that cursor so that
 * a walk in progress neither repeats nor skips a node. FSubGroupsById maps project ids to
 * sub-group nodes without owning them, so it is cleared together with FMainGroups. FTreeThreeLevel
 * fixes, at each Einlesen, whether the tree holds the stored middle groups or one middle group 0
 * per main group.
 */
#include "platform/bustool/TEtsGruppenAdressen.h"

#include "platform/bustool/GroupAddressText.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"

#include <algorithm>
#include <optional>

namespace {

// Inserts a node among its siblings by number and keeps a running walk on the same node.
template <class T>
T *InsertByNumber(std::vector<std::unique_ptr<T>> &nodes, size_t &next, std::unique_ptr<T> node) {
    // upper_bound places the new node after every sibling with an equal number, so equal numbers
    // keep their order of insertion: numbers [1, 3, 3, 5] and a new 3 give index 3.
    const auto at = std::upper_bound(nodes.begin(), nodes.end(), node->GetNumber(),
                                     [](int n, const auto &p) { return n < p->GetNumber(); });
    const auto index = static_cast<size_t>(at - nodes.begin());
    // A node inserted before the cursor moves the cursor's next node one place to the right, so
    // the cursor follows it. With next = 2 and an insert at index 1, next becomes 3. At index ==
    // next the cursor is left alone, so the walk returns the new node next.
    if (index < next)
        ++next;
    // The returned raw pointer stays valid across later inserts: the vector moves only the
    // unique_ptrs, never the nodes they own.
    return nodes.insert(at, std::move(node))->get();
}

// Returns the node at the cursor and advances it; once the cursor reaches the end it stays there,
// so every further call yields null until First resets it.
template <class T> T *Walk(std::vector<std::unique_ptr<T>> &nodes, size_t &next) {
    return next < nodes.size() ? nodes[next++].get() : nullptr;
}

} // namespace

TEtsSubGroup::TEtsSubGroup(int32_t id, int number, uint16_t word, int type, AnsiString name,
                           TEtsMiddleGroup *middleGroup)
    : FId(id), FNumber(number), FWord(word), FType(type), FName(std::move(name)),
      FMiddleGroup(middleGroup) {
    LOG_FKT("TEtsSubGroup::TEtsSubGroup");
}

int32_t TEtsSubGroup::GetGroupId() const {
    LOG_FKT("TEtsSubGroup::GetGroupId");
    return FId;
}

int TEtsSubGroup::GetNumber() const {
    LOG_FKT("TEtsSubGroup::GetNumber");
    return FNumber;
}

uint16_t TEtsSubGroup::GetGrpAddr() const {
    LOG_FKT("TEtsSubGroup::GetGrpAddr");
    return FWord;
}

int TEtsSubGroup::GetSubAdrTyp() const {
    LOG_FKT("TEtsSubGroup::GetSubAdrTyp");
    return FType;
}

AnsiString TEtsSubGroup::GetName() const {
    LOG_FKT("TEtsSubGroup::GetName");
    return FName;
}

TEtsMiddleGroup *TEtsSubGroup::GetMiddleGroup() const {
    LOG_FKT("TEtsSubGroup::GetMiddleGroup");
    return FMiddleGroup;
}

TEtsMiddleGroup::TEtsMiddleGroup(int32_t id, int number, AnsiString name, TEtsMainGroup *mainGroup)
    : FId(id), FNumber(number), FName(std::move(name)), FMainGroup(mainGroup) {
    LOG_FKT("TEtsMiddleGroup::TEtsMiddleGroup");
}

int32_t TEtsMiddleGroup::GetGroupId() const {
    LOG_FKT("TEtsMiddleGroup::GetGroupId");
    return FId;
}

int TEtsMiddleGroup::GetNumber() const {
    LOG_FKT("TEtsMiddleGroup::GetNumber");
    return FNumber;
}

AnsiString TEtsMiddleGroup::GetName() const {
    LOG_FKT("TEtsMiddleGroup::GetName");
    return FName;
}

TEtsMainGroup *TEtsMiddleGroup::GetMainGroup() const {
    LOG_FKT("TEtsMiddleGroup::GetMainGroup");
    return FMainGroup;
}

TEtsSubGroup *TEtsMiddleGroup::GetSubGroupFirst() {
    LOG_FKT("TEtsMiddleGroup::GetSubGroupFirst");
    // The cursor is shared by every walk of this node's sub groups, so a nested walk of the same
    // middle group restarts the outer one.
    FNext = 0;
    return Walk(FSubGroups, FNext);
}

TEtsSubGroup *TEtsMiddleGroup::GetSubGroupNext() {
    LOG_FKT("TEtsMiddleGroup::GetSubGroupNext");
    return Walk(FSubGroups, FNext);
}

TEtsSubGroup *TEtsMiddleGroup::Add(std::unique_ptr<TEtsSubGroup> subGroup) {
    LOG_FKT("TEtsMiddleGroup::Add");
    return InsertByNumber(FSubGroups, FNext, std::move(subGroup));
}

TEtsMainGroup::TEtsMainGroup(int32_t id, int number, AnsiString name)
    : FId(id), FNumber(number), FName(std::move(name)) {
    LOG_FKT("TEtsMainGroup::TEtsMainGroup");
}

int32_t TEtsMainGroup::GetGroupId() const {
    LOG_FKT("TEtsMainGroup::GetGroupId");
    return FId;
}

int TEtsMainGroup::GetNumber() const {
    LOG_FKT("TEtsMainGroup::GetNumber");
    return FNumber;
}

uint16_t TEtsMainGroup::GetGrpAddr() const {
    LOG_FKT("TEtsMainGroup::GetGrpAddr");
    // Main number in bits 11 to 14 of the word, with middle and sub bits zero: main 3 gives 3 *
    // 2048 = 6144.
    return static_cast<uint16_t>(FNumber * 2048);
}

AnsiString TEtsMainGroup::GetName() const {
    LOG_FKT("TEtsMainGroup::GetName");
    return FName;
}

TEtsMiddleGroup *TEtsMainGroup::GetMiddleGroupFirst() {
    LOG_FKT("TEtsMainGroup::GetMiddleGroupFirst");
    FNext = 0;
    return Walk(FMiddleGroups, FNext);
}

TEtsMiddleGroup *TEtsMainGroup::GetMiddleGroupNext() {
    LOG_FKT("TEtsMainGroup::GetMiddleGroupNext");
    return Walk(FMiddleGroups, FNext);
}

TEtsMiddleGroup *TEtsMainGroup::FindMiddleGroup(int number) {
    LOG_FKT("TEtsMainGroup::FindMiddleGroup");
    // Linear search that returns the first match; in the two-level tree only number 0 exists, the
    // middle group made by AddMainGroup.
    for (const auto &m : FMiddleGroups)
        if (m->GetNumber() == number)
            return m.get();
    return nullptr;
}

TEtsMiddleGroup *TEtsMainGroup::Add(std::unique_ptr<TEtsMiddleGroup> middleGroup) {
    LOG_FKT("TEtsMainGroup::Add");
    return InsertByNumber(FMiddleGroups, FNext, std::move(middleGroup));
}

TEtsGruppenAdressen::TEtsGruppenAdressen(TEts2Cdi *cdi, int32_t deviceId)
    : FCdi(cdi), FDeviceId(deviceId) {
    LOG_FKT("TEtsGruppenAdressen::TEtsGruppenAdressen");
}

TEtsGruppenAdressen::~TEtsGruppenAdressen() {
    LOG_FKT("TEtsGruppenAdressen::~TEtsGruppenAdressen");
}

TEtsMainGroup *TEtsGruppenAdressen::AddMainGroup(int32_t id, int number, const AnsiString &name) {
    LOG_FKT("TEtsGruppenAdressen::AddMainGroup");
    TEtsMainGroup *main =
        InsertByNumber(FMainGroups, FNext, std::make_unique<TEtsMainGroup>(id, number, name));
    // In the two-level tree each main group gets its one middle group at once, so that Einlesen
    // and CreateGroupAddress find it with FindMiddleGroup(0). Main id 12 gives middle id -12.
    if (!FTreeThreeLevel)
        main->Add(std::make_unique<TEtsMiddleGroup>(-id, 0, name, main));
    return main;
}

TEtsSubGroup *TEtsGruppenAdressen::AddSubGroup(TEtsMiddleGroup *middleGroup, int32_t id, int number,
                                               uint16_t word, int type, const AnsiString &name) {
    LOG_FKT("TEtsGruppenAdressen::AddSubGroup");
    TEtsSubGroup *sub =
        middleGroup->Add(std::make_unique<TEtsSubGroup>(id, number, word, type, name, middleGroup));
    // A repeated id overwrites the map entry; the map only borrows nodes owned through
    // FMainGroups.
    FSubGroupsById[id] = sub;
    return sub;
}

bool TEtsGruppenAdressen::Einlesen(int32_t deviceId) {
    LOG_FKT("TEtsGruppenAdressen::Einlesen");
    // The map is cleared before the tree it points into, and the cursor is reset, so that no stale
    // pointer or position survives a new reading.
    FDeviceId = deviceId;
    FSubGroupsById.clear();
    FMainGroups.clear();
    FNext = 0;
    // The tree keeps the form it was read in even if ThreeLevel changes later; CreateGroupAddress
    // builds new nodes in this form.
    FTreeThreeLevel = ThreeLevel;
    if (!FCdi)
        return false;
    const bool read = FCdi->GuardedCall("TEtsGruppenAdressen::Einlesen", false, [&] {
        std::map<int32_t, TEtsMainGroup *> mains;
        std::map<int32_t, TEtsMiddleGroup *> middles;
        // GroupTree sorts by level, so every main row arrives before any middle row and every
        // middle row before any sub row; the maps therefore already hold each parent when its
        // child is read. std::map::at throws std::out_of_range for a parent that is missing.
        for (const TGroupRow &row : FCdi->Database().GroupTree()) {
            const AnsiString name = Utf8ToAnsi(row.name);
            if (row.level == 1) {
                mains[row.id] = AddMainGroup(row.id, row.number, name);
            } else if (row.level == 2) {
                TEtsMainGroup *main = mains.at(row.parentId);
                // In the two-level tree every stored middle group of a main resolves to that
                // main's middle group 0, so the sub groups of all of them are gathered under one
                // node.
                middles[row.id] = FTreeThreeLevel ? main->Add(std::make_unique<TEtsMiddleGroup>(
                                                        row.id, row.number, name, main))
                                                  : main->FindMiddleGroup(0);
            } else {
                // Two-level number example: 1/2/5 has the word 2048 + 512 + 5 = 2565, and 2565 &
                // 0x7FF = 517 = 2 * 256 + 5, so sub groups sort by word within their main group.
                AddSubGroup(middles.at(row.parentId), row.id,
                            FTreeThreeLevel ? row.number : row.word & 0x7FF, row.word, row.type,
                            name);
            }
        }
        return true;
    });
    if (!read) { // no half-read tree
        FSubGroupsById.clear();
        FMainGroups.clear();
    }
    return read;
}

TEtsMainGroup *TEtsGruppenAdressen::GetMainGroupFirst() {
    LOG_FKT("TEtsGruppenAdressen::GetMainGroupFirst");
    FNext = 0;
    return Walk(FMainGroups, FNext);
}

TEtsMainGroup *TEtsGruppenAdressen::GetMainGroupNext() {
    LOG_FKT("TEtsGruppenAdressen::GetMainGroupNext");
    return Walk(FMainGroups, FNext);
}

// A null main group yields null instead of being dereferenced; the same holds for the three walks
// below.
TEtsMiddleGroup *TEtsGruppenAdressen::GetMiddleGroupFirst(TEtsMainGroup *mainGroup) {
    LOG_FKT("TEtsGruppenAdressen::GetMiddleGroupFirst");
    return mainGroup ? mainGroup->GetMiddleGroupFirst() : nullptr;
}

TEtsMiddleGroup *TEtsGruppenAdressen::GetMiddleGroupNext(TEtsMainGroup *mainGroup) {
    LOG_FKT("TEtsGruppenAdressen::GetMiddleGroupNext");
    return mainGroup ? mainGroup->GetMiddleGroupNext() : nullptr;
}

TEtsSubGroup *TEtsGruppenAdressen::GetSubGroupFirst(TEtsMiddleGroup *middleGroup) {
    LOG_FKT("TEtsGruppenAdressen::GetSubGroupFirst");
    return middleGroup ? middleGroup->GetSubGroupFirst() : nullptr;
}

TEtsSubGroup *TEtsGruppenAdressen::GetSubGroupNext(TEtsMiddleGroup *middleGroup) {
    LOG_FKT("TEtsGruppenAdressen::GetSubGroupNext");
    return middleGroup ? middleGroup->GetSubGroupNext() : nullptr;
}

bool TEtsGruppenAdressen::CreateGroupAddress(TEtsSubGroup *&subGroup, int16_t a, int16_t b,
                                             int16_t c, const AnsiString &name) {
    LOG_FKT("TEtsGruppenAdressen::CreateGroupAddress");
    // Cleared first, so that every path that returns false leaves no sub group behind.
    subGroup = nullptr;
    if (!FCdi)
        return false;
    // The range follows ThreeLevel at call time. In two levels c may exceed 255: (1, 0, 300) gives
    // the word 2048 + 300 = 2348, stored as 1/1/44 because 2348 >> 8 & 7 = 1 and 2348 & 0xFF = 44.
    const bool inRange = a >= 0 && a <= 15 && b >= 0 && b <= 7 && c >= 0 &&
                         (ThreeLevel ? c <= 255 : b * 256 + c <= 2047);
    if (!inRange)
        return false;
    const auto word = static_cast<uint16_t>(a * 2048 + b * 256 + c);
    // 0/0/0 is refused here because TProjectDatabase::AddGroupAddress refuses it as well.
    if (word == 0)
        return false;
    return FCdi->GuardedCall("TEtsGruppenAdressen::CreateGroupAddress", false, [&] {
        TProjectDatabase &db = FCdi->Database();
        // An address the project holds already is handed back as it is (its name kept), so
        // that a caller can link to it like to a new one.
        const std::optional<int32_t> held = db.SubGroupId(word >> 11, (word >> 8) & 7, word & 0xFF);
        // The database splits the word back into its three stored levels, whatever the form in
        // which a, b and c were given.
        const int32_t id =
            held ? *held
                 : db.AddGroupAddress(word >> 11, (word >> 8) & 7, word & 0xFF, AnsiToUtf8(name));
        // A sub group already in the tree needs no new nodes.
        subGroup = FindSubGroup(id);
        if (subGroup)
            return true;
        // The rows are read upward from sub to middle to main; value() throws
        // std::bad_optional_access if one is missing.
        const TGroupRow sub = db.Group(id).value();
        const TGroupRow middle = db.Group(sub.parentId).value();
        const TGroupRow main = db.Group(middle.parentId).value();

        TEtsMainGroup *mainNode = nullptr;
        // Main groups are matched by project id, not by number; the last match wins.
        for (const auto &m : FMainGroups)
            if (m->GetGroupId() == main.id)
                mainNode = m.get();
        // AddMainGroup also makes the middle group 0 in the two-level tree, so the search below
        // finds it.
        if (!mainNode)
            mainNode = AddMainGroup(main.id, main.number, Utf8ToAnsi(main.name));
        TEtsMiddleGroup *middleNode =
            mainNode->FindMiddleGroup(FTreeThreeLevel ? middle.number : 0);
        if (!middleNode)
            middleNode = mainNode->Add(std::make_unique<TEtsMiddleGroup>(
                middle.id, middle.number, Utf8ToAnsi(middle.name), mainNode));
        // The node number is computed as Einlesen computes it, so a node created here sorts like
        // one that was read.
        subGroup = AddSubGroup(middleNode, id, FTreeThreeLevel ? sub.number : word & 0x7FF, word,
                               sub.type, Utf8ToAnsi(sub.name));
        return true;
    });
}

// Looks only in the tree read or extended by this object, never in the project.
TEtsSubGroup *TEtsGruppenAdressen::FindSubGroup(int32_t subGroupId) {
    LOG_FKT("TEtsGruppenAdressen::FindSubGroup");
    const auto it = FSubGroupsById.find(subGroupId);
    return it == FSubGroupsById.end() ? nullptr : it->second;
}

uint16_t TEtsGruppenAdressen::GetGrpAddr(int32_t subGroupId) {
    LOG_FKT("TEtsGruppenAdressen::GetGrpAddr");
    const TEtsSubGroup *sub = FindSubGroup(subGroupId);
    // 0 for an unknown id; CreateGroupAddress never creates the word 0, so it cannot be mistaken
    // for an address.
    return sub ? sub->GetGrpAddr() : 0;
}

AnsiString TEtsGruppenAdressen::GrpAddrString(int32_t subGroupId) {
    LOG_FKT("TEtsGruppenAdressen::GrpAddrString");
    const TEtsSubGroup *sub = FindSubGroup(subGroupId);
    // The text follows ThreeLevel at call time, not the form the tree was read in.
    return sub ? GroupAddressText(sub->GetGrpAddr(), ThreeLevel) : AnsiString();
}
