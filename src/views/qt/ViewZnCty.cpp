#include "views/qt/ViewZnCty.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>

#include "platform/qt/TwipScale.h"

namespace zob {

ViewZnCty::ViewZnCty(ZnCtyModel& model, QWidget* parent)
    : PaintedToolWindow(model, parent),
      zn_(model),
      tabs_(new QTabBar(this)),
      label_(new QLabel(QStringLiteral("Red if needed on:"), this)),
      r1_(new QRadioButton(QStringLiteral("R1"), this)),
      r2_(new QRadioButton(QStringLiteral("R2"), this)) {
    tabs_->setObjectName("TabStripZnCty");
    label_->setObjectName("LabelRadio");
    r1_->setObjectName("OptionR1");
    r2_->setObjectName("OptionR2");
    for (const char* caption : kZnCtyTabs) tabs_->addTab(QString::fromLatin1(caption));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->setUsesScrollButtons(false);
    // The window's small dialog font: the seven tabs about fill the strip's 4000 twips.
    QFont small = font();
    small.setPointSizeF(8.25);
    for (QWidget* w : std::initializer_list<QWidget*>{tabs_, label_, r1_, r2_}) w->setFont(small);
    auto* group = new QButtonGroup(this);
    group->addButton(r1_);
    group->addButton(r2_);
    // The operator's choices go to the model; the entry box keeps the keyboard.
    for (QWidget* w : std::initializer_list<QWidget*>{tabs_, r1_, r2_}) w->setFocusPolicy(Qt::NoFocus);
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0) zn_.TabStripZnCty_Click(i);
    });
    connect(r1_, &QRadioButton::clicked, this, [this] { zn_.OptionR1_Click(); });
    connect(r2_, &QRadioButton::clicked, this, [this] { zn_.OptionR2_Click(); });
    SyncControls();
}

void ViewZnCty::SyncControls() {
    if (!r2_) return;
    const TwipScale s = TwipScale::For(this);
    // Each control at its place, as wide as its text needs; the options move right of a label that
    // this font makes wider than the design.
    int shift = 0;
    auto place = [&](QWidget* w, const TwipRect& r) {
        const int left = s.Px(r.left) + shift;
        const int width = std::max(s.Px(r.width), w->sizeHint().width());
        w->setGeometry(left, s.Px(r.top), width, s.Px(r.height));
        w->raise();
        return left + width;
    };
    place(tabs_, zn_.TabStripPlace());
    const int labelEnd = place(label_, zn_.LabelRadioPlace());
    shift = std::max(0, labelEnd + 4 - s.Px(zn_.OptionR1Place().left));
    place(r1_, zn_.OptionR1Place());
    shift = std::max(shift, r1_->geometry().right() + 2 - s.Px(zn_.OptionR2Place().left));
    place(r2_, zn_.OptionR2Place());
    const QSignalBlocker b1(tabs_), b2(r1_), b3(r2_);
    tabs_->setCurrentIndex(zn_.SelectedTab());
    r1_->setChecked(zn_.OptionR1());
    r2_->setChecked(!zn_.OptionR1());
}

}  // namespace zob
