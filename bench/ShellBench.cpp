// The project window on a full panel whose detectors differ as a real panel's do, beside Qt's own
// controls filled with the same texts in one pass in the same run. Compare the ratios, not the
// times.
//   tree: InitData and InitGrpAdr (the tree of 160 detectors and their bus objects, sorted, and
//         the group-address folder); baseline: a QTreeWidget filled with the same captions.
//   detector again: AktualisiereAnsicht of the same object again, as after every edit of it, so
//         that the view finds its cells unchanged; baseline: a QTableWidget filled with the
//         grid's texts (no target: the view's saving shows here).
//   texts again: the same for the editable texts as the user leaves them after editing one
//         (its group unfolded, the text changed), refreshed as every other window showing them
//         is after that edit (no cell activated); baseline: the same.
//   another detector, the other grid: the user selects a node in the tree, which refreshes the
//         pane and activates the cell the options name (by default the first row's value), whose
//         editor opens when the main window answers the posted activation: every detector in the
//         tree's order, or a detector and the editable texts in turn; baseline: the QTableWidget
//         filled with the same texts in the same order and, in the same cell, the editor the
//         program opened there (a QComboBox of the same items), none where it opened none (the
//         texts' first row, a group title).
//   print: the full panel printed into a PDF file (the objects build their rows, the report
//         lays out and paints its pages with icons and header); baseline: the same entries'
//         texts painted line by line into a PDF file with a page break when a page is full.
#include "TRatioReporter.h"
#include "TTestHaupt.h"
#include "objectmodel/TAzMelder.h"
#include "platform/busobjects/TGrpAdrOrdner.h"
#include "platform/grid/TDrawGridSE.h"
#include "platform/report/TVumaReport.h"
#include "platform/win/Messages.h"
#include "shell/TCtrlTree.h"
#include "shell/TDrawGridSEView.h"
#include "shell/TDrucken.h"
#include "shell/TTreeNode.h"
#include "shell/TTreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The texts of the panel's detectors, presets and the installer's own, at most 14 characters.
const char *const kMelderTexte[] = {"Haustuer",    "Fenster Flur",  "Kueche",       "Bewegung EG",
                                    "Wohnzimmer",  "Terrassentuer", "Keller",       "Garage",
                                    "Buero",       "Fenster Bad",   "Schlafzimmer", "Dachfenster",
                                    "Kinderzimmer"};
// Their input types, most of them immediate or delayed.
const int8_t kMelderArten[] = {TAzMelder::eMelderSofort,     TAzMelder::eMelderSofort,
                               TAzMelder::eMelderVerzoegert, TAzMelder::eMelderSofort,
                               TAzMelder::eVerschluss,       TAzMelder::eMelderVerzoegert,
                               TAzMelder::eSabotage};

struct TShellUmgebung {
    TTestHaupt Haupt;
    TFormVerw *W = nullptr;
    TShellUmgebung() {
        W = Haupt.NeuesFenster();
        Haupt.LadeVollesPanel();
        MelderVerschieden();
        BaueBaum();
    }
    // The tree of the device's objects and its group-address folder, anew.
    void BaueBaum() {
        TDeviceInstanzAz &device = *Haupt.Device;
        W->DeleteGrpAdr();
        W->InitData(device.GetObjekte(), Haupt.GetHandle());
        W->InitGrpAdr(Haupt.GetHandle(), device.GetGrpAdrFolder(), device.GetMainGroups(),
                      device.GetMidSubGroups());
    }
    // The detectors as an installer leaves them, no two neighbours alike: input type, text,
    // detector type and active level taken in turn from lists of different lengths.
    void MelderVerschieden() {
        TDeviceInstanzAz &device = *Haupt.Device;
        for (const auto &[handle, objekt] : device.GetObjekte()) {
            auto *melder = dynamic_cast<TAzMelder *>(objekt.get());
            if (!melder)
                continue;
            const size_t n = static_cast<size_t>(melder->GetMelderNr());
            TDatenStruktur &satz = *device.GetDatenSatz(melder);
            satz.Param3 = kMelderArten[n % std::size(kMelderArten)];
            satz.Param6 = static_cast<int32_t>(n % 3);
            satz.Bool3 = n % 4 != 0;
            satz.String4 = kMelderTexte[n % std::size(kMelderTexte)];
            melder->InitFromDB(satz);
        }
    }
    TTreeNode *Knoten(int typ) {
        const std::vector<TTreeNode *> alle = AlleKnoten(typ, 1);
        return alle.empty() ? nullptr : alle.front();
    }
    // The nodes of the type in the tree's order, at most `hoechstens`.
    std::vector<TTreeNode *> AlleKnoten(int typ, size_t hoechstens = SIZE_MAX) {
        std::vector<TTreeNode *> out;
        for (QTreeWidgetItemIterator it(W->Tree); *it && out.size() < hoechstens; ++it)
            if (TTreeNode *n = AsNode(*it); n && n->Data() && n->Data()->GetTyp() == typ)
                out.push_back(n);
        return out;
    }
};

// Made on first use, gone before the application object.
std::unique_ptr<TShellUmgebung> &UmgebungZeiger() {
    static std::unique_ptr<TShellUmgebung> u;
    return u;
}
TShellUmgebung &Umgebung() {
    if (!UmgebungZeiger())
        UmgebungZeiger() = std::make_unique<TShellUmgebung>();
    return *UmgebungZeiger();
}

// The captions of a tree, each with the index of its parent in the list (-1: top level).
struct TZeile {
    QString Text;
    int Parent;
};
std::vector<TZeile> Zeilen(QTreeWidget *tree) {
    std::vector<TZeile> out;
    std::map<QTreeWidgetItem *, int> index;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        index[*it] = static_cast<int>(out.size());
        out.push_back({(*it)->text(0), (*it)->parent() ? index[(*it)->parent()] : -1});
    }
    return out;
}

void BM_TreeBaseline(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    const std::vector<TZeile> zeilen = Zeilen(u.W->Tree);
    QTreeWidget tree;
    for (auto _ : state) {
        tree.clear();
        std::vector<QTreeWidgetItem *> items;
        items.reserve(zeilen.size());
        for (const TZeile &z : zeilen) {
            auto *item = z.Parent < 0 ? new QTreeWidgetItem(&tree)
                                      : new QTreeWidgetItem(items[static_cast<size_t>(z.Parent)]);
            item->setText(0, z.Text);
            items.push_back(item);
        }
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    state.counters["nodes"] = static_cast<double>(zeilen.size());
}
BENCHMARK(BM_TreeBaseline)->Unit(benchmark::kMillisecond);

void BM_InitDataInitGrpAdr(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    for (auto _ : state) {
        u.BaueBaum();
        benchmark::DoNotOptimize(u.W->Tree->topLevelItemCount());
    }
}
BENCHMARK(BM_InitDataInitGrpAdr)->Unit(benchmark::kMillisecond);

// What the program's event loop does right after a user's action: it delivers the window messages
// the action posted, then Qt's own posted events, and deletes the widgets the action let go (an
// editor closed). The benchmark runs no event loop: without this Qt's events pile up, and every
// later delivery grows slower.
void Ereignisschleife() {
    DeliverPostedMessages();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The grid's texts as it shows them now.
std::vector<QString> GridTexte(TShellUmgebung &u) {
    std::vector<QString> out;
    for (int r = 0; r < u.W->Grid.RowCount(); ++r)
        for (int c = 0; c < u.W->Grid.ColCount(); ++c)
            out.push_back(QString::fromLatin1(u.W->Grid.Cells(c, r).Text.c_str()));
    return out;
}

// The editor the program opened in its grid: its cell and, for a combo box, its items, its
// choice and whether a text can be typed into it. Col -1: none opened.
struct TEditorBild {
    int Col = -1, Row = -1;
    bool Combo = false;
    QStringList Items;
    int Index = -1;
    bool Editierbar = false;
};
// One table: the grid's texts and the editor in it.
struct TTabelle {
    std::vector<QString> Texte;
    TEditorBild Editor;
};

// The tables of refreshes without a cell to activate, so without an editor.
std::vector<TTabelle> Tabellen(TShellUmgebung &u, const std::vector<TTreeNode *> &knoten) {
    std::vector<TTabelle> tabellen;
    for (TTreeNode *node : knoten) {
        u.W->AktualisiereAnsicht(node, -1, -1);
        Ereignisschleife();
        tabellen.push_back({GridTexte(u), {}});
    }
    return tabellen;
}

// The tables as the user's selections show them, one node after the other from the root: the
// grid's texts and the editor the program opened (an editor the baseline cannot make as well:
// `fremd` set).
std::vector<TTabelle> Auswahltabellen(TShellUmgebung &u, const std::vector<TTreeNode *> &knoten,
                                      bool &fremd) {
    std::vector<TTabelle> tabellen;
    u.W->Tree->setCurrentItem(u.Knoten(105));
    Ereignisschleife();
    for (TTreeNode *node : knoten) {
        u.W->Tree->setCurrentItem(node);
        Ereignisschleife();
        TTabelle t{GridTexte(u), {}};
        if (QWidget *editor = u.W->GridView->EditorWidget()) {
            auto *combo = qobject_cast<QComboBox *>(editor);
            fremd = fremd || !combo || !u.W->Grid.GetActiveCell(t.Editor.Col, t.Editor.Row);
            if (combo) {
                t.Editor.Combo = true;
                for (int i = 0; i < combo->count(); ++i)
                    t.Editor.Items.push_back(combo->itemText(i));
                t.Editor.Index = combo->currentIndex();
                t.Editor.Editierbar = combo->isEditable();
            }
        }
        tabellen.push_back(std::move(t));
    }
    return tabellen;
}

// The QTableWidget filled with the tables' texts, one after the other, each with the editor the
// program opened in it, and what the event loop does after it; the editor of the table before
// goes, as the grid's does when the tree selects another node.
void TabelleBaseline(benchmark::State &state, const std::vector<TTabelle> &tabellen) {
    QTableWidget table;
    int offenCol = -1, offenRow = -1;
    size_t naechste = 0, zeilen = 0;
    const TTabelle *letzte = nullptr;
    for (auto _ : state) {
        const TTabelle &t = tabellen[naechste++ % tabellen.size()];
        if (offenCol >= 0)
            table.removeCellWidget(std::exchange(offenRow, -1), std::exchange(offenCol, -1));
        table.clear();
        table.setColumnCount(2);
        table.setRowCount(static_cast<int>(t.Texte.size() / 2));
        for (size_t i = 0; i < t.Texte.size(); ++i)
            table.setItem(static_cast<int>(i / 2), static_cast<int>(i % 2),
                          new QTableWidgetItem(t.Texte[i]));
        if (t.Editor.Combo) {
            auto *combo = new QComboBox;
            combo->addItems(t.Editor.Items);
            combo->setEditable(t.Editor.Editierbar);
            combo->setCurrentIndex(t.Editor.Index);
            table.setCellWidget(t.Editor.Row, t.Editor.Col, combo);
            offenCol = t.Editor.Col;
            offenRow = t.Editor.Row;
        }
        Ereignisschleife();
        benchmark::DoNotOptimize(table.rowCount());
        letzte = &t;
    }
    // The last table's editor is there, with the program's items.
    if (letzte && letzte->Editor.Combo) {
        const auto *combo = qobject_cast<const QComboBox *>(
            table.cellWidget(letzte->Editor.Row, letzte->Editor.Col));
        if (!combo || combo->count() != letzte->Editor.Items.size())
            state.SkipWithError("the table opened no combo box of the program's items");
    }
    for (const TTabelle &t : tabellen)
        zeilen += t.Texte.size() / 2;
    state.counters["rows"] = static_cast<double>(zeilen) / static_cast<double>(tabellen.size());
}

// The editable texts as the user leaves them after editing one: the group of the first text
// unfolded, the text changed and its cell left. Put back as they were when it goes, so that the
// other rows see the panel as before (their groups folded, the tree's selection).
class TTextBearbeitet {
public:
    explicit TTextBearbeitet(TShellUmgebung &u) : FU(u), FVorher(u.W->Tree->currentItem()) {
        FU.W->Tree->setCurrentItem(FU.Knoten(6121));
        Ereignisschleife();
        FU.W->Grid.ClickGroupTitle(0, 0);
        Ereignisschleife();
        for (int r = 0; r < FU.W->Grid.RowCount() && FZeile < 0; ++r)
            if (FU.W->Grid.Cells(1, r).Kind == TCell::ckEdit)
                FZeile = r;
        if (FZeile < 0)
            return;
        FText = FU.W->Grid.Cells(1, FZeile).Text;
        Bearbeite("Anlage bereit");
    }
    ~TTextBearbeitet() {
        if (FZeile >= 0)
            Bearbeite(FText);
        FU.W->Grid.ClickGroupTitle(0, 0);
        Ereignisschleife();
        FU.W->Tree->setCurrentItem(FVorher);
        Ereignisschleife();
    }
    TTextBearbeitet(const TTextBearbeitet &) = delete;
    TTextBearbeitet &operator=(const TTextBearbeitet &) = delete;
    // The grid, refreshed, shows the changed text.
    bool Gezeigt() {
        FU.W->AktualisiereAnsicht(nullptr, -1, -1);
        Ereignisschleife();
        return FZeile >= 0 && FZeile < FU.W->Grid.RowCount() &&
               FU.W->Grid.Cells(1, FZeile).Text == "Anlage bereit";
    }

private:
    // The text typed into its cell, which is then left (the object takes it).
    void Bearbeite(const AnsiString &text) {
        FU.W->Grid.SetActiveCell(1, FZeile);
        FU.W->Grid.EditText(text);
        FU.W->Grid.LeaveCell();
        Ereignisschleife();
    }
    TShellUmgebung &FU;
    QTreeWidgetItem *FVorher;
    int FZeile = -1;
    AnsiString FText;
};

// The refresh of the same node again and again, as after each edit of its object. A refresh's
// follow-ups are window messages it posts (a cell to activate, other windows to refresh); the
// program's event loop delivers them right after it, so each refresh delivers its own inside the
// timing, as every row does. (A refresh without a cell to activate posts none.)
void Ansicht(benchmark::State &state, int typ) {
    TShellUmgebung &u = Umgebung();
    TTreeNode *node = u.Knoten(typ);
    for (auto _ : state) {
        u.W->AktualisiereAnsicht(node, -1, -1);
        Ereignisschleife();
        benchmark::DoNotOptimize(u.W->Grid.RowCount());
    }
}

// The user selects the nodes in the tree, one after the other: the project window refreshes its
// pane with the cell it activates by default, whose editor opens when the posted activation is
// delivered; the editor of the node before goes. The first node is a detector, whose first row
// has an editor.
void Auswahl(benchmark::State &state, const std::vector<TTreeNode *> &knoten) {
    TShellUmgebung &u = Umgebung();
    // The check's selection and the timing's first one start from the root, so that they change
    // the node: the grid may show the first node already, without its editor.
    TTreeNode *wurzel = u.Knoten(105);
    u.W->Tree->setCurrentItem(wurzel);
    u.W->Tree->setCurrentItem(knoten.front());
    Ereignisschleife();
    if (!u.W->GridView->EditorWidget())
        state.SkipWithError("the tree's selection opened no editor");
    u.W->Tree->setCurrentItem(wurzel);
    Ereignisschleife();
    size_t naechste = 0;
    for (auto _ : state) {
        u.W->Tree->setCurrentItem(knoten[naechste++ % knoten.size()]);
        Ereignisschleife();
        benchmark::DoNotOptimize(u.W->GridView->EditorWidget());
    }
}

// The baseline of a selection row: the tables of the nodes as the program shows them.
void AuswahlBaseline(benchmark::State &state, const std::vector<TTreeNode *> &knoten) {
    TShellUmgebung &u = Umgebung();
    bool fremd = false;
    const std::vector<TTabelle> tabellen = Auswahltabellen(u, knoten, fremd);
    if (fremd)
        state.SkipWithError("the program opened an editor other than a combo box");
    else
        TabelleBaseline(state, tabellen);
}

// Every detector of the panel, in the tree's order, as the user walks them.
std::vector<TTreeNode *> Melder(TShellUmgebung &u) {
    return u.AlleKnoten(6124);
}
// A detector and the editable texts, whose grids share no cell.
std::vector<TTreeNode *> ZweiGrids(TShellUmgebung &u) {
    return {u.Knoten(6124), u.Knoten(6121)};
}

void BM_MelderTabelleBaseline(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    TabelleBaseline(state, Tabellen(u, {u.Knoten(6124)}));
}
BENCHMARK(BM_MelderTabelleBaseline)->Unit(benchmark::kMicrosecond);
void BM_AktualisiereAnsichtMelder(benchmark::State &state) {
    Ansicht(state, 6124);
}
BENCHMARK(BM_AktualisiereAnsichtMelder)->Unit(benchmark::kMicrosecond);
void BM_TexteTabelleBaseline(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    TTextBearbeitet bearbeitet(u);
    if (!bearbeitet.Gezeigt())
        state.SkipWithError("the grid shows no edited text");
    TabelleBaseline(state, Tabellen(u, {u.Knoten(6121)}));
}
BENCHMARK(BM_TexteTabelleBaseline)->Unit(benchmark::kMicrosecond);
void BM_AktualisiereAnsichtTexte(benchmark::State &state) {
    TTextBearbeitet bearbeitet(Umgebung());
    if (!bearbeitet.Gezeigt())
        state.SkipWithError("the grid shows no edited text");
    Ansicht(state, 6121);
}
BENCHMARK(BM_AktualisiereAnsichtTexte)->Unit(benchmark::kMicrosecond);
void BM_MelderWahlTabelleBaseline(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    AuswahlBaseline(state, Melder(u));
}
BENCHMARK(BM_MelderWahlTabelleBaseline)->Unit(benchmark::kMicrosecond);
void BM_AuswahlMelder(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    Auswahl(state, Melder(u));
}
BENCHMARK(BM_AuswahlMelder)->Unit(benchmark::kMicrosecond);
void BM_GridWahlTabelleBaseline(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    AuswahlBaseline(state, ZweiGrids(u));
}
BENCHMARK(BM_GridWahlTabelleBaseline)->Unit(benchmark::kMicrosecond);
void BM_AuswahlZweiGrids(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    Auswahl(state, ZweiGrids(u));
}
BENCHMARK(BM_AuswahlZweiGrids)->Unit(benchmark::kMicrosecond);

// Where the benchmark's PDF files go.
QString PdfDatei(const char *name) {
    return QString::fromStdString((std::filesystem::temp_directory_path() / name).string());
}

void BM_DruckenVollesPanel(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    const QString datei = PdfDatei("bench_drucken.pdf");
    const TReportDruckerHandler vorher = SetReportDruckerHandler([&](QPrinter &printer, void *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datei);
        return true;
    });
    TDrucken drucken;
    int seiten = 0;
    for (auto _ : state) {
        if (!drucken.MakeDrucken(TDrucken::ReportInfo(false), u.Haupt.Device.get(), u.W,
                                 u.Haupt.GetHandle(), u.Haupt.DM->ImageList1))
            state.SkipWithError("not printed");
        seiten = drucken.Report()->Seiten();
    }
    SetReportDruckerHandler(vorher);
    state.counters["pages"] = seiten;
}
BENCHMARK(BM_DruckenVollesPanel)->Unit(benchmark::kMillisecond);

void BM_PdfTexteBaseline(benchmark::State &state) {
    TShellUmgebung &u = Umgebung();
    // The entries a print of the panel makes, taken once.
    std::vector<QString> zeilen;
    {
        TDrawGridSE grid;
        TVumaReport report(TDrucken::Knoten(*u.W->Tree), &grid, nullptr, {}, nullptr, nullptr, {});
        for (const TVumaReport::TEintrag &e : report.BuildEintraege())
            zeilen.push_back(QString::fromLatin1((e.Text + "\t" + e.Wert).c_str()));
    }
    int seiten = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfDatei("bench_baseline.pdf"));
        QPainter painter(&printer);
        const int hoehe = painter.fontMetrics().height();
        const int unten = painter.viewport().height();
        int y = hoehe;
        seiten = 1;
        for (const QString &z : zeilen) {
            if (y + hoehe > unten) {
                printer.newPage();
                ++seiten;
                y = hoehe;
            }
            painter.drawText(0, y, z);
            y += hoehe;
        }
        painter.end();
    }
    state.counters["pages"] = seiten;
    state.counters["lines"] = static_cast<double>(zeilen.size());
}
BENCHMARK(BM_PdfTexteBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = TRatioReporter::RunAll(
        argc, argv,
        {{"tree / QTreeWidget of the same captions", "BM_InitDataInitGrpAdr", "BM_TreeBaseline",
          3.0},
         {"detector's grid again / QTableWidget of its texts", "BM_AktualisiereAnsichtMelder",
          "BM_MelderTabelleBaseline", 0},
         {"editable texts' grid again, a text edited / QTableWidget of them",
          "BM_AktualisiereAnsichtTexte", "BM_TexteTabelleBaseline", 0},
         {"another detector selected / QTableWidget of its texts, same combo box",
          "BM_AuswahlMelder", "BM_MelderWahlTabelleBaseline", 3.0},
         {"the other grid selected / QTableWidget of its texts, same editor", "BM_AuswahlZweiGrids",
          "BM_GridWahlTabelleBaseline", 3.0},
         {"print / the same texts painted into a PDF", "BM_DruckenVollesPanel",
          "BM_PdfTexteBaseline", 0}});
    UmgebungZeiger().reset();
    return result;
}
