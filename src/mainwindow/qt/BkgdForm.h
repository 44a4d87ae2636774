// The small progress window of long operations: two centred labels and a running number.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "state/LogWindows.h"

class QLabel;

namespace zob {

struct BuildProfile;

class BkgdForm : public QWidget, public ProgressWindow {
    Q_OBJECT

  public:
    explicit BkgdForm(const BuildProfile& profile, QWidget* parent = nullptr);

    void SetHeight(int twips) override;
    void SetLabels(const std::string& label1, const std::string& label2) override;
    int Label1Width(const std::string& caption) override;
    void Show() override;
    void Hide() override;
    void ShowEntryNumber(int n) override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    int EntryNumber() const { return number_; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void CentreLabels();
    int number_ = -1;
    QElapsedTimer sinceRepaint_;
    // Hide came before the window was on the screen: it goes once it is.
    bool hideOnceMapped_ = false;
};

}  // namespace zob
