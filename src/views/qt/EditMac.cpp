#include "views/qt/EditMac.h"

#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>

#include "base/qt/QtText.h"
#include "platform/qt/TwipScale.h"
#include "views/MessageEditor.h"

namespace zob {

EditMac::EditMac(ProgramState& st, QWidget* parent) : QDialog(parent), st_(st) {
    setObjectName("EditMac");
    setWindowTitle("Edit CW Messages");
    const TwipScale s = TwipScale::For(this);
    auto label = [this, &s](const char* name, const QString& caption, int left, int top, int width) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        s.Place(l, left, top, width, 255);
        return l;
    };
    label("Label1", "CW Message", 600, 100, 2600);
    label("Label2", "Send Key", 3330, 100, 900);
    label("Label3", "Display Form ", 4240, 100, 1935);
    for (int k = 0; k < 9; ++k) {
        FullMacro_[static_cast<std::size_t>(k)] = Box("FullMacro", k, 600, 360 + 300 * k, 2600);
        label("FLabel", ToQ(MessageEditorKeyCaption(k)), 3600, 410 + 300 * k, 450)
            ->setObjectName(QString("FLabel%1").arg(k));
        ShMacro_[static_cast<std::size_t>(k)] = Box("ShMacro", k, 4240, 360 + 300 * k, 1935);
    }
    label("Label10", "Exchange - CQ Mode", 600, 3380, 2600);
    label("Label11", "Exchange - S/P Mode", 3600, 3380, 2600);
    for (int j = 0; j < 2; ++j) Exchange_[static_cast<std::size_t>(j)] = Box("Exchange", j, 600 + 3000 * j, 3620, 2600);
    label("Label15", "Dupe Message:", 600, 4020, 1300);
    Dupe_ = Box("Dupe", -1, 1950, 4000, 2600);
    label("Label16", "(Use: @=his call, $=your call,  #=QSO Nr,  *=short space, +/- = ch. speed)", 240, 4420, 7000);
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("OKButton");
    s.Place(ok, 1800, 4800, 1095, 375);
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("CancelButton");
    s.Place(cancel, 3600, 4800, 1095, 375);
    connect(ok, &QPushButton::clicked, this, &EditMac::ClickOK);
    connect(cancel, &QPushButton::clicked, this, &EditMac::ClickCancel);
    setFixedSize(s.Px(7400), s.Px(5400));
}

QLineEdit* EditMac::Box(const char* name, int index, int left, int top, int width) {
    const TwipScale s = TwipScale::For(this);
    auto* e = new QLineEdit(this);
    e->setObjectName(index < 0 ? QString(name) : QString("%1%2").arg(name).arg(index));
    s.Place(e, left, top, width, 285);
    // Every typed character becomes its capital.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int at = e->cursorPosition();
        e->setText(upper);
        e->setCursorPosition(at);
    });
    return e;
}

void EditMac::Fill() {
    const MessageEditorFields f = LoadMessageEditor(st_);
    for (int k = 0; k < 9; ++k) {
        FullMacro_[static_cast<std::size_t>(k)]->setText(ToQ(f.body[static_cast<std::size_t>(k)]));
        ShMacro_[static_cast<std::size_t>(k)]->setText(ToQ(f.display[static_cast<std::size_t>(k)]));
    }
    for (int j = 0; j < 2; ++j) Exchange_[static_cast<std::size_t>(j)]->setText(ToQ(f.exchange[static_cast<std::size_t>(j)]));
    Dupe_->setText(ToQ(f.dupe));
}

void EditMac::ShowEditor(bool modal, int line) {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    Fill();
    // The editor opens with the keyboard in the line asked for, else in its first box: never on a
    // button the last opening left it on (a blank typed would press OK).
    QLineEdit* first = FullMacro_[static_cast<std::size_t>(line >= 0 && line < 9 ? line : 0)];
    first->setFocus();
    if (line >= 0 && line < 9) first->setCursorPosition(0);
    // The first opening is placed as every later one is, centred over the main window by the program
    // itself: Qt centred it by a frame it did not know yet, and the place read back as it was put away
    // stood off where it had been seen, so that the second opening stood lower by the title bar.
    if (!stood_) stood_ = FirstPlace();
    place_.MoveTo(*this, *stood_);
    // Placed: the dialog is not centred over the main window again by a frame Qt no longer knows.
    setAttribute(Qt::WA_Moved);
    if (modal) {
        exec();
    } else {
        setModal(false);
        show();
        first->setFocus();
    }
}

QPoint EditMac::FirstPlace() const {
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (over && over->isVisible())
        area = over->frameGeometry();
    else if (const QScreen* sc = screen())
        area = sc->availableGeometry();
    return area.center() - QPoint(width() / 2, height() / 2);
}

void EditMac::ClickOK() {
    MessageEditorFields f;
    for (int k = 0; k < 9; ++k) {
        f.body[static_cast<std::size_t>(k)] = FromQ(FullMacro_[static_cast<std::size_t>(k)]->text());
        f.display[static_cast<std::size_t>(k)] = FromQ(ShMacro_[static_cast<std::size_t>(k)]->text());
    }
    for (int j = 0; j < 2; ++j) f.exchange[static_cast<std::size_t>(j)] = FromQ(Exchange_[static_cast<std::size_t>(j)]->text());
    f.dupe = FromQ(Dupe_->text());
    StoreMessageEditor(st_, f);
    accept();
    if (onStored) onStored();
}

void EditMac::ClickCancel() { reject(); }

void EditMac::done(int result) {
    // OK, Cancel, Esc and the close box all end here, the window still shown with its frame.
    if (isVisible()) stood_ = place_.Place(*this);
    QDialog::done(result);
}

void EditMac::moveEvent(QMoveEvent* e) {
    QDialog::moveEvent(e);
    place_.SeeFrame(*this);
}

}  // namespace zob
