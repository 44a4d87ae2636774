#include "radio/RigFormModel.h"

#include <cctype>

#include "base/TextRoutines.h"
#include "platform/Prompt.h"
#include "radio/CatFamily.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

int BaudIndex(Int16 baud) {
    switch (baud) {
        case 19200: return 0;
        case 9600: return 1;
        case 2400: return 3;
        case 1200: return 4;
        default: return 2;  // 4800, and any speed the list does not offer
    }
}

int ParityIndex(const std::string& p) {
    if (p == "E") return 1;
    if (p == "O") return 2;
    return 0;
}

// The number of a list entry; a position outside the list counts as its first entry.
template <std::size_t N>
Int16 EntryNumber(const std::array<const char*, N>& list, int index) {
    const std::size_t i = index >= 0 && static_cast<std::size_t>(index) < N ? static_cast<std::size_t>(index) : 0;
    return static_cast<Int16>(std::stoi(list[i]));
}

bool IsIcomType(const std::string& name) {
    return name.rfind("Icom", 0) == 0;
}

}  // namespace

void RigFormModel::Load(const ProgramState& st, int radio, int typeIndex) {
    st_ = &st;
    radio_ = radio == 1 ? 1 : 2;
    type_ = typeIndex >= 1 && typeIndex <= RadioTypeCount ? typeIndex : 1;
    typeName_ = std::string(RadioTypeNames[static_cast<std::size_t>(type_ - 1)]);
    Frame1 = " Radio:  " + typeName_ + " ";
    CheckDefaults = false;
    focus.clear();
    // The window as designed: every box clear and enabled, no option chosen.
    CheckDTRHigh = CheckRTSHigh = CheckDTRKeys = false;
    CheckDTRHighEnabled = CheckDTRKeysEnabled = OptionDTRKeysEnabled = true;
    OptionDTRKeys = -1;
    TextAddressEnabled = IsIcomType(typeName_);
    Fill(st.settings.RadioUserSettings[type_]);
    const Int16 dtr = st.settings.UseDTRtoKey[radio_];
    if (dtr >= 1 && dtr <= 4) {
        OptionDTRKeys = dtr - 1;
        SetDTRKeys(true);
    } else {
        SetDTRKeys(false);
    }
}

void RigFormModel::Fill(const RadioSettings& rs) {
    TextAddress = TrimBlanks(rs.Address);
    ComboBaudRate = BaudIndex(rs.BaudRate);
    ComboParity = ParityIndex(rs.Parity.Trimmed());
    ComboWordLen = rs.WordLen == 7 ? 1 : rs.WordLen == 6 ? 2 : 0;
    ComboStopBits = rs.StopBits == 2 ? 1 : 0;
    SetDTRHigh(rs.DTRHigh);
    CheckRTSHigh = rs.RTSHigh;
}

void RigFormModel::SetDTRHigh(bool on) {
    CheckDTRHigh = on;
    // The box that was just ticked stays in the operator's reach, so a stored pair that contradicts
    // itself (both set) cannot leave both boxes disabled.
    if (on) CheckDTRHighEnabled = true;
    CheckDTRKeysEnabled = !on;
    OptionDTRKeysEnabled = !on;
    if (on) CheckDTRKeys = false;
}

void RigFormModel::SetDTRKeys(bool on) {
    CheckDTRKeys = on;
    if (on) CheckDTRKeysEnabled = true;
    CheckDTRHighEnabled = !on;
    OptionDTRKeysEnabled = on;
    if (on) CheckDTRHigh = false;
}

void RigFormModel::SetDefaults(bool on) {
    CheckDefaults = on;
    if (st_) Fill(st_->settings.RadioDefaultSettings[type_]);
}

bool RigFormModel::OK(ProgramState& st, Prompt& prompt) {
    std::string address = TrimBlanks(TextAddress);
    if (IsIcomType(typeName_)) {
        // A bad CI-V address would make every command of this radio address another one on the bus.
        if (!CivAddressOf(address)) {
            prompt.ShowMsgBox("The CI-V address must be one or two hexadecimal digits, for example 5C.",
                              MsgButtons::OK, MsgIcon::Critical, "Radio Details");
            focus = "TextAddress";
            return false;
        }
        for (char& c : address) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    RadioSettings& rs = st.settings.RadioUserSettings[type_];
    rs.BaudRate = EntryNumber(kBaudRates, ComboBaudRate);
    rs.WordLen = EntryNumber(kWordLengths, ComboWordLen);
    rs.StopBits = EntryNumber(kStopBits, ComboStopBits);
    rs.Address = address;
    rs.Parity = std::string(1, kParities[ComboParity >= 1 && ComboParity <= 2 ? ComboParity : 0][0]);
    rs.DTRHigh = CheckDTRHigh;
    rs.RTSHigh = CheckRTSHigh;
    Int16 dtr = 0;
    if (!CheckDTRHigh && CheckDTRKeys && OptionDTRKeys >= 0 && OptionDTRKeys <= 3)
        dtr = static_cast<Int16>(OptionDTRKeys + 1);
    st.settings.UseDTRtoKey[radio_] = dtr;
    focus.clear();
    return true;
}

}  // namespace zob
