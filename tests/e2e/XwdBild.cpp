// What the person of the X tests sees: the screen of the X server (its frame buffer, which Xvfb
// keeps as an XWD file with -fbdir) read back.
//   xwdbild box FILE RRGGBB [X Y W H]
//                             the smallest rectangle holding every pixel of that colour (in
//                             the given part of the screen) and their number, as
//                             "x y width height count" (exit 1 when there is none)
//   xwdbild png FILE OUT      the screen as a PNG file, for looking at
// Exit 2 for a file that cannot be read as a 24- or 32-bit true-colour screen.
#include <QImage>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct TBild {
    int Breite = 0;
    int Hoehe = 0;
    std::vector<uint32_t> Rgb; // 0xRRGGBB, row by row
};

uint32_t Gross(const unsigned char *p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

int Schiebung(uint32_t maske) {
    int n = 0;
    while (maske && !(maske & 1)) {
        maske >>= 1;
        ++n;
    }
    return n;
}

// The XWD header is 25 big-endian 32-bit fields; the pixels follow the name and the colour map
// in the byte order the header names.
bool Lesen(const char *datei, TBild &bild) {
    std::ifstream in(datei, std::ios::binary);
    const std::vector<unsigned char> daten{std::istreambuf_iterator<char>(in), {}};
    if (daten.size() < 100)
        return false;
    uint32_t f[25];
    for (int i = 0; i < 25; ++i)
        f[i] = Gross(&daten[static_cast<size_t>(i) * 4]);
    const uint32_t kopf = f[0], breite = f[4], hoehe = f[5], folge = f[7], bits = f[11];
    const uint32_t zeile = f[12], rot = f[14], gruen = f[15], blau = f[16], farben = f[19];
    if (bits != 32 && bits != 24)
        return false;
    const size_t anfang = size_t{kopf} + size_t{farben} * 12;
    if (anfang + size_t{zeile} * hoehe > daten.size() || zeile < breite * (bits / 8))
        return false;
    bild.Breite = static_cast<int>(breite);
    bild.Hoehe = static_cast<int>(hoehe);
    bild.Rgb.resize(size_t{breite} * hoehe);
    const auto kanal = [](uint32_t wert, uint32_t maske) {
        return ((wert & maske) >> Schiebung(maske)) & 0xFF;
    };
    for (uint32_t y = 0; y < hoehe; ++y)
        for (uint32_t x = 0; x < breite; ++x) {
            const unsigned char *p = &daten[anfang + size_t{y} * zeile + size_t{x} * (bits / 8)];
            uint32_t wert = 0;
            for (uint32_t b = 0; b < bits / 8; ++b)
                wert |= uint32_t{p[folge ? b : bits / 8 - 1 - b]} << (8 * (bits / 8 - 1 - b));
            bild.Rgb[size_t{y} * breite + x] =
                kanal(wert, rot) << 16 | kanal(wert, gruen) << 8 | kanal(wert, blau);
        }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4 && argc != 8) {
        std::fprintf(stderr, "usage: xwdbild box FILE RRGGBB [X Y W H] | xwdbild png FILE OUT\n");
        return 2;
    }
    TBild bild;
    if (!Lesen(argv[2], bild)) {
        std::fprintf(stderr, "%s: not a true-colour XWD screen\n", argv[2]);
        return 2;
    }
    const std::string art = argv[1];
    if (art == "png") {
        QImage png(bild.Breite, bild.Hoehe, QImage::Format_RGB32);
        for (int y = 0; y < bild.Hoehe; ++y)
            for (int x = 0; x < bild.Breite; ++x)
                png.setPixel(x, y, bild.Rgb[static_cast<size_t>(y) * bild.Breite + x]);
        return png.save(argv[3], "PNG") ? 0 : 2;
    }
    const uint32_t farbe = static_cast<uint32_t>(std::stoul(argv[3], nullptr, 16));
    int x0 = 0, y0 = 0, x1 = bild.Breite, y1 = bild.Hoehe;
    if (argc == 8) {
        x0 = std::max(std::stoi(argv[4]), 0);
        y0 = std::max(std::stoi(argv[5]), 0);
        x1 = std::min(x0 + std::stoi(argv[6]), bild.Breite);
        y1 = std::min(y0 + std::stoi(argv[7]), bild.Hoehe);
    }
    int links = bild.Breite, oben = bild.Hoehe, rechts = -1, unten = -1;
    long anzahl = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (bild.Rgb[static_cast<size_t>(y) * bild.Breite + x] == farbe) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
                oben = std::min(oben, y);
                unten = std::max(unten, y);
                ++anzahl;
            }
    if (rechts < 0)
        return 1;
    std::printf("%d %d %d %d %ld\n", links, oben, rechts - links + 1, unten - oben + 1, anzahl);
    return 0;
}
