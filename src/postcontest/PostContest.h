// The post-contest dialog as a model: what the window shows for the chosen log (its contest, the sent
// exchange, the category lists, the file boxes) and what its buttons do. OK runs the whole pipeline:
// the sent-exchange check, the user information, the load-and-tally pass and the chosen writers, in a
// fixed order. The Qt window (postcontest/qt/PostContestDialog.h) shows this model.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "platform/Prompt.h"
#include "postcontest/PostWriters.h"
#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

class ProgressWindow;

struct PostCombo {
    std::vector<std::string> items;
    int index = 0;
    bool enabled = true;
    std::string Text() const { return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : ""; }
    // Chooses the item with this text; false when there is none.
    bool Choose(const std::string& text);
};

struct PostTextBox {
    std::string text;
    bool visible = false;
    int left = 0, width = 0;  // twips
    int selStart = 0, selLength = 0;  // the selection the editor leaves
};

struct PostCheck {
    int value = 0;  // 0 unticked, 1 ticked
    bool enabled = true;
    bool visible = true;
};

// What the dialog needs from the program around it.
struct PostContestSeams {
    // Returns the log state to empty (the loader's ResetLogState).
    std::function<void()> resetLogState;
    // Shows the user-information window modally; none: nothing is shown.
    std::function<void()> showUserInfo;
    // Width in twips of Label2 for a caption; none: captions are never shortened.
    std::function<int(const std::string&)> labelWidth;
    // Converts an old log in place (26-byte WPX with digit 0/1, pre-1997 SS); false with a message
    // when it fails. None: the log's own file is converted through logfile/OldLogConversion.h.
    std::function<bool(ProgramState&, bool ss, std::string& message)> convertOldLog;
    ProgressWindow* progress = nullptr;
    // Writes the settings file (the sent exchange); none: nothing is written.
    std::function<void()> saveSettings;
    // The build's name and date decade in the files.
    PostBuildStamp stamp;
    // Replaces the file writer of the output files; none: the real file system.
    FileWriter* writer = nullptr;
};

// The run options as read at OK; kept for the program's life by the caller when it likes.
struct PostRunOptions {
    int CheckElectronicFiles = 0, CheckNormalFiles = 0, CheckExport = 0, CheckW = 0, CheckJA = 0, CheckRST = 0;
    bool ExchangeError = false;
    // The Cabrillo file was asked for and the profile in use has no call: nothing was written.
    bool CallsignError = false;
    bool CWTAnswerYes = false;
};

class PostContest {
  public:
    PostContest(ProgramState& s, PostContestState& p, Prompt& prompt, PostWriters& writers, PostContestSeams seams);

    // Algorithm 1 (and 2 for a ".LOG" file). False when the file is refused: the window unloads.
    bool Form_Load();
    // Runs the pipeline; the window unloads unless the sent exchange sent it back to the editor.
    void CmdOK_Click();
    void CmdCancel_Click() { unloaded_ = true; }
    void CheckExport_Click();
    void Label5_Click();
    void CmdUserInfo_Click();
    // The sent-exchange editor: Edit opens it in place of the exchange; its OK stores the typed values
    // (all or none) and saves the settings; its Cancel leaves everything as it was.
    void CmdEdit_Click();
    void CmdEditOK_Click();
    void CmdEditCancel_Click();
    bool Unloaded() const { return unloaded_; }

    // --- What the window shows ---
    std::string Caption = "Post-Contest Processing";
    std::string Label2 = "Log File:", Label3 = "Contest:", LabelExchange;
    std::string Label5;
    int Label5Top = 800;
    PostCombo ComboClass, ComboOverlay, ComboBand, ComboMode, ComboPower, ComboStation;
    bool LabelContestEnabled[6] = {true, true, true, true, true, true};
    PostCheck CheckExactFrequency, CheckElectronicFiles, CheckNormalFiles, CheckExport, CheckJA, CheckW, CheckRST;
    bool FrameFilesVisible = true, FrameUserVisible = true, CmdEditEnabled = false;
    bool CmdOKEnabled = true, CmdCancelEnabled = true;
    // The editor: Label4's caption and place, its boxes Text1..Text4 and buttons.
    bool Editing = false;
    std::string Label4 = "Exchange Sent:";
    int Label4Left = 480, Label4Width = 1695;
    bool Label4LeftAligned = false;
    bool LabelExchangeVisible = true, CmdEditVisible = true;
    PostTextBox Text[4];
    int FocusedText = -1;  // 0-based; -1 none
    int EditButtonsLeft = 2350;

    PostRunOptions options;
    // The files the last OK did not write, "file: reason".
    std::vector<std::string> failures;
    // The last OK's pass refused the log (a read error); nothing was written.
    bool passRefused = false;
    // The files the last OK wrote.
    std::vector<std::string> written;

  private:
    bool LoadCabrilloInput();
    bool LoadOwnLog();
    bool ApplyHeaderRule(const LogHeader& h);
    void SetModeFlags(const LogHeader& h);
    void ShowLabels();
    void SetCategoryLists();
    bool Refuse(const std::string& text, const std::string& title);
    std::string PathCaption(const std::string& path) const;
    bool VerifyExchange();
    bool VerifyOwnCall();
    void RunWriters(OutputFile& out);
    void Run(PostWriterKind k, PostRun& run);
    void ReportFailures(const OutputFile& out);

    ProgramState& s_;
    PostContestState& p_;
    Prompt& prompt_;
    PostWriters& writers_;
    PostContestSeams seams_;
    bool unloaded_ = false;
};

// Label2's caption: " Log File: " and the path, shortened in its middle ("...") until `width` finds it
// at most 3000 twips wide.
std::string ShortenedLogFileCaption(const std::string& path, const std::function<int(const std::string&)>& width);

}  // namespace zob
