// The project window: creation and destruction, settings, the services of the device instance,
// copying another window, keys, short cuts, messages and the tree's events.
#include "shell/TFormVerw.h"

#include "foundation/RegIniNamen.h"
#include "foundation/SprTexte.h"
#include "foundation/TRegIni.h"
#include "platform/log/Log.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/objectbase/TDataBasis.h"
#include "platform/win/WinHelp.h"
#include "shell/FensterAnordnung.h"
#include "shell/QtText.h"
#include "shell/TCtrlGrid.h"
#include "shell/TCtrlListView.h"
#include "shell/TCtrlTree.h"
#include "shell/TDM.h"
#include "shell/TDrawGridSEView.h"
#include "shell/TFDockMeld.h"
#include "shell/TListView.h"
#include "shell/TTreeNode.h"
#include "shell/TTreeView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedLayout>
#include <QTextEdit>
#include <QVBoxLayout>

#include <filesystem>

namespace {
// The one counter all windows share, kept in a function-local static. The constructor takes its
// value as the window number and then raises it, so the first window is number 0 and the counter
// then reads 1.
int &Zaehler() {
    static int counter = 0;
    return counter;
}

// The operating system's keys that travel as messages, and Qt's key for each.
struct TTaste {
    WPARAM Vk;
    int Key;
};
// Dispatch looks up a posted WM_KEYDOWN in this table. Only these three keys reach FormKeyDown,
// with no modifiers; any other posted key is dropped.
constexpr TTaste kTasten[] = {{VK_TAB, Qt::Key_Tab}, {VK_F1, Qt::Key_F1}, {VK_F6, Qt::Key_F6}};

// A key-down of Tab (Shift+Tab too) handed on to the grid: the window lets it through.
class TWeitergereichteTaste : public QKeyEvent {
public:
    // eventFilter recognises this type by dynamic_cast and lets it through untouched. Without
    // that, the Tab that FormKeyDown posts to the grid would be caught again and posted again,
    // without end.
    TWeitergereichteTaste(int key, Qt::KeyboardModifiers modifiers)
        : QKeyEvent(QEvent::KeyPress, key, modifiers) {
        LOG_FKT("TWeitergereichteTaste::TWeitergereichteTaste");
    }
};

// The keys with which every desktop program edits a text field: a focused text or spin field
// keeps them, whatever short cut they might otherwise be.
bool IstEditierTaste(const QKeyEvent &key) {
    // The keypad flag is masked off, so Insert and Delete on the number block count like those of
    // the main block.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier)
        switch (key.key()) {
        case Qt::Key_A:
        case Qt::Key_C:
        case Qt::Key_X:
        case Qt::Key_V:
        case Qt::Key_Z:
        case Qt::Key_Insert:
            return true;
        default:
            return false;
        }
    // Shift+Insert and Shift+Delete count as well, as paste and cut.
    return mods == Qt::ShiftModifier &&
           (key.key() == Qt::Key_Insert || key.key() == Qt::Key_Delete);
}

// A combo box counts only when it is editable; a fixed one has no text to edit, so its keys may
// still act as short cuts.
bool IstTextfeld(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           (qobject_cast<const QComboBox *>(w) && static_cast<const QComboBox *>(w)->isEditable());
}
} // namespace

// The counter has already been raised by every constructor, so this is the count of windows made
// so far, which is the number the next one gets.
int TFormVerw::WindowCounter() {
    LOG_FKT("TFormVerw::WindowCounter");
    return Zaehler();
}

// Members are initialised in the order the header declares them. FRegistration is declared before
// FHandle, so Handle() is called on a registration that already exists. The post-increment gives
// this window the counter's old value.
TFormVerw::TFormVerw(TDM &dm, QWidget *parent)
    : QWidget(parent), FDM(dm), FRegistration(std::make_unique<TMessageTargetRegistration>(this)),
      FHandle(FRegistration->Handle()), FWindowNumber(Zaehler()++) {
    LOG_FKT("TFormVerw::TFormVerw");
    setObjectName("FormVerw");
    Panel1 = new QWidget(this); // the widgets belong to the window
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, Panel1);
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    // The tree is the splitter's first widget, so the handle position is the tree's width. Keeping
    // FTreeWidth in step means SetRegData stores the width the user dragged.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this](int pos, int) { FTreeWidth = pos; });
    panelLayout->addWidget(Splitter1);
    Tree = new TTreeView(Splitter1);
    PanelInfoSeite = new QWidget(Splitter1);
    PanelInfoSeite->setObjectName("PanelInfoSeite");
    // On resize the right pane takes all the change and the tree keeps its width.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    auto *infoLayout = new QVBoxLayout(PanelInfoSeite);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    InfoFenster = new QMainWindow(PanelInfoSeite);
    // Qt::Widget embeds the QMainWindow as a plain child instead of a top-level window, so it can
    // serve as a dock site inside the right pane.
    InfoFenster->setWindowFlags(Qt::Widget);
    InfoFenster->setDockOptions(QMainWindow::AnimatedDocks);
    infoLayout->addWidget(InfoFenster);
    InfoInhalt = new QWidget(InfoFenster);
    InfoFenster->setCentralWidget(InfoInhalt);
    auto *inhaltLayout = new QVBoxLayout(InfoInhalt);
    inhaltLayout->setContentsMargins(0, 0, 0, 0);
    inhaltLayout->setSpacing(0);
    ListView = new TListView(InfoInhalt);
    inhaltLayout->addWidget(ListView);

    // The pop-up shares TDM's actions with the rest of the program. CheckActionList sets their
    // state before each pop-up.
    PopupMenu1.addAction(FDM.Action(TDM::AMelderHinzufuegen));
    PopupMenu1.addAction(FDM.Action(TDM::AMelderLoeschen));
    PopupMenu1.addSeparator();
    PopupMenu1.addAction(FDM.Action(TDM::AMelderKopieren));
    PopupMenu1.addAction(FDM.Action(TDM::AMelderEinfuegen));
    PopupMenu1.addSeparator();
    PopupMenu1.addAction(FDM.Action(TDM::AExpand));
    PopupMenu1.addAction(FDM.Action(TDM::ACollapse));
    PopupMenu1.addSeparator();
    PopupMenu1.addAction(FDM.Action(TDM::ALinkToGrpAdr));

    // The 50 ms auto-scroll timer stays stopped until a drag starts in the tree.
    TimerTreeScroll.setInterval(50);
    TimerTreeScroll.stop();
    connect(&TimerTreeScroll, &QTimer::timeout, this, [this] { TimerTreeScrollTimer(); });

    // FormCreate comes last because Init and GetRegData use the tree, splitter, list and pane
    // built above.
    FormCreate();
}

TFormVerw::~TFormVerw() {
    LOG_FKT("TFormVerw::~TFormVerw");
    // Settings are saved and the main window is told while every part still exists.
    FormDestroy();
    // The filter is application-wide, so it must be removed before members go; otherwise events
    // for other widgets would still reach this half-destroyed object.
    qApp->removeEventFilter(this);
    FDestroyed = true;
    // Signals are blocked so that deleting the panel's items fires no currentItemChanged or list
    // handler into the window being torn down.
    Tree->blockSignals(true);
    ListView->blockSignals(true);
    // The separator watches the dock site, which goes with the panels.
    FQuickHelpSplitter.reset();
    FQuickHelpRichEdit = nullptr;
    // The views borrow the window's grid model and controllers: they go first.
    delete Panel1;
    Panel1 = nullptr;
}

void TFormVerw::FormCreate() {
    LOG_FKT("TFormVerw::FormCreate");
    FUpdating = false;
    FScrollArmed = false;
    FScrollDirection = 0;
    FQuickHelpPanel = nullptr;
    FQuickHelpRichEdit = nullptr;
    FQuickHelpSplitter.reset();
    // Init must run before LoadColor, which calls into the grid controller Init makes. GetRegData
    // needs the splitter and tree for SetTreeWidth.
    Init();
    InitTexte();
    GetRegData();
    LoadColor(FDM.ColorGridCommon, FDM.ColorGridCell, FDM.ColorGridTitle, FDM.ColorGridCellReadOnly,
              FDM.Gitternetzlinien);
    FLastHelpNumber = 0;
    // The main window learns of the new window by a posted message. FormDestroy, by contrast,
    // sends the unregistration.
    AzMsg::Post(FDM.MainWindowHandle, AzMsg::RegisterFormVerw{this});
    // Qt's widgets draw double-buffered by themselves.
    LoadIcon();
}

void TFormVerw::Init() {
    LOG_FKT("TFormVerw::Init");
    FCtrlTree = std::make_unique<TCtrlTree>(Tree, &FDM.ImageList1);
    FCtrlListView = std::make_unique<TCtrlListView>(ListView);
    // The grid view starts hidden; the pane first shows the child list.
    GridView = new TDrawGridSEView(&Grid, InfoInhalt); // the pane holds the view
    InfoInhalt->layout()->addWidget(GridView);
    GridView->hide();
    // The tree gives way before the grid is narrower than its values need; with the child list
    // too, so that the window's smallest size stays the same whichever shows.
    PanelInfoSeite->setMinimumWidth(GridView->minimumSizeHint().width());
    // Only a cell inside the grid reaches GridEnterCell. For example, a col or row of -1, or row
    // equal to RowCount(), is dropped before Cells() could be indexed with it.
    Grid.OnEnterCell = [this](TDrawGridSE *sender, int col, int row) {
        if (col >= 0 && row >= 0 && row < Grid.RowCount() && col < Grid.ColCount())
            GridEnterCell(sender, Grid.Cells(col, row));
    };
    FCtrlGrid = std::make_unique<TCtrlGrid>(&Grid, GridView);

    connect(Tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
                // Item changes fired while the window is being destroyed are ignored.
                if (!FDestroyed)
                    TreeChange(AsNode(current));
            });
    // Qt has already expanded the item when this fires. A refusal from TreeExpanding collapses it
    // again under a signal blocker, so that collapse emits no itemCollapsed.
    connect(Tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        TTreeNode *node = AsNode(item);
        if (FDestroyed || !node)
            return;
        if (!TreeExpanding(node)) {
            const QSignalBlocker blocker(Tree);
            node->setExpanded(false);
            return;
        }
        TreeExpanded(node);
    });
    Tree->OnDragOver = [this](QWidget *source, QPoint pos) {
        // The controller decides whether the drop is accepted. TreeDragOver keeps the auto-scroll
        // timer running during the drag.
        const bool accept = FCtrlTree->DragOver(Tree, source, pos.x(), pos.y());
        TreeDragOver();
        return accept;
    };
    Tree->OnDragDrop = [this](QWidget *source, QPoint pos) {
        FCtrlTree->DragDrop(Tree, source, pos.x(), pos.y());
    };
    Tree->OnStartDrag = [this] { TreeStartDrag(); };
    Tree->OnEndDrag = [this] { TreeEndDrag(); };
    ListView->OnDragOver = [this](QWidget *source, QPoint pos) {
        return FCtrlListView->DragOver(ListView, source, pos.x(), pos.y());
    };
    ListView->OnDragDrop = [this](QWidget *source, QPoint pos) { ListDragDrop(source, pos); };
    connect(ListView, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { ListViewDblClick(); });
    // With Qt's context-menu event suppressed, a right click reaches only the viewport filter and
    // TreeMouseDown, so one menu opens, not two.
    Tree->setContextMenuPolicy(Qt::PreventContextMenu);
    Tree->viewport()->installEventFilter(this);
    // The filter is application-wide so that key presses in any child (grid editor, list, tree)
    // pass through eventFilter first, as a key preview. It also sees the sub-window's move, resize
    // and state events for MerkeRahmen.
    qApp->installEventFilter(this);
}

void TFormVerw::InitTexte() {
    LOG_FKT("TFormVerw::InitTexte");
    // The title is a language text, a colon and the window number, for example ":0" after the text
    // for the first window.
    setWindowTitle(ToQString(SprText(9211) + ":" + std::to_string(FWindowNumber)));
}

QWidget *TFormVerw::Rahmen() {
    LOG_FKT("TFormVerw::Rahmen");
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return this;
}

// When no value is stored, the defaults are: top 10, left 10, height 300, width 620, tree 200,
// state normal.
void TFormVerw::GetRegData() {
    LOG_FKT("TFormVerw::GetRegData");
    const TRegIni ini;
    const AnsiString &file = FDM.IniFile;
    int32_t top = 0, left = 0, height = 0, width = 0, treeWidth = 0, state = 0;
    ini.ReadInteger(file, RegSecWindow, RegKeyVerwTop, top, 10);
    ini.ReadInteger(file, RegSecWindow, RegKeyVerwLeft, left, 10);
    ini.ReadInteger(file, RegSecWindow, RegKeyVerwHeight, height, 300);
    ini.ReadInteger(file, RegSecWindow, RegKeyVerwWidth, width, 620);
    ini.ReadInteger(file, RegSecWindow, RegKeyTreeWidth, treeWidth, 200);
    ini.ReadInteger(file, RegSecWindow, RegKeyVerwState, state, 0);
    bool quickHelp = false;
    ini.ReadBool(file, RegSecOptions, RegKeyShowQuickHelp, quickHelp, false);

    const int counter = Zaehler();
    QWidget *rahmen = Rahmen();
    // Each further window is shifted by 10 pixels. The counter has already been raised, so the
    // first window (counter 1) sits at left+0, top+0, and the second (counter 2) at left+10,
    // top+10.
    rahmen->setGeometry(left + 10 * counter - 10, top + 10 * counter - 10, width, height);
    SetTreeWidth(treeWidth);
    // Only the low byte of the stored state counts: 1 minimizes, 2 maximizes, any other value
    // leaves the frame normal.
    switch (static_cast<uint8_t>(state)) {
    case 1:
        rahmen->setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        rahmen->setWindowState(Qt::WindowMaximized);
        break;
    default:
        rahmen->setWindowState(Qt::WindowNoState);
        break;
    }
    // The quick-help pane is reopened when it was open at the last save.
    if (quickHelp)
        CreateMeldeFenster();
    // The help file's name comes from the language texts and is placed in the program folder.
    FQuickHelpFile = FDM.ProgramFolder + SprText(11347);
}

void TFormVerw::SetRegData() {
    LOG_FKT("TFormVerw::SetRegData");
    const TRegIni ini;
    const AnsiString &file = FDM.IniFile;
    // A frame that cannot be known any more leaves the stored place as it is.
    QRect g;
    uint8_t state = 0;
    if (RahmenStand(g, state)) {
        // Place and size are written only in the normal state, so a window closed maximized or
        // minimized reopens at its last normal place.
        if (state == 0) {
            ini.WriteInteger(file, RegSecWindow, RegKeyVerwTop, g.top());
            ini.WriteInteger(file, RegSecWindow, RegKeyVerwLeft, g.left());
            ini.WriteInteger(file, RegSecWindow, RegKeyVerwHeight, g.height());
            ini.WriteInteger(file, RegSecWindow, RegKeyVerwWidth, g.width());
        }
        ini.WriteInteger(file, RegSecWindow, RegKeyVerwState, state);
    }
    ini.WriteInteger(file, RegSecWindow, RegKeyTreeWidth, TreeWidth());
    // The pane counts as open exactly while its rich edit exists, because the rich edit goes when
    // the pane is closed.
    ini.WriteBool(file, RegSecOptions, RegKeyShowQuickHelp, FQuickHelpRichEdit != nullptr);
}

bool TFormVerw::RahmenStand(QRect &ort, uint8_t &zustand) const {
    LOG_FKT("TFormVerw::RahmenStand");
    const QWidget *rahmen = qobject_cast<const QMdiSubWindow *>(parentWidget());
    // A window with no parent is its own frame. A parent that is not a sub-window leaves rahmen
    // null, so the remembered values are used.
    if (!rahmen && !parentWidget())
        rahmen = this;
    if (rahmen) {
        ort = rahmen->geometry();
        zustand = Fensterzustand(rahmen);
        return true;
    }
    if (!FRahmenGesehen)
        return false;
    ort = FRahmenOrt;
    zustand = FRahmenZustand;
    return true;
}

// eventFilter calls this on every move, resize, state change and show of the parent.
void TFormVerw::MerkeRahmen() {
    LOG_FKT("TFormVerw::MerkeRahmen");
    const auto *sub = qobject_cast<const QMdiSubWindow *>(parentWidget());
    if (!sub)
        return;
    FRahmenZustand = Fensterzustand(sub);
    // The normal place is what is kept; a frame first seen otherwise starts with what it has.
    if (FRahmenZustand == 0 || !FRahmenGesehen)
        FRahmenOrt = sub->geometry();
    FRahmenGesehen = true;
}

int TFormVerw::TreeWidth() const {
    LOG_FKT("TFormVerw::TreeWidth");
    return FTreeWidth;
}

void TFormVerw::SetTreeWidth(int width) {
    LOG_FKT("TFormVerw::SetTreeWidth");
    // A negative width is clamped to 0. The right side gets the rest, less the 3-pixel handle, and
    // at least 1. For example, a 620-pixel splitter with a 200 tree gives sizes {200, 417}.
    FTreeWidth = std::max(width, 0);
    Tree->resize(FTreeWidth, Tree->height());
    Splitter1->setSizes({FTreeWidth, std::max(Splitter1->width() - FTreeWidth - 3, 1)});
}

void TFormVerw::LoadIcon() {
    LOG_FKT("TFormVerw::LoadIcon");
    const std::filesystem::path icon =
        std::filesystem::path(FDM.ProgramFolder) / "Az" / "AboutImage" / "Az.ico";
    // The error_code overload keeps a missing or unreadable folder from throwing; the window then
    // simply has no icon of its own.
    std::error_code ec;
    if (std::filesystem::exists(icon, ec))
        setWindowIcon(QIcon(QString::fromStdString(icon.string())));
}

void TFormVerw::FormDestroy() {
    LOG_FKT("TFormVerw::FormDestroy");
    // Settings are stored before the controllers are released.
    SetRegData();
    FCtrlTree.reset();
    FCtrlGrid.reset();
    FCtrlListView.reset();
    AzMsg::Send(FDM.MainWindowHandle, AzMsg::UnregisterFormVerw{this});
}

void TFormVerw::FormClose(TCloseAction &action) {
    LOG_FKT("TFormVerw::FormClose");
    // Window 0, the first one, is only ever minimized; every later window is freed.
    action = FWindowNumber > 0 ? caFree : caMinimize;
}

void TFormVerw::closeEvent(QCloseEvent *event) {
    LOG_FKT("TFormVerw::closeEvent");
    // caHide is only a start value, because FormClose always overwrites it.
    TCloseAction action = caHide;
    FormClose(action);
    if (action == caFree) {
        // Both the widget and its sub-window are marked, so closing deletes the whole frame and
        // not just the inner widget.
        setAttribute(Qt::WA_DeleteOnClose);
        if (QWidget *rahmen = Rahmen(); rahmen != this)
            rahmen->setAttribute(Qt::WA_DeleteOnClose);
        event->accept();
        return;
    }
    // The close is refused; the frame is minimized instead.
    event->ignore();
    Rahmen()->showMinimized();
}

void TFormVerw::changeEvent(QEvent *event) {
    LOG_FKT("TFormVerw::changeEvent");
    // Activation changes arriving during destruction are ignored.
    if (event->type() == QEvent::ActivationChange && !FDestroyed) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
    QWidget::changeEvent(event);
}

void TFormVerw::FormActivate() {
    LOG_FKT("TFormVerw::FormActivate");
    AzMsg::Post(FDM.MainWindowHandle, AzMsg::ActivateFormVerw{this});
}

void TFormVerw::FormDeactivate() {
    LOG_FKT("TFormVerw::FormDeactivate");
    // The grid's cell editor is removed on deactivation unless a variant is being changed.
    if (!FDM.VarianteAendern)
        Grid.DeleteZellenKomponente();
}

void TFormVerw::FormResize() {
    LOG_FKT("TFormVerw::FormResize");
    Tree->setFocus();
}

void TFormVerw::SetDeviceInstanz(TDeviceInstanz *device) {
    LOG_FKT("TFormVerw::SetDeviceInstanz");
    FDevice = device;
    // FCtrlTree is null after FormDestroy has released it, so a late call reaches only FDevice.
    if (FCtrlTree)
        FCtrlTree->SetDeviceInstanz(device);
}

void TFormVerw::InitData(const TObjektMap &objects, HWND mainWindow) {
    LOG_FKT("TFormVerw::InitData");
    FMainWindow = mainWindow;
    // While FUpdating is set, TreeChange skips the refresh for each node that InitTree makes
    // current. One refresh with no node and no cell follows at the end.
    FUpdating = true;
    FCtrlTree->InitTree(objects);
    FUpdating = false;
    AktualisiereAnsicht(nullptr, -1, -1);
}

TTreeNode *TFormVerw::AddChildNode2Data(TDataBasis *parent, TDataBasis *object, bool makeVisible) {
    LOG_FKT("TFormVerw::AddChildNode2Data");
    TTreeNode *node = FCtrlTree->AddChildNode2Data(parent, object);
    // The list is rebuilt if it currently shows this node's parent's children.
    if (node)
        ListeNachBaum(node->parent());
    if (node && makeVisible) {
        // Every ancestor is expanded, from the node's parent up to the top, so that scrollToItem
        // can reach it.
        for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        Tree->scrollToItem(node);
    }
    return node;
}

void TFormVerw::DeleteNode(TTreeNode *, TDataBasis *object) {
    LOG_FKT("TFormVerw::DeleteNode");
    // The node is found again from the object. The controller's result, the parent item, tells
    // ListeNachBaum which list may need rebuilding.
    ListeNachBaum(FCtrlTree->DeleteNode(object));
}

TTreeNode *TFormVerw::GetNodeFromData(TDataBasis *object) {
    LOG_FKT("TFormVerw::GetNodeFromData");
    return FCtrlTree->GetNodeFromData(object);
}

TDataBasis *TFormVerw::GetSelData() const {
    LOG_FKT("TFormVerw::GetSelData");
    return FCtrlTree->GetSelData();
}

void TFormVerw::SetNodeImages(TTreeNode *node, int image, int state, int selected) {
    LOG_FKT("TFormVerw::SetNodeImages");
    FCtrlTree->SetImages(node, image, state, selected);
}

void TFormVerw::UpdateTreeNamesAndIcon() {
    LOG_FKT("TFormVerw::UpdateTreeNamesAndIcon");
    FCtrlTree->UpdateNamesAndIcon();
}

void TFormVerw::UpdateNodeIcon(TDataBasis *object) {
    LOG_FKT("TFormVerw::UpdateNodeIcon");
    FCtrlTree->UpdateNodeIcon(GetNodeFromData(object), object);
}

void TFormVerw::BeginTreeUpdate() {
    LOG_FKT("TFormVerw::BeginTreeUpdate");
    FCtrlTree->BeginUpdate();
}

void TFormVerw::EndTreeUpdate() {
    LOG_FKT("TFormVerw::EndTreeUpdate");
    FCtrlTree->EndUpdate();
}

void TFormVerw::DeleteTreeViewNodes() {
    LOG_FKT("TFormVerw::DeleteTreeViewNodes");
    // FUpdating keeps TreeChange from refreshing the pane while clear() changes the current item.
    FUpdating = true;
    Tree->clear();
    FUpdating = false;
}

void TFormVerw::DeleteAllNodes() {
    LOG_FKT("TFormVerw::DeleteAllNodes");
    // The device is about to replace its objects: neither the tree nor the right pane may
    // keep one (the grid's handlers belong to the object shown last).
    DeleteTreeViewNodes();
    ListView->clear();
    Grid.InitGrid(2);
}

void TFormVerw::TreeCollapseAll() {
    LOG_FKT("TFormVerw::TreeCollapseAll");
    FCtrlTree->CollapseAll();
}

void TFormVerw::TreeExpandAll() {
    LOG_FKT("TFormVerw::TreeExpandAll");
    FCtrlTree->ExpandAll();
}

void TFormVerw::TreeExpand() {
    LOG_FKT("TFormVerw::TreeExpand");
    FCtrlTree->Expand();
}

void TFormVerw::TreeCollapse() {
    LOG_FKT("TFormVerw::TreeCollapse");
    FCtrlTree->Collapse();
}

void TFormVerw::LoadColor(uint32_t common, uint32_t cell, uint32_t title, uint32_t readOnlyCell,
                          int gridLines) {
    LOG_FKT("TFormVerw::LoadColor");
    FCtrlGrid->LoadColor(common, cell, title, readOnlyCell, gridLines);
}

void TFormVerw::LoadSize(bool autoSize, int defaultWidth) {
    LOG_FKT("TFormVerw::LoadSize");
    FCtrlGrid->LoadSize(autoSize, defaultWidth);
}

void TFormVerw::Assign(TFormVerw *other) {
    LOG_FKT("TFormVerw::Assign");
    // A null other, or the window itself, is ignored.
    if (!other || other == this)
        return;
    FMidSubGroups = other->FMidSubGroups;
    FMainGroups = other->FMainGroups;
    FGrpAdrOrdner = other->FGrpAdrOrdner;
    FDevice = other->FDevice;
    FCtrlTree->SetDeviceInstanz(FDevice);
    // The window is reparented only to a plain parent widget of the other window, never to its
    // sub-window.
    if (other->parentWidget() && other->parentWidget() != parentWidget() &&
        !qobject_cast<QMdiSubWindow *>(other->parentWidget()))
        setParent(other->parentWidget());
    // The tree is matched to the other window's tree with true. The pane is then refreshed with no
    // node and cell 0, 0. Abgleich below passes false and -1, -1.
    FCtrlTree->Abgleich(other->Tree, true);
    AktualisiereAnsicht(nullptr, 0, 0);
}

void TFormVerw::Abgleich(TFormVerw *other) {
    LOG_FKT("TFormVerw::Abgleich");
    if (!other || other == this)
        return;
    FCtrlTree->Abgleich(other->Tree, false);
    AktualisiereAnsicht(nullptr, -1, -1);
}

void TFormVerw::TreeChange(TTreeNode *node) {
    LOG_FKT("TFormVerw::TreeChange");
    if (!FUpdating) {
        // With automatic cell activation on, column 1 and the configured row are activated; a
        // negative row becomes 0.
        if (FDM.TableAutoCellActivate)
            AktualisiereAnsicht(node, 1, std::max(FDM.TabelAutoCellActivateRowNumber, 0));
        else
            AktualisiereAnsicht(node, -1, -1);
    }
    // The action states follow the node even during an update.
    CheckActionList(node);
}

void TFormVerw::TreeMouseDown(Qt::MouseButton button, QPoint pos) {
    LOG_FKT("TFormVerw::TreeMouseDown");
    if (button != Qt::RightButton)
        return;
    TTreeNode *node = Tree->NodeAt(pos);
    if (!node)
        return;
    // The node is made current first, so the menu's actions refer to the node that was clicked.
    Tree->setCurrentItem(node);
    CheckActionList(node);
    PopupMenu1.popup(QCursor::pos());
}

void TFormVerw::TreeMenuKey() {
    LOG_FKT("TFormVerw::TreeMenuKey");
    TTreeNode *node = Tree->Selected();
    if (!node)
        return;
    // The node is scrolled into view first, so its rectangle, and with it the menu, lies inside
    // the viewport.
    Tree->scrollToItem(node);
    CheckActionList(node);
    // Below the node's caption, where the menu of a right click on it would show.
    const QRect ort = Tree->visualItemRect(node);
    PopupMenu1.popup(Tree->viewport()->mapToGlobal(QPoint(ort.left() + 20, ort.bottom())));
}

void TFormVerw::FormShortCut(QKeyCombination key, bool &handled) {
    LOG_FKT("TFormVerw::FormShortCut");
    FDM.OnShortCut(key, handled);
}

void TFormVerw::TreeKeyDown(int key, Qt::KeyboardModifiers modifiers, bool &handled) {
    LOG_FKT("TFormVerw::TreeKeyDown");
    handled = false;
    // The keypad flag is ignored, so the Menu key and Shift+F10 count from either key block.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Menu && mods == Qt::NoModifier) ||
        (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        TreeMenuKey();
        handled = true;
        return;
    }
    // The test only asks whether Ctrl is among the modifiers, so Ctrl+Shift+C copies as well.
    if (!(modifiers & Qt::ControlModifier))
        return;
    if (key == Qt::Key_C) {
        FDM.ACopyExecute();
        handled = true;
    } else if (key == Qt::Key_V) {
        // Before the paste, the cell editor is removed and the pane is refreshed with no node at
        // cell 0, 0.
        Grid.DeleteZellenKomponente();
        AktualisiereAnsicht(nullptr, 0, 0);
        FDM.APasteExecute();
        handled = true;
    }
}

void TFormVerw::FormKeyDown(int key, Qt::KeyboardModifiers modifiers, bool &handled) {
    LOG_FKT("TFormVerw::FormKeyDown");
    handled = false;
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && GridView->isVisible()) {
        // Qt takes the event
        QCoreApplication::postEvent(GridView, new TWeitergereichteTaste(key, modifiers));
        handled = true;
        return;
    }
    // C and V go to TreeKeyDown only while the tree has focus. TreeKeyDown also checks that Ctrl
    // is held.
    if ((key == Qt::Key_C || key == Qt::Key_V) && Tree->hasFocus()) {
        TreeKeyDown(key, modifiers, handled);
        return;
    }
    if (key == Qt::Key_F1) {
        WinHelp(FHandle, FDM.HelpFile, HELP_CONTENTS, 0);
        handled = true;
        return;
    }
    if (key != Qt::Key_F6)
        return;
    handled = true;
    // F6 moves focus between the tree and the right pane. FUpdating is set while focus moves.
    FUpdating = true;
    if (Tree->hasFocus()) {
        if (GridView->isVisible())
            GridView->setFocus();
        else if (ListView->isVisible())
            ListView->setFocus();
    } else {
        int col = -1, row = -1;
        // While a grid cell is active, its editor removal is posted first and F6 is posted again.
        // The second pass comes back through Dispatch's key table after the editor has gone, and
        // then takes the other branch.
        if (Grid.GetActiveCell(col, row) != 0) {
            AzMsg::Post(FHandle, AzMsg::DeleteZellenKomponente{});
            PostMessage(FHandle, WM_KEYDOWN, VK_F6, 0);
        } else {
            if (GridView->isVisible())
                GridView->setFocus();
            Tree->setFocus();
        }
    }
    FUpdating = false;
}

bool TFormVerw::eventFilter(QObject *watched, QEvent *event) {
    LOG_FKT("TFormVerw::eventFilter");
    if (FDestroyed)
        return false;
    // The parent's own events are only noted; they continue to their target.
    if (watched == parentWidget()) {
        const QEvent::Type t = event->type();
        if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::WindowStateChange ||
            t == QEvent::Show)
            MerkeRahmen();
    }
    // A right press on the tree's viewport is consumed after TreeMouseDown. Any other press passes
    // on.
    if (event->type() == QEvent::MouseButtonPress && Tree && watched == Tree->viewport()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            TreeMouseDown(mouse->button(), mouse->position().toPoint());
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The filter sees every widget of the application, so only keys for this window or its
    // descendants are handled here.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    if (dynamic_cast<TWeitergereichteTaste *>(event))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Edit keys in a focused text field stay with the field, even when they match a short cut.
    if (IstEditierTaste(*key) && IstTextfeld(widget))
        return false;
    bool handled = false;
    // The order is: TDM's short cuts, then the window's keys, then the tree's keys for presses
    // aimed at the tree itself. A handled key is consumed.
    FormShortCut(key->keyCombination(), handled);
    if (!handled)
        FormKeyDown(key->key(), key->modifiers(), handled);
    if (!handled && watched == Tree)
        TreeKeyDown(key->key(), key->modifiers(), handled);
    return handled;
}

LRESULT TFormVerw::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    LOG_FKT("TFormVerw::Dispatch");
    switch (msg) {
    case AzMsg::DeleteZellenKomponente::Id:
        Grid.DeleteZellenKomponente();
        return 0;
    case AzMsg::SetFocusControl::Id:
        // The requested widget gets focus only when it is visible. A null pointer does nothing.
        return AzMsg::Answer<AzMsg::SetFocusControl>(wParam, lParam, [&](const auto &m) {
            if (m.Pointer && m.Pointer->isVisible())
                m.Pointer->setFocus();
        });
    case WM_KEYDOWN:
        // Each known key in the table is turned into its Qt key without modifiers. The handled
        // flag is not used.
        for (const TTaste &t : kTasten)
            if (t.Vk == wParam) {
                bool handled = false;
                FormKeyDown(t.Key, Qt::NoModifier, handled);
            }
        return 0;
    default:
        return 0;
    }
}

LRESULT TFormVerw::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LOG_FKT("TFormVerw::WndProc");
    return Dispatch(msg, wParam, lParam);
}

int TFormVerw::ScrollDirection(int y, int top, int bottom, int fontHeight) {
    LOG_FKT("TFormVerw::ScrollDirection");
    // Font heights may be negative, so the absolute value is used. For example, with fontHeight
    // -12, top 100 and bottom 400: h is 12, zone is 17 and half is 6. That gives up for 89 < y <
    // 106 and down for 394 < y < 411. Each band reaches past the tree's edge.
    const int h = std::abs(fontHeight);
    const int zone = h + 5;
    const int half = h / 2;
    int direction = 0;
    if (top + half - zone < y && y < top + half)
        direction = 2;
    // In a tree so short that the bands overlap, down wins because it is tested second.
    if (bottom - half < y && y < bottom - half + zone)
        direction = 1;
    return direction;
}

void TFormVerw::TimerTreeScrollTimer() {
    LOG_FKT("TFormVerw::TimerTreeScrollTimer");
    const int y = QCursor::pos().y();
    const QRect rect(Tree->mapToGlobal(QPoint(0, 0)), Tree->size());
    // The bottom is top plus height, one past QRect::bottom().
    FScrollDirection = ScrollDirection(y, rect.top(), rect.top() + rect.height(),
                                       QFontInfo(Tree->font()).pixelSize());
    QScrollBar *bar = Tree->verticalScrollBar();
    switch (FScrollDirection) {
    case 1:
        // The tree scrolls by one scroll-bar step per tick.
        bar->setValue(bar->value() + 1);
        break;
    case 2:
        bar->setValue(bar->value() - 1);
        break;
    default:
        // Once the mouse leaves both bands the timer stops. The next drag-over starts it again.
        TimerTreeScroll.stop();
        break;
    }
}

void TFormVerw::TreeStartDrag() {
    LOG_FKT("TFormVerw::TreeStartDrag");
    FScrollDirection = 0;
    FScrollArmed = true;
    TimerTreeScroll.start();
}

void TFormVerw::TreeDragOver() {
    LOG_FKT("TFormVerw::TreeDragOver");
    FScrollDirection = 0;
    // Each drag-over restarts a timer that has stopped, so scrolling resumes when the mouse
    // returns to a band.
    if (!TimerTreeScroll.isActive())
        TimerTreeScroll.start();
}

void TFormVerw::TreeEndDrag() {
    LOG_FKT("TFormVerw::TreeEndDrag");
    FScrollDirection = 0;
    FScrollArmed = false;
    TimerTreeScroll.stop();
}

void TFormVerw::ListViewDblClick() {
    LOG_FKT("TFormVerw::ListViewDblClick");
    // The position comes from the cursor at the time of the double click.
    ListViewDblClickAt(ListView->viewport()->mapFromGlobal(QCursor::pos()));
}

void TFormVerw::ListViewDblClickAt(QPoint pos) {
    LOG_FKT("TFormVerw::ListViewDblClickAt");
    TDataBasis *object = TListView::ItemData(ListView->itemAt(pos));
    // A click beside any item, or on an item without data, does nothing.
    if (!object)
        return;
    if (TTreeNode *node = GetNodeFromData(object))
        Tree->setCurrentItem(node);
}

void TFormVerw::ListDragDrop(QWidget *source, QPoint pos) {
    LOG_FKT("TFormVerw::ListDragDrop");
    // The main window is asked to renew the tree's captions only when the drop succeeded.
    if (FCtrlListView->DragDrop(ListView, source, pos.x(), pos.y()))
        AzMsg::Post(FDM.MainWindowHandle, AzMsg::UpdateTreeNames{});
}
