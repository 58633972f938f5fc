// The end-to-end harness: pultor copied into a temporary folder of its own (own settings and
// autosave) beside a demo project, driven by bustool run.
#pragma once

#include "platform/bustool/TProjectDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

struct TLauf {
    int code = -1;
    std::string ausgabe;
};

// Runs a command line through the shell and collects its output (stdout and stderr).
inline TLauf Ausfuehren(const std::string &befehl) {
    TLauf lauf;
    FILE *pipe = popen((befehl + " 2>&1").c_str(), "r");
    if (!pipe)
        return lauf;
    std::array<char, 4096> puffer{};
    size_t n = 0;
    while ((n = fread(puffer.data(), 1, puffer.size(), pipe)) > 0)
        lauf.ausgabe.append(puffer.data(), n);
    const int status = pclose(pipe);
    lauf.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return lauf;
}

// The fields of one record line of a block's "DB" section (a name may be quoted).
inline std::vector<std::string> Felder(const std::string &zeile) {
    std::vector<std::string> felder(1);
    bool zitat = false;
    for (const char c : zeile) {
        if (c == '"')
            zitat = !zitat;
        else if (c == ',' && !zitat)
            felder.emplace_back();
        else if (c != '\r')
            felder.back() += c;
    }
    return felder;
}

// The record lines of a block's "DB" section, each as its fields.
inline std::vector<std::vector<std::string>> Datensaetze(const std::string &block) {
    std::vector<std::vector<std::string>> out;
    const size_t anfang = block.find("<DB>\r\n");
    const size_t ende = block.find("</DB>");
    if (anfang == std::string::npos || ende == std::string::npos)
        return out;
    std::istringstream text(block.substr(anfang + 6, ende - anfang - 6));
    for (std::string zeile; std::getline(text, zeile);)
        out.push_back(Felder(zeile));
    return out;
}

class PultorE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pultor-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        fs::copy_file(PULTOR_PATH, Dir / "pultor");
        Projekt = Dir / "project.db";
        ASSERT_EQ(Bustool("init --demo " + Projekt.string()).code, 0);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    TLauf Bustool(const std::string &args) {
        return Ausfuehren(std::string(BUSTOOL_PATH) + " " + args);
    }
    // bustool run with the events as a script, each answer awaited this many seconds (and an
    // editor that opens, where nobody can leave it, as long, or editSekunden: the host then
    // ends the edit and puts the run back).
    TLauf Run(const std::vector<std::string> &events, int sekunden = 60, int editSekunden = 0) {
        const fs::path script = Dir / "events.txt";
        std::ofstream out(script);
        for (const std::string &e : events)
            out << e << "\n";
        out.close();
        return Bustool("run " + Projekt.string() + " --editor " + (Dir / "pultor").string() +
                       " --timeout " + std::to_string(sekunden) + " --edit-timeout " +
                       std::to_string(editSekunden > 0 ? editSekunden : sekunden) + " --script " +
                       script.string());
    }
    // The lines of one device in the project's show output (from its address to the next
    // device or the group addresses).
    static std::string Geraet(const std::string &show, const std::string &adresse) {
        const size_t anfang = show.find("\n  " + adresse + "  ");
        if (anfang == std::string::npos)
            return {};
        size_t ende = anfang + 1;
        do
            ende = show.find("\n  ", ende + 1);
        while (ende != std::string::npos && ende + 3 < show.size() && show[ende + 3] == ' ');
        return show.substr(anfang + 1,
                           ende == std::string::npos ? std::string::npos : ende - anfang);
    }
    std::string Show() { return Bustool("show " + Projekt.string()).ausgabe; }
    // The project's id, as the first line of show gives it.
    std::string ProjektId() {
        const std::string show = Show();
        const size_t anfang = show.find("(id ");
        if (anfang == std::string::npos)
            return {};
        return show.substr(anfang + 4, show.find(')', anfang) - anfang - 4);
    }
    // The folder of the project's autosave copies and exports beside the program.
    fs::path AutoSave() { return Dir / "AZ" / "AutoSave" / ProjektId(); }
    // An event's text with {DIR} (the case's folder) and {AUTOSAVE} (AutoSave()) filled in.
    std::string Ersetzt(std::string text) {
        for (const auto &[platz, wert] :
             {std::pair<std::string, std::string>{"{DIR}", Dir.string()},
              std::pair<std::string, std::string>{"{AUTOSAVE}", AutoSave().string()}})
            for (size_t p = text.find(platz); p != std::string::npos; p = text.find(platz))
                text.replace(p, platz.size(), wert);
        return text;
    }
    // A file's bytes (empty when it cannot be read).
    static std::string Inhalt(const fs::path &datei) {
        std::ifstream in(datei, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The project without its first line (the file's name).
    std::string Projektbild() {
        const std::string show = Show();
        return show.substr(show.find('\n') + 1);
    }
    // The id the host gave the device it made at that address during a run.
    static std::string GemachteId(const std::string &ausgabe, const std::string &adresse) {
        const std::string marke = "made device " + adresse + " (id ";
        const size_t p = ausgabe.find(marke);
        if (p == std::string::npos)
            return {};
        const size_t anfang = p + marke.size();
        return ausgabe.substr(anfang, ausgabe.find(')', anfang) - anfang);
    }
    // The project file copied whole (as its connections see it; its id too).
    static void Kopiere(const fs::path &von, const fs::path &nach) {
        TProjectDatabase::Create(nach);
        TProjectDatabase(nach).Restore(*TProjectDatabase(von).TakeSnapshot());
    }
    // How many calls of that name the event makes on a copy of the project, with the failures
    // given injected first (each once): a failure of the name injected with passes that many
    // less one refuses its last call alone. The settings beside the program are as before.
    int Aufrufe(const fs::path &vorherDatei, const std::string &ereignis, const char *aufruf,
                const std::vector<std::string> &verweigert) {
        constexpr int64_t kViele = 1000000000;
        const fs::path projekt = Projekt;
        const fs::path ini = Dir / "pultor.ini";
        std::error_code ec;
        const bool mitIni = fs::exists(ini, ec);
        if (mitIni)
            fs::copy_file(ini, Dir / "pultor.ini.vorher", fs::copy_options::overwrite_existing);
        Projekt = Dir / "zaehlen.db";
        Kopiere(vorherDatei, Projekt);
        {
            TProjectDatabase db(Projekt);
            for (const std::string &v : verweigert)
                db.InjectFailure(v, 1);
            db.InjectFailure(aufruf, 1, std::nullopt, kViele);
        }
        Run({ereignis, "stop"});
        int64_t uebrig = kViele;
        for (const auto &f : TProjectDatabase(Projekt).Failures())
            if (f.call == aufruf)
                uebrig = f.passes;
        Projekt = projekt;
        fs::remove(Dir / "zaehlen.db", ec);
        if (mitIni)
            fs::rename(Dir / "pultor.ini.vorher", ini);
        else
            fs::remove(ini, ec);
        return static_cast<int>(kViele - uebrig);
    }
    static size_t Anzahl(const std::string &text, const std::string &teil) {
        size_t n = 0;
        for (size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1))
            ++n;
        return n;
    }

    fs::path Dir;
    fs::path Projekt;
};

} // namespace e2e
