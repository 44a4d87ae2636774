/*
 * Keeps a page of log rows, a selected row and a scroll bar in step with the log. The top entry
 * and selected row live in the shared window state, so the entry shown as selected is top + row -
 * 1. Most actions set the top first, then redraw the page, highlight a row and ask the host to
 * repaint. Load must run before the first Resize, which settles the height and counts the rows
 * that paging depends on.
 */
#include "views/ViewlogModel.h"

#include <algorithm>
#include <cmath>

#include "base/NumericValue.h"
#include "platform/Prompt.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr int kMinHeight = 3300, kMaxHeight = 7200;
constexpr int kMinWidth = 6000, kMaxWidth = 9000;
constexpr int kPageMargin = 1300;
constexpr int kPixelSlack = 30;  // twips: two pixels at 96 dots an inch

int DefaultWidth(Int16 contest) {
    return (contest == Sprint || contest == Sweepstakes || contest == NAQP || contest == CWOpen) ? 8700 : 8000;
}

}  // namespace

// QSONr is the number the next QSO will get, so 1 means an empty log.
int ViewlogModel::QSOs() const { return s_.log.QSONr - 1; }

void ViewlogModel::Load() {
    FirstResize_ = true;
    ScrollReady_ = false;
    ClickOffRows_ = false;
    page_.Clear();
    // Only a width the operator gave the window is remembered: the default follows the contest, so a
    // Sprint log opened after another contest's still shows its state and points left of the scroll bar.
    int w = s_.win.ViewlogWidth;
    if (w < 5200 || w > 9000) w = DefaultWidth(s_.contest.ContestType);
    // A remembered width of 5200 to 5999 passes the check above and is raised to 6000 here.
    width_ = givenWidth_ = std::max(w, kMinWidth);
    scrollLeft_ = width_ - 500;
    height_ = s_.win.ViewlogHeight;
}

// Reads the stored window height, not height_, so a new height must be stored before this is
// called.
void ViewlogModel::ComputePageRows() {
    PageRows_ = std::max(0, (s_.win.ViewlogHeight - kPageMargin) / kLogLineHeight);
}

// The maximum and the page step are kept at 1 or more, even for an empty log.
void ViewlogModel::PushScrollBar() {
    if (host_) host_->SetScrollBar(std::max(QSOs(), 1), scrollValue_, std::max(pageStep_, 1));
}

void ViewlogModel::SetTop(int top) {
    s_.win.ViewTopEntry = static_cast<Int16>(top);
    scrollValue_ = top;
    PushScrollBar();
}

void ViewlogModel::RepaintPage() {
    ComputePageRows();
    DrawLogPage(s_, Place(), false, kLogTextColour, dateCodeDecade_, page_);
}

// A page the log fills gets its last row; otherwise the row of the newest QSO. With 25 QSOs and
// top 21 on a 10-row page, that is 26 - 21 = row 5.
void ViewlogModel::SelectLastRow() {
    const int top = s_.win.ViewTopEntry;
    const int row = QSOs() >= top + PageRows_ ? PageRows_ : s_.log.QSONr - top;
    HighlightRow(s_, Place(), row, dateCodeDecade_, page_);
}

// With 30 QSOs and 10 rows the top becomes 31 - 10 = 21, so the page shows 21 to 30.
void ViewlogModel::EndPage() { SetTop(QSOs() >= PageRows_ ? s_.log.QSONr - PageRows_ : 1); }

void ViewlogModel::Resize(int heightTwips, int widthTwips) {
    // The first resize ignores both arguments: the height comes from the stored state and the
    // width stays as Load chose it.
    if (FirstResize_) {
        FirstResize_ = false;
        if (s_.win.ViewlogHeight < kMinHeight || s_.win.ViewlogHeight > kMaxHeight)
            s_.win.ViewlogHeight = kMinHeight;
        height_ = s_.win.ViewlogHeight;
    } else {
        height_ = std::clamp(heightTwips, kMinHeight, kMaxHeight);
        s_.win.ViewlogHeight = static_cast<Int16>(height_);
        width_ = std::clamp(widthTwips, kMinWidth, kMaxWidth);
        // The width the window was given comes back from the window system rounded to its pixels: it is
        // remembered once the operator has changed it.
        if (s_.win.ViewlogWidth != 0 || std::abs(width_ - givenWidth_) > kPixelSlack)
            s_.win.ViewlogWidth = static_cast<Int16>(width_);
        scrollLeft_ = width_ - 550;
    }
    ComputePageRows();
    // Taken before pageStep_ is overwritten, since the new top is worked out from the old page
    // length.
    const int previousStep = pageStep_;
    pageStep_ = std::max(PageRows_, 1);
    if (host_) host_->ApplySize(height_, width_);
    if (s_.win.ViewlogGoToEnd) {
        s_.win.ViewlogGoToEnd = false;
        EndPage();
    } else if (QSOs() >= PageRows_) {
        // Keeps the bottom entry in place: top 21 with 10 rows ends at 30, and growing to 12 rows
        // gives top 19, which still ends at 30.
        SetTop(std::clamp(scrollValue_ + previousStep - PageRows_, 1, std::max(QSOs(), 1)));
    } else {
        SetTop(1);
    }
    ScrollReady_ = false;
    RepaintPage();
    SelectLastRow();
    ScrollReady_ = true;
    if (host_) host_->Repaint();
}

void ViewlogModel::End() {
    EndPage();
    // While this is false, Scroll ignores what the bar reports, so a redraw cannot be re-entered
    // through it.
    ScrollReady_ = false;
    RepaintPage();
    HighlightRow(s_, Place(), QSOs() >= PageRows_ ? PageRows_ : QSOs(), dateCodeDecade_, page_);
    ScrollReady_ = true;
    if (host_) host_->Repaint();
}

void ViewlogModel::Start() {
    ScrollReady_ = false;
    SetTop(1);
    RepaintPage();
    SelectLastRow();
    ScrollReady_ = true;
    if (host_) host_->Repaint();
}

void ViewlogModel::GoToNumber() {
    InputBoxForm form;
    if (host_) form = [this](const InputBoxRequest& r) { return host_->ShowGoToLog(r); };
    const int n = AskGoToEntryNr(prompt_, QSOs(), std::move(form));
    ScrollReady_ = false;
    int row = s_.win.ViewSelRow;
    // The chosen entry lands on row 5 where it can: 12 gives top 8, row 5, while 3 gives top 1,
    // row 3. Zero or less, as after a cancel, keeps the page and the selected row.
    if (n >= 1) {
        const int top = n <= 4 ? 1 : n - 4;
        row = n <= 4 ? n : 5;
        SetTop(top);
    }
    RepaintPage();
    HighlightRow(s_, Place(), row, dateCodeDecade_, page_);
    ScrollReady_ = true;
    if (host_) host_->Repaint();
}

void ViewlogModel::Scroll(int value) {
    if (!ScrollReady_ || s_.log.QSONr == 1) return;
    // Set directly rather than through SetTop, so the bar the operator just moved is not set
    // again.
    s_.win.ViewTopEntry = static_cast<Int16>(std::clamp(value, 1, std::max(QSOs(), 1)));
    scrollValue_ = s_.win.ViewTopEntry;
    RepaintPage();
    SelectLastRow();
    if (host_) host_->Repaint();
}

void ViewlogModel::UpdateLogDisplay() {
    s_.win.ViewlogRefresh = false;
    ScrollReady_ = false;
    // End picks the top from PageRows_ before its repaint recounts the rows, so they are counted
    // here first.
    ComputePageRows();
    End();
}

void ViewlogModel::MouseDown(Button b, int /*xTwips*/, int yTwips) {
    if (b == Button::Right) {
        if (host_) host_->ShowPopupMenu();
        return;
    }
    ClickOffRows_ = false;
    const int row = yTwips / kLogLineHeight + 1;
    // Rejects clicks in the bottom margin and on rows past the last QSO; the flag then makes a
    // following double click do nothing.
    if (yTwips >= s_.win.ViewlogHeight - kPageMargin || s_.win.ViewTopEntry + row > s_.log.QSONr ||
        s_.win.ViewTopEntry < 1) {
        ClickOffRows_ = true;
        return;
    }
    MoveSelectionTo(row);
}

// The old row is painted white while ViewSelRow still names it; only then does the selection
// change and the new row get its dark bar and white text.
void ViewlogModel::MoveSelectionTo(int row) {
    const LogPagePlace place = Place();
    FillRowBar(place, s_.win.ViewSelRow, colors::White, page_);
    DrawLogPage(s_, place, true, kLogTextColour, dateCodeDecade_, page_);
    s_.win.ViewSelRow = static_cast<Int16>(row);
    FillRowBar(place, row, colors::DarkBlue, page_);
    DrawLogPage(s_, place, true, colors::White, dateCodeDecade_, page_);
    if (host_) host_->Repaint();
}

void ViewlogModel::SelectEntry(int entry) {
    if (QSOs() < 1 || PageRows_ < 1) return;
    entry = std::clamp(entry, 1, QSOs());
    const int top = s_.win.ViewTopEntry;
    if (top >= 1 && entry >= top && entry < top + PageRows_) return MoveSelectionTo(entry - top + 1);
    ScrollReady_ = false;
    // An entry above the page becomes its top row, one below its bottom row: on 10 rows from 21,
    // entry 15 gives top 15 and entry 35 gives top 26.
    SetTop(entry < top ? entry : std::max(entry - PageRows_ + 1, 1));
    RepaintPage();
    HighlightRow(s_, Place(), entry - s_.win.ViewTopEntry + 1, dateCodeDecade_, page_);
    ScrollReady_ = true;
    if (host_) host_->Repaint();
}

void ViewlogModel::DoubleClick() {
    if (!ClickOffRows_) Edit();
}

void ViewlogModel::Edit() {
    const int entry = s_.win.ViewTopEntry + s_.win.ViewSelRow - 1;
    // Entry 0 or one past the log never reaches the dialog.
    if (s_.win.ViewSelRow < 1 || entry < 1 || entry > QSOs()) return;
    if (host_) host_->EditEntry(entry);
    const int row = s_.win.ViewSelRow;
    RepaintPage();
    HighlightRow(s_, Place(), row, dateCodeDecade_, page_);
    if (host_) host_->Repaint();
}

void ViewlogModel::Close() {
    if (host_) host_->HideWindow();
    // Reloads only when the log was edited, after the window is hidden.
    if (s_.log.LogEdited && host_) host_->ReloadLog();
}

void ViewlogModel::UpdateLog() {
    if (!host_ || !host_->ReloadLog()) return;
    host_->ShowWindow();
}

std::optional<int> GoToLogEntry(std::string& text, int qsoCount) {
    if (text.size() > 4) text = text.substr(text.size() - 4);
    const double v = NumericValue(text);
    // The finite and size tests come before the cast, keeping it within int; input failing them
    // counts as 0. Halves round to even by default, so 2.5 gives 2.
    const int n = std::isfinite(v) && std::fabs(v) < 1e6 ? static_cast<int>(std::nearbyint(v)) : 0;
    if (n > qsoCount) return std::nullopt;
    return n;
}

int AskGoToEntryNr(Prompt& prompt, int qsoCount, InputBoxForm form) {
    int entry = 0;
    InputBoxRequest request{"Go To Entry Nr:", "Choose  Log Entry #", "", {}, std::move(form)};
    // Captures locals by reference, which holds because the prompt is modal and ends before this
    // function returns.
    request.check = [&](std::string& text) {
        if (std::optional<int> n = GoToLogEntry(text, qsoCount)) {
            entry = *n;
            return InputCheck::Accept;
        }
        if (prompt.ShowMsgBox(GoToLogMessage(qsoCount), MsgButtons::OKCancel, MsgIcon::Critical, kGoToLogTitle) !=
            MsgResult::OK)
            return InputCheck::Cancel;
        text.clear();
        return InputCheck::Retry;
    };
    // A cancelled prompt gives 0, whatever entry holds.
    return prompt.InputBox(request) ? entry : 0;
}

std::string GoToLogMessage(int qsoCount) {
    return "You must choose an entry number between 1 and  " + std::to_string(qsoCount);
}

}  // namespace zob
