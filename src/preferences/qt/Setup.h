// The preferences dialog "Setup": one window of eight tabs in two rows of four over the controls of
// SetupModel, which it renders and to which it hands every action of the operator.
#pragma once

#include <QDialog>
#include <map>
#include <memory>
#include <string>

#include "preferences/SetupModel.h"
#include "state/LogWindows.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace zob {

struct AppContext;

class Setup : public QDialog {
    Q_OBJECT
  public:
    // `station`: what the running station takes from OK, and the radio details dialog.
    Setup(AppContext& app, const SetupStationHooks& station, QWidget* parent);

    SetupModel& Model() { return model_; }
    // The widget of a control by its model key ("CallBox", "OptionDupe(2)").
    QWidget* Widget(const std::string& key) const;
    QWidget* TabButton(int tab) const;
    void Render();

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Build();
    void Connect(const std::string& key, QWidget* w);
    void OKButton_Click();
    void SelectTab(int t);
    SetupServices Services();
    static void FillList(QComboBox* combo, const SetupControl& c);

    AppContext& app_;
    SetupModel model_;
    QWidget* SSTab1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* tabs_[SetupTabCount] = {};
    std::map<std::string, QWidget*> widgets_;
    bool rendering_ = false;
    SetupStationHooks stationHooks_;
};

// Shows a fresh "Setup" modally over the main window.
class QtSetupDialog : public SetupDialog {
  public:
    QtSetupDialog(SetupStationHooks hooks, QWidget* parent) : hooks_(std::move(hooks)), parent_(parent) {}
    void ShowModal(AppContext& app) override;

  private:
    SetupStationHooks hooks_;
    QWidget* parent_;
};

}  // namespace zob
