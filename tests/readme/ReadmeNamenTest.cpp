// The guides (every README.md of the source tree, and the other .md files beside them: the word
// list) name files and classes; the names must stay true while the code changes. The rule, for the
// text in single backticks outside fenced code blocks (a fenced block holds command lines and is
// not read):
//
//   Path: a text of letters, digits and "_.+-/" that holds a "/" or ends in a source extension
//     (.h .hpp .cpp .inc .cmake .md .sh, CMakeLists.txt, Makefile).
//     - With a "/" it must exist, from the guide's folder or from the root of the tree. Not
//       read: a path under build/ or build-<name>/ (made by the build), one that starts with "/"
//       (outside the tree), holds "..." or has no letter (a group address like 1/0/1).
//     - A bare file name must exist in the guide's folder or below it, or at the root of the
//       tree (the top CMakeLists.txt, the Makefile).
//     Other bare file names (az_deu.hlp, ItRecoCommunicationData.txt) are files the program
//     reads or writes at run time and are not read.
//   Name: a text that begins with a C++ name, qualified or not (TFormMain, TEts2Cdi::BlobRead),
//     followed by nothing, "(", "<", "{" or "[" (so `AzTakeValue(FMember, value)` names
//     AzTakeValue). Not read: names of Qt (QDialog, Qt::Key) and of the standard and test
//     libraries, names of one character, and names of small letters only (commands, programs and
//     the host's words: pultor, bustool, edit). Then:
//     - a name of the house's type form (T, E, E_, R or tag, then a capital or digit; not all
//       capitals) must be defined in a source as a class, struct, union, enum, namespace or
//       alias (a declaration "class TFoo;" alone does not count);
//     - every other name, and every part after "::", must occur as a word in a source's code or
//       string literals, or in a CMake file, the Makefile or a shell script (methods, functions,
//       constants, macros, targets, environment variables).
//   Any other text in backticks (a command line, an expression, a number) is not read.
//
// Links: a relative link target [text](target) must exist from the guide's folder, and its
// anchor (target#anchor, or #anchor in the guide itself) must be the anchor of a heading there.
// The top guide's Layout table links every folder it names to that folder's README.md.
//
// Sources are the .h, .hpp, .cpp and .inc files of the tree but this check's own (its examples
// name what does not exist); hidden folders and build trees (folders holding a CMakeCache.txt)
// are left out.
#include "ReadmeBaum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using readme::JedeDatei;
using readme::Lies;
using readme::Wurzel;

namespace {

bool IstWortzeichen(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IstWortanfang(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

// ---- The sources' names ------------------------------------------------------------------------

struct TQuellNamen {
    std::set<std::string> Typen;   // defined classes, structs, unions, enums, namespaces, aliases
    std::set<std::string> Woerter; // every word of code, string literals and build files

    void WoerterAus(std::string_view text) {
        for (size_t i = 0; i < text.size();) {
            if (!IstWortanfang(text[i])) {
                ++i;
                continue;
            }
            const size_t start = i;
            while (i < text.size() && IstWortzeichen(text[i]))
                ++i;
            Woerter.emplace(text.substr(start, i - start));
        }
    }

    // One C++ source: comments dropped, the words of string literals kept as words, the code cut
    // into words and punctuation ("::" as one token) to find the definitions.
    void AusQuelle(std::string_view q) {
        std::vector<std::string> t;
        size_t i = 0;
        while (i < q.size()) {
            const char c = q[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (q.substr(i, 2) == "//") {
                i = std::min(q.find('\n', i), q.size());
            } else if (q.substr(i, 2) == "/*") {
                i = std::min(q.find("*/", i + 2), q.size() - 2) + 2;
            } else if (c == '"' || c == '\'') {
                const bool roh = c == '"' && !t.empty() && !t.back().empty() &&
                                 t.back().back() == 'R' && i > 0 && IstWortzeichen(q[i - 1]);
                size_t ende;
                if (roh) {
                    const size_t klammer = std::min(q.find('(', i), q.size());
                    const std::string schluss =
                        ")" + std::string(q.substr(i + 1, klammer - i - 1)) + "\"";
                    ende = std::min(q.find(schluss, klammer), q.size());
                    WoerterAus(q.substr(i, ende - i));
                    i = std::min(ende + schluss.size(), q.size());
                } else {
                    ende = i + 1;
                    while (ende < q.size() && q[ende] != c && q[ende] != '\n')
                        ende += q[ende] == '\\' ? 2 : 1;
                    WoerterAus(q.substr(i + 1, std::min(ende, q.size()) - i - 1));
                    i = std::min(ende + 1, q.size());
                }
                t.emplace_back("\"");
            } else if (IstWortzeichen(c)) {
                const size_t start = i;
                while (i < q.size() && IstWortzeichen(q[i]))
                    ++i;
                t.emplace_back(q.substr(start, i - start));
                if (IstWortanfang(q[start]))
                    Woerter.emplace(q.substr(start, i - start));
            } else if (q.substr(i, 2) == "::") {
                t.emplace_back("::");
                i += 2;
            } else {
                t.emplace_back(1, c);
                ++i;
            }
        }
        Definitionen(t);
    }

    void Definitionen(const std::vector<std::string> &t) {
        auto at = [&](size_t k) -> const std::string & {
            static const std::string leer;
            return k < t.size() ? t[k] : leer;
        };
        auto istName = [](const std::string &s) { return !s.empty() && IstWortanfang(s[0]); };
        // Whether a "{" comes before the next ";" from k on: a body, not a declaration.
        auto rumpfFolgt = [&](size_t k) {
            for (; k < t.size(); ++k) {
                if (t[k] == "{")
                    return true;
                if (t[k] == ";" || t[k] == "}" || t[k] == ")")
                    return false;
            }
            return false;
        };
        for (size_t i = 0; i < t.size(); ++i) {
            const std::string &w = t[i];
            if (w == "class" || w == "struct" || w == "union") {
                if (at(i - 1) == "enum" || !istName(at(i + 1)))
                    continue;
                size_t k = i + 2;
                if (at(k) == "final")
                    ++k;
                if (at(k) == "{" || (at(k) == ":" && rumpfFolgt(k)))
                    Typen.insert(at(i + 1));
            } else if (w == "enum") {
                size_t k = i + 1;
                if (at(k) == "class" || at(k) == "struct")
                    ++k;
                if (istName(at(k)) && rumpfFolgt(k + 1) && (at(k + 1) == "{" || at(k + 1) == ":"))
                    Typen.insert(at(k));
            } else if (w == "namespace") {
                size_t k = i + 1;
                while (istName(at(k))) {
                    Typen.insert(at(k));
                    k += at(k + 1) == "::" ? 2 : 1;
                }
            } else if (w == "using" && istName(at(i + 1)) && at(i + 2) == "=") {
                Typen.insert(at(i + 1));
            } else if (w == "typedef") {
                size_t k = i + 1;
                while (k < t.size() && t[k] != ";")
                    ++k;
                for (size_t j = k; j > i + 1; --j)
                    if (istName(at(j - 1))) {
                        Typen.insert(at(j - 1));
                        break;
                    }
            }
        }
    }
};

TQuellNamen NamenDesBaums(const fs::path &wurzel) {
    TQuellNamen namen;
    const fs::path eigenerOrdner = wurzel / "tests" / "readme";
    JedeDatei(wurzel, [&](const fs::path &p) {
        const std::string endung = p.extension().string();
        const std::string name = p.filename().string();
        std::error_code ec;
        const bool eigen = fs::equivalent(p.parent_path(), eigenerOrdner, ec);
        if (endung == ".h" || endung == ".hpp" || endung == ".cpp" || endung == ".inc") {
            if (!eigen)
                namen.AusQuelle(Lies(p));
        } else if (name == "CMakeLists.txt" || name == "Makefile" || endung == ".cmake" ||
                   endung == ".sh")
            namen.WoerterAus(Lies(p));
    });
    return namen;
}

// ---- The guides' text ---------------------------------------------------------------------------

struct TSpanne {
    int Zeile;
    std::string Text;
};

// The texts in single backticks outside fenced blocks, each with the line it begins on (a span
// may run over a line end; the line end counts as a blank).
std::vector<TSpanne> Spannen(std::string_view text) {
    std::vector<TSpanne> spannen;
    std::istringstream zeilen{std::string(text)};
    std::string zeile;
    bool block = false, offen = false;
    TSpanne aktuell{};
    for (int nr = 1; std::getline(zeilen, zeile); ++nr) {
        const size_t erstes = zeile.find_first_not_of(' ');
        if (erstes != std::string::npos && zeile.compare(erstes, 3, "```") == 0) {
            block = !block;
            offen = false;
            continue;
        }
        if (block)
            continue;
        if (offen)
            aktuell.Text += ' ';
        for (size_t i = 0; i < zeile.size(); ++i) {
            if (zeile[i] != '`') {
                if (offen)
                    aktuell.Text += zeile[i];
                continue;
            }
            if (!offen && i + 1 < zeile.size() && zeile[i + 1] == '`') {
                // A run of backticks (double-backtick code) is not a span of this rule.
                while (i + 1 < zeile.size() && zeile[i + 1] == '`')
                    ++i;
                continue;
            }
            if (offen)
                spannen.push_back(aktuell);
            else
                aktuell = {nr, ""};
            offen = !offen;
        }
        if (zeile.empty())
            offen = false; // a paragraph ends an unclosed span
    }
    return spannen;
}

struct TLink {
    int Zeile;
    std::string Ziel;
    std::string Anker; // after "#", empty for none
};

// The relative link targets: [text](target) with its anchor apart; web and mail links left out.
// A link to a heading of its own guide has an empty target.
std::vector<TLink> Links(std::string_view text) {
    std::vector<TLink> links;
    std::istringstream zeilen{std::string(text)};
    std::string zeile;
    bool block = false;
    for (int nr = 1; std::getline(zeilen, zeile); ++nr) {
        if (zeile.find("```") != std::string::npos)
            block = !block;
        if (block)
            continue;
        for (size_t i = zeile.find("]("); i != std::string::npos; i = zeile.find("](", i + 2)) {
            const size_t ende = zeile.find(')', i + 2);
            if (ende == std::string::npos)
                break;
            std::string ziel = zeile.substr(i + 2, ende - i - 2);
            if (ziel.empty() || ziel.find("://") != std::string::npos ||
                ziel.starts_with("mailto:"))
                continue;
            const size_t raute = ziel.find('#');
            std::string anker = raute == std::string::npos ? "" : ziel.substr(raute + 1);
            links.push_back({nr, ziel.substr(0, raute), std::move(anker)});
        }
    }
    return links;
}

// ---- The rule ----------------------------------------------------------------------------------

enum class TArt { Ohne, Pfad, Datei, Typ, Wort };

struct TPruefling {
    TArt Art = TArt::Ohne;
    std::vector<std::string> Teile; // a path: itself; a name: its parts at "::"
};

bool EndetAuf(const std::string &s, std::string_view endung) {
    return s.size() > endung.size() && s.ends_with(endung);
}

bool QuellEndung(const std::string &name) {
    for (const char *e : {".h", ".hpp", ".cpp", ".inc", ".cmake", ".md", ".sh"})
        if (EndetAuf(name, e))
            return true;
    return name == "CMakeLists.txt" || name == "Makefile";
}

bool NurKleinbuchstaben(const std::string &s) {
    return std::none_of(s.begin(), s.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || c == '_';
    });
}

bool NurGrossbuchstaben(const std::string &s) {
    return std::none_of(s.begin(), s.end(),
                        [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

// T, E, E_, R or tag, then a capital or digit: a class, exception, record or tag by the house's
// naming; not a constant in capitals.
bool TypForm(const std::string &s) {
    if (NurGrossbuchstaben(s))
        return false;
    auto grossOderZiffer = [&](size_t k) {
        return k < s.size() && (std::isupper(static_cast<unsigned char>(s[k])) ||
                                std::isdigit(static_cast<unsigned char>(s[k])));
    };
    if (s.starts_with("tag"))
        return grossOderZiffer(3);
    if (s.starts_with("E_"))
        return s.size() > 2;
    return (s[0] == 'T' || s[0] == 'E' || s[0] == 'R') && grossOderZiffer(1);
}

bool FremderName(const std::string &erster) {
    if (erster == "std" || erster == "benchmark" || erster == "testing")
        return true;
    if (erster == "Qt")
        return true;
    return erster.size() > 1 && (erster[0] == 'Q' || erster[0] == 'q') &&
           std::isupper(static_cast<unsigned char>(erster[1]));
}

TPruefling Einordnen(const std::string &roh) {
    TPruefling p;
    const size_t a = roh.find_first_not_of(' '), b = roh.find_last_not_of(' ');
    if (a == std::string::npos)
        return p;
    const std::string s = roh.substr(a, b - a + 1);

    const bool pfadZeichen = std::all_of(s.begin(), s.end(), [](char c) {
        return IstWortzeichen(c) || c == '.' || c == '+' || c == '-' || c == '/';
    });
    if (pfadZeichen && (s.find('/') != std::string::npos || QuellEndung(s))) {
        const bool buchstabe = std::any_of(
            s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        const std::string erster = s.substr(0, s.find('/'));
        const bool gebaut =
            s.find('/') != std::string::npos && (erster == "build" || erster.starts_with("build-"));
        if (!buchstabe || gebaut || s[0] == '/' || s.find("...") != std::string::npos)
            return p;
        p.Art = s.find('/') != std::string::npos ? TArt::Pfad : TArt::Datei;
        p.Teile = {s};
        return p;
    }

    // A name at the start, then nothing or a call, template, brace or index.
    size_t i = 0;
    std::vector<std::string> teile;
    while (true) {
        if (i >= s.size() || !IstWortanfang(s[i]))
            return p;
        const size_t start = i;
        while (i < s.size() && IstWortzeichen(s[i]))
            ++i;
        teile.push_back(s.substr(start, i - start));
        if (s.compare(i, 2, "::") != 0)
            break;
        i += 2;
    }
    if (i < s.size() && std::string_view("(<{[").find(s[i]) == std::string_view::npos)
        return p;
    if (FremderName(teile[0]) || (teile.size() == 1 && teile[0].size() < 2))
        return p;
    if (std::all_of(teile.begin(), teile.end(), NurKleinbuchstaben))
        return p;
    p.Art = TypForm(teile[0]) ? TArt::Typ : TArt::Wort;
    p.Teile = std::move(teile);
    return p;
}

// What is wrong with one span of a guide in folder `ordner`; empty when nothing is.
std::string Befund(const TPruefling &p, const fs::path &wurzel, const fs::path &ordner,
                   const TQuellNamen &namen) {
    switch (p.Art) {
    case TArt::Ohne:
        return {};
    case TArt::Pfad:
        if (fs::exists(ordner / p.Teile[0]) || fs::exists(wurzel / p.Teile[0]))
            return {};
        return "no such file or folder, neither from the guide's folder nor from the root";
    case TArt::Datei: {
        bool gefunden = fs::is_regular_file(wurzel / p.Teile[0]);
        JedeDatei(ordner, [&](const fs::path &d) { gefunden |= d.filename() == p.Teile[0]; });
        return gefunden ? std::string()
                        : "no file of this name in the guide's folder or below, nor at the root";
    }
    case TArt::Typ:
    case TArt::Wort: {
        if (p.Art == TArt::Typ && !namen.Typen.count(p.Teile[0]))
            return "'" + p.Teile[0] + "' is defined nowhere as a class, struct, enum or namespace";
        for (size_t k = p.Art == TArt::Typ ? 1 : 0; k < p.Teile.size(); ++k)
            if (!namen.Woerter.count(p.Teile[k]))
                return "'" + p.Teile[k] + "' occurs nowhere in the sources";
        return {};
    }
    }
    return {};
}

std::vector<fs::path> Guides(const fs::path &wurzel) {
    std::vector<fs::path> guides;
    JedeDatei(wurzel, [&](const fs::path &p) {
        if (p.extension() == ".md")
            guides.push_back(p);
    });
    std::sort(guides.begin(), guides.end());
    return guides;
}

// ---- The rule on small texts --------------------------------------------------------------------

struct TFall {
    const char *Text;
    TArt Art;
    std::vector<std::string> Teile;
};

TEST(ReadmeRegel, SortsTheTextsInBackticks) {
    const TFall faelle[] = {
        {"shell/TFormMain.h", TArt::Pfad, {"shell/TFormMain.h"}},
        {"tests/e2e/", TArt::Pfad, {"tests/e2e/"}},
        {"TFormMain.h", TArt::Datei, {"TFormMain.h"}},
        {"CMakeLists.txt", TArt::Datei, {"CMakeLists.txt"}},
        {"build/tests/e2e/screenshots/", TArt::Ohne, {}},
        {"build-sanitize/", TArt::Ohne, {}},
        {"/dev/null", TArt::Ohne, {}},
        {"1/0/1", TArt::Ohne, {}},
        {"az_deu.hlp", TArt::Ohne, {}},
        {"ItRecoCommunicationData.txt", TArt::Ohne, {}},
        {"1.1.1", TArt::Ohne, {}},
        {"TFormMain", TArt::Typ, {"TFormMain"}},
        {"E_InstVerw", TArt::Typ, {"E_InstVerw"}},
        {"EAssemblerLinker", TArt::Typ, {"EAssemblerLinker"}},
        {"RPhysAdr", TArt::Typ, {"RPhysAdr"}},
        {"tagLinkPoint", TArt::Typ, {"tagLinkPoint"}},
        {"TEts2Cdi::BlobRead", TArt::Typ, {"TEts2Cdi", "BlobRead"}},
        {"TAzParameterIds<N>", TArt::Typ, {"TAzParameterIds"}},
        {"AzTakeValue(FMember, value)", TArt::Wort, {"AzTakeValue"}},
        {"DeviceMessages", TArt::Wort, {"DeviceMessages"}},
        {"BUSTOOL_EVENTS", TArt::Wort, {"BUSTOOL_EVENTS"}},
        {"EIB_ERR_TIMEOUT", TArt::Wort, {"EIB_ERR_TIMEOUT"}},
        {"test_shell", TArt::Wort, {"test_shell"}},
        {"make test", TArt::Ohne, {}},
        {"bustool run PROJECT \"edit 1.1.1\"", TArt::Ohne, {}},
        {"pultor", TArt::Ohne, {}},
        {"--demo", TArt::Ohne, {}},
        {"Ctrl+Q", TArt::Ohne, {}},
        {"QApplication", TArt::Ohne, {}},
        {"Qt::WidgetShortcut", TArt::Ohne, {}},
        {"QtText", TArt::Wort, {"QtText"}},
        {"QT_QPA_PLATFORM=offscreen", TArt::Ohne, {}},
        {"std::unique_ptr", TArt::Ohne, {}},
        {"EIB_ERR_...", TArt::Ohne, {}},
        {"{&TAzX::FText, &TDatenStruktur::String1}", TArt::Ohne, {}},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Text);
        const TPruefling p = Einordnen(f.Text);
        EXPECT_EQ(p.Art, f.Art);
        EXPECT_EQ(p.Teile, f.Teile);
    }
}

TEST(ReadmeRegel, ReadsSpansAndLinksOutsideFencedBlocks) {
    const std::string text = "Read `TFormMain.h` first, then\n"
                             "`TDeviceInstanz\nAz` and [the guide](shell/README.md#start).\n"
                             "```sh\n"
                             "`NotRead` [x](not/read.md)\n"
                             "```\n"
                             "``double`` and `last` [web](https://example.org)\n";
    const std::vector<TSpanne> spannen = Spannen(text);
    ASSERT_EQ(spannen.size(), 3u);
    EXPECT_EQ(spannen[0].Zeile, 1);
    EXPECT_EQ(spannen[0].Text, "TFormMain.h");
    EXPECT_EQ(spannen[1].Zeile, 2);
    EXPECT_EQ(spannen[1].Text, "TDeviceInstanz Az");
    EXPECT_EQ(spannen[2].Zeile, 7);
    EXPECT_EQ(spannen[2].Text, "last");
    const std::vector<TLink> links = Links(text);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Zeile, 3);
    EXPECT_EQ(links[0].Ziel, "shell/README.md");
}

TEST(ReadmeRegel, FindsDefinitionsNotDeclarations) {
    TQuellNamen namen;
    namen.AusQuelle("class TVorwaerts;\n"
                    "class TFormMain final : public QMainWindow, public TDienste<int> {};\n"
                    "template <class T> struct TAzObjekt : T { void f(struct tm *z); };\n"
                    "enum class TArt : int { A };\n"
                    "namespace AzMsg::Innen { }\n"
                    "using TObjektMap = int;\n"
                    "// class TImKommentar {\n"
                    "const char *s = \"BUSTOOL_EVENTS\"; auto r = R\"X(class TRoh { )X\";\n");
    EXPECT_EQ(namen.Typen, (std::set<std::string>{"TFormMain", "TAzObjekt", "TArt", "AzMsg",
                                                  "Innen", "TObjektMap"}));
    EXPECT_TRUE(namen.Woerter.count("BUSTOOL_EVENTS"));
    EXPECT_TRUE(namen.Woerter.count("TVorwaerts"));
    EXPECT_FALSE(namen.Woerter.count("TImKommentar"));
}

// ---- The guides of the tree ---------------------------------------------------------------------

TEST(Readmes, EveryFileAndNameInBackticksExists) {
    const fs::path wurzel = Wurzel();
    const TQuellNamen namen = NamenDesBaums(wurzel);
    ASSERT_TRUE(namen.Typen.count("TFormMain")) << "the sources were not read";
    const std::vector<fs::path> guides = Guides(wurzel);
    ASSERT_FALSE(guides.empty());
    std::ostringstream fehler;
    int gelesen = 0;
    for (const fs::path &guide : guides) {
        for (const TSpanne &s : Spannen(Lies(guide))) {
            const TPruefling p = Einordnen(s.Text);
            gelesen += p.Art != TArt::Ohne;
            const std::string befund = Befund(p, wurzel, guide.parent_path(), namen);
            if (!befund.empty())
                fehler << fs::relative(guide, wurzel).string() << ":" << s.Zeile << ": `" << s.Text
                       << "`: " << befund << "\n";
        }
    }
    EXPECT_GT(gelesen, 0) << "no file or name in backticks found: the guides were not read";
    EXPECT_TRUE(fehler.str().empty()) << fehler.str();
}

// The anchors of a guide's headings as the Markdown viewers make them: the heading's text in
// small letters, blanks as "-", other characters but letters, digits, "-" and "_" left out.
std::set<std::string> Anker(std::string_view text) {
    std::set<std::string> anker;
    std::istringstream zeilen{std::string(text)};
    bool block = false;
    for (std::string zeile; std::getline(zeilen, zeile);) {
        if (zeile.find("```") != std::string::npos)
            block = !block;
        if (block || !zeile.starts_with("#"))
            continue;
        const size_t text = zeile.find_first_not_of('#');
        if (text == std::string::npos || zeile[text] != ' ')
            continue;
        std::string a;
        for (const char c : zeile.substr(text + 1)) {
            const auto u = static_cast<unsigned char>(c);
            if (c == ' ')
                a += '-';
            else if (std::isalnum(u) || c == '-' || c == '_' || u >= 0x80)
                a += static_cast<char>(std::tolower(u));
        }
        anker.insert(a);
    }
    return anker;
}

TEST(ReadmeRegel, MakesTheAnchorsOfHeadings) {
    const std::set<std::string> anker =
        Anker("# The guide\n## Texts and their bytes\n```\n## not a heading\n```\n"
              "### House rules: `make`, (S-records)\n#hashtag\n");
    EXPECT_EQ(anker, (std::set<std::string>{"the-guide", "texts-and-their-bytes",
                                            "house-rules-make-s-records"}));
    const std::vector<TLink> links = Links("[a](README.md#the-trace) [b](#texts) [c](x.md)\n");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].Ziel + "|" + links[0].Anker, "README.md|the-trace");
    EXPECT_EQ(links[1].Ziel + "|" + links[1].Anker, "|texts");
    EXPECT_EQ(links[2].Ziel + "|" + links[2].Anker, "x.md|");
}

// A link leads to a file, and its anchor to a heading of that file (of the guide itself when the
// link names no file).
TEST(Readmes, EveryRelativeLinkLeadsToAFile) {
    const fs::path wurzel = Wurzel();
    std::ostringstream fehler;
    for (const fs::path &guide : Guides(wurzel))
        for (const TLink &l : Links(Lies(guide))) {
            const fs::path ziel = l.Ziel.empty() ? guide : guide.parent_path() / l.Ziel;
            const std::string wo = fs::relative(guide, wurzel).string() + ":" +
                                   std::to_string(l.Zeile) + ": (" + l.Ziel +
                                   (l.Anker.empty() ? "" : "#" + l.Anker) + ")";
            if (!fs::exists(ziel))
                fehler << wo << " leads nowhere\n";
            else if (!l.Anker.empty() && fs::is_regular_file(ziel) &&
                     !Anker(Lies(ziel)).count(l.Anker))
                fehler << wo << ": no such heading there\n";
        }
    EXPECT_TRUE(fehler.str().empty()) << fehler.str();
}

// Each row of the top guide's Layout table links its folder's guide.
TEST(Readmes, EveryFolderOfTheLayoutHasItsGuide) {
    const fs::path wurzel = Wurzel();
    std::istringstream zeilen{Lies(wurzel / "README.md")};
    std::string zeile;
    bool layout = false;
    int zeilenDerTabelle = 0; // the heading and the rule under it included
    std::ostringstream fehler;
    for (int nr = 1; std::getline(zeilen, zeile); ++nr) {
        if (zeile.starts_with("## "))
            layout = zeile == "## Layout";
        if (!layout || !zeile.starts_with("|") || ++zeilenDerTabelle <= 2)
            continue;
        if (zeile.find("/README.md)") == std::string::npos)
            fehler << "README.md:" << nr << ": no link to the folder's README.md: " << zeile
                   << "\n";
    }
    EXPECT_GT(zeilenDerTabelle, 2) << "no Layout table in README.md";
    EXPECT_TRUE(fehler.str().empty()) << fehler.str();
}

} // namespace
