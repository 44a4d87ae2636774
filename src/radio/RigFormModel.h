// The "Radio Details" dialog's logic: the serial settings of one radio type as the operator edits
// them for radio 1 or radio 2, the two check boxes that exclude each other, the factory settings, and
// what OK stores. The Qt dialog (radio/qt/RigForm.h) renders it and hands the operator's clicks back.
//
// Setting a box from code runs its click rule, as the operator's click would; the load relies on it.
#pragma once

#include <array>
#include <string>

#include "base/Types.h"

namespace zob {

struct ProgramState;
struct RadioSettings;
class Prompt;

class RigFormModel {
  public:
    static constexpr std::array<const char*, 5> kBaudRates = {"19200", "9600", "4800", "2400", "1200"};
    static constexpr std::array<const char*, 3> kParities = {"None", "Even", "Odd"};
    static constexpr std::array<const char*, 3> kWordLengths = {"8", "7", "6"};
    static constexpr std::array<const char*, 2> kStopBits = {"1", "2"};
    static constexpr std::array<const char*, 4> kDTRKeyOptions = {"CW", "PTT", "F9-SO2R", "DVK/Mic"};
    static constexpr const char* kParityCaption =
        "Parity                          Data Bits                Stop Bits";

    // The load: radio (1, 2) and its type (1..14, the preferences' list position).
    void Load(const ProgramState& st, int radio, int typeIndex);

    int Radio() const { return radio_; }
    int TypeIndex() const { return type_; }
    const std::string& TypeName() const { return typeName_; }

    // The controls.
    std::string Frame1;         // " Radio:  Icom Generic-A "
    std::string TextAddress;
    bool TextAddressEnabled = true;
    int ComboBaudRate = 2, ComboParity = 0, ComboWordLen = 0, ComboStopBits = 0;  // list positions
    bool CheckDTRHigh = false, CheckDTRHighEnabled = true;
    bool CheckRTSHigh = false;
    bool CheckDTRKeys = false, CheckDTRKeysEnabled = true;
    int OptionDTRKeys = -1;  // the chosen option; -1 none
    bool OptionDTRKeysEnabled = true;
    bool CheckDefaults = false;
    // Where OK put the focus after a refusal ("TextAddress"), else "".
    std::string focus;

    // Clicks, by the operator or by code.
    void SetDTRHigh(bool on);
    void SetDTRKeys(bool on);
    void SetDefaults(bool on);  // either direction fills the factory settings

    // OK: the type's user settings and the radio's UseDTRtoKey into the state (no file is written);
    // false with a message, and nothing stored, when an Icom's address is not one or two hexadecimal
    // digits.
    bool OK(ProgramState& st, Prompt& prompt);

  private:
    void Fill(const RadioSettings& rs);

    int radio_ = 1;
    int type_ = 0;
    std::string typeName_;
    const ProgramState* st_ = nullptr;
};

}  // namespace zob
