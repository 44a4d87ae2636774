// The contest-type dialog's logic: the contest list, which option frames and options a contest
// offers, and what OK stores into the program state. The dialog window renders this model.
#pragma once

#include <array>
#include <span>
#include <string>

#include "base/Types.h"
#include "state/LogFormModel.h"

namespace zob {

struct ProgramState;

struct ContestChoiceEntry {
    const char* text;
    Int16 contestType;
};

// The list in the order shown: the entries sorted by their upper-cased text.
std::span<const ContestChoiceEntry> ContestChoiceList();

class ContestChoiceModel {
  public:
    // Controls, named as the dialog names them. Geometry in twips.
    ControlState Frame1, Frame2;
    std::array<ControlState, 2> ButtonMode;  // option pair: mode, or location
    std::array<ControlState, 3> ButtonQTH;   // option triple: QTH, or contest hours
    ControlState ComboQTH;
    std::array<std::string, 6> ComboItems{"AF", "AS", "EU", "NA", "OC", "SA"};
    int ComboIndex = -1;
    int ListIndex = -1;
    int ChosenMode = 0;  // index of the chosen ButtonMode option
    int ChosenQTH = 0;   // index of the chosen ButtonQTH option

    // Opening: sets LogChoiceCancelled False, fills the list and selects the home contest.
    void Load(ProgramState& s);
    // The list's selection changed.
    void ListClick(int position);
    void ChooseMode(int index);
    void ChooseQTH(int index);
    void ChooseContinent(int index) { ComboIndex = index; }
    // OK stores the contest and its options; Cancel only marks the choice cancelled.
    void OK(ProgramState& s) const;
    static void Cancel(ProgramState& s);

    Int16 SelectedContest() const;
};

}  // namespace zob
