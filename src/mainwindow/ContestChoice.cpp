/*
 * Runs the choice of a contest and its options. ListClick sets both option frames to a common
 * state, then adapts them to the row the selected contest supplies. ChooseMode and ChooseQTH
 * accept only options that this set-up left usable. OK translates the two chosen indexes into
 * program state, and their meaning depends on the contest, so the captions set in ListClick and
 * the tests in OK must agree.
 */
#include "mainwindow/ContestChoice.h"

#include "contests/Contest.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

// Sorted by upper-cased text, character code by character code, so "[GENERIC]" comes last.
constexpr std::array<ContestChoiceEntry, 13> kList{{
    {"AA -- JARL All Asian Contest", AllAsian},
    {"ARRL 10 Meter Contest", ARRL10},
    {"ARRL DX Contest", ARRLDX},
    {"ZOB -- TARN Marovia QSO Party ", ZOB},
    {"CQWW DX Contest", CQWW},
    {"CWO -- CW Ops CW Open", CWOpen},
    {"NAQP -- North American QSO Party", NAQP},
    {"NEQP -- New England QSO Party", NEQP},
    {"PAQP -- Pennsylvania QSO Party", PAQP},
    {"Sprint -- NCJ NA Sprint", Sprint},
    {"SS -- ARRL Sweepstakes", Sweepstakes},
    {"WPX -- CQ Prefix Contest", WPX},
    {"[GENERIC] -- Generic Logging", GenericLog},
}};

// Positions count from 0: entry 3 of kList is ZOB, and item 3 of ComboItems is "NA". Reordering
// either list means changing its constant.
constexpr int kHomeContestPosition = 3;
constexpr int kContinentNA = 3;

void Box(ControlState& c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

}  // namespace

std::span<const ContestChoiceEntry> ContestChoiceList() {
    return kList;
}

Int16 ContestChoiceModel::SelectedContest() const {
    // No selection, or a position past the list, gives contest type 0.
    if (ListIndex < 0 || ListIndex >= static_cast<int>(kList.size())) return 0;
    return kList[ListIndex].contestType;
}

void ContestChoiceModel::Load(ProgramState& s) {
    s.log.LogChoiceCancelled = false;
    Frame1 = ControlState{};
    Frame2 = ControlState{};
    Box(Frame1, 3300, 360, 1695, 1095);
    Box(Frame2, 5400, 360, 1335, 1095);
    for (int k = 0; k < 2; ++k) {
        ButtonMode[k] = ControlState{};
        Box(ButtonMode[k], 150, 300 + k * 330, 1000, 300);
    }
    for (int k = 0; k < 3; ++k) {
        ButtonQTH[k] = ControlState{};
        Box(ButtonQTH[k], 150, 300 + k * 330, 1100, 300);
    }
    ComboQTH = ControlState{};
    Box(ComboQTH, 500, 1200, 800, 300);
    // Reset before ListClick, which keeps the former choice wherever the contest's row does not
    // set one.
    ChosenMode = 0;
    ChosenQTH = 0;
    Frame2.enabled = false;
    ButtonQTH[0].enabled = ButtonQTH[1].enabled = false;
    ComboIndex = -1;
    // Needs the controls already reset, since it changes only some of their properties, such as
    // the top of Frame2, which it reads back.
    ListClick(kHomeContestPosition);
    ComboIndex = kContinentNA;
}

void ContestChoiceModel::ListClick(int position) {
    ListIndex = position;
    // Common set-up; which options are chosen is kept.
    Frame1.width = 1300;
    Frame1.caption = "   Mode  ";
    Frame1.enabled = true;
    for (int k = 0; k < 2; ++k) {
        ButtonMode[k].width = 1000;
        ButtonMode[k].enabled = true;
    }
    ButtonMode[0].caption = "  Phone";
    ButtonMode[1].caption = "  CW";
    // Undoes the larger frame that a Location or Hours row may have left from the previous
    // selection.
    Box(Frame2, 5400, Frame2.top, 1335, 1095);
    Frame2.caption = " QTH ";
    Frame2.enabled = true;
    for (auto& b : ButtonQTH) b.width = 1100;
    ButtonQTH[2].visible = false;
    ComboQTH.visible = false;

    const ContestChoiceRow row = ContestFor(SelectedContest()).ChoiceRow();
    Frame1.visible = row.first != ChoiceFirstFrame::Hidden;
    // The same pair of buttons serves as mode or as location. A row that matches no case keeps the
    // chosen index, so the mode survives a move between such contests.
    switch (row.first) {
        case ChoiceFirstFrame::ModeCW:
            ChosenMode = 1;
            break;
        case ChoiceFirstFrame::Location:
            Frame1.width = 1695;
            Frame1.caption = "   Location   ";
            ButtonMode[0].width = ButtonMode[1].width = 1300;
            ButtonMode[0].caption = row.inArea;
            ButtonMode[1].caption = row.outArea;
            ButtonMode[0].enabled = row.inAreaAllowed;
            // Falls to the outside option when the inside one is greyed, so that the chosen option
            // is one the operator could pick.
            ChosenMode = row.inAreaAllowed ? 0 : 1;
            break;
        case ChoiceFirstFrame::CWOnly:
            ButtonMode[0].enabled = false;
            ChosenMode = 1;
            break;
        default:
            break;
    }

    Frame2.visible = row.second != ChoiceSecondFrame::Hidden;
    // The options of the second frame are offered wherever it is shown; the frame was designed with
    // its first two options greyed, which left the station's side and country unchoosable.
    if (Frame2.visible) ButtonQTH[0].enabled = ButtonQTH[1].enabled = true;
    switch (row.second) {
        case ChoiceSecondFrame::ARRLSide:
            ButtonQTH[0].caption = " US/VE";
            ButtonQTH[1].caption = " DX";
            ChosenQTH = 0;
            break;
        case ChoiceSecondFrame::Location:
            Box(Frame2, 5000, Frame2.top, 1700, 1700);
            ButtonQTH[0].caption = " USA";
            ButtonQTH[1].caption = " VE";
            ButtonQTH[2].caption.clear();
            ButtonQTH[2].visible = true;
            ButtonQTH[2].enabled = true;
            // Placed on the row of the continent box (top 1200) with an empty caption: the box
            // beside it acts as the label of this third option.
            Box(ButtonQTH[2], 150, 1200, 400, 300);
            ComboQTH.visible = true;
            ChosenQTH = 0;
            break;
        case ChoiceSecondFrame::Hours:
            Box(Frame2, 5000, Frame2.top, 1700, 1700);
            Frame2.caption = " Contest Hours ";
            ButtonQTH[0].caption = " 1200-1559Z";
            ButtonQTH[1].caption = " 2000-2359Z";
            ButtonQTH[2].caption = " 0000-0359Z";
            ButtonQTH[2].visible = true;
            ButtonQTH[2].enabled = true;
            // The top must be set again because a Location row moves this button to 1200; 960 is
            // the regular third place, 300 + 2 * 330.
            Box(ButtonQTH[2], 150, 960, 1100, 300);
            ChosenQTH = 2;
            break;
        default:
            break;
    }
    // The continent box is usable exactly while the third QTH option is chosen.
    ComboQTH.enabled = row.second == ChoiceSecondFrame::Location && ChosenQTH == 2;
}

void ContestChoiceModel::ChooseMode(int index) {
    if (index >= 0 && index < 2 && ButtonMode[index].enabled) ChosenMode = index;
}

void ContestChoiceModel::ChooseQTH(int index) {
    // The third option stays enabled after a Location or Hours row and is only hidden by the next
    // one, so visibility has to be tested as well.
    if (index < 0 || index > 2 || !ButtonQTH[index].enabled || !ButtonQTH[index].visible) return;
    ChosenQTH = index;
    if (ContestFor(SelectedContest()).ChoiceRow().second == ChoiceSecondFrame::Location)
        ComboQTH.enabled = index == 2;
}

void ContestChoiceModel::OK(ProgramState& s) const {
    const Int16 contest = SelectedContest();
    ContestData& c = s.contest;
    c.ContestType = contest;
    // For these contests the first pair is read as inside or outside the area, and ModeAllowed is
    // left alone. For the others, index 0 allows phone (element 1) and index 1 allows CW (element
    // 2), never both.
    if (contest == ZOB || contest == PAQP || contest == ARRL10 || contest == NEQP) {
        c.InState = ChosenMode == 0;
    } else {
        c.ModeAllowed[1] = ChosenMode == 0;
        c.ModeAllowed[2] = ChosenMode != 0;
    }
    if (contest == CQWW || contest == WPX) {
        // The third option makes both flags false and stores the continent instead. With USA or VE
        // chosen, OwnContinent keeps its earlier value.
        c.OwnIsW = ChosenQTH == 0;
        c.OwnIsVE = ChosenQTH == 1;
        if (ChosenQTH == 2 && ComboIndex >= 0 && ComboIndex < static_cast<int>(ComboItems.size()))
            c.OwnContinent = ComboItems[ComboIndex];
    }
    if (contest == ARRLDX) c.ARRLSideWVE = ChosenQTH == 0;
    // The session is stored as its starting time, matching the captions: option 0 gives 1200,
    // option 1 gives 2000, option 2 gives 0 for 0000-0359Z.
    if (contest == CWOpen) c.CWOSession = ChosenQTH == 0 ? 1200 : (ChosenQTH == 1 ? 2000 : 0);
}

void ContestChoiceModel::Cancel(ProgramState& s) {
    // The contest data stays as it was; Load clears this mark at the next opening.
    s.log.LogChoiceCancelled = true;
}

}  // namespace zob
