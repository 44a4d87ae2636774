// A widget's palette colours set only where they differ: a palette set anew is resolved against
// the widget's parents each time, which a window that renders every control on each key cannot afford.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace zob {

inline void SetColors(QWidget& w, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colors) {
    const QPalette& now = w.palette();
    bool same = true;
    for (const auto& [role, color] : colors) same = same && now.color(role) == color;
    if (same) return;
    QPalette p = now;
    for (const auto& [role, color] : colors) p.setColor(role, color);
    w.setPalette(p);
}

}  // namespace zob
