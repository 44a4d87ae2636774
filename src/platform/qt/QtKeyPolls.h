// Latches the keys the CW keyer polls (Esc, keypad plus and minus, Page Up and Page Down) into the
// key-poll flags as they are pressed anywhere in the program. Installed on the application; it
// takes no key away from the windows. Keys pressed while another program has the focus do not count.
#pragma once

#include <QObject>

#include "platform/KeyPolls.h"

namespace zob {

class QtKeyPolls : public QObject {
  public:
    explicit QtKeyPolls(KeyPolls& polls, QObject* parent = nullptr) : QObject(parent), polls_(polls) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    KeyPolls& polls_;
};

}  // namespace zob
