#include "postcontest/qt/CompareLogsWindow.h"

#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/TwipScale.h"

namespace zob {

CompareLogsWindow::CompareLogsWindow(CompareLogs& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("CompareLogs");
    setWindowTitle(CompareLogs::Caption);
    const TwipScale t = TwipScale::For(this);
    auto button = [this, &t](const char* name, const char* caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // A caption wider than the designed button (a larger font) widens it.
        b->setGeometry(t.Px(580), t.Px(top), std::max(t.Px(2200), b->sizeHint().width()), t.Px(375));
        return b;
    };
    cmdReadLog1 = button("cmdReadLog1", "1. Read Log 1", 500);
    cmdSelectLog2 = button("cmdSelectLog2", "2. Select Log 2", 1200);
    lblCompareBand = new QLabel("3. Select Band:  ", this);
    lblCompareBand->setObjectName("lblCompareBand");
    const int labelWidth = std::max(t.Px(1215), lblCompareBand->sizeHint().width());
    lblCompareBand->setGeometry(t.Px(580), t.Px(1900), labelWidth, std::max(t.Px(255), lblCompareBand->sizeHint().height()));
    ComboCompareBand = new QComboBox(this);
    ComboCompareBand->setObjectName("ComboCompareBand");
    ComboCompareBand->setGeometry(std::max(t.Px(1920), t.Px(580) + labelWidth + t.Px(60)), t.Px(1870), t.Px(855), t.Px(315));
    for (const std::string& b : model_.bandItems) ComboCompareBand->addItem(QString::fromStdString(b));
    cmdCompare = button("cmdCompare", "4. Compare Log2 to Log1", 2500);
    cmdClose = button("cmdClose", "Close", 3200);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    const int right = std::max(cmdCompare->geometry().right(), ComboCompareBand->geometry().right());
    Label2->setGeometry(right + t.Px(200), t.Px(500), t.Px(1500), t.Px(600));
    setFixedSize(Label2->geometry().right() + t.Px(200), t.Px(4000));

    // Each button takes the band box's choice into the model, runs its step and shows the result.
    const auto takeBand = [this] { model_.bandIndex = ComboCompareBand->currentIndex(); };
    connect(cmdReadLog1, &QPushButton::clicked, this, [this, takeBand] {
        takeBand();
        model_.cmdReadLog1_Click();
        Render();
    });
    connect(cmdSelectLog2, &QPushButton::clicked, this, [this, takeBand] {
        takeBand();
        model_.cmdSelectLog2_Click();
        Render();
    });
    connect(cmdCompare, &QPushButton::clicked, this, [this, takeBand] {
        takeBand();
        model_.cmdCompare_Click();
        Render();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    model_.refresh = [this] { Render(); };
    Render();
}

void CompareLogsWindow::Render() {
    Label2->setText(QString::fromStdString(model_.Label2));
    ComboCompareBand->setCurrentIndex(model_.bandIndex);
    // A greyed control loses the focus, and Qt gives it to none once all are: the control that had it (the
    // step's button pressed) takes it back when they are usable again, so that Tab goes on to the next step.
    if (!model_.controlsEnabled && cmdClose->isEnabled()) focusBeforeBusy_ = focusWidget();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdClose, cmdReadLog1, cmdSelectLog2, cmdCompare,
                                                      ComboCompareBand, lblCompareBand})
        w->setEnabled(model_.controlsEnabled);
    if (model_.controlsEnabled && focusBeforeBusy_) {
        focusBeforeBusy_->setFocus(Qt::OtherFocusReason);
        focusBeforeBusy_ = nullptr;
    }
}

void RunCompareLogsWindow(ProgramState& s, Prompt& prompt, EventWait* wait, QWidget* parent) {
    CompareLogs model(s, prompt, wait);
    CompareLogsWindow window(model, parent);
    window.exec();
}

}  // namespace zob
