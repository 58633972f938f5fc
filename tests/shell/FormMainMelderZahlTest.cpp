// The detector counts in the real main window with the real count dialog: on a new panel
// (four detectors and the wired input) and on the demo panel rebuilt from its memory, which
// holds no configuration and so gives no wired input. The status bar, the dialog's upper
// bound and the limit count the numbered detectors only, 160 at most.
#include "TTestFormMain.h"
#include "TestHilfen.h"

#include "deviceinstance/TDeviceInstanzAz.h"
#include "deviceinstance/dialogs/TDeviceDialogeQt.h"
#include "deviceinstance/dialogs/TDlgMelderHinzufuegen.h"
#include "foundation/SprTexte.h"
#include "objectmodel/AzMelderParameter.h"
#include "objectmodel/TAzMelder.h"
#include "shell/TDM.h"
#include "shell/TFormVerw.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <memory>
#include <string>

namespace {

// The fire area: a folder both panels have.
constexpr int kFeuer = 6123;

class FormMainMelderZahl : public ::testing::Test {
protected:
    // The editor open on the demo panel, rebuilt from its memory when asked.
    void Oeffne(bool rekonstruiert) {
        ASSERT_TRUE(H->Oeffne());
        if (rekonstruiert) {
            ASSERT_TRUE(H->DM->Execute(TDM::AReconstructDevice));
            DeliverPostedMessages();
        }
        W = H->Main->GetActiveFormVerw();
        ASSERT_NE(W, nullptr);
        W->FormActivate();
        DeliverPostedMessages();
        Device = dynamic_cast<TDeviceInstanzAz *>(H->Main->AktDevInst());
        ASSERT_NE(Device, nullptr);
        H->Main->SetDeviceDialoge(std::make_unique<TDeviceDialogeQt>(H->Main.get()));
        H->Boxen.Clear();
    }
    // In use and free, as the status bar shows them.
    std::pair<std::string, std::string> Statusleiste() const {
        return {H->Main->StatusPanels[2]->text().toStdString(),
                H->Main->StatusPanels[3]->text().toStdString()};
    }
    // Adds as many detectors as asked under the fire area through the count dialog; its
    // upper bound (-1 when it did not show).
    int Hinzufuegen(int anzahl) {
        TTreeNode *bereich = KnotenTyp(W->Tree, kFeuer);
        EXPECT_NE(bereich, nullptr);
        if (!bereich)
            return -1;
        W->Tree->setCurrentItem(bereich);
        DeliverPostedMessages();
        int maximum = -1;
        TModalDriverScope driver([&](TModalDialog &d) {
            auto *dialog = dynamic_cast<TDlgMelderHinzufuegen *>(&d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            maximum = dialog->SpinEditAnzahlMelder->maximum();
            dialog->SpinEditAnzahlMelder->setValue(anzahl);
            dialog->BtnOk->click();
            return dialog->ModalResult();
        });
        EXPECT_TRUE(H->DM->Execute(TDM::AMelderHinzufuegen));
        DeliverPostedMessages();
        return maximum;
    }

    std::unique_ptr<TTestFormMain> H;
    TFormVerw *W = nullptr;
    TDeviceInstanzAz *Device = nullptr;
};

TEST_F(FormMainMelderZahl, TheCountsLeaveOutOnlyAWiredInputThatIsThere) {
    struct TFall {
        const char *Name;
        bool Rekonstruiert;
        int Nummeriert; // numbered detectors at the start
    };
    for (const TFall fall : {TFall{"new panel", false, 4}, TFall{"rebuilt panel", true, 0}}) {
        SCOPED_TRACE(fall.Name);
        Device = nullptr;
        W = nullptr;
        H.reset();
        H = std::make_unique<TTestFormMain>();
        Oeffne(fall.Rekonstruiert);
        ASSERT_EQ(Device->GetPointerVerdrahteterMelder() == nullptr, fall.Rekonstruiert);
        const int frei = 160 - fall.Nummeriert;
        EXPECT_EQ(Statusleiste(),
                  std::make_pair(std::to_string(fall.Nummeriert), std::to_string(frei)));

        EXPECT_EQ(Hinzufuegen(24), frei) << "the dialog offers what is free";
        EXPECT_EQ(Statusleiste(),
                  std::make_pair(std::to_string(fall.Nummeriert + 24), std::to_string(frei - 24)));
        // Every free number can be taken, and then none is left.
        EXPECT_EQ(Hinzufuegen(frei - 24), frei - 24);
        EXPECT_EQ(Statusleiste(), std::make_pair(std::string("160"), std::string("0")));
        EXPECT_NE(Device->GetPointerInstMelder(160), nullptr);
        EXPECT_TRUE(H->Boxen.Boxes().empty()) << (H->BoxTexte().empty() ? "" : H->BoxTexte()[0]);
        TTreeNode *bereich = KnotenTyp(W->Tree, kFeuer);
        ASSERT_NE(bereich, nullptr);
        EXPECT_FALSE(Device->CreateAzMelder(H->Main->GetHandle(), bereich->Data(), true,
                                            T_DB_EnumAzMelder::eFeuermelder));
        ASSERT_EQ(H->BoxTexte().size(), 1u);
        EXPECT_EQ(H->Boxen.Boxes()[0].text, SprText(9006));
        EXPECT_EQ(Statusleiste(), std::make_pair(std::string("160"), std::string("0")));
    }
}

} // namespace
