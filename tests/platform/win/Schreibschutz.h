// A file made read-only, for the tests of what a program does when its settings file can be read
// but not written: for this process and every program it starts from now on, also when the tests
// run as root, whom permissions do not stop. As root the file is bind-mounted read-only over
// itself in a mount namespace of the process's own (made once, its mounts kept from the
// machine's); else its write permissions are taken away. Undone when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class TSchreibschutz {
public:
    explicit TSchreibschutz(std::filesystem::path datei) : FDatei(std::move(datei)) {
        if (geteuid() != 0) {
            std::error_code ec;
            FRechte = std::filesystem::status(FDatei, ec).permissions();
            std::filesystem::permissions(FDatei,
                                         std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove, ec);
            FArt = ec ? TArt::Keine : TArt::Rechte;
            if (ec)
                Fehler = "chmod: " + ec.message();
            return;
        }
        if (!EigenerNamensraum()) {
            Fehler = "no mount namespace of its own (unshare needs CAP_SYS_ADMIN)";
            return;
        }
        const char *pfad = FDatei.c_str();
        if (mount(pfad, pfad, nullptr, MS_BIND, nullptr) != 0) {
            Fehler = "bind mount failed";
            return;
        }
        FArt = TArt::Einhaengung;
        if (mount(pfad, pfad, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            Fehler = "read-only remount failed";
    }
    ~TSchreibschutz() {
        std::error_code ec;
        if (FArt == TArt::Rechte)
            std::filesystem::permissions(FDatei, FRechte, ec);
        else if (FArt == TArt::Einhaengung)
            umount2(FDatei.c_str(), MNT_DETACH);
    }
    TSchreibschutz(const TSchreibschutz &) = delete;
    TSchreibschutz &operator=(const TSchreibschutz &) = delete;
    // Empty when the file is read-only now.
    std::string Fehler;

private:
    // The process's own mount namespace, whose mounts do not reach the machine's.
    static bool EigenerNamensraum() {
        static const bool eigener = [] {
            return unshare(CLONE_NEWNS) == 0 &&
                   mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }();
        return eigener;
    }
    enum class TArt { Keine, Rechte, Einhaengung };
    std::filesystem::path FDatei;
    std::filesystem::perms FRechte = std::filesystem::perms::none;
    TArt FArt = TArt::Keine;
};
