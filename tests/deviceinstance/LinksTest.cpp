// Links between communication objects and group addresses, kept in step on the object and in
// the bus tool; the flags of a device object; the group-address dialog with a scripted choice.
#include "DeviceTestHilfen.h"
#include "foundation/SprTexte.h"
#include "platform/busobjects/RObjektFlag.h"
#include "platform/busobjects/TVumaGrpAdr.h"
#include "platform/bustool/TEts2Cdi.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/vcl/Exception.h"
#include "platform/win/CursorHourGlass.h"

namespace {

class Links : public TBusFixture {
protected:
    // Adresse hands back the sub-group id the tests link to, and the numeric address of 1/0/1
    // comes out as 0x0801. A missing object is only recorded here as a failure, so a test body can
    // still run with a null Object.
    Links() {
        Eins = Adresse(1, 0, 1);
        Zwei = Adresse(1, 0, 2);
        Object = MelderObjekt();
        EXPECT_NE(Object, nullptr);
    }
    // Sub-group ids of the object's links in the object's own order. A later test shows this is
    // newest first: links made for 1/0/1, 1/0/2 and 1/0/3 read back as 3, 2, 1.
    std::vector<long> LinkIds() {
        std::vector<long> ids;
        for (const auto &l : Object->GetSubGroupLinks())
            ids.push_back(l.SubGroupId);
        return ids;
    }
    // Counts the links the bus tool's database holds for the project's panel. This is the bus-tool
    // side, counted apart from the object's own list, so the tests can see the two sides drift
    // apart.
    size_t ProjektLinks() { return Db().Links(Dienste.Project().PanelId()).size(); }
    // Both ids are set in the constructor and stay 0 only until it runs.
    int32_t Eins = 0;
    int32_t Zwei = 0;
    // The fixture never deletes this pointer. It comes from MelderObjekt.
    TEtsObjekt *Object = nullptr;
};

// A link with the bus-tool flag set lands in three places: the object's link list (id and numeric
// address), the bus tool's link table, and the object's data record (Param14 holds the id, Param15
// the number). The cursor shows the hour-glass for the call and then returns to default.
TEST_F(Links, ALinkGoesIntoTheBusToolTheObjectAndItsRecord) {
    TCursorRecorder cursor;
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Object->GetHandle(), true));
    EXPECT_EQ(LinkIds(), std::vector<long>{Eins});
    // 0x0801 is 1/0/1 as a number. The next test class gets the same form, 0x0802, for 1/0/2.
    EXPECT_EQ(Object->GetSubGroupLinks()[0].GrpAdr, 0x0801);
    EXPECT_EQ(ProjektLinks(), 1u);
    EXPECT_EQ(Device->GetDatenSatz(Object)->Param14, Eins);
    EXPECT_EQ(Device->GetDatenSatz(Object)->Param15, 0x0801);
    TDataBasis *node = nullptr;
    // Finds the group-tree node behind the sub-group id. Its sub-address type is 0, which the
    // message calls the object's type.
    ASSERT_TRUE(Device->GetGrpAdrDataPointer(Eins, node));
    EXPECT_EQ(static_cast<TVumaGrpAdrSub *>(node)->GetSubAdrTyp(), 0) << "the object's type";
    EXPECT_EQ(cursor.Cursors(), (std::vector<TCursor>{crHourGlass, crDefault}));
    // The node the fake made for the object shows the linked icon.
    const TTreeNode *knoten = Dienste.GetNodeFromData(Object);
    // Both Image and Selected switch to the icon for an object with a group address.
    ASSERT_NE(knoten, nullptr);
    EXPECT_EQ(knoten->Image, TEtsObjekt::IconMitGrpAdr);
    EXPECT_EQ(knoten->Selected, TEtsObjekt::IconMitGrpAdr);
    // A successful link shows no message box.
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// The base body (the panel's own answers true here).
TEST_F(Links, ASubGroupHeldAlreadyGives9065WithoutABusToolCall) {
    // Calls the base-class body explicitly, which skips the panel's override. This first call
    // makes the link.
    ASSERT_TRUE(Device->TDeviceInstanz::LinkToSubGroup(Eins, Object->GetHandle(), true));
    Db().InjectFailure("CoLinkObjectToSubGroup", 1, -1);
    // Linking an id the object already holds fails with warning 9065 under caption 9066. The armed
    // failure is still listed afterwards, which per the message shows the bus tool was never
    // called.
    EXPECT_FALSE(Device->TDeviceInstanz::LinkToSubGroup(Eins, Object->GetHandle(), true));
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, SprText(9065));
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9066));
    EXPECT_EQ(Boxes.Boxes()[0].style, static_cast<unsigned>(MB_ICONWARNING));
    ASSERT_EQ(Db().Failures().size(), 1u) << "the bus tool was not called";
}

// One refusal case: the code the bus tool's link call returns and the text id of the box it should
// raise.
struct TAbsage {
    int antwort;
    int text;
};
// Runs the refusal test once for each TAbsage value.
class LinkAbsage : public Links, public ::testing::WithParamInterface<TAbsage> {};

// A refused link leaves no trace: the object holds no link and Param14 stays 0. The cursor ends at
// default even though the call failed.
TEST_P(LinkAbsage, LeavesTheObjectAndItsRecordAsTheyWere) {
    Db().InjectFailure("CoLinkObjectToSubGroup", 1, GetParam().antwort);
    TCursorRecorder cursor;
    EXPECT_FALSE(Device->LinkToSubGroup(Eins, Object->GetHandle(), true));
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, SprText(GetParam().text));
    EXPECT_EQ(Boxes.Boxes()[0].caption, SprText(9066));
    EXPECT_TRUE(LinkIds().empty());
    EXPECT_EQ(Device->GetDatenSatz(Object)->Param14, 0);
    EXPECT_EQ(cursor.Cursors().back(), crDefault) << "the cursor is back after the refusal";
}

// A return of -1 gives text 9044 and -2 gives 9067, both under caption 9066.
INSTANTIATE_TEST_SUITE_P(Antworten, LinkAbsage,
                         ::testing::Values(TAbsage{-1, 9044}, TAbsage{-2, 9067}));

// Three bad inputs, each checked on its own. They are an unknown object handle, a sub-group id
// with no tree node, and handle 3, which is rejected as an invalid data pointer. Every box carries
// the caption of TDeviceInstanz::LinkToSubGroup.
TEST_F(Links, BadArgumentsAreReportedAndLinkNothing) {
    struct TFall {
        long sub;
        int handle;
        const char *text;
    };
    for (const TFall &f :
         {TFall{Eins, 999, "Object not found.\nAbort function"},
          TFall{424242, Object->GetHandle(), "Group Address not found.\nAbort function"},
          TFall{Eins, 3, "Invalid DataPointer"}}) {
        // Cleared for each case so that the box count belongs to that case alone.
        Boxes.Clear();
        EXPECT_FALSE(Device->LinkToSubGroup(f.sub, f.handle, true));
        ASSERT_EQ(Boxes.Boxes().size(), 1u);
        EXPECT_EQ(Boxes.Boxes()[0].text, f.text);
        EXPECT_EQ(Boxes.Boxes()[0].caption, "Error: TDeviceInstanz::LinkToSubGroup");
    }
    // None of the failed cases added anything to the bus tool's table.
    EXPECT_EQ(ProjektLinks(), 0u);
}

// With the flag false the bus tool is left alone: the object shows the link while the bus tool's
// table stays empty.
TEST_F(Links, WithoutTheBusToolFlagOnlyTheObjectTakesTheLink) {
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Object->GetHandle(), false));
    EXPECT_EQ(LinkIds(), std::vector<long>{Eins});
    EXPECT_EQ(ProjektLinks(), 0u);
}

// UnLinkFromSubGroup takes the device object id, not the handle. Even for a link the bus tool
// never had, it answers true, clears Param14 and puts the icon without a group address back.
TEST_F(Links, AnUnlinkTheBusToolDoesNotKnowStillRemovesTheLocalLink) {
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Object->GetHandle(), false));
    EXPECT_TRUE(Device->UnLinkFromSubGroup(Eins, Object->GetDeviceObjectId()));
    EXPECT_TRUE(LinkIds().empty());
    EXPECT_EQ(Device->GetDatenSatz(Object)->Param14, 0) << "the record no longer carries it";
    EXPECT_EQ(Dienste.GetNodeFromData(Object)->Image, TEtsObjekt::IconOhneGrpAdr);
}

// When the bus tool refuses the unlink, the call answers false but still drops the object's link.
// The two sides are then out of step: the bus tool still counts one link.
TEST_F(Links, ARefusedUnlinkAnswersFalseAndStillRemovesTheLocalLink) {
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Object->GetHandle(), true));
    Db().InjectFailure("CoUnlinkObjectFromSubGroup", 1);
    EXPECT_FALSE(Device->UnLinkFromSubGroup(Eins, Object->GetDeviceObjectId()));
    EXPECT_TRUE(LinkIds().empty());
    EXPECT_EQ(ProjektLinks(), 1u);
}

// The second link does not fit in the object's record and goes into a chained record reached
// through Next. CheckObjectVerbunden answers 1 while links exist.
TEST_F(Links, UnLinkAllRemovesEveryLinkAndTheChainedRecords) {
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Object->GetHandle(), true));
    ASSERT_TRUE(Device->LinkToSubGroup(Zwei, Object->GetHandle(), true));
    const int next = Device->GetDatenSatz(Object)->Next;
    EXPECT_GT(next, 0) << "the second link sits in a chained record";
    EXPECT_EQ(Device->CheckObjectVerbunden(Object), 1);
    // Only the unlinks go to the bus tool: no link on its way out is made the sending one.
    Db().InjectFailure("CoLinkObjectToSubGroup", 1, -1);
    // UnLinkAllSubGroups answers 1, removes both links on both sides and resets Next to 0. The
    // link failure armed beforehand is still pending afterwards, so no link call was made while
    // the links were removed.
    EXPECT_EQ(Device->UnLinkAllSubGroups(Object), 1);
    EXPECT_EQ(Device->CheckObjectVerbunden(Object), 0);
    EXPECT_EQ(ProjektLinks(), 0u);
    EXPECT_EQ(Device->GetDatenSatz(Object)->Next, 0);
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_EQ(Db().Failures().size(), 1u) << "no link was asked for";
    // Drops the unused failure so it cannot change the calls below.
    Db().ClearFailures();
    // Melder() is not a communication object, as the message says. Unlinking everything from it
    // answers 0, and asking whether it is linked throws.
    EXPECT_EQ(Device->UnLinkAllSubGroups(Melder()), 0) << "no communication object";
    EXPECT_THROW(Device->CheckObjectVerbunden(Melder()), Exception);
}

// Both lookups answer only for sub groups. For 1/0/2 they give the text "1/0/2" and the number
// 0x0802.
TEST_F(Links, TheGroupAddressOfASubGroupOnly) {
    ASSERT_NE(Device->GetGrpAdrOrdner(), nullptr);
    AnsiString text = "unberuehrt";
    int zahl = -1;
    EXPECT_TRUE(Device->GetGrpAdrNr(Zwei, text));
    EXPECT_EQ(text, "1/0/2");
    EXPECT_TRUE(Device->GetGrpAdrNrAsZahl(Zwei, zahl));
    EXPECT_EQ(zahl, 0x0802);
    // Every middle group in the middle-group map is refused, and the text passed in is left
    // untouched.
    for (const auto &[id, node] : Device->GetMidSubGroups())
        if (node->GetTyp() == TVumaGrpAdrMiddle::Typ) {
            text = "unberuehrt";
            EXPECT_FALSE(Device->GetGrpAdrNr(id, text));
            EXPECT_EQ(text, "unberuehrt");
            EXPECT_FALSE(Device->GetGrpAdrNrAsZahl(id, zahl));
        }
    // A main-group id is refused because main groups are not in the sub-group map. An unknown id
    // is refused as well.
    const int32_t main = Device->GetMainGroups().begin()->first;
    EXPECT_FALSE(Device->GetGrpAdrNr(main, text)) << "main groups are not in the sub-group map";
    EXPECT_FALSE(Device->GetGrpAdrNr(999999, text));
}

// Object numbers start at 0. The only communication object here has number 0, so number 1 gives
// null, and so does an unknown device object id.
TEST_F(Links, TheObjectsByDeviceObjectIdAndByNumber) {
    EXPECT_EQ(Device->GetObjectFromDeviceObjectId(Object->GetDeviceObjectId()), Object);
    EXPECT_EQ(Device->GetObjectFromObjectNr(0), Object);
    EXPECT_EQ(Device->GetObjectFromObjectNr(1), nullptr);
    EXPECT_EQ(Device->GetObjectFromDeviceObjectId(-7), nullptr);
}

// Flags: write each kind, compare it both ways.
struct TFlagFall {
    // Kind number written into the request for this case.
    int32_t kind;
    TEtsObjectFlags flag;
};
// Parameterised over the flag kinds 0 to 4.
class Flags : public Links, public ::testing::WithParamInterface<TFlagFall> {};

// Writes 1, 0 and 1 in turn. After each write the compare accepts the written value and rejects
// its negation, so every kind is seen changing both ways.
TEST_P(Flags, AreWrittenAndCompared) {
    RObjektFlag request;
    request.DeviceObjectId = static_cast<int32_t>(Object->GetDeviceObjectId());
    request.Kind = GetParam().kind;
    for (const int32_t value : {1, 0, 1}) {
        request.Value = value;
        EXPECT_TRUE(Device->ChangeObjektFlag(request));
        EXPECT_TRUE(Device->CheckObjektFlag(request));
        // !value turns 1 into 0 and 0 into 1.
        request.Value = !value;
        EXPECT_FALSE(Device->CheckObjektFlag(request));
    }
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// Kinds 0 to 4, each paired in order with one of the five ETS flag constants.
INSTANTIATE_TEST_SUITE_P(Arten, Flags,
                         ::testing::Values(TFlagFall{0, ETS_FLAG_COMM}, TFlagFall{1, ETS_FLAG_READ},
                                           TFlagFall{2, ETS_FLAG_WRITE},
                                           TFlagFall{3, ETS_FLAG_TRANS},
                                           TFlagFall{4, ETS_FLAG_UPDATE}));

// Kind 5 (Keins) is accepted by ChangeObjektFlag without a database call. The armed failure of the
// comm-flag setter would otherwise make the change fail. CheckObjektFlag, however, throws "unknown
// flag: 5" and shows the same text in a box.
TEST_F(Links, FlagKind5IsWrittenWithoutACallAndCannotBeCompared) {
    RObjektFlag request;
    request.DeviceObjectId = static_cast<int32_t>(Object->GetDeviceObjectId());
    request.Kind = RObjektFlag::Keins;
    Db().InjectFailure("SqlSetDeviceObjectCommFlag", 1);
    EXPECT_TRUE(Device->ChangeObjektFlag(request));
    EXPECT_TRUE(Boxes.Boxes().empty());
    // try/catch is used instead of EXPECT_THROW so that the exception's message can be checked.
    try {
        Device->CheckObjektFlag(request);
        ADD_FAILURE() << "kind 5 is not compared";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, "unknown flag: 5");
    }
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, "unknown flag: 5");
    EXPECT_EQ(Boxes.Boxes()[0].caption, "Error: TDeviceInstanz::CheckObjektFlag");
}

// For an unknown device object id, the change fails with the box "Setting flag: 1". An unknown
// kind such as 9 fails too. A compare on the unknown object shows the data-access error and then
// throws.
TEST_F(Links, FlagFailuresAreReported) {
    RObjektFlag request;
    request.DeviceObjectId = 987654;
    request.Kind = RObjektFlag::Lesen;
    request.Value = 1;
    EXPECT_FALSE(Device->ChangeObjektFlag(request));
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, "Setting flag: 1");
    EXPECT_EQ(Boxes.Boxes()[0].caption, "Error: TDeviceInstanz::ChangeObjektFlag");
    Boxes.Clear();
    request.Kind = 9;
    EXPECT_FALSE(Device->ChangeObjektFlag(request)) << "an unknown kind is a failure";
    Boxes.Clear();
    request.Kind = RObjektFlag::Lesen;
    EXPECT_THROW(Device->CheckObjektFlag(request), Exception);
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
    EXPECT_EQ(Boxes.Boxes()[0].text, "DAL_ERR: DalGetDeviceObjectData");
}

// The message answers 0 and shows the failure when the compare throws.
TEST_F(Links, TheFlagMessageShowsAnExceptionAndAnswers0) {
    // Kind 5 passes the change but throws in the compare.
    RObjektFlag request;
    request.DeviceObjectId = static_cast<int32_t>(Object->GetDeviceObjectId());
    request.Kind = RObjektFlag::Keins;
    // With true, the message also runs the compare. It answers 0 and adds a second box holding
    // text 9128, a blank line and the exception text, after the box CheckObjektFlag shows itself.
    EXPECT_EQ(AzMsg::Send(Dienste.GetHandle(), AzMsg::ObjektFlag{true, &request}), 0);
    ASSERT_EQ(Boxes.Boxes().size(), 2u);
    EXPECT_EQ(Boxes.Boxes()[1].text, SprText(9128) + "\n\nunknown flag: 5");
    EXPECT_EQ(Boxes.Boxes()[1].caption, SprText(9041));
    EXPECT_EQ(Boxes.Boxes()[1].style, static_cast<unsigned>(MB_ICONWARNING));
    // With false the message only changes the flag, which kind 5 accepts, so it answers 1.
    EXPECT_EQ(AzMsg::Send(Dienste.GetHandle(), AzMsg::ObjektFlag{false, &request}), 1);
}

// The link message links with the bus tool too, as the bus tool's count shows. The unlink message
// takes the device object id. Both answer 1.
TEST_F(Links, TheLinkMessagesCarrySubGroupAndObject) {
    EXPECT_EQ(AzMsg::Send(Dienste.GetHandle(), AzMsg::LinkToSubGroup{Eins, Object->GetHandle()}),
              1);
    EXPECT_EQ(ProjektLinks(), 1u);
    EXPECT_EQ(AzMsg::Send(Dienste.GetHandle(),
                          AzMsg::UnLinkFromSubGroup{Eins, Object->GetDeviceObjectId()}),
              1);
    EXPECT_EQ(ProjektLinks(), 0u);
    EXPECT_TRUE(LinkIds().empty());
}

// The dialog: what it is offered, cancel, and a choice that adds one address and drops one.
class Dialog : public Links {
protected:
    // Sub-group ids offered in the last dialog call that the fake dialog recorded.
    std::vector<long> Angebot() { return Dienste.Dialoge.SelGrpAddrAufrufe.back().Offered; }
};

// The object holds 1/0/1, another object holds 1/0/2, and 1/0/3 is free. With one selectable
// address, the offer is the object's own address plus the free one, without 1/0/2.
TEST_F(Dialog, AnObjectWithOneAddressIsOfferedFreeSubGroupsAndItsOwn) {
    const int32_t drei = Adresse(1, 0, 3);
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Object->GetHandle(), true));
    // Another object holds 1/0/2.
    std::unique_ptr<TDataBasis> other = std::make_unique<TEtsObjekt>(
        nullptr, 1, 3, "Anderes", -1, -1, 7, -1, -1, -1, 0, 1, 2, 0, 77);
    // Linked on the other object only (flag false), so the bus tool does not hold this link.
    static_cast<TEtsObjekt *>(other.get())->AddSubGroupLink(Zwei, 0x0802, false);
    // Adds the other object to the device's list, so the dialog sees 1/0/2 as taken.
    ASSERT_TRUE(Device->SetPointer2List(other));
    Object->SetNumberSelectableGrpAdr(1);
    EXPECT_TRUE(Device->OpenDlgGrpAdrToObject(Object));
    ASSERT_EQ(Dienste.Dialoge.SelGrpAddrAufrufe.size(), 1u);
    EXPECT_EQ(Angebot(), (std::vector<long>{Eins, drei}));
    const auto &aufruf = Dienste.Dialoge.SelGrpAddrAufrufe.back();
    // The call passes three address levels, the object, its one link, the group-address folder as
    // reader and the device itself.
    EXPECT_EQ(aufruf.Levels, 3);
    EXPECT_EQ(aufruf.Object, Object);
    EXPECT_EQ(aufruf.Links.size(), 1u);
    EXPECT_EQ(aufruf.Reader, Device->GetGrpAdrOrdner());
    EXPECT_EQ(aufruf.Device, Device.get());

    // With three selectable addresses, 1/0/2 is offered too, even though the other object holds
    // it.
    Object->SetNumberSelectableGrpAdr(3);
    EXPECT_TRUE(Device->OpenDlgGrpAdrToObject(Object));
    EXPECT_EQ(Angebot(), (std::vector<long>{Eins, Zwei, drei})) << "no detector uses any";
}

// The script replaces the list with 1/0/2 but returns 2, which is not OK, so neither side changes.
TEST_F(Dialog, CancelChangesNothing) {
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Object->GetHandle(), true));
    Dienste.Dialoge.SelGrpAddrSkript = [&](std::vector<TObjektBasis::RecGrpAdrId> &links) {
        links.clear();
        links.push_back({Zwei, 0x0802});
        return 2;
    };
    EXPECT_TRUE(Device->OpenDlgGrpAdrToObject(Object));
    EXPECT_EQ(LinkIds(), std::vector<long>{Eins});
    EXPECT_EQ(ProjektLinks(), 1u);
}

// A return of 1 applies the list on both sides: 1/0/2 is linked and 1/0/1 unlinked. Param14
// follows the new link, and an UpdateTreeNames message is posted.
TEST_F(Dialog, OkAddsTheChosenAndDropsTheDeselected) {
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Object->GetHandle(), true));
    Dienste.Dialoge.SelGrpAddrSkript = [&](std::vector<TObjektBasis::RecGrpAdrId> &links) {
        links.clear();
        links.push_back({Zwei, 0x0802});
        return 1;
    };
    Dienste.ClearCalls();
    EXPECT_TRUE(Device->OpenDlgGrpAdrToObject(Object));
    EXPECT_EQ(LinkIds(), std::vector<long>{Zwei});
    const auto links = Db().Links(Dienste.Project().PanelId());
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].groupAddress, 0x0802);
    EXPECT_EQ(Device->GetDatenSatz(Object)->Param14, Zwei);
    // The message is posted, not sent, so it shows up as the last call only once delivered.
    DeliverPostedMessages();
    EXPECT_EQ(Dienste.Calls().back(), std::to_string(AzMsg::UpdateTreeNames::Id));
}

// The address dropped is the one the object sends on: the next one, now first in its links,
// sends in the bus tool too, and the next load, which puts the bus tool's sending link first,
// keeps it first.
TEST_F(Dialog, DroppingTheSendingAddressLeavesTheNextOneSendingInTheBusToolToo) {
    // Three links made in order 1, 2, 3 sit newest first. The bus tool marks the first of them,
    // 0x0803, as the sending link.
    const int32_t drei = Adresse(1, 0, 3);
    Object->SetNumberSelectableGrpAdr(3);
    for (const int32_t id : {Eins, Zwei, drei})
        ASSERT_TRUE(Device->LinkToSubGroup(id, Object->GetHandle(), true));
    ASSERT_EQ(LinkIds(), (std::vector<long>{drei, Zwei, Eins}));
    // Numeric addresses of every bus-tool link flagged as sending.
    const auto sendend = [&] {
        std::vector<int> worte;
        for (const TLinkRow &l : Db().Links(Dienste.Project().PanelId()))
            if (l.sending)
                worte.push_back(l.groupAddress);
        return worte;
    };
    ASSERT_EQ(sendend(), std::vector<int>{0x0803});
    // The choice drops 1/0/3, the sending address, and keeps 1/0/2 then 1/0/1.
    Dienste.Dialoge.SelGrpAddrSkript = [&](std::vector<TObjektBasis::RecGrpAdrId> &links) {
        links = {{Zwei, 0x0802}, {Eins, 0x0801}};
        return 1;
    };
    ASSERT_TRUE(Device->OpenDlgGrpAdrToObject(Object));
    EXPECT_EQ(LinkIds(), (std::vector<long>{Zwei, Eins}));
    EXPECT_EQ(Device->GetDatenSatz(Object)->Param14, Zwei) << "first in the record";
    EXPECT_EQ(sendend(), std::vector<int>{0x0802}) << "the bus tool sends on the first";
    // Reloads the links from the bus tool, which puts its sending link first; that is still 1/0/2.
    ASSERT_TRUE(Device->UpdateObjectAssociations());
    EXPECT_EQ(LinkIds(), (std::vector<long>{Zwei, Eins})) << "a load keeps the sending one first";
    // Dropping the last address leaves none to send on.
    Dienste.Dialoge.SelGrpAddrSkript = [&](std::vector<TObjektBasis::RecGrpAdrId> &links) {
        links.clear();
        return 1;
    };
    // OK with an empty list unlinks everything on both sides and shows no box.
    ASSERT_TRUE(Device->OpenDlgGrpAdrToObject(Object));
    EXPECT_TRUE(LinkIds().empty());
    EXPECT_EQ(ProjektLinks(), 0u);
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// The bus tool refuses the new link, so the call answers false before it removes the old one.
TEST_F(Dialog, ALinkThatFailsEndsWithFalseAndKeepsTheOldLinks) {
    ASSERT_TRUE(Device->LinkToSubGroup(Eins, Object->GetHandle(), true));
    Dienste.Dialoge.SelGrpAddrSkript = [&](std::vector<TObjektBasis::RecGrpAdrId> &links) {
        links = {{Zwei, 0x0802}};
        return 1;
    };
    Db().InjectFailure("CoLinkObjectToSubGroup", 1, -1);
    EXPECT_FALSE(Device->OpenDlgGrpAdrToObject(Object));
    EXPECT_EQ(LinkIds(), std::vector<long>{Eins}) << "the deselection is skipped";
}

// The group tree cannot be read: the dialog still opens, empty, without a box. It then shows
// neither addresses to choose nor the object's links, and its search adds none: it can only be
// cancelled, or closed with OK handing back no address. Neither changes the object's links, the
// ones the dialog could not show included, nor asks the bus tool for any change.
TEST_F(Dialog, WhenTheGroupTreeCannotBeReadTheDialogOpensEmpty) {
    // One case of an unreadable tree: the dialog's return code, the links set up beforehand and
    // whether the bus tool refuses changes.
    struct TFall {
        const char *Name;
        int Ergebnis;             // of the dialog: 1 OK, 3 cancel (also its close button)
        std::vector<long> Vorher; // the object's links before (1 Eins, 2 Zwei)
        bool Verweigert;          // the bus tool refuses every link and unlink
    };
    const TFall faelle[] = {
        {"cancel", 3, {1}, false},
        {"OK with nothing shown", 1, {1}, false},
        {"OK with nothing shown, two links", 1, {1, 2}, false},
        {"OK with nothing shown, the bus tool refusing changes", 1, {1, 2}, true},
    };
    // Turns the case numbers 1 and 2 into the ids Eins and Zwei.
    const auto ids = [&](const std::vector<long> &nummern) {
        std::vector<long> out;
        for (long n : nummern)
            out.push_back(n == 1 ? Eins : Zwei);
        return out;
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        // Unlinks whatever the previous case left, so each case starts from exactly its own Vorher
        // links.
        for (long id : LinkIds())
            ASSERT_TRUE(Device->UnLinkFromSubGroup(id, Object->GetDeviceObjectId()));
        for (long id : ids(f.Vorher))
            ASSERT_TRUE(Device->LinkToSubGroup(id, Object->GetHandle(), true));
        const std::vector<long> vorher = LinkIds();
        // The tree is dropped by a failed read, and the dialog's own read fails too.
        Db().InjectFailure("TEtsGruppenAdressen::Einlesen", 2);
        // The first of the two armed read failures makes this read answer false and drop the tree.
        // The second is left for the dialog's own read.
        ASSERT_FALSE(Device->GetGrpAdrFromServer());
        // Forgets the calls of earlier cases, so the count below belongs to this case.
        Dienste.Dialoge.SelGrpAddrAufrufe.clear();
        Dienste.Dialoge.SelGrpAddrSkript = [&](std::vector<TObjektBasis::RecGrpAdrId> &links) {
            // What the empty dialog's OK hands back: the addresses of its empty right list.
            links.clear();
            return f.Ergebnis;
        };
        if (f.Verweigert) {
            Db().InjectFailure("CoLinkObjectToSubGroup", 1, -1);
            Db().InjectFailure("CoUnlinkObjectFromSubGroup", 1, -1);
        }
        Boxes.Clear();
        // The dialog answers true in every case, even with nothing to show.
        EXPECT_TRUE(Device->OpenDlgGrpAdrToObject(Object));
        // Drops leftover failures, including refusals that were never used, so they cannot reach
        // the next case.
        Db().ClearFailures();
        ASSERT_EQ(Dienste.Dialoge.SelGrpAddrAufrufe.size(), 1u);
        const auto &aufruf = Dienste.Dialoge.SelGrpAddrAufrufe.back();
        // With no tree there is no reader and nothing is offered. The links shown still equal the
        // object's links.
        EXPECT_EQ(aufruf.Reader, nullptr);
        EXPECT_TRUE(aufruf.Offered.empty());
        std::vector<long> gezeigt;
        for (const auto &link : aufruf.Links)
            gezeigt.push_back(link.SubGroupId);
        EXPECT_EQ(gezeigt, vorher) << "the object's links as they are";
        EXPECT_EQ(LinkIds(), vorher);
        // The bus tool holds as many links as the case set up, so no change reached it.
        EXPECT_EQ(ProjektLinks(), f.Vorher.size()) << "the bus tool holds the same";
        EXPECT_TRUE(Boxes.Boxes().empty());
    }
}

// Melder() is not a communication object: the call answers false, opens no dialog and shows one
// box.
TEST_F(Dialog, OnlyACommunicationObjectGetsTheDialog) {
    EXPECT_FALSE(Device->OpenDlgGrpAdrToObject(Melder()));
    EXPECT_TRUE(Dienste.Dialoge.SelGrpAddrAufrufe.empty());
    ASSERT_EQ(Boxes.Boxes().size(), 1u);
}

} // namespace
