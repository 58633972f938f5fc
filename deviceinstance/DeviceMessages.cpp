/*
 * Answers the window messages that other parts of the program send to a device instance. Dispatch
 * looks the message id up in a fixed table and hands wParam and lParam to that message's decoder.
 * Each decoder calls one TDeviceInstanz operation through AzMsg::Answer. A message that is in the
 * table is claimed even without a device, and then answers 0. Unknown ids, and ProgressAbbruch
 * codes other than the stop for adding detectors, return false so the caller handles them itself.
 */
#include "deviceinstance/DeviceMessages.h"

#include "deviceinstance/TDeviceInstanz.h"
#include "deviceinstance/TFormMainDienste.h"
#include "foundation/SprTexte.h"
#include "platform/busobjects/RObjektFlag.h"
#include "platform/log/Log.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/win/MessageBox.h"

#include <exception>

namespace {

// One decoder per message: the message's codec unpacks wParam and lParam, the instance
// answers, the codec packs the result.
LRESULT GetDataPointer(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GetDataPointer>(wParam, lParam, [&](const auto &m) {
        // Starts null, so the answer is null when the look-up leaves it untouched.
        TDataBasis *object = nullptr;
        device.GetDataPointer(m.Handle, object);
        return object;
    });
}

LRESULT GetDatenSatz(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GetDatenSatz>(wParam, lParam, [&](const auto &m) {
        // GetDatenSatz makes a missing record, so this answer is never null.
        return device.GetDatenSatz(m.System, m.Parent, m.Handle);
    });
}

LRESULT DeleteNextDatenSatz(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::DeleteNextDatenSatz>(wParam, lParam, [&](const auto &m) {
        // The message's Handle goes in as the parent and Next as the chain's first handle, so the
        // chain under that parent is deleted from Next on.
        device.DeleteNextDatenSatz(m.System, m.Handle, m.Next);
    });
}

// The objects read and walk their records' chains with it: a record made here for a handle of
// another system, or of none, would be stored with the next block beside the records read.
LRESULT GetDatenSatzSystem(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GetDatenSatzSystem>(wParam, lParam, [&](const auto &m) {
        // Parent -1 searches under any parent of the system, and FindDatenSatz gives null instead
        // of making a record.
        return device.FindDatenSatz(m.System, -1, m.Handle);
    });
}

LRESULT DeviceRequest(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::DeviceRequest>(wParam, lParam, [&](const auto &m) {
        // The window argument is always 0 for requests that come in as messages.
        return static_cast<LRESULT>(device.UserDeviceMessage(0, m.Request));
    });
}

LRESULT DeviceRequest2(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::DeviceRequest2>(wParam, lParam, [&](const auto &m) {
        return static_cast<LRESULT>(device.UserDeviceMessage2(0, m.Request));
    });
}

LRESULT GetDeviceParam(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GetDeviceParam>(
        wParam, lParam, [&](const auto &) { return device.GetEtsDeviceParam(); });
}

LRESULT UserObjectMessage(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::UserObjectMessage>(wParam, lParam, [&](const auto &m) {
        // The answer is cut to one byte: 257 from the instance answers 1.
        const auto result = static_cast<uint8_t>(
            device.UserObjectMessage(static_cast<int>(m.W), static_cast<int>(m.L)));
        // The active project window's tree names and icons are renewed only when both the main
        // window and an active project window exist.
        if (TFormMainDienste *main = device.GetFormMain())
            if (TFormVerwDienste *verw = main->GetActiveFormVerv())
                verw->UpdateTreeNamesAndIcon();
        return static_cast<LRESULT>(result);
    });
}

LRESULT LinkToSubGroup(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::LinkToSubGroup>(wParam, lParam, [&](const auto &m) {
        // inEts is true, so the link is made through the bus tool.
        return static_cast<LRESULT>(device.LinkToSubGroup(m.SubGroupId, m.Handle, true));
    });
}

LRESULT UnLinkFromSubGroup(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::UnLinkFromSubGroup>(wParam, lParam, [&](const auto &m) {
        return static_cast<LRESULT>(device.UnLinkFromSubGroup(m.SubGroupId, m.DeviceObjectId));
    });
}

LRESULT ProgressAbbruch(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::ProgressAbbruch>(wParam, lParam, [&](const auto &m) {
        // Any other code does nothing here and answers 0.
        if (m.L == AzMsg::kAbbruchMelderHinzufuegen)
            device.SetMelderHinzufuegenAbbrechen();
        return LRESULT{0};
    });
}

LRESULT GetGrpAdrNr(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GetGrpAdrNr>(wParam, lParam, [&](const auto &m) {
        // A null Out answers 0 without asking the instance, because && stops before *m.Out is
        // read.
        return static_cast<LRESULT>(m.Out && device.GetGrpAdrNr(m.Wert, *m.Out));
    });
}

LRESULT GetGrpAdrNrAsZahl(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GetGrpAdrNrAsZahl>(wParam, lParam, [&](const auto &m) {
        return static_cast<LRESULT>(m.Out && device.GetGrpAdrNrAsZahl(m.Wert, *m.Out));
    });
}

LRESULT GrpAdrSendend(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GrpAdrSendend>(wParam, lParam, [&](const auto &m) {
        // The same operation as GrpAdrNichtSendend, which passes false.
        return static_cast<LRESULT>(device.GrpAdrSendend(m.W, m.L, true));
    });
}

LRESULT GrpAdrNichtSendend(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GrpAdrNichtSendend>(wParam, lParam, [&](const auto &m) {
        return static_cast<LRESULT>(device.GrpAdrSendend(m.W, m.L, false));
    });
}

// The flag operations report the bus tool's failures by exception: shown here, answered 0.
LRESULT ObjektFlag(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::ObjektFlag>(wParam, lParam, [&](const auto &m) -> LRESULT {
        // Without a flag request nothing is checked or changed.
        if (!m.Flag)
            return 0;
        try {
            // Pruefen chooses between comparing the flag and changing it; the bool becomes 0 or 1.
            return m.Pruefen ? device.CheckObjektFlag(*m.Flag) : device.ChangeObjektFlag(*m.Flag);
        } catch (const std::exception &e) {
            TFormMainDienste *main = device.GetFormMain();
            // The box belongs to the main window when there is one, and has no owner otherwise.
            MessageBox(main ? main->GetHandle() : nullptr, SprText(9128) + "\n\n" + e.what(),
                       SprText(9041), MB_ICONWARNING);
            return 0;
        }
    });
}

LRESULT OpenDlgGrpAdrToObject(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::OpenDlgGrpAdrToObject>(wParam, lParam, [&](const auto &m) {
        return static_cast<LRESULT>(device.OpenDlgGrpAdrToObject(m.Object));
    });
}

LRESULT GetPhysAdr(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GetPhysAdr>(wParam, lParam, [&](const auto &m) {
        // Nothing is written when Out is null.
        if (m.Out)
            *m.Out = device.GetPhysAdr(m.Wert);
    });
}

LRESULT SetObjFktToData(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::SetObjFktToData>(wParam, lParam, [&](const auto &m) {
        // Any nonzero Wert means true.
        return static_cast<LRESULT>(device.SetObjFktToData(m.Handle, m.Wert != 0));
    });
}

LRESULT EtsObjektCheck(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::EtsObjektCheck>(wParam, lParam,
                                                [&](const auto &) { device.EtsObjektCheck(); });
}

LRESULT GetGaIdFromGaWord(TDeviceInstanz &device, WPARAM wParam, LPARAM lParam) {
    return AzMsg::Answer<AzMsg::GetGaIdFromGaWord>(wParam, lParam, [&](const auto &m) {
        return static_cast<LRESULT>(
            m.Out && device.GetGaIdFromGaWord(static_cast<short>(m.Wert & 0xFFFF), *m.Out));
    });
}

// One row per message: its id and the function that answers it.
struct TDecoder {
    UINT Msg;
    LRESULT (*Decode)(TDeviceInstanz &, WPARAM, LPARAM);
};
// Searched from the top, so with a repeated id only the first row would ever answer.
constexpr TDecoder kDecoder[] = {
    {AzMsg::GetDataPointer::Id, &GetDataPointer},
    {AzMsg::GetDatenSatz::Id, &GetDatenSatz},
    {AzMsg::DeleteNextDatenSatz::Id, &DeleteNextDatenSatz},
    {AzMsg::GetDatenSatzSystem::Id, &GetDatenSatzSystem},
    {AzMsg::DeviceRequest::Id, &DeviceRequest},
    {AzMsg::DeviceRequest2::Id, &DeviceRequest2},
    {AzMsg::GetDeviceParam::Id, &GetDeviceParam},
    {AzMsg::UserObjectMessage::Id, &UserObjectMessage},
    {AzMsg::LinkToSubGroup::Id, &LinkToSubGroup},
    {AzMsg::UnLinkFromSubGroup::Id, &UnLinkFromSubGroup},
    {AzMsg::ProgressAbbruch::Id, &ProgressAbbruch},
    {AzMsg::GetGrpAdrNr::Id, &GetGrpAdrNr},
    {AzMsg::GetGrpAdrNrAsZahl::Id, &GetGrpAdrNrAsZahl},
    {AzMsg::GrpAdrSendend::Id, &GrpAdrSendend},
    {AzMsg::GrpAdrNichtSendend::Id, &GrpAdrNichtSendend},
    {AzMsg::ObjektFlag::Id, &ObjektFlag},
    {AzMsg::OpenDlgGrpAdrToObject::Id, &OpenDlgGrpAdrToObject},
    {AzMsg::GetPhysAdr::Id, &GetPhysAdr},
    {AzMsg::SetObjFktToData::Id, &SetObjFktToData},
    {AzMsg::EtsObjektCheck::Id, &EtsObjektCheck},
    {AzMsg::GetGaIdFromGaWord::Id, &GetGaIdFromGaWord},
};

} // namespace

bool DeviceMessages::Dispatch(TDeviceInstanz *device, UINT msg, WPARAM wParam, LPARAM lParam,
                              LRESULT &result) {
    LOG_FKT("DeviceMessages::Dispatch");
    // 1147 stops adding detectors (3); its other codes stop the main window's progress.
    if (msg == AzMsg::ProgressAbbruch::Id &&
        AzMsg::ProgressAbbruch::Decode(wParam, lParam).L != AzMsg::kAbbruchMelderHinzufuegen)
        return false;
    for (const TDecoder &d : kDecoder)
        if (d.Msg == msg) {
            // With a null device the message is still claimed, and its result is 0.
            result = device ? d.Decode(*device, wParam, lParam) : 0;
            return true;
        }
    // An id that is not in the table is left to the caller.
    return false;
}
