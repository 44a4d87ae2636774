#include "mainwindow/qt/BkgdForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "state/BuildProfile.h"
#include "mainwindow/qt/Aboutzob.h"
#include "platform/qt/TwipScale.h"
#include "base/qt/QtText.h"

namespace zob {

namespace {
constexpr int kWidth = 4200;         // twips
constexpr int kNumberY = 490;        // twips, where the running number stands
constexpr int kNumberOffset = 1400;  // twips right of Label2's left edge
constexpr int kRepaintMs = 40;       // a long read repaints the number this often, not per record
}  // namespace

BkgdForm::BkgdForm(const BuildProfile& profile, QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName("BkgdForm");
    // A display of progress takes no keys: the keyboard stays where it is while it is up, so that no
    // window manager takes it away from the main window or hands it on to another window as it goes.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setWindowTitle(ToQ(profile.ProgramName) + " - " + AboutVersionText(profile).section(' ', 0, 1));
    Label1 = new QLabel("Loading Log...", this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("Entry Nr  ", this);
    Label2->setObjectName("Label2");
    const TwipScale scale = TwipScale::For(this);
    setFixedSize(scale.Px(kWidth), scale.Px(1360 - 420));
    Label1->move(0, scale.Px(120));
    Label2->move(0, scale.Px(kNumberY));
    CentreLabels();
}

void BkgdForm::SetHeight(int twips) {
    const TwipScale scale = TwipScale::For(this);
    setFixedSize(scale.Px(kWidth), scale.Px(std::max(twips - 420, 300)));
}

void BkgdForm::SetLabels(const std::string& label1, const std::string& label2) {
    Label1->setText(ToQ(label1));
    Label2->setText(ToQ(label2));
    CentreLabels();
    repaint();
}

int BkgdForm::Label1Width(const std::string& caption) {
    return TwipScale::For(this).Twips(Label1->fontMetrics().horizontalAdvance(ToQ(caption)));
}

void BkgdForm::Show() {
    if (hideOnceMapped_) {
        hideOnceMapped_ = false;
        if (QWindow* w = windowHandle()) w->removeEventFilter(this);
    }
    if (!isVisible()) {
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
        show();
    }
    number_ = -1;
    sinceRepaint_.start();
    repaint();
}

// A window hidden before the window manager has put it on the screen can stay there as a blank frame
// (icewm, after a post-contest pass of a short log): the display goes once it is on the screen.
void BkgdForm::Hide() {
    QWindow* w = windowHandle();
    if (isVisible() && w && !w->isExposed()) {
        if (!hideOnceMapped_) w->installEventFilter(this);
        hideOnceMapped_ = true;
        return;
    }
    hide();
}

bool BkgdForm::eventFilter(QObject* o, QEvent* e) {
    if (hideOnceMapped_ && o == windowHandle() && e->type() == QEvent::Expose && windowHandle()->isExposed()) {
        hideOnceMapped_ = false;
        o->removeEventFilter(this);
        hide();
    }
    return QWidget::eventFilter(o, e);
}

void BkgdForm::ShowEntryNumber(int n) {
    number_ = n;
    if (sinceRepaint_.isValid() && sinceRepaint_.elapsed() < kRepaintMs) return;
    sinceRepaint_.restart();
    repaint();
}

void BkgdForm::CentreLabels() {
    for (QLabel* l : {Label1, Label2}) {
        l->adjustSize();
        l->move((width() - l->width()) / 2, l->y());
    }
}

void BkgdForm::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (number_ < 0) return;
    QPainter p(this);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::blue);
    const TwipScale scale = TwipScale::For(this);
    // Right of "Log Entry Nr:", where the designed window had it, or past the label where the font is wider.
    const int x =
        std::max(Label2->x() + scale.Px(kNumberOffset), Label2->x() + Label2->width() + scale.Px(60));
    p.drawText(x, Label2->y() + QFontMetrics(Label2->font()).ascent(), QString::number(number_));
}

}  // namespace zob
