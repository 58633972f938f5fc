// The main window's tree and window services, and the rebuild bracket over the project
// windows.
#include "TTestFormMain.h"
#include "deviceinstance/TDeviceInstanz.h"
#include "platform/objectbase/TDataBasis.h"
#include "shell/TBaumNeuaufbau.h"
#include "shell/TCtrlTree.h"
#include "shell/TDM.h"
#include "shell/TDrawGridSEView.h"
#include "shell/TFormVerw.h"
#include "shell/TTreeNode.h"
#include "shell/TTreeView.h"

#include <gtest/gtest.h>

TEST(FormMainBaum, WithoutAProjectWindowNothingIsDone) {
    TTestFormMain f;
    ASSERT_EQ(f.Main->GetActiveFormVerw(), nullptr);
    EXPECT_EQ(f.Main->GetActiveFormVerv(), nullptr);
    EXPECT_EQ(f.Main->GetSelTreeData(), nullptr);
    EXPECT_EQ(f.Main->GetGrpAdrOrdner(), nullptr);
    EXPECT_FALSE(f.Main->MakeNode(nullptr, nullptr));
    EXPECT_FALSE(f.Main->CheckGrpAdrOrdner());
    f.Main->DeactivateActiveGridCell();
    f.Main->AbgleichFormVerw(nullptr);
    TBaumNeuaufbau bracket(*f.Main, TBaumNeuaufbau::GitterLeeren);
    EXPECT_FALSE(bracket.Aktiv());
}

TEST(FormMainBaum, TheCopyDeviceStatusIsTheDataModules) {
    TTestFormMain f;
    for (bool status : {true, false}) {
        f.Main->SetStatusOnCopyDevice(status);
        EXPECT_EQ(f.DM->CopyDevice, status);
        EXPECT_EQ(f.Main->GetStatusOnCopyDevice(), status);
        EXPECT_EQ(f.Main->GetSonderzustand(), status);
    }
}

TEST(FormMainBaum, TheServicesWorkOnTheActiveWindow) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    TFormVerw *w = f.Main->GetActiveFormVerw();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(f.Main->GetActiveFormVerv(), w);
    TTreeNode *root = w->Tree->TopNode(0);
    ASSERT_NE(root, nullptr);
    w->Tree->setCurrentItem(root);
    EXPECT_EQ(f.Main->GetSelTreeData(), root->Data());
    EXPECT_EQ(f.Main->GetGrpAdrOrdner(), w->CtrlTree()->GrpAdrFolderNode());
    EXPECT_TRUE(f.Main->CheckGrpAdrOrdner());
}

// The editor opens with the tree's root selected and the root's first cell open (automatic
// field activation): the keys go where the highlight is, to the tree, not to the cell; also
// when the editor is opened again after it was left with the keys in the grid.
TEST(FormMainBaum, TheTreeHasTheKeysWhenTheEditorOpens) {
    TTestFormMain f;
    ASSERT_TRUE(f.DM->TableAutoCellActivate);
    for (const int mal : {1, 2}) {
        SCOPED_TRACE(mal);
        ASSERT_TRUE(f.Oeffne());
        TFormVerw *w = f.Main->GetActiveFormVerw();
        ASSERT_NE(w, nullptr);
        EXPECT_NE(w->GridView->EditorWidget(), nullptr);
        EXPECT_EQ(w->Tree->window()->focusWidget(), w->Tree);
        EXPECT_EQ(w->Tree->Selected(), w->Tree->TopNode(0));
        // Into the grid, and the editor left from there (every question answered Yes).
        w->GridView->setFocus();
        ASSERT_NE(w->Tree->window()->focusWidget(), w->Tree);
        for (int i = 0; i < 4; ++i)
            f.Boxen.Answer(IDYES);
        f.DM->Execute(TDM::ABeenden);
        ASSERT_FALSE(f.Zeilen.empty());
        ASSERT_EQ(f.Zeilen.back(), "ReturnToEts 1");
    }
}

TEST(FormMainBaum, TheBracketHoldsEveryTreeAndEmptiesTheActiveOne) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    TFormVerw *w = f.Main->GetActiveFormVerw();
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->Tree->topLevelItemCount(), 0);
    {
        TBaumNeuaufbau bracket(*f.Main, TBaumNeuaufbau::EditorAbbrechen);
        EXPECT_TRUE(bracket.Aktiv());
        for (TFormVerw *x : f.Main->FormVerwList())
            EXPECT_TRUE(x->CtrlTree()->IsUpdating());
        EXPECT_EQ(w->Tree->topLevelItemCount(), 0);
        // What is built inside is sorted once the bracket ends.
        w->InitData(f.Main->AktDevInst()->GetObjekte(), f.Main->GetHandle());
    }
    for (TFormVerw *x : f.Main->FormVerwList())
        EXPECT_FALSE(x->CtrlTree()->IsUpdating());
    EXPECT_GT(w->Tree->topLevelItemCount(), 0);
}

TEST(FormMainBaum, TheBracketEndsOnAnException) {
    TTestFormMain f;
    ASSERT_TRUE(f.Oeffne());
    TFormVerw *w = f.Main->GetActiveFormVerw();
    EXPECT_THROW(
        {
            TBaumNeuaufbau bracket(*f.Main, TBaumNeuaufbau::GitterLeeren);
            throw std::runtime_error("Abbruch");
        },
        std::runtime_error);
    EXPECT_FALSE(w->CtrlTree()->IsUpdating());
}
