/*
 * Test helpers for reports. A data object fills an info grid with caption and text rows and
 * records how it was called, and a picture list has a picture only at index 3. Two guard objects
 * swap the report's printer and preview handlers for their lifetime, so a print lands in a PDF
 * file and a preview is saved as a PNG. Printed PDFs are then read back by running pdfinfo and
 * pdftotext through a pipe.
 */
#include "ReportTestHilfen.h"

#include "platform/vcl/Cp1252.h"

#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

TRowObjekt::TRowObjekt(std::vector<std::pair<AnsiString, AnsiString>> rows, int listStyle,
                       bool bereich)
    : TDataBasis(nullptr, 1, 0, "Objekt", 7), FRows(std::move(rows)), FListStyle(listStyle),
      FBereich(bereich) {}

// Records the call's arguments and the FlagA state first, so a test can check them even when no
// grid is passed. A range object with FlagA set prepares the grid and marks it with Tag -1,
// without rows. A caption starting with '#' becomes a group caption without the '#', any other a
// text row. Every row but the first gets true as the last argument.
void TRowObjekt::BuildInfoWindow(TDrawGridSE *grid, TListView *listView, bool, int col, int row) {
    ++Builds;
    FlagAInBuild = GetFlagA();
    ListViewGiven = listView != nullptr;
    Col = col;
    Row = row;
    if (!grid)
        return;
    grid->InitGrid(2);
    if (FBereich && GetFlagA()) {
        grid->Tag = -1;
        return;
    }
    bool first = true;
    for (const auto &[caption, value] : FRows) {
        if (!caption.empty() && caption[0] == '#')
            AddRowCaption(grid, 1, caption.substr(1), value, TCell::gtsExpanded, !first);
        else
            AddRowTextFeld(grid, caption, 2, value, 0, !first);
        first = false;
    }
}

QPixmap TTestBilder::Pixmap(int index) const {
    // Only index 3 has a picture, an 18x18 red square; every other index gives a null pixmap.
    if (index != 3)
        return QPixmap();
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::red);
    return pixmap;
}

std::filesystem::path TestOrdner(const std::string &name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "out" / name;
    // Earlier contents are removed so that each run starts with an empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string Lesen(const std::filesystem::path &file) {
    // Reads the file as raw bytes; a file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TPdfDrucker::TPdfDrucker(std::filesystem::path pdf) {
    // The handler captures this and counts on the object being alive; the destructor puts the
    // previous handler back. It returns true after pointing the printer at the PDF file.
    FPrevious = SetReportDruckerHandler([this, pdf](QPrinter &printer, void *owner) {
        ++Aufrufe;
        Owner = owner;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
}

TPdfDrucker::~TPdfDrucker() {
    SetReportDruckerHandler(std::move(FPrevious));
}

TVorschauFoto::TVorschauFoto(std::filesystem::path png) {
    // Shows the dialog and processes events so that it paints before grab takes the picture;
    // Gespeichert is false if the PNG cannot be written.
    FPrevious = SetReportVorschauHandler([this, png](QPrintPreviewDialog &dialog) {
        ++Gezeigt;
        Titel = dialog.windowTitle().toStdString();
        dialog.resize(900, 1000);
        dialog.show();
        QApplication::processEvents();
        Gespeichert = dialog.grab().save(QString::fromStdString(png.string()));
        dialog.close();
    });
}

TVorschauFoto::~TVorschauFoto() {
    SetReportVorschauHandler(std::move(FPrevious));
}

namespace {
// Runs a shell command and collects its standard output; an empty string if the pipe cannot be
// opened.
std::string Ausgabe(const std::string &command) {
    std::string out;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}
} // namespace

// -1 when the output has no "Pages:" line, e.g. when pdfinfo fails on the file.
int PdfSeiten(const std::filesystem::path &pdf) {
    const std::string info = Ausgabe("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    std::smatch m;
    if (!std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")))
        return -1;
    return std::stoi(m[1]);
}

std::string PdfSeite(const std::filesystem::path &pdf, int page) {
    const std::string p = std::to_string(page);
    return Ausgabe("pdftotext -layout -f " + p + " -l " + p + " '" + pdf.string() +
                   "' - 2>/dev/null");
}

// The page counter goes up at each line that opens a page, so the first page is 1. Only the first
// word on a line is taken. The fields are filled in the order page, xMin, yMin, text, xMax, yMax.
std::vector<TPdfWort> PdfWoerter(const std::filesystem::path &pdf) {
    const std::string html = Ausgabe("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    std::vector<TPdfWort> out;
    int page = 0;
    const std::regex wort("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                          "yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<page ") != std::string::npos)
            ++page;
        std::smatch m;
        if (std::regex_search(line, m, wort))
            out.push_back(
                {page, std::stod(m[1]), std::stod(m[2]), m[5], std::stod(m[3]), std::stod(m[4])});
    }
    return out;
}

// One (width, height) pair per page, in page order.
std::vector<std::pair<double, double>> PdfSeitenGroessen(const std::filesystem::path &pdf) {
    const std::string html = Ausgabe("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    std::vector<std::pair<double, double>> out;
    const std::regex seite("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, seite))
            out.emplace_back(std::stod(m[1]), std::stod(m[2]));
    }
    return out;
}
