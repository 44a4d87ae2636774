// The program's tool windows shown on the desktop, and the operator's click on one of them.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <vector>

namespace zob::test {

// Every tool window shown now, the log browser among them.
inline std::vector<QWidget*> ShownToolWindows() {
    std::vector<QWidget*> tools;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Tool) tools.push_back(w);
    return tools;
}

// A click in the window's top left quarter (the log browser's first row, a tool window's text), then the
// window activated as its window system activates a window clicked.
inline void ClickToolWindow(QWidget* tool) {
    const QPoint at(tool->width() / 4, tool->height() / 4);
    QWidget* under = tool->childAt(at);
    QTest::mouseClick(under ? under : tool, Qt::LeftButton, {}, under ? under->mapFrom(tool, at) : at);
    tool->activateWindow();
    QCoreApplication::processEvents();
}

}  // namespace zob::test
