/*
 * Shows the statistics in a set of labels that is created once and reused for each log. Fill takes
 * places, fonts and captions from LayoutQSOStats, and Apply then changes only what an update
 * carries. Both go through PlaceLabel, which measures the current text and reads the left edge
 * from lefts_, because an update may move a label away from its layout place.
 */
#include "views/qt/QSOStats.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

#include "base/qt/LabelSize.h"
#include "base/qt/QtText.h"
#include "platform/qt/TwipScale.h"
#include "state/ProgramState.h"
#include "views/qt/DisplayListView.h"

namespace zob {

namespace {

constexpr Rgb kLabelBlue = colors::Blue;
constexpr Rgb kSeparatorGreen = colors::DarkGreen;

// Line ends become bare newlines, so "A\r\nB" shows as two lines without a stray carriage return.
QString LabelText(const std::string& cp1252) {
    QString t = ToQ(cp1252);
    t.replace("\r\n", "\n");
    return t;
}

}  // namespace

QSOStats::QSOStats(const ProgramState& st, QWidget* parent) : QtToolWindow("QSOStats", parent), st_(st) {
    setWindowTitle("QSO Stats");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    FontSpec spec;  // 8.25-point sans
    const QFont font = DisplayListView::ToQFont(spec);
    for (int i = 0; i < StatsLabelCount; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromStdString(StatsLabelName(i)));
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(kLabelBlue.r, kLabelBlue.g, kLabelBlue.b));
        l->setPalette(p);
        // Plain text keeps a character such as < in a caption from being read as markup.
        l->setTextFormat(Qt::PlainText);
        l->hide();
        labels_[static_cast<std::size_t>(i)] = l;
    }
}

void QSOStats::Fill() {
    layout_ = LayoutQSOStats(st_);
    for (int i = 0; i < StatsLabelCount; ++i) {
        const StatsLabelLayout& m = layout_.labels[static_cast<std::size_t>(i)];
        QLabel* l = labels_[static_cast<std::size_t>(i)];
        QFont f = l->font();
        f.setUnderline(m.underline);
        l->setFont(f);
        l->setAlignment(m.centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        l->setText(LabelText(m.caption));
        // PlaceLabel reads this left edge and measures the label, so the font, the text and the
        // edge have to be set before it is called.
        lefts_[static_cast<std::size_t>(i)] = m.left;
        PlaceLabel(i);
        l->setVisible(m.visible);
    }
    const Int16 contest = st_.contest.ContestType;
    // A contest number outside 1 to ContestCount has no entry in the settings; the window then
    // keeps the geometry it has.
    if (contest >= 1 && contest <= ContestCount) {
        const WindowInformation& w = st_.settings.WindowInfo(contest, QSOStatsWindow);
        TwipRect r{w.Left, w.Top, w.Width, w.Height};
        // Before the settings hold a place for the window it takes the size its labels need.
        fitToLabels_ = r.width <= 0 || r.height <= 0;
        SetGeometry(r);
        FitToLabels();
    }
    // The separator is painted, not a widget, so a new layout needs a repaint to move it.
    update();
}

void QSOStats::Empty() {
    for (QLabel* l : labels_) {
        l->clear();
        l->hide();
    }
}

void QSOStats::PlaceLabel(int label) {
    const StatsLabelLayout& m = layout_.labels[static_cast<std::size_t>(label)];
    QLabel* l = labels_[static_cast<std::size_t>(label)];
    const TwipScale s = TwipScale::For(this);
    // The style may still change the font; polishing first makes the measured size the one that is
    // drawn.
    l->ensurePolished();
    const QSize text = PlainLabelSize(*l);
    if (m.width > 0) {
        // A fixed box, as long as its text fits; a longer text widens it rather than being cut.
        l->resize(std::max(s.Px(m.width), text.width()), std::max(s.Px(m.height), text.height()));
    } else {
        l->resize(text);
    }
    l->move(s.Px(lefts_[static_cast<std::size_t>(label)]), s.Px(m.top));
}

// Each field of a change is optional, and an absent one leaves that side of the label as it was.
void QSOStats::Apply(const QSOStatsUpdate& update) {
    for (int i = 0; i < StatsLabelCount; ++i) {
        const StatsLabelChange& c = update.labels[static_cast<std::size_t>(i)];
        QLabel* l = labels_[static_cast<std::size_t>(i)];
        int& left = lefts_[static_cast<std::size_t>(i)];
        // A label is measured and placed again only where its text or its place changed.
        bool changed = false;
        if (c.text) {
            // The text is converted before the comparison because the label holds the converted
            // form; a raw multi-line text would differ every time.
            const QString text = LabelText(*c.text);
            changed = text != l->text();
            if (changed) l->setText(text);
        }
        if (c.left && *c.left != left) {
            left = *c.left;
            changed = true;
        }
        if (changed) PlaceLabel(i);
        if (c.visible) l->setVisible(*c.visible);
    }
    // Runs after the loop, when each label has its final size and visibility.
    FitToLabels();
}

void QSOStats::FitToLabels() {
    if (!fitToLabels_) return;
    // childrenRect leaves hidden children out, so only shown labels count.
    const QRect used = childrenRect();
    const TwipScale s = TwipScale::For(this);
    // The window grows but does not shrink. At 96 dpi 300 twips are 20 pixels: labels reaching x =
    // 400 ask for a width of 420, and a window 500 wide stays at 500.
    resize(std::max(width(), used.right() + s.Px(300)), std::max(height(), used.bottom() + s.Px(200)));
}

void QSOStats::closeEvent(QCloseEvent* e) {
    if (HideOnCloseBox(e) && onClosedByUser) onClosedByUser();
}

void QSOStats::paintEvent(QPaintEvent*) {
    // Before loading there is no layout to take the line's height from.
    if (!Loaded()) return;
    QPainter p(this);
    const TwipScale s = TwipScale::For(this);
    p.setPen(QColor(kSeparatorGreen.r, kSeparatorGreen.g, kSeparatorGreen.b));
    const int y = s.Px(layout_.SeparatorY());
    p.drawLine(0, y, width(), y);
}

}  // namespace zob
