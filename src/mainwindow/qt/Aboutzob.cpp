/*
 * One dialog serves two uses, and only MakeSplash tells them apart. The constructor lays out
 * everything, including a timer it leaves stopped, so the plain box stays up until the user closes
 * it. ShowSplash calls MakeSplash, which starts that timer, and then runs the dialog's event loop,
 * where the first tick accepts it.
 */
#include "mainwindow/qt/Aboutzob.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "state/BuildProfile.h"
#include "base/qt/QtText.h"

namespace zob {

// Gathers the digits wherever they stand in the name and puts a point before the last one when
// there are at least two: "95" gives 9.5. A single digit stays as it is, and a name without digits
// leaves the version blank.
QString AboutVersionText(const BuildProfile& profile) {
    QString digits;
    for (QChar c : ToQ(profile.ProgramName))
        if (c.isDigit()) digits += c;
    QString version = digits.size() >= 2 ? digits.left(digits.size() - 1) + "." + digits.right(1) : digits;
    return "Version " + version + " for Windows 95 and Later";
}

Aboutzob::Aboutzob(const BuildProfile& profile, QWidget* parent) : QDialog(parent) {
    setObjectName("Aboutzob");
    setWindowTitle("About ZOBWIN");
    setModal(true);

    auto* icon1 = new QLabel(this);
    icon1->setObjectName("IconPic1");
    icon1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* icon2 = new QLabel(this);
    icon2->setObjectName("IconPic2");
    icon2->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));

    auto* label2 = new QLabel(ToQ(profile.ProgramName), this);
    label2->setObjectName("Label2");
    QFont big = label2->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    label2->setFont(big);
    label2->setAlignment(Qt::AlignCenter);
    auto* label1 = new QLabel("Contest Logging Program", this);
    label1->setObjectName("Label1");
    label1->setAlignment(Qt::AlignCenter);
    auto* label3 = new QLabel(AboutVersionText(profile), this);
    label3->setObjectName("Label3");
    label3->setAlignment(Qt::AlignCenter);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // A QTimer repeats until stopped, so it is stopped before the dialog is accepted.
        Timer1->stop();
        accept();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(icon1);
    auto* texts = new QVBoxLayout;
    texts->addWidget(label2);
    texts->addWidget(label1);
    texts->addWidget(label3);
    top->addLayout(texts, 1);
    top->addWidget(icon2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addStretch();
    all->addLayout(buttons);
    all->setContentsMargins(24, 18, 24, 18);

    // Centred on the screen.
    adjustSize();
    // Needs the size adjustSize has just set. A 400x200 box on a 1920x1080 area goes to (959-199,
    // 539-99) = (760, 440).
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// Must come before exec, which returns only once the dialog has closed.
void Aboutzob::MakeSplash(int milliseconds) {
    setWindowTitle("WELCOME");
    Command1->hide();
    Timer1->setInterval(milliseconds);
    Timer1->start();
}

void AboutSplash::ShowSplash() {
    Aboutzob splash(profile_);
    splash.MakeSplash();
    splash.exec();
}

}  // namespace zob
