#include "entry/TextAfterReturn.h"

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "contests/CallRule.h"
#include "contests/Contest.h"
#include "entry/ExchangePrefill.h"

namespace zob {

namespace {

// The entry box as the trial parse sees it: the two texts to judge, nothing shown.
class TrialView : public EntryView {
  public:
    TrialView(std::string call, std::string exchange)
        : call_(std::move(call)), exchange_(std::move(exchange)) {}
    std::string FieldText(EntryField f) const override { return f == EntryField::Call ? call_ : exchange_; }
    void SetFieldText(EntryField f, const std::string& text) override {
        (f == EntryField::Call ? call_ : exchange_) = text;
    }
    void SetCallFieldColour(Int32) override {}
    void SelectInField(EntryField, int, int) override {}
    void FocusField(EntryField) override {}
    void ShowDupeBanner(const std::string&) override {}
    void HidePrevQSODisplay() override {}
    void ShowPrevQSODisplay(const PrevQSODisplay&) override {}
    void HideCallMatchLines() override {}
    void PrintLastQSOLine(const std::string&) override {}
    int CaretPosition(EntryField) const override { return 0; }
    void SetCaretPosition(EntryField, int) override {}
    std::optional<EntryField> FocusedField() const override { return std::nullopt; }
    bool MainWindowActive() const override { return false; }
    void ActivateWindow() override {}

  private:
    std::string call_, exchange_;
};

// The parser's refusals are not shown: the trial only asks whether it would refuse.
class SilentPrompt : public Prompt {
  public:
    MsgResult ShowMsgBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        return MsgResult::OK;
    }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> InputBox(const InputBoxRequest&) override { return std::nullopt; }
};

// Whether the running contest's parser takes the exchange for the call; the verdict it leaves is put
// back, the real parse of the commit runs afterwards.
bool ContestTakesExchange(EntryContext& ctx, const std::string& call, const std::string& exchange) {
    const EntryContestRules& rules = RunningContest(ctx.st).Entry();
    if (!rules.parse) return true;
    EntryState& e = ctx.st.entry;
    const EntryState kept = e;
    TrialView view(call, exchange);
    SilentPrompt prompt;
    EntryContext trial{ctx.st, view, prompt};
    CallSplit split;
    rules.parse(trial, split);
    const bool taken = !e.ExchangeError;
    e = kept;
    return taken;
}

}  // namespace

void NoteReturnToCall(ProgramState& st, const std::string& callField) {
    EntryState& e = st.entry;
    e.CallAtReturn = UpperCase(TrimBlanks(callField));
    e.CallAtReturnEntry = e.EntriesCleared;
}

bool SettleTextAfterReturn(EntryContext& ctx) {
    const EntryState& e = ctx.st.entry;
    if (e.CallAtReturnEntry != e.EntriesCleared || !RunningContest(ctx.st).BlanklessExchange()) return true;
    const std::string noted = e.CallAtReturn;
    const std::string field = ctx.view.FieldText(EntryField::Call);
    const std::string call = UpperCase(TrimBlanks(field));
    if (!IsCall(noted) || call.size() <= noted.size() || !call.starts_with(noted)) return true;
    const std::string behind = call.substr(noted.size());
    // What was typed in front of the program's guess is the exchange heard, not the guess.
    TakeExchangeTypedOverGuess(ctx, RunningContest(ctx.st).Entry().exchangeFields);
    const std::string exchange = UpperCase(TrimBlanks(ctx.view.FieldText(EntryField::Exchange)));
    // The exchanges of these contests are one word each: a power, a state, a serial, an age, a county.
    const std::string joined = WithoutSignalReports(exchange + " " + behind);
    if (joined.find(' ') == std::string::npos && ContestTakesExchange(ctx, noted, joined)) {
        ctx.view.SetFieldText(EntryField::Call, noted);
        ctx.view.SetFieldText(EntryField::Exchange, joined);
        return true;
    }
    if (IsCall(call)) return true;
    ctx.prompt.ShowMsgBox(behind + " stands after the call " + noted +
                              " in the call field: it is no part of the call, "
                              "and \"" +
                              TrimBlanks(exchange + " " + behind) +
                              "\" is no exchange of this contest.  Correct the call or the exchange.",
                          MsgButtons::OK, MsgIcon::Critical, "Text After Call");
    const std::size_t lead = field.find_first_not_of(' ');
    ctx.view.SelectInField(EntryField::Call, static_cast<int>(lead + noted.size()),
                           static_cast<int>(behind.size()));
    ctx.view.FocusField(EntryField::Call);
    return false;
}

}  // namespace zob
