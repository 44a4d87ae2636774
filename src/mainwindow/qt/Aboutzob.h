// The about box: the program's name and version. From the Help menu it waits for OK; as the start-up
// splash it carries the caption "WELCOME", hides OK and closes itself after a second.
#pragma once

#include <QDialog>

#include "state/LogWindows.h"

class QPushButton;
class QTimer;

namespace zob {

struct BuildProfile;

class Aboutzob : public QDialog {
    Q_OBJECT

  public:
    explicit Aboutzob(const BuildProfile& profile, QWidget* parent = nullptr);
    // Splash use: caption "WELCOME", no OK button, closed by the timer's first tick.
    void MakeSplash(int milliseconds = 1000);

    QPushButton* Command1 = nullptr;
    QTimer* Timer1 = nullptr;
};

// The start procedure's splash through the about box.
class AboutSplash : public SplashWindow {
  public:
    explicit AboutSplash(const BuildProfile& profile) : profile_(profile) {}
    void ShowSplash() override;

  private:
    const BuildProfile& profile_;
};

// "Version 13.0 for Windows 95 and Later" for ZOBWIN130: the version comes from the program's name.
QString AboutVersionText(const BuildProfile& profile);

}  // namespace zob
