// What the guides state about the build that the build itself shows: the top README's picture of
// which folder builds on which, the libraries that are free of Qt, the folder that includes no
// header of the shell, the one reader and writer of the settings file, who links the assembler,
// the counts the guides give (operations, actions, events, a bus access's attempts), the files
// that convert texts to and from UTF-8, the files that spell a shown text in their boxes or hold
// a literal beyond ASCII, the files of the platform's stand-ins that open trace lines, and the
// object model's class table. Every other statement of the guides stays prose.
//
// Each statement is looked for in its guide (line ends and runs of blanks read as one blank), so
// that a guide that drops or changes the sentence fails here as well as a build that breaks it;
// a count is read from the guide's words ("41", "twelve") and compared with the code's.
//
// The build is read from the CMake files of the folders in PROJECT_FOLDERS (top CMakeLists.txt):
// each add_library and add_executable with its sources, each target_link_libraries. A target's
// files are its sources and the project headers they include, followed from include to include.
#include "ReadmeBaum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using readme::JedeDatei;
using readme::Lies;
using readme::Wurzel;

namespace {

// ---- The build ----------------------------------------------------------------------------------

std::string OhneCMakeKommentare(const std::string &text) {
    std::istringstream zeilen(text);
    std::string ohne;
    for (std::string zeile; std::getline(zeilen, zeile);)
        ohne += zeile.substr(0, zeile.find('#')) + "\n";
    return ohne;
}

// The words of every call of a CMake command: "name(a b\n c)" gives {a, b, c}.
std::vector<std::vector<std::string>> Aufrufe(const std::string &text, const std::string &name) {
    std::vector<std::vector<std::string>> aufrufe;
    const std::regex muster("\\b" + name + "\\s*\\(([^)]*)\\)");
    for (std::sregex_iterator it(text.begin(), text.end(), muster), ende; it != ende; ++it) {
        std::istringstream woerter((*it)[1].str());
        aufrufe.emplace_back(std::istream_iterator<std::string>(woerter),
                             std::istream_iterator<std::string>());
    }
    return aufrufe;
}

struct TBau {
    std::vector<std::string> Ordner;                       // PROJECT_FOLDERS, in their order
    std::map<std::string, std::string> OrdnerVon;          // target -> its folder
    std::map<std::string, std::vector<fs::path>> Quellen;  // target -> its sources
    std::map<std::string, std::vector<std::string>> Links; // target -> what it links

    bool IstZiel(const std::string &ziel) const { return OrdnerVon.count(ziel) > 0; }
};

TBau LiesBau(const fs::path &wurzel) {
    TBau bau;
    for (const auto &args : Aufrufe(OhneCMakeKommentare(Lies(wurzel / "CMakeLists.txt")), "set"))
        if (!args.empty() && args[0] == "PROJECT_FOLDERS")
            bau.Ordner.assign(args.begin() + 1, args.end());
    for (const std::string &ordner : bau.Ordner) {
        const fs::path datei = wurzel / ordner / "CMakeLists.txt";
        if (!fs::exists(datei))
            continue;
        const std::string text = OhneCMakeKommentare(Lies(datei));
        for (const char *befehl : {"add_library", "add_executable"})
            for (const auto &args : Aufrufe(text, befehl)) {
                if (args.empty())
                    continue;
                bau.OrdnerVon[args[0]] = ordner;
                for (size_t i = 1; i < args.size(); ++i)
                    if (args[i].ends_with(".cpp") || args[i].ends_with(".h"))
                        bau.Quellen[args[0]].push_back(wurzel / ordner / args[i]);
            }
        for (const auto &args : Aufrufe(text, "target_link_libraries"))
            for (size_t i = 1; i < args.size(); ++i)
                if (args[i] != "PUBLIC" && args[i] != "PRIVATE" && args[i] != "INTERFACE")
                    bau.Links[args[0]].push_back(args[i]);
    }
    return bau;
}

bool IstQt(const std::string &link) {
    return link.starts_with("Qt6::") || link.starts_with("Qt::");
}

// The way from the target to a Qt library through the links, as "a -> b -> Qt6::Widgets";
// empty when there is none.
std::string WegZuQt(const TBau &bau, const std::string &ziel, std::set<std::string> &gesehen) {
    if (!gesehen.insert(ziel).second)
        return {};
    const auto links = bau.Links.find(ziel);
    if (links == bau.Links.end())
        return {};
    for (const std::string &link : links->second) {
        if (IstQt(link))
            return ziel + " -> " + link;
        if (bau.IstZiel(link))
            if (const std::string weg = WegZuQt(bau, link, gesehen); !weg.empty())
                return ziel + " -> " + weg;
    }
    return {};
}

// ---- Includes -----------------------------------------------------------------------------------

// The names a file includes in the given brackets ('"' or '<').
std::vector<std::string> Includes(const std::string &text, char klammer) {
    std::vector<std::string> namen;
    const char schluss = klammer == '<' ? '>' : '"';
    std::istringstream zeilen(text);
    for (std::string zeile; std::getline(zeilen, zeile);) {
        const size_t a = zeile.find_first_not_of(" \t");
        if (a == std::string::npos || zeile.compare(a, 8, "#include") != 0)
            continue;
        const size_t auf = zeile.find_first_not_of(" \t", a + 8);
        if (auf == std::string::npos || zeile[auf] != klammer)
            continue;
        const size_t zu = zeile.find(schluss, auf + 1);
        if (zu != std::string::npos)
            namen.push_back(zeile.substr(auf + 1, zu - auf - 1));
    }
    return namen;
}

// The files and every project header they include, directly or not ("..." names from the root
// of the tree or from the including file's folder).
std::set<fs::path> MitEingebundenen(const std::vector<fs::path> &dateien, const fs::path &wurzel) {
    std::set<fs::path> alle;
    std::vector<fs::path> offen;
    for (const fs::path &d : dateien)
        if (alle.insert(fs::weakly_canonical(d)).second)
            offen.push_back(fs::weakly_canonical(d));
    while (!offen.empty()) {
        const fs::path datei = offen.back();
        offen.pop_back();
        for (const std::string &name : Includes(Lies(datei), '"'))
            for (const fs::path &kandidat : {wurzel / name, datei.parent_path() / name})
                if (fs::is_regular_file(kandidat)) {
                    const fs::path p = fs::weakly_canonical(kandidat);
                    if (alle.insert(p).second)
                        offen.push_back(p);
                    break;
                }
    }
    return alle;
}

bool IstQtKopf(const std::string &name) {
    // <QWidget>, <QtCore/...>, <qglobal.h>; <queue> is the standard's.
    return !name.empty() && (name[0] == 'Q' || (name[0] == 'q' && name.ends_with(".h")));
}

std::string Relativ(const fs::path &p, const fs::path &wurzel) {
    return fs::relative(p, fs::weakly_canonical(wurzel)).string();
}

// ---- The statements' checks; each answers what breaks the statement, empty when it holds -------

std::string OhneQt(const TBau &bau, const fs::path &wurzel, const std::set<std::string> &ziele) {
    std::ostringstream befund;
    for (const std::string &ziel : ziele) {
        if (!bau.IstZiel(ziel)) {
            befund << "no target " << ziel << " in the build\n";
            continue;
        }
        std::set<std::string> gesehen;
        if (const std::string weg = WegZuQt(bau, ziel, gesehen); !weg.empty())
            befund << ziel << " links Qt: " << weg << "\n";
        const auto quellen = bau.Quellen.find(ziel);
        if (quellen == bau.Quellen.end())
            continue;
        for (const fs::path &datei : MitEingebundenen(quellen->second, wurzel))
            for (const std::string &name : Includes(Lies(datei), '<'))
                if (IstQtKopf(name))
                    befund << ziel << ": " << Relativ(datei, wurzel) << " includes <" << name
                           << ">\n";
    }
    return befund.str();
}

// No file of the folder includes a header of `fremd`, directly or through others.
std::string KeinKopfAus(const fs::path &wurzel, const std::string &ordner,
                        const std::string &fremd) {
    std::vector<fs::path> dateien;
    JedeDatei(wurzel / ordner, [&](const fs::path &p) {
        if (p.extension() == ".h" || p.extension() == ".cpp")
            dateien.push_back(p);
    });
    std::ostringstream befund;
    const fs::path verboten = fs::weakly_canonical(wurzel / fremd);
    for (const fs::path &datei : MitEingebundenen(dateien, wurzel))
        if (Relativ(datei, verboten).rfind("..", 0) != 0)
            befund << Relativ(datei, wurzel) << " is included from " << ordner << "\n";
    return befund.str();
}

// A source's code without its comments (string literals are kept).
std::string OhneKommentare(const std::string &q) {
    std::string code;
    for (size_t i = 0; i < q.size();) {
        if (q.compare(i, 2, "//") == 0) {
            i = std::min(q.find('\n', i), q.size());
        } else if (q.compare(i, 2, "/*") == 0) {
            i = std::min(q.find("*/", i + 2), q.size() - 2) + 2;
        } else if (q[i] == '"') {
            const size_t start = i++;
            while (i < q.size() && q[i] != '"' && q[i] != '\n')
                i += q[i] == '\\' ? 2 : 1;
            code.append(q, start, ++i - start);
        } else {
            code += q[i++];
        }
    }
    return code;
}

// Outside the tests and the benchmarks, only these files call the settings file's functions.
std::string NurDurchTRegIni(const fs::path &wurzel) {
    const std::set<std::string> erlaubt = {"foundation/TRegIni.cpp", "platform/win/Profile.h",
                                           "platform/win/Profile.cpp"};
    const std::regex aufruf(R"(\b(Get|Write)PrivateProfile\w*\s*\()");
    std::ostringstream befund;
    JedeDatei(wurzel, [&](const fs::path &p) {
        const std::string rel = fs::relative(p, wurzel).string();
        if ((p.extension() != ".h" && p.extension() != ".cpp") || rel.starts_with("tests/") ||
            rel.starts_with("bench/") || erlaubt.count(rel))
            return;
        if (std::regex_search(OhneKommentare(Lies(p)), aufruf))
            befund << rel << " reads or writes a settings file without TRegIni\n";
    });
    return befund.str();
}

// The folders of the targets that link `ziel` directly.
std::set<std::string> OrdnerDerNutzer(const TBau &bau, const std::string &ziel) {
    std::set<std::string> ordner;
    for (const auto &[wer, links] : bau.Links)
        if (std::find(links.begin(), links.end(), ziel) != links.end())
            ordner.insert(bau.OrdnerVon.at(wer));
    return ordner;
}

// A number as a guide writes it: digits or a word.
int Zahl(const std::string &wort) {
    static const char *const kWoerter[] = {
        "zero",  "one",  "two", "three",  "four",   "five",     "six",      "seven",
        "eight", "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen"};
    for (int i = 0; i < static_cast<int>(std::size(kWoerter)); ++i)
        if (wort == kWoerter[i])
            return i;
    return !wort.empty() && std::isdigit(static_cast<unsigned char>(wort[0])) ? std::stoi(wort)
                                                                              : -1;
}

// The comma-separated names of an enumeration's body in a header, the last (a count) left out
// when it is `ausser`.
int Aufzaehler(const fs::path &kopf, const std::string &anfang, const std::string &ausser) {
    const std::string text = OhneKommentare(Lies(kopf));
    const std::regex muster(anfang + R"([^{]*\{([^}]*)\})");
    std::smatch m;
    if (!std::regex_search(text, m, muster))
        return -1;
    int n = 0;
    std::istringstream rumpf(m[1].str());
    for (std::string name; std::getline(rumpf, name, ',');) {
        name.erase(0, name.find_first_not_of(" \t\r\n"));
        name.erase(name.find_last_not_of(" \t\r\n") + 1);
        n += !name.empty() && name != ausser;
    }
    return n;
}

// The virtual operations listed in the header's block that opens with "The N virtual
// operations", up to its first empty line; the destructor is none.
int VirtuelleOperationen(const fs::path &kopf) {
    std::istringstream zeilen(Lies(kopf));
    std::string zeile;
    while (std::getline(zeilen, zeile) &&
           !std::regex_search(zeile, std::regex(R"(// The \w+ virtual operations)")))
        ;
    int n = 0;
    while (std::getline(zeilen, zeile) && zeile.find_first_not_of(" \t") != std::string::npos) {
        const size_t a = zeile.find_first_not_of(" \t");
        n += zeile.compare(a, 8, "virtual ") == 0 && zeile.compare(a, 9, "virtual ~") != 0;
    }
    return n;
}

std::string Gezaehlt(const std::string &wort, int imCode, const std::string &was) {
    if (Zahl(wort) == imCode)
        return {};
    return "the guide says " + wort + ", the code has " + std::to_string(imCode) + " " + was + "\n";
}

// The number a header gives a constant or member: "name = 3" (-1 when it gives none).
int Konstante(const fs::path &kopf, const std::string &name) {
    std::smatch m;
    const std::string text = OhneKommentare(Lies(kopf));
    return std::regex_search(text, m, std::regex("\\b" + name + R"(\s*=\s*(\d+))"))
               ? std::stoi(m[1].str())
               : -1;
}

// The paths a guide's words give in backticks (those with a "/" and a source's extension).
std::set<std::string> Pfade(const std::string &text) {
    std::set<std::string> pfade;
    const std::regex pfad(R"(`([\w./-]+/[\w.-]+\.(?:h|cpp))`)");
    for (std::sregex_iterator it(text.begin(), text.end(), pfad), e; it != e; ++it)
        pfade.insert((*it)[1].str());
    return pfade;
}

// The files of the folders (outside the tests and the benchmarks) whose code (comments left out)
// passes the test, as paths from the root.
std::set<std::string> DateienWo(const fs::path &wurzel, const std::vector<std::string> &ordner,
                                const std::function<bool(const std::string &code)> &test) {
    std::set<std::string> dateien;
    for (const std::string &o : ordner)
        JedeDatei(wurzel / o, [&](const fs::path &p) {
            const std::string rel = fs::relative(p, wurzel).string();
            if ((p.extension() == ".h" || p.extension() == ".cpp") && !rel.starts_with("tests/") &&
                !rel.starts_with("bench/") && test(OhneKommentare(Lies(p))))
                dateien.insert(rel);
        });
    return dateien;
}

// The files of the folders whose code matches.
std::set<std::string> DateienMit(const fs::path &wurzel, const std::vector<std::string> &ordner,
                                 const std::regex &muster) {
    return DateienWo(wurzel, ordner,
                     [&](const std::string &code) { return std::regex_search(code, muster); });
}

// Where the string or character literal that opens at `start` closes (its line's end, or the
// code's, when it does not).
size_t LiteralEnde(const std::string &code, size_t start) {
    size_t i = start + 1;
    while (i < code.size() && code[i] != code[start] && code[i] != '\n')
        i += code[i] == '\\' ? 2 : 1;
    return i;
}

// The arguments of every call of the function in a code: "f(a, g(b, c))" gives {"a", "g(b, c)"}.
// Brackets nest; a comma, bracket or quote inside a string or character literal is its text.
std::vector<std::vector<std::string>> Argumente(const std::string &code, const std::string &name) {
    std::vector<std::vector<std::string>> aufrufe;
    const std::regex aufruf("\\b" + name + R"(\s*\()");
    for (std::sregex_iterator it(code.begin(), code.end(), aufruf), e; it != e; ++it) {
        std::vector<std::string> args(1);
        int tiefe = 0;
        for (size_t i = static_cast<size_t>(it->position() + it->length()); i < code.size(); ++i) {
            const char c = code[i];
            if (c == '"' || c == '\'') {
                const size_t start = i;
                i = LiteralEnde(code, start);
                args.back().append(code, start, std::min(i + 1, code.size()) - start);
                continue;
            }
            if (c == ')' && tiefe == 0)
                break;
            if (c == ',' && tiefe == 0) {
                args.emplace_back();
                continue;
            }
            tiefe += (c == '(' || c == '[' || c == '{') - (c == ')' || c == ']' || c == '}');
            args.back() += c;
        }
        aufrufe.push_back(std::move(args));
    }
    return aufrufe;
}

// The string literals of a piece of code that hold a text: a letter (a separator such as "\n"
// or ": " is none, nor a quote as a character literal).
int TextLiterale(const std::string &code) {
    int n = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] != '"' && code[i] != '\'')
            continue;
        const size_t start = i;
        i = LiteralEnde(code, start);
        if (code[start] != '"')
            continue;
        bool text = false;
        for (size_t k = start + 1; k < i && !text; ++k) {
            const auto c = static_cast<unsigned char>(code[k]);
            if (c == '\\')
                ++k; // an escape ("\n") is no letter
            else
                text = std::isalpha(c) || c >= 0x80;
        }
        n += text;
    }
    return n;
}

// The texts the calls of the functions spell: the literal texts among their arguments.
int GespelteTexte(const std::string &code, const std::set<std::string> &funktionen) {
    int n = 0;
    for (const std::string &f : funktionen)
        for (const std::vector<std::string> &args : Argumente(code, f))
            for (const std::string &a : args)
                n += TextLiterale(a);
    return n;
}

// The number of matches in the code of every file of the folders (outside the tests and the
// benchmarks), and of the files that hold one.
struct TFunde {
    int Anzahl = 0;
    int Dateien = 0;
};
TFunde Zaehle(const fs::path &wurzel, const std::vector<std::string> &ordner,
              const std::function<int(const std::string &code)> &zaehlen) {
    // A folder's files are visited again under a folder inside it: each is counted once.
    const std::set<std::string> dateien =
        DateienWo(wurzel, ordner, [&](const std::string &code) { return zaehlen(code) > 0; });
    TFunde funde;
    funde.Dateien = static_cast<int>(dateien.size());
    for (const std::string &datei : dateien)
        funde.Anzahl += zaehlen(OhneKommentare(Lies(wurzel / datei)));
    return funde;
}

// What differs between the files a guide names and those the code shows.
std::string Vergleich(const std::set<std::string> &genannt, const std::set<std::string> &imCode,
                      const std::string &was) {
    std::ostringstream befund;
    for (const std::string &d : imCode)
        if (!genannt.count(d))
            befund << d << " " << was << ", and the guide does not name it\n";
    for (const std::string &d : genannt)
        if (!imCode.count(d))
            befund << "the guide names " << d << ", but the code shows no file there that " << was
                   << "\n";
    return befund.str();
}

// The rows of the object model's class table: each class named in a row's first cell (a range
// "`TAzX1` to `TAzX4`" gives the four) with the type id of its second cell ("6127 to 6130").
std::map<std::string, int> KlassenTabelle(const std::string &guide) {
    std::map<std::string, int> klassen;
    std::istringstream zeilen(guide);
    const std::regex zeile(R"(^\| `(\w+?)(\d?)`(?: to `\w+?(\d)`)?[^|]* \| (\d+)(?: to \d+)? \|)");
    for (std::string z; std::getline(zeilen, z);) {
        std::smatch m;
        if (!std::regex_search(z, m, zeile))
            continue;
        const int typ = std::stoi(m[4].str());
        if (m[3].matched) {
            const int von = std::stoi(m[2].str()), bis = std::stoi(m[3].str());
            for (int n = von; n <= bis; ++n)
                klassen[m[1].str() + std::to_string(n)] = typ + n - von;
        } else {
            klassen[m[1].str() + m[2].str()] = typ;
        }
    }
    return klassen;
}

// The class table of AzKlassen.h: {"TAzSystem", 105, ...} gives TAzSystem -> 105.
std::map<std::string, int> AzKlassen(const fs::path &kopf) {
    std::map<std::string, int> klassen;
    const std::string text = Lies(kopf);
    const std::regex eintrag(R"re(\{"(TAz\w+)",\s*(\d+),)re");
    for (std::sregex_iterator it(text.begin(), text.end(), eintrag), e; it != e; ++it)
        klassen[(*it)[1].str()] = std::stoi((*it)[2].str());
    return klassen;
}

// A guide's text with line ends and runs of blanks as one blank.
std::string Eingeebnet(const std::string &text) {
    std::string flach;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            flach += c;
        else if (!flach.empty() && flach.back() != ' ')
            flach += ' ';
    return flach;
}

struct TAussage {
    const char *Guide;
    const char *Muster; // in the guide's flattened text
    std::function<std::string(const std::smatch &)> Befund;
};

TEST(ReadmeAussagenRegel, ReadsTheArgumentsOfCalls) {
    const std::string code = "ShowMessageBox(\"a, (b\", SprText(1));\n"
                             "MessageBox(owner, f(x, y), Liste[{1, 2}], ',');\n"
                             "int MessageBox(HWND owner, const AnsiString &text);\n";
    const std::vector<std::vector<std::string>> boxen = Argumente(code, "MessageBox");
    ASSERT_EQ(boxen.size(), 2u); // ShowMessageBox is another name
    EXPECT_EQ(boxen[0], (std::vector<std::string>{"owner", " f(x, y)", " Liste[{1, 2}]", " ','"}));
    EXPECT_EQ(boxen[1], (std::vector<std::string>{"HWND owner", " const AnsiString &text"}));
    const std::vector<std::vector<std::string>> show = Argumente(code, "ShowMessageBox");
    ASSERT_EQ(show.size(), 1u);
    EXPECT_EQ(show[0], (std::vector<std::string>{"\"a, (b\"", " SprText(1)"}));

    EXPECT_EQ(GespelteTexte(code, {"ShowMessageBox"}), 1);
    EXPECT_EQ(GespelteTexte(code, {"MessageBox"}), 0);
    // Every literal text counts, a separator none.
    EXPECT_EQ(GespelteTexte("MessageBox(nullptr, SprText(1) + \": \" + name, \"Fehler\", 0);\n"
                            "MessageBox(nullptr, \"Can't \" + what + \"\\n\" + \"Ä\", c, 0);",
                            {"MessageBox"}),
              3);
    EXPECT_EQ(GespelteTexte("MessageBox(nullptr, text, '\"', 0);", {"MessageBox"}), 0);
    EXPECT_EQ(GespelteTexte("MessageBox(nullptr, text, \"\", 0);", {"MessageBox"}), 0);
    EXPECT_EQ(GespelteTexte("MessageBox(nullptr, text, \"\\\"\", 0);", {"MessageBox"}), 0);
}

TEST(ReadmeAussagen, TheStatementsHoldInTheBuild) {
    const fs::path wurzel = Wurzel();
    const TBau bau = LiesBau(wurzel);
    ASSERT_TRUE(bau.IstZiel("pultor")) << "the build files were not read";
    auto ohneQt = [&](std::set<std::string> ziele) {
        return [&, ziele](const std::smatch &) { return OhneQt(bau, wurzel, ziele); };
    };
    // Two guides give the count of the bus tool's events.
    const auto ereignisse = [&](const std::smatch &m) {
        return Gezaehlt(m[1].str(),
                        Aufzaehler(wurzel / "platform/bustool/TEtsEventProtocol.h",
                                   "enum class TEtsEventKind", ""),
                        "events");
    };
    const TAussage aussagen[] = {
        {"foundation/README.md", R"(\(library `foundation`, no Qt\))", ohneQt({"foundation"})},
        {"assembler/README.md", R"(\(library `rakmo`, no Qt\))", ohneQt({"rakmo"})},
        {"deviceinstance/README.md", R"(\(library `deviceinstance`, no Qt\))",
         ohneQt({"deviceinstance"})},
        {"reconstruction/README.md", R"(\(library `wendrik`, no Qt\))", ohneQt({"wendrik"})},
        {"platform/README.md",
         R"(The object model and the device instance link only the ones without Qt)",
         ohneQt({"selvid", "deviceinstance"})},
        {"platform/README.md", R"(Everything but (.*?) is free of Qt\.)",
         [&](const std::smatch &m) {
             std::set<std::string> ausnahmen, ziele;
             const std::string liste = m[1].str();
             const std::regex name(R"(`(\w+)`)");
             for (std::sregex_iterator it(liste.begin(), liste.end(), name), e; it != e; ++it)
                 ausnahmen.insert((*it)[1].str());
             for (const auto &[ziel, ordner] : bau.OrdnerVon)
                 if (ordner.starts_with("platform/") && !ausnahmen.count(ziel))
                     ziele.insert(ziel);
             return ziele.size() < 8 ? "too few libraries of platform/ read\n"
                                     : OhneQt(bau, wurzel, ziele);
         }},
        {"deviceinstance/README.md", R"(No header of `shell/` is included here\.)",
         [&](const std::smatch &) { return KeinKopfAus(wurzel, "deviceinstance", "shell"); }},
        {"foundation/README.md", R"(`TRegIni`, the one reader and writer of the settings file)",
         [&](const std::smatch &) { return NurDurchTRegIni(wurzel); }},
        {"README.md", R"(The assembler is used by the reconstruction alone)",
         [&](const std::smatch &) {
             const std::set<std::string> nutzer = OrdnerDerNutzer(bau, "rakmo");
             return nutzer == std::set<std::string>{"reconstruction"}
                        ? std::string()
                        : "the assembler is linked from " + std::to_string(nutzer.size()) +
                              " folders\n";
         }},
        {"README.md", R"(the shell links the reconstruction)",
         [&](const std::smatch &) {
             return OrdnerDerNutzer(bau, "wendrik").count("shell") ? std::string()
                                                                   : "shell/ links no wendrik\n";
         }},
        {"deviceinstance/README.md", R"(the (\w+) virtual operations)",
         [&](const std::smatch &m) {
             return Gezaehlt(m[1].str(),
                             VirtuelleOperationen(wurzel / "deviceinstance/TDeviceInstanz.h"),
                             "virtual operations");
         }},
        {"shell/README.md", R"(the (\w+) actions \(`TDM::TAktion`)",
         [&](const std::smatch &m) {
             return Gezaehlt(m[1].str(),
                             Aufzaehler(wurzel / "shell/TDM.h", "enum TAktion", "AktionAnzahl"),
                             "actions");
         }},
        {"tools/bustool/README.md", R"(the (\w+) are the bus tool's own)", ereignisse},
        {"platform/README.md", R"(the bus tool's (\w+) events)", ereignisse},
        // Where the texts are UTF-8: every file that converts a text other than a literal.
        {"README.md", R"(UTF-8 appears in these places only(.*?)Nowhere else)",
         [&](const std::smatch &m) {
             std::set<std::string> genannt;
             for (const std::string &p : Pfade(m[1].str()))
                 if (!p.starts_with("platform/vcl/"))
                     genannt.insert(p);
             std::vector<std::string> ordner = bau.Ordner;
             std::erase(ordner, "platform/vcl"); // the conversion itself
             return Vergleich(genannt,
                              DateienMit(wurzel, ordner,
                                         std::regex(R"(\b(AnsiToUtf8|Utf8ToAnsi)\s*\(\s*[^"\s)])")),
                              "converts a text");
         }},
        // The shown texts spelled in the code, counted one by one: the literal texts among the
        // arguments of the boxes, with the functions named that show them, and the literals
        // beyond ASCII. A new one changes a count: the rule beside it asks for a text id.
        {"foundation/README.md",
         R"(in (\w+) files, (\w+) literal texts among the arguments of a call of (.*?) spell)",
         [&](const std::smatch &m) {
             std::set<std::string> funktionen;
             const std::string liste = m[3].str();
             const std::regex name(R"(`(\w+)`)");
             for (std::sregex_iterator it(liste.begin(), liste.end(), name), e; it != e; ++it)
                 funktionen.insert((*it)[1].str());
             if (!funktionen.count("MessageBox"))
                 return std::string("the guide names no MessageBox\n");
             const TFunde funde = Zaehle(wurzel, bau.Ordner, [&](const std::string &code) {
                 return GespelteTexte(code, funktionen);
             });
             const std::string neu = " (a new text the program shows is a SprText id)";
             return Gezaehlt(m[1].str(), funde.Dateien, "files whose boxes spell a text") +
                    Gezaehlt(m[2].str(), funde.Anzahl, "literal texts in boxes" + neu);
         }},
        {"foundation/README.md", R"(`Utf8ToAnsi\("\.\.\."\)`: (\w+) files hold (\w+) of them)",
         [&](const std::smatch &m) {
             const std::regex literal(R"(\bUtf8ToAnsi\s*\(\s*")");
             const TFunde funde = Zaehle(wurzel, bau.Ordner, [&](const std::string &code) {
                 return static_cast<int>(
                     std::distance(std::sregex_iterator(code.begin(), code.end(), literal), {}));
             });
             return Gezaehlt(m[1].str(), funde.Dateien, "files with a literal beyond ASCII") +
                    Gezaehlt(m[2].str(), funde.Anzahl,
                             "literals beyond ASCII (a new text the program shows is a SprText "
                             "id)");
         }},
        // The stand-ins of vcl/ and win/ open no trace line; the files named there do.
        {"README.md", R"(open trace lines, and only these: (.*?\.(?:h|cpp)`)\.)",
         [&](const std::smatch &m) {
             return Vergleich(Pfade(m[1].str()),
                              DateienMit(wurzel, {"platform/vcl", "platform/win"},
                                         std::regex(R"(\bLOG_FKT\s*\()")),
                              "opens trace lines");
         }},
        // The attempts of the two places that try a bus access again.
        {"README.md",
         R"(`deviceinstance/TEibZugriff\.h` makes .*? up to (\w+) times, (\d+) ms apart)",
         [&](const std::smatch &m) {
             const fs::path kopf = wurzel / "deviceinstance/TEibZugriff.h";
             return Gezaehlt(m[1].str(), Konstante(kopf, "kVersuche"), "attempts") +
                    Gezaehlt(m[2].str(), Konstante(kopf, "kPauseMs"), "ms between them");
         }},
        {"reconstruction/README.md", R"(is tried up to (\w+) times)",
         [&](const std::smatch &m) {
             return Gezaehlt(m[1].str(),
                             Konstante(wurzel / "reconstruction/TRecoAzZielsystem.h", "FVersuche"),
                             "tries");
         }},
        // The object model's class table against the class table of the code.
        {"objectmodel/README.md", R"(## The classes)",
         [&](const std::smatch &) {
             const std::map<std::string, int> guide =
                 KlassenTabelle(Lies(wurzel / "objectmodel/README.md"));
             const std::map<std::string, int> code = AzKlassen(wurzel / "objectmodel/AzKlassen.h");
             std::ostringstream befund;
             if (code.size() < 20)
                 befund << "too few entries of objectmodel/AzKlassen.h read\n";
             for (const auto &[name, typ] : code) {
                 const auto g = guide.find(name);
                 if (g == guide.end())
                     befund << name << " (" << typ << ") is not in the guide's table\n";
                 else if (g->second != typ)
                     befund << name << ": the guide gives type " << g->second << ", the code "
                            << typ << "\n";
             }
             for (const auto &[name, typ] : guide)
                 if (!code.count(name))
                     befund << "the guide's table names " << name << ", no entry of the code\n";
             return befund.str();
         }},
    };
    for (const TAussage &a : aussagen) {
        SCOPED_TRACE(std::string(a.Guide) + ": " + a.Muster);
        const std::string text = Eingeebnet(Lies(wurzel / a.Guide));
        std::smatch m;
        if (!std::regex_search(text, m, std::regex(a.Muster))) {
            ADD_FAILURE() << "the guide no longer says this: put the sentence back, or change its "
                             "check here with it";
            continue;
        }
        EXPECT_EQ(a.Befund(m), "");
    }
}

// ---- The picture of the top README --------------------------------------------------------------

struct TGruppe {
    int Reihe;                       // rows counted from the top of the picture
    std::vector<std::string> Ordner; // folders of PROJECT_FOLDERS, or parents of some
};

// The folders the picture under "## How the parts fit" draws, row by row: a word that ends in "/"
// and names a folder of the build (or a parent of one), or "platform/" followed by the names of
// its layers.
std::vector<TGruppe> BildGruppen(const std::string &readme, const TBau &bau) {
    auto istOrdner = [&](const std::string &o) {
        return std::any_of(bau.Ordner.begin(), bau.Ordner.end(),
                           [&](const std::string &b) { return b == o || b.starts_with(o + "/"); });
    };
    std::vector<TGruppe> gruppen;
    std::istringstream zeilen(readme);
    std::string zeile;
    while (std::getline(zeilen, zeile) && zeile != "## How the parts fit")
        ;
    while (std::getline(zeilen, zeile) && !zeile.starts_with("```"))
        ;
    int reihe = 0;
    while (std::getline(zeilen, zeile) && !zeile.starts_with("```")) {
        std::istringstream w(zeile);
        const std::vector<std::string> woerter{std::istream_iterator<std::string>(w),
                                               std::istream_iterator<std::string>()};
        bool gefunden = false;
        for (size_t i = 0; i < woerter.size(); ++i) {
            TGruppe g{reihe + 1, {}};
            if (woerter[i] == "platform/") {
                while (i + 1 < woerter.size() && istOrdner("platform/" + woerter[i + 1]))
                    g.Ordner.push_back("platform/" + woerter[++i]);
            } else if (woerter[i].size() > 1 && woerter[i].ends_with("/") &&
                       istOrdner(woerter[i].substr(0, woerter[i].size() - 1))) {
                g.Ordner.push_back(woerter[i].substr(0, woerter[i].size() - 1));
            }
            if (!g.Ordner.empty()) {
                gruppen.push_back(g);
                gefunden = true;
            }
        }
        reihe += gefunden;
    }
    return gruppen;
}

// The group that draws the folder: the one naming it, or else its nearest parent; -1 for none.
int GruppeVon(const std::vector<TGruppe> &gruppen, const std::string &ordner) {
    int beste = -1;
    size_t laenge = 0;
    for (size_t g = 0; g < gruppen.size(); ++g)
        for (const std::string &o : gruppen[g].Ordner)
            if ((o == ordner || ordner.starts_with(o + "/")) && o.size() > laenge) {
                beste = static_cast<int>(g);
                laenge = o.size();
            }
    return beste;
}

// Every folder of the build is drawn, and every link of a target goes to its own group or to a
// folder drawn in a lower row.
TEST(ReadmeBild, EveryLinkGoesToAFolderDrawnBelow) {
    const fs::path wurzel = Wurzel();
    const TBau bau = LiesBau(wurzel);
    ASSERT_GT(bau.Ordner.size(), 10u) << "PROJECT_FOLDERS was not read";
    const std::vector<TGruppe> gruppen = BildGruppen(Lies(wurzel / "README.md"), bau);
    ASSERT_FALSE(gruppen.empty()) << "README.md draws no folder under \"## How the parts fit\"";
    std::ostringstream befund;
    for (const std::string &ordner : bau.Ordner)
        if (GruppeVon(gruppen, ordner) < 0)
            befund << ordner << " is not in the picture\n";
    for (const auto &[ziel, links] : bau.Links) {
        const std::string &von = bau.OrdnerVon.at(ziel);
        const int g = GruppeVon(gruppen, von);
        for (const std::string &link : links) {
            if (!bau.IstZiel(link) || g < 0)
                continue;
            const std::string &nach = bau.OrdnerVon.at(link);
            const int h = GruppeVon(gruppen, nach);
            if (h >= 0 && h != g && gruppen[h].Reihe <= gruppen[g].Reihe)
                befund << ziel << " (" << von << ", row " << gruppen[g].Reihe << ") links " << link
                       << " (" << nach << ", row " << gruppen[h].Reihe
                       << "), which is not drawn below it\n";
        }
    }
    EXPECT_EQ(befund.str(), "");
}

} // namespace
