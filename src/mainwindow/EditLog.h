// The QSO edit dialog's logic: which boxes a contest shows, how a stored QSO fills them, the checks
// made when a box is left, and OK, which turns the boxes back into a record of the log's own form and
// writes it to the log file before memory changes. The dialog window renders this model.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FileError.h"
#include "contests/EditLogRules.h"
#include "state/LogRecord.h"

namespace zob {

struct AppContext;
struct ProgramState;
class Contest;
class Prompt;

// The controls (EditForm) are laid out, filled and read back by the running contest's rules.
class EditLogModel : public EditForm {
  public:
    std::vector<std::string> BandItems, ModeItems;
    int BandIndex = -1;  // -1: no item selected
    int ModeIndex = -1;

    std::string BandText;
    bool FieldError = false;
    // The box that should have the focus after the last call; empty: leave it where it is.
    std::string Focus;

    EditLogModel();

    // The fill: chooses the entry (EditEntryNr), lays the boxes out for the contest and shows the
    // stored QSO in them. Running it again reloads every box and adds no list items.
    // `dateCodeDecade`: the build's decade of date codes without a month offset.
    void Fill(ProgramState& s, int dateCodeDecade);

    // Every control by name, in tab order of the designed dialog.
    std::vector<std::pair<const char*, EditBox*>> Controls();
    EditBox* Box(std::string_view name);

    // The exchange row's caption word by word (words are parted by two blanks or more), each with the
    // name of the box it stands over: the shown boxes of the row, left to right (none for a word past
    // the last box).
    std::vector<std::pair<std::string, const char*>> CaptionOverBoxes();

    // The selection a box gets when it takes the focus: start and length.
    std::pair<int, int> GotFocusSelection(std::string_view name) const;
    // Boxes whose typed letters become capitals.
    static bool TypesCapitals(std::string_view name);

    // The check made when the focus leaves a box, then the QSO judged again where the call, band, mode
    // or exchange boxes changed (Judge). False when either failed: its message has been shown and Focus
    // names the box, which takes the focus back.
    bool LostFocus(std::string_view name, const ProgramState& s, Prompt& prompt);

    // The QSO as Enter would judge it (dupe, received number, points, multiplier) when the call, band,
    // mode or exchange boxes differ from what the boxes were filled with or last judged for: the
    // points, multiplier and exchange boxes then show the result, which the operator may still
    // overwrite. False when the entry's parser refused the exchange: its message shown and Focus on
    // the box at fault. A refusal shown once for a box is not shown again while that box holds the
    // same text (the operator moving between boxes to mend it), except at OK (`atOK`).
    bool Judge(const ProgramState& s, Prompt& prompt, bool atOK = false);

    // OK. True when the record was written (file first, then memory and the dupe key) and the dialog
    // closes; false when a check or the write failed, with the reason shown and nothing changed.
    bool OK(AppContext& app);

    // The check of a box's own value alone, as LostFocus makes it before the judgement.
    bool CheckBox(std::string_view name, const ProgramState& s, Prompt& prompt);

  private:
    // The band-mode code the band and mode lists give; 0 without a band.
    Int16 BoxedBandMode(const ProgramState& s);
    // The call box as the record stores it: without the blanks around it, "." and "?".
    std::string BoxedCall() const;
    // What a judgement reads of the boxes: the call, the band-mode and the exchange.
    std::string JudgedInputs(const ProgramState& s);
    void TrimBoxes();
    // The box is the call's or one the contest's exchange is read from.
    bool ReadByJudgement(EditBox& box, const ProgramState& s);
    // The exchange of a stored QSO as the boxes would show it for the entry's parser.
    static std::optional<std::string> StoredExchange(const ProgramState& s, const LogEntry60& e);
    const EditBox& BoxRef(std::string_view name) const;
    bool CheckFailed(Prompt& prompt, const std::string& text, const char* title, const char* box);
    // The QSO the boxes hold, as the commit's rules judge it: the stored record with the boxed call and
    // band-mode, and the exchange; none where OK refuses anyway (no band, no call, no exchange).
    struct BoxedQSO {
        LogEntry60 rec;
        std::string exchange;
    };
    std::optional<BoxedQSO> Judgeable(const ProgramState& s);
    // The multiplier box of a contest whose multiplier is the call's holds the one Enter gives the QSO
    // (checked on leaving it and at OK).
    bool CheckMultiplierOfCall(const ProgramState& s, Prompt& prompt);
    // The points box holds what the record can store as points (checked on leaving it and at OK).
    bool CheckPointsForm(const Contest& contest, Prompt& prompt);
    // The box the parser's refusal is about: the first box the exchange reads that is left empty; else
    // the last box for an empty selection at the exchange's end, else the box holding the start of the
    // part the parser selected (start, length).
    const char* RefusedBox(const ProgramState& s, std::pair<int, int> part);
    void Layout(const ProgramState& s, const LogEntry60& e);

    std::string judged_;  // JudgedInputs when the boxes were filled or last judged
    // The record the last judgement gave: what OK stores where no box shows it (ARRL 10 m's country).
    std::optional<LogEntry60> judgedRecord_;
    // The last refusal shown by a judgement: its box, that box's text, and the message.
    std::string refusedBox_, refusedText_, refusedMessage_;
};

// The date box's text for a stored date code: MM/DD/YY, empty for a code of no known form. A negative
// code is a 2010s date in every record form; a code without a month offset is a year of
// `dateCodeDecade`, the build's decade, as the log browser shows it.
std::string EditDateText(Int16 code, int dateCodeDecade);
// The date code of a checked MM/DD/YY text, the 2010s negated; none when the date is not valid. The
// year is of the 2000s, the 2010s or `dateCodeDecade`.
std::optional<Int16> EditDateCode(const std::string& text, int dateCodeDecade);

}  // namespace zob
