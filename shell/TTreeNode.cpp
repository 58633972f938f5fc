/*
 * A tree widget item that carries a pointer to a data object and is marked by its own item type,
 * NodeType, which is how AsNode tells it apart from plain items before casting back. Its children
 * indicator can be switched on before any child items exist. Sorting goes through
 * TCtrlTree::Compare, which gets a sort key that each node caches against its current caption. The
 * destructor takes the node out of its parent or the tree before the base class is torn down.
 */
#include "shell/TTreeNode.h"

#include "platform/log/Log.h"
#include "shell/TCtrlTree.h"

#include <QTreeWidget>

TTreeNode::TTreeNode(TDataBasis *data) : QTreeWidgetItem(NodeType), FData(data) {
    LOG_FKT("TTreeNode::TTreeNode");
}

TTreeNode::~TTreeNode() {
    LOG_FKT("TTreeNode::~TTreeNode");
    // Leave the tree while still whole: the tree moves its current item on the way out, and
    // whoever follows that (the child list) must meet a node, not what is left of one.
    if (QTreeWidgetItem *p = parent())
        p->removeChild(this);
    else if (QTreeWidget *tree = treeWidget())
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(this));
}

TTreeNode *TTreeNode::Parent() const {
    LOG_FKT("TTreeNode::Parent");
    return AsNode(parent());
}

TTreeNode *TTreeNode::Child(int index) const {
    LOG_FKT("TTreeNode::Child");
    return AsNode(child(index));
}

bool TTreeNode::HasChildren() const {
    LOG_FKT("TTreeNode::HasChildren");
    // A node with no child items still reports children when SetHasChildren(true) has forced the
    // indicator on.
    return childCount() > 0 || childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

void TTreeNode::SetHasChildren(bool has) {
    LOG_FKT("TTreeNode::SetHasChildren");
    // Passing false does not hide the arrow for good: once real child items are added, the arrow
    // shows again.
    setChildIndicatorPolicy(has ? QTreeWidgetItem::ShowIndicator
                                : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool TTreeNode::operator<(const QTreeWidgetItem &other) const {
    LOG_FKT("TTreeNode::operator<");
    // Against an item that is not a node, operator< always returns false, so such items are never
    // placed after a node by this comparison.
    const auto *node = other.type() == NodeType ? static_cast<const TTreeNode *>(&other) : nullptr;
    return node && TCtrlTree::Compare(this, node) < 0;
}

const TTreeNode::TSortKey &TTreeNode::SortKey() const {
    LOG_FKT("TTreeNode::SortKey");
    const QString caption = text(0);
    // The cached key is reused only while the text in column 0 is unchanged. Renaming an item
    // rebuilds the key on the next call, so these fields must be mutable for a const method to
    // assign them.
    if (FKeyValid && caption == FKeyText)
        return FKey;
    FKeyText = caption;
    FKey = TCtrlTree::MakeSortKey(caption);
    FKeyValid = true;
    return FKey;
}

TTreeNode *AsNode(QTreeWidgetItem *item) {
    LOG_FKT("AsNode");
    // Both a null item and an item of another type give nullptr, so callers check only one result.
    return item && item->type() == TTreeNode::NodeType ? static_cast<TTreeNode *>(item) : nullptr;
}
