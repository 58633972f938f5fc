/*
 * Builds and keeps a Qt tree of TTreeNode items for TDataBasis objects, shown in a TTreeView.
 * Trees are built through InitTree, MakeNode and InitChildNode, and lookups walk every item with a
 * QTreeWidgetItemIterator. BeginUpdate and EndUpdate nest through FUpdateCount; while any update
 * is open, the sorts only set FSortPending, and the whole tree is sorted once when the outermost
 * update ends, with TUpdateGuard tying each pair to a scope. Compare orders nodes by the objects'
 * position ids, then by the collation keys MakeSortKey makes, with a trailing number compared as a
 * number. Abgleich copies another view's top-level nodes into this one, and the drag handlers pass
 * drops on to the target object.
 */
#include "shell/TCtrlTree.h"

#include "platform/busobjects/TGrpAdrOrdner.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/log/Log.h"
#include "platform/objectbase/TDataBasis.h"
#include "platform/vcl/Exception.h"
#include "platform/win/CursorHourGlass.h"
#include "platform/win/MessageBox.h"
#include "shell/QtText.h"
#include "shell/QtUebersetzung.h"
#include "shell/TImageList.h"
#include "shell/TListView.h"
#include "shell/TTreeNode.h"
#include "shell/TTreeView.h"

#include <QCollator>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>

#include <climits>
#include <set>
#include <vector>

namespace {
// The captions' language, letters compared without their case.
const QCollator &Collator() {
    // Built once on first use and shared by every sort key; numeric mode stays off because a
    // caption's trailing number is split off and compared by Compare itself.
    static const QCollator collator = [] {
        QCollator c{ProgrammSprache()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

// The comma counts as a digit character, so a trailing "1,5" is split off whole and its comma then
// makes the number -1.
bool IstZiffernZeichen(unsigned c) {
    return (c >= '0' && c <= '9') || c == ',';
}

// The split of TrenneZahlenUndString for any text of single characters: the run of digits and
// commas at the end, read as a decimal number (-1 when it does not read as one).
template <class S, class F>
bool Trenne(const S &text, size_t length, F zeichen, S &leading, int &number) {
    // E.g. "Raum 12": begin stops at 5, number 12, leading "Raum ". "Raum 1,2": number -1, same
    // leading. "12": leading empty. With no trailing digit the result is false and both outputs
    // stay untouched.
    if (length == 0 || !IstZiffernZeichen(zeichen(length - 1)))
        return false;
    size_t begin = length;
    while (begin > 0 && IstZiffernZeichen(zeichen(begin - 1)))
        --begin;
    long long value = 0;
    bool gueltig = true;
    for (size_t i = begin; i < length && gueltig; ++i) {
        const unsigned c = zeichen(i);
        if (c == ',') {
            gueltig = false;
        } else {
            value = value * 10 + (c - '0');
            // The check after each digit keeps value within long long; above INT_MAX the number
            // becomes -1, yet the split still succeeds, e.g. "x9999999999".
            if (value > INT_MAX)
                gueltig = false;
        }
    }
    number = gueltig ? static_cast<int>(value) : -1;
    leading = text.left(static_cast<qsizetype>(begin));
    return true;
}

// Characters go in as their UTF-16 code units.
bool TrenneQ(const QString &text, QString &leading, int &number) {
    return Trenne(
        text, static_cast<size_t>(text.size()),
        [&](size_t i) { return static_cast<unsigned>(text[static_cast<qsizetype>(i)].unicode()); },
        leading, number);
}

// Every node of the tree in index order (depth first).
std::vector<TTreeNode *> AlleKnoten(QTreeWidget *tree) {
    std::vector<TTreeNode *> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TTreeNode *node = AsNode(*it))
            nodes.push_back(node);
    return nodes;
}

bool AlleElternOffen(const QTreeWidgetItem *item) {
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        if (!p->isExpanded())
            return false;
    return true;
}

// Opens the ancestors from the top-level one down to the direct parent.
void MacheSichtbar(QTreeWidgetItem *item) {
    std::vector<QTreeWidgetItem *> eltern;
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        eltern.push_back(p);
    for (auto it = eltern.rbegin(); it != eltern.rend(); ++it)
        (*it)->setExpanded(true);
}

void ExpandierenMitKindern(QTreeWidgetItem *item, bool offen) {
    // Opening a node may make new children (group levels): walk what exists after each step.
    item->setExpanded(offen);
    for (int i = 0; i < item->childCount(); ++i)
        ExpandierenMitKindern(item->child(i), offen);
}
} // namespace

TCtrlTree::TUpdateGuard::TUpdateGuard(TCtrlTree &tree) : FTree(tree) {
    LOG_FKT("TCtrlTree::TUpdateGuard::TUpdateGuard");
    FTree.BeginUpdate();
}

TCtrlTree::TUpdateGuard::~TUpdateGuard() {
    LOG_FKT("TCtrlTree::TUpdateGuard::~TUpdateGuard");
    FTree.EndUpdate();
}

TCtrlTree::TCtrlTree(TTreeView *tree, const TImageList *images) : FTree(tree), FImages(images) {
    LOG_FKT("TCtrlTree::TCtrlTree");
}

TCtrlTree::~TCtrlTree() {
    LOG_FKT("TCtrlTree::~TCtrlTree");
}

void TCtrlTree::SetDeviceInstanz(TDeviceInstanz *device) {
    LOG_FKT("TCtrlTree::SetDeviceInstanz");
    FDevice = device;
}

void TCtrlTree::BeginUpdate() {
    LOG_FKT("TCtrlTree::BeginUpdate");
    // Only the first of nested BeginUpdate calls stops repainting.
    if (FUpdateCount++ == 0)
        FTree->setUpdatesEnabled(false);
}

void TCtrlTree::EndUpdate() {
    LOG_FKT("TCtrlTree::EndUpdate");
    // An EndUpdate at count 0 is ignored and inner ones only count down; a sort noted meanwhile
    // runs here, before painting resumes.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    if (FSortPending)
        SortAll();
    FTree->setUpdatesEnabled(true);
}

void TCtrlTree::SortAll() {
    LOG_FKT("TCtrlTree::SortAll");
    // Inside an update the sort is only noted, and EndUpdate later sorts the whole tree.
    if (FUpdateCount > 0) {
        FSortPending = true;
        return;
    }
    FSortPending = false;
    FTree->sortItems(0, Qt::AscendingOrder);
}

void TCtrlTree::SortChildrenOf(TTreeNode *parent) {
    LOG_FKT("TCtrlTree::SortChildrenOf");
    // Noted the same way as in SortAll, so the deferred sort covers the whole tree, not just this
    // parent.
    if (FUpdateCount > 0) {
        FSortPending = true;
        return;
    }
    if (parent)
        parent->sortChildren(0, Qt::AscendingOrder);
    else
        FTree->sortItems(0, Qt::AscendingOrder);
}

void TCtrlTree::SetImages(TTreeNode *node, int image, int state, int selected) {
    LOG_FKT("TCtrlTree::SetImages");
    if (!node)
        return;
    node->ImageIndex = image;
    node->StateIndex = state;
    node->SelectedIndex = selected;
    // Without an image list the node gets an empty icon; the state and selected indices are only
    // stored on the node.
    node->setIcon(0, FImages ? FImages->Icon(image) : QIcon());
}

void TCtrlTree::SetCaption(TTreeNode *node, TDataBasis *object) {
    LOG_FKT("TCtrlTree::SetCaption");
    node->setText(0, ToQString(object->GetName(true)));
    const int icon = object->GetIcon();
    SetImages(node, icon, icon, icon);
}

void TCtrlTree::InitTree(const TObjektMap &objects) {
    LOG_FKT("TCtrlTree::InitTree");
    if (objects.empty())
        return;
    TDataBasis *root = nullptr;
    // The first object in map order whose type lies between 101 and 115 becomes the root; with
    // none the tree is left as it was.
    for (const auto &[handle, object] : objects)
        if (object && object->GetTyp() >= 101 && object->GetTyp() <= 115) {
            root = object.get();
            break;
        }
    if (!root)
        return;
    TUpdateGuard guard(*this);
    // With no parent, MakeNode clears the tree first, so InitTree replaces the whole tree.
    TTreeNode *rootNode = MakeNode(nullptr, root);
    // The children of every handle, in handle order, looked up once instead of by a walk of
    // the whole map for every node.
    FKinder.clear();
    for (const auto &[handle, object] : objects)
        if (object)
            FKinder[object->GetParent()].push_back(object.get());
    // The index holds only for this call; outside it InitChildNode scans the whole map for each
    // node.
    FKinderGueltig = true;
    InitChildNode(root->GetHandle(), objects, rootNode);
    FKinderGueltig = false;
    FKinder.clear();
    FTree->setCurrentItem(rootNode);
    rootNode->setExpanded(true);
}

void TCtrlTree::InitChildNode(int parentHandle, const TObjektMap &objects, TTreeNode *node) {
    LOG_FKT("TCtrlTree::InitChildNode");
    std::vector<TDataBasis *> kinder;
    if (FKinderGueltig) {
        const auto it = FKinder.find(parentHandle);
        if (it != FKinder.end())
            kinder = it->second;
    } else {
        for (const auto &[handle, object] : objects)
            if (object && object->GetParent() == parentHandle)
                kinder.push_back(object.get());
    }
    for (TDataBasis *object : kinder) {
        // An invisible object is skipped with its whole subtree; an object listed as a child of
        // its own node is skipped, so no node is made inside itself.
        if (!object->IsVisible() || object == node->Data())
            continue;
        TTreeNode *child = MakeNode(node, object);
        if (child)
            InitChildNode(object->GetHandle(), objects, child);
    }
}

TTreeNode *TCtrlTree::MakeNode(TTreeNode *parent, TDataBasis *object) {
    LOG_FKT("TCtrlTree::MakeNode");
    if (!object)
        return nullptr;
    auto *node = new TTreeNode(object); // the tree owns its nodes
    SetCaption(node, object);
    if (parent) {
        parent->addChild(node);
    } else {
        FTree->clear();
        FTree->addTopLevelItem(node);
    }
    // Sub objects become children recursively, stopping at the first null one.
    const int n = object->GetSubObjectCount(true);
    for (int i = 0; i < n; ++i) {
        TDataBasis *sub = object->GetSubObject(i, true);
        if (!sub)
            break;
        MakeNode(node, sub);
    }
    // Sorts the new node's siblings (the whole tree at top level), or only notes the sort during
    // an update.
    SortChildrenOf(parent);
    return node;
}

TTreeNode *TCtrlTree::AddChildNode2Data(TDataBasis *parent, TDataBasis *object) {
    LOG_FKT("TCtrlTree::AddChildNode2Data");
    if (!parent)
        return nullptr;
    // The parent's node is found by a walk of the whole tree; a parent without a node gets no
    // child.
    TTreeNode *node = GetNodeFromData(parent);
    return node ? MakeNode(node, object) : nullptr;
}

QTreeWidgetItem *TCtrlTree::DeleteNode(TDataBasis *object) {
    LOG_FKT("TCtrlTree::DeleteNode");
    if (!object)
        return nullptr;
    TTreeNode *node = GetNodeFromData(object);
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    // Deleting the item also takes it out of its parent; with no node, null is returned and
    // nothing is deleted.
    delete node; // takes its subtree with it
    return parent;
}

TTreeNode *TCtrlTree::GetNodeFromData(TDataBasis *object) const {
    LOG_FKT("TCtrlTree::GetNodeFromData");
    if (!object)
        return nullptr;
    // The first node in depth-first order that carries the object is returned.
    for (QTreeWidgetItemIterator it(FTree); *it; ++it) {
        TTreeNode *node = AsNode(*it);
        if (node && node->Data() == object)
            return node;
    }
    return nullptr;
}

TDataBasis *TCtrlTree::GetSelData() const {
    LOG_FKT("TCtrlTree::GetSelData");
    TTreeNode *node = FTree->Selected();
    return node ? node->Data() : nullptr;
}

void TCtrlTree::UpdateNamesAndIcon() {
    LOG_FKT("TCtrlTree::UpdateNamesAndIcon");
    try {
        TUpdateGuard guard(*this);
        // New captions mean new sort keys, so FSortPending makes the whole tree sort once the
        // outermost update ends.
        for (TTreeNode *node : AlleKnoten(FTree))
            if (node->Data())
                SetCaption(node, node->Data());
        FSortPending = true;
    } catch (...) {
        // a failing object leaves the other captions as they are
    }
    // Repaints even after a failure, for the captions already changed.
    FTree->viewport()->update();
}

void TCtrlTree::UpdateNodeIcon(TTreeNode *node, TDataBasis *object) {
    LOG_FKT("TCtrlTree::UpdateNodeIcon");
    if (!node || !object)
        return;
    const int icon = object->GetIcon();
    SetImages(node, icon, icon, icon);
}

TCtrlTree::TZahlUndText TCtrlTree::TrenneZahlenUndString(const AnsiString &text) {
    LOG_FKT("TCtrlTree::TrenneZahlenUndString");
    TZahlUndText result;
    // Each byte reads as one Latin-1 character, so leading's length is also the number of bytes
    // taken from text.
    const QString q = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    QString leading;
    result.Ok = TrenneQ(q, leading, result.Zahl);
    // Without a trailing digit run Ok is false and Zahl is 0.
    if (result.Ok)
        result.Text = text.substr(0, static_cast<size_t>(leading.size()));
    else
        result.Zahl = 0;
    return result;
}

int TCtrlTree::Compare(const TTreeNode *node1, const TTreeNode *node2) {
    LOG_FKT("TCtrlTree::Compare");
    if (!node1 || !node2 || !node1->Data() || !node2->Data())
        return 0;
    // A non-zero difference of position ids decides alone.
    const int d = node1->Data()->GetPosId() - node2->Data()->GetPosId();
    if (d != 0)
        return d;
    const TTreeNode::TSortKey &key1 = node1->SortKey();
    const TTreeNode::TSortKey &key2 = node2->SortKey();
    // Both captions end in digits: the leading parts are collated, then the numbers compared, so
    // "Raum 2" comes before "Raum 10". Otherwise the whole captions are collated, which puts "Raum
    // 10" first.
    if (key1.Split && key2.Split) {
        const int r = key1.Vorne->compare(*key2.Vorne);
        return r != 0 ? r : key1.Zahl - key2.Zahl;
    }
    return key1.Ganz->compare(*key2.Ganz);
}

TTreeNode::TSortKey TCtrlTree::MakeSortKey(const QString &caption) {
    LOG_FKT("TCtrlTree::MakeSortKey");
    TTreeNode::TSortKey key;
    QString vorne;
    // Vorne is made only when a trailing number was found; Ganz is always made.
    key.Split = TrenneQ(caption, vorne, key.Zahl);
    if (key.Split)
        key.Vorne = Collator().sortKey(vorne);
    key.Ganz = Collator().sortKey(caption);
    return key;
}

void TCtrlTree::CollapseAll() {
    LOG_FKT("TCtrlTree::CollapseAll");
    {
        TUpdateGuard guard(*this);
        // The current item is cleared before collapsing; afterwards the first top-level item
        // becomes current.
        FTree->setCurrentItem(nullptr);
        for (TTreeNode *node : AlleKnoten(FTree))
            node->setExpanded(false);
    }
    if (FTree->topLevelItemCount() > 0)
        FTree->setCurrentItem(FTree->topLevelItem(0));
}

void TCtrlTree::ExpandAll() {
    LOG_FKT("TCtrlTree::ExpandAll");
    // The remembered item is scrolled to the top only after the guard ends and the tree repaints.
    QTreeWidgetItem *selected = FTree->currentItem();
    {
        TUpdateGuard guard(*this);
        for (int i = 0; i < FTree->topLevelItemCount(); ++i)
            ExpandierenMitKindern(FTree->topLevelItem(i), true);
    }
    if (selected)
        FTree->scrollToItem(selected, QAbstractItemView::PositionAtTop);
}

void TCtrlTree::Expand() {
    LOG_FKT("TCtrlTree::Expand");
    QTreeWidgetItem *selected = FTree->currentItem();
    if (!selected)
        return;
    {
        TUpdateGuard guard(*this);
        ExpandierenMitKindern(selected, true);
    }
    FTree->scrollToItem(selected, QAbstractItemView::PositionAtTop);
}

void TCtrlTree::Collapse() {
    LOG_FKT("TCtrlTree::Collapse");
    QTreeWidgetItem *selected = FTree->currentItem();
    if (!selected)
        return;
    {
        TUpdateGuard guard(*this);
        ExpandierenMitKindern(selected, false);
    }
    FTree->scrollToItem(selected, QAbstractItemView::PositionAtTop);
}

TTreeNode *TCtrlTree::CopyNode(TTreeNode *from, TTreeNode *ownParent) {
    LOG_FKT("TCtrlTree::CopyNode");
    // The copy shares the source node's data object; only the item is new.
    auto *node = new TTreeNode(from->Data()); // the tree owns its nodes
    node->setText(0, from->text(0));
    SetImages(node, from->ImageIndex, from->StateIndex, from->SelectedIndex);
    node->SetHasChildren(from->HasChildren());
    if (ownParent)
        ownParent->addChild(node);
    else
        FTree->addTopLevelItem(node);
    CopyChildNodes(from, node);
    return node;
}

void TCtrlTree::CopyChildNodes(TTreeNode *otherNode, TTreeNode *ownNode) {
    LOG_FKT("TCtrlTree::CopyChildNodes");
    for (int i = 0; i < otherNode->childCount(); ++i) {
        TTreeNode *child = otherNode->Child(i);
        if (!child || !child->Data())
            continue;
        const int typ = child->Data()->GetTyp();
        // Middle and sub group-address nodes are left out together with their subtrees.
        if (typ == TVumaGrpAdrMiddle::Typ || typ == TVumaGrpAdrSub::Typ)
            continue;
        CopyNode(child, ownNode);
    }
}

void TCtrlTree::Abgleich(TTreeView *other, bool takeStateFromOther) {
    LOG_FKT("TCtrlTree::Abgleich");
    if (!other || other == FTree)
        return;
    // The selection and the set of objects in view come from the other view when
    // takeStateFromOther is set, otherwise from this one before it changes.
    TTreeView *quelle = takeStateFromOther ? other : FTree;
    TTreeNode *sel = quelle->Selected();
    TDataBasis *selObject = sel ? sel->Data() : nullptr;
    // Keyed by data object, so the state carries over to the copies, which share their objects.
    std::map<TDataBasis *, bool> sichtbar;
    for (TTreeNode *node : AlleKnoten(quelle))
        if (node->Data())
            sichtbar.emplace(node->Data(), AlleElternOffen(node));

    TTreeNode *auswahl = nullptr;
    {
        TUpdateGuard guard(*this);
        bool ordnerBehalten = false;
        // Runs backwards because deleting a top-level item shifts the later indices; only the
        // group-address folder is kept.
        for (int i = FTree->topLevelItemCount() - 1; i >= 0; --i) {
            TTreeNode *node = FTree->TopNode(i);
            if (!node || !node->Data())
                continue;
            if (node->Data()->GetTyp() == TGrpAdrOrdner::Typ)
                ordnerBehalten = true;
            else
                delete node;
        }
        for (int i = 0; i < other->topLevelItemCount(); ++i) {
            TTreeNode *node = other->TopNode(i);
            if (!node || !node->Data())
                continue;
            // The other view's folder is copied only when this view had none, so the folder
            // appears once.
            if (node->Data()->GetTyp() != TGrpAdrOrdner::Typ || !ordnerBehalten)
                CopyNode(node, nullptr);
        }
        // Opens the ancestors of every node whose object was in view in the source, and finds the
        // node of the selected object.
        for (TTreeNode *node : AlleKnoten(FTree)) {
            const auto it = sichtbar.find(node->Data());
            if (it != sichtbar.end() && it->second)
                MacheSichtbar(node);
            if (selObject && node->Data() == selObject)
                auswahl = node;
        }
    }
    {
        // Signals are blocked, so setting the current item emits no change to the view's handlers.
        const QSignalBlocker blocker(FTree);
        FTree->setCurrentItem(auswahl);
        if (!auswahl)
            FTree->clearSelection();
    }
    // Sorts after the guard has ended, so the sort runs now unless an outer update still holds it
    // back.
    SortAll();
}

TDataBasis *DraggedObject(QWidget *source) {
    LOG_FKT("DraggedObject");
    // The dragged object is the selected one of a tree view or a list view; any other source drags
    // nothing.
    if (auto *tree = dynamic_cast<TTreeView *>(source)) {
        TTreeNode *node = tree->Selected();
        return node ? node->Data() : nullptr;
    }
    if (auto *list = dynamic_cast<TListView *>(source))
        return list->SelectedData();
    return nullptr;
}

bool TCtrlTree::DragOver(QWidget *sender, QWidget *source, int x, int y) {
    LOG_FKT("TCtrlTree::DragOver");
    bool accept = false;
    try {
        auto *tree = dynamic_cast<TTreeView *>(sender);
        TDataBasis *dragged = DraggedObject(source);
        TTreeNode *target = tree ? tree->NodeAt(QPoint(x, y)) : nullptr;
        // The target object decides through AllowDrop; an Exception is shown in a message box and
        // the drop is refused.
        if (dragged && target && target->Data())
            accept = target->Data()->AllowDrop(dragged);
    } catch (const Exception &e) {
        MessageBox(nullptr, e.Message, "TCtrlTree::DragOver", MB_OK);
    }
    return accept;
}

void TCtrlTree::DragDrop(QWidget *sender, QWidget *source, int x, int y) {
    LOG_FKT("TCtrlTree::DragDrop");
    try {
        auto *tree = dynamic_cast<TTreeView *>(sender);
        TDataBasis *dragged = DraggedObject(source);
        TTreeNode *target = tree ? tree->NodeAt(QPoint(x, y)) : nullptr;
        if (!dragged || !target || !target->Data())
            return;
        // The hourglass stays up for the duration of the target's Drop.
        TCursorHourGlass hourGlass;
        target->Data()->Drop(dragged);
    } catch (const Exception &e) {
        MessageBox(nullptr, e.Message, "TCtrlTree::DragDrop", MB_OK);
    }
}

void TCtrlTree::MakeGrpAdrFolder(const TObjektMap &mainGroups, TDataBasis *folder) {
    LOG_FKT("TCtrlTree::MakeGrpAdrFolder");
    if (!folder)
        return;
    TUpdateGuard guard(*this);
    auto *node = new TTreeNode(folder); // the tree owns its nodes
    SetCaption(node, folder);
    FTree->addTopLevelItem(node);
    // Each main group becomes a child of the folder through MakeNode, with its sub objects; the
    // top level is sorted after, or once the guard ends.
    for (const auto &[id, object] : mainGroups)
        if (object)
            MakeNode(node, object.get());
    SortChildrenOf(nullptr);
}

void TCtrlTree::MakeGrpAdrNode(std::map<int, TDataBasis *> &collected, TTreeNode *node) {
    LOG_FKT("TCtrlTree::MakeGrpAdrNode");
    if (!node)
        return;
    // Groups already under node are erased from the caller's collected map, so only the missing
    // ones are added.
    for (int i = 0; i < node->childCount(); ++i) {
        TTreeNode *child = node->Child(i);
        if (!child || !child->Data())
            continue;
        if (auto *group = dynamic_cast<TVumaGrpAdr *>(child->Data()))
            collected.erase(group->GetGroupId());
    }
    for (const auto &[id, object] : collected)
        if (object)
            MakeNode(node, object);
}

// The first top-level node of the group-address folder type, or null when there is none.
TTreeNode *TCtrlTree::GrpAdrFolderNode() const {
    LOG_FKT("TCtrlTree::GrpAdrFolderNode");
    for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
        TTreeNode *node = FTree->TopNode(i);
        if (node && node->Data() && node->Data()->GetTyp() == TGrpAdrOrdner::Typ)
            return node;
    }
    return nullptr;
}
