/*
 * Shows the results of a partial-call search as two blocks of clickable labels. Search, Clear and
 * Fill change model_, and Render then copies it into the labels, so the labels are not written
 * from elsewhere. Search also brings the window up when the model asks for it. Presses on labels
 * arrive in eventFilter and leave through onPick.
 */
#include "views/qt/Partial.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>

#include "state/ProgramState.h"
#include "state/qt/ShowTool.h"
#include "platform/qt/TwipScale.h"
#include "base/qt/QtText.h"
#include "base/qt/WidgetColors.h"

namespace zob {

namespace {

// Unpacks a 0xRRGGBB number: 0xFF8000 gives red 255, green 128, blue 0.
QColor Rgb(int rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

Partial::Partial(QWidget* parent) : QtToolWindow("Partial", parent) {
    setWindowTitle(kPartialCaption);
    // Typing goes on in the entry box while the window follows it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setAutoFillBackground(true);
    instaHeading_ = new QLabel(this);
    instaHeading_->setObjectName("lblInstaMatchResults");
    scpHeading_ = new QLabel(this);
    scpHeading_->setObjectName("lblSCPResults");
    auto make = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setAutoFillBackground(true);
        // The window sees presses on its labels only through this filter; without it eventFilter
        // would not run for them and onPick would stay silent.
        l->installEventFilter(this);
        return l;
    };
    for (std::size_t i = 0; i < match_.size(); ++i) match_[i] = make(QString("Match%1").arg(i));
    for (std::size_t i = 0; i < scp_.size(); ++i) scp_[i] = make(QString("lblSCP%1").arg(i));
}

void Partial::Fill() {
    model_ = PartialCheckModel{};
    Layout();
    Render();
}

void Partial::Layout() {
    const TwipScale s = TwipScale::For(this);
    resize(s.Px(kPartialWidth), s.Px(kPartialHeight));
    instaHeading_->setText("[InstaMatch Results]");
    instaHeading_->move(s.Px(1500), s.Px(50));
    instaHeading_->adjustSize();
    scpHeading_->setText("[Master SCP Results]");
    scpHeading_->move(s.Px(1500), s.Px(1100));
    scpHeading_->adjustSize();
    for (int i = 0; i < kPartialMatchLabels; ++i)
        match_[static_cast<std::size_t>(i)]->setGeometry(s.Px(MatchLeft(i)), s.Px(MatchTop(i)),
                                                         s.Px(kPartialLabelWidth), s.Px(kPartialLabelHeight));
    // This block takes its left edges from MatchLeft as well, so its columns line up with the
    // block above; only the tops differ.
    for (int i = 0; i < kPartialSCPLabels; ++i)
        scp_[static_cast<std::size_t>(i)]->setGeometry(s.Px(MatchLeft(i)), s.Px(SCPTop(i)),
                                                       s.Px(kPartialLabelWidth), s.Px(kPartialLabelHeight));
}

void Partial::Render() {
    auto paint = [this](QLabel* l, const PartialLabel& m) {
        // An unchanged caption is not set again, which spares the label a new layout on each
        // keystroke.
        if (const QString text = ToQ(m.caption); l->text() != text) l->setText(text);
        // A negative backColor means no colour of its own: the label then takes the window's
        // background.
        SetColors(*l, {{QPalette::WindowText, Rgb(m.foreColor)},
                       {QPalette::Window, m.backColor >= 0 ? Rgb(m.backColor) : palette().color(QPalette::Window)}});
    };
    for (std::size_t i = 0; i < match_.size(); ++i) paint(match_[i], model_.Match[i]);
    for (std::size_t i = 0; i < scp_.size(); ++i) paint(scp_[i], model_.lblSCP[i]);
}

void Partial::Search(ProgramState& st, const std::string& fragment) {
    model_.visible = isVisible();
    // A hidden window is searched for only while SCPEnabled is on; a visible one is searched for
    // in either case.
    if (!model_.visible && !st.settings.SCPEnabled) return;
    // Fill replaces model_, so loading has to come before the search writes its results there.
    Load();
    ShowPartialMatches(st, model_, fragment);
    Render();
    // The model says visible while the window is still hidden: the search wants it up. A window
    // already on screen is not shown again and the callback stays quiet.
    if (model_.visible && !isVisible()) {
        ShowTool(*this);
        if (onShownBySearch) onShownBySearch();
    }
}

void Partial::Clear(bool onlyWhenVisible) {
    if (onlyWhenVisible && !isVisible()) return;
    ClearPartialMatches(model_);
    Render();
}

void Partial::closeEvent(QCloseEvent* e) {
    // The close box hides the window instead of closing it.
    e->ignore();
    hide();
    if (onClosedByUser) onClosedByUser();
}

bool Partial::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        if (auto* l = qobject_cast<QLabel*>(watched)) {
            // The call is worked out from the text on the label. An empty result picks nothing,
            // but the press is consumed all the same, whichever mouse button made it.
            PartialLabel clicked;
            clicked.caption = FromQ(l->text());
            const std::string call = PartialLabelClick(clicked);
            if (!call.empty() && onPick) onPick(call);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace zob
