// Twips are the unit of every place and size the windows' logic works with: 1440 to the inch, so 15
// to a pixel at 96 dpi. The conversion happens here, at the window's edge, with the screen's real dpi.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace zob {

class TwipScale {
  public:
    explicit TwipScale(double dpi = 96.0) : dpi_(dpi > 0 ? dpi : 96.0) {}
    static TwipScale For(const QWidget* w) {
        QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        return TwipScale(screen ? screen->logicalDotsPerInch() : 96.0);
    }
    int Px(int twips) const { return static_cast<int>(std::lround(twips * dpi_ / 1440.0)); }
    int Twips(int px) const { return static_cast<int>(std::lround(px * 1440.0 / dpi_)); }
    // Places `w` at a rectangle given in twips.
    void Place(QWidget* w, int left, int top, int width, int height) const {
        w->setGeometry(Px(left), Px(top), Px(width), Px(height));
    }
    // Places `w` at a box with a left, top, width and height in twips (a control's or a window's place).
    template <class Box>
    void Place(QWidget* w, const Box& box) const {
        Place(w, box.left, box.top, box.width, box.height);
    }
    double Dpi() const { return dpi_; }

  private:
    double dpi_;
};

}  // namespace zob
