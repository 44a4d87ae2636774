#include "state/qt/ShowTool.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace zob {

namespace {

// Dynamic properties of a tool window: shown by ShowTool, and let go by the window manager while shown.
constexpr const char* kShownAsTool = "zobShownAsTool";
constexpr const char* kLetGo = "zobLetGoWhileShown";

bool OwnerMinimized(const QWidget& w) {
    const QWidget* main = w.parentWidget();
    return main && main->isMinimized();
}

// Watches the window manager's WM_STATE on the program's windows: a manager that withdraws a window
// deletes it (or sets it to WithdrawnState). A tool window withdrawn while the program shows it is
// mapped again.
class LetGoWatch : public QAbstractNativeEventFilter {
  public:
    // The watch, installed on the first call on an X server; nullptr elsewhere.
    static LetGoWatch* Get() {
        static LetGoWatch* watch = Make();
        return watch;
    }

    void MapAgain(QWidget& w) {
        w.setProperty(kLetGo, false);
        xcb_map_window(connection_, static_cast<xcb_window_t>(w.winId()));
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (change->atom != wmState_) return false;
        QWidget* w = QWidget::find(static_cast<WId>(change->window));
        if (!w || !w->isVisible() || !w->property(kShownAsTool).toBool()) return false;
        if (change->state != XCB_PROPERTY_DELETE && !Withdrawn(change->window)) return false;
        // Still unmapped: a map the manager took with it would have been seen as mapped by now.
        if (Mapped(change->window)) return false;
        if (OwnerMinimized(*w))
            w->setProperty(kLetGo, true);  // ShowTool maps it when the main window is back
        else
            MapAgain(*w);
        return false;
    }

  private:
    LetGoWatch(xcb_connection_t* c, xcb_atom_t wmState) : connection_(c), wmState_(wmState) {}

    static LetGoWatch* Make() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) return nullptr;
        xcb_connection_t* c = x11->connection();
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 8, "WM_STATE"), nullptr);
        if (!atom) return nullptr;
        auto* watch = new LetGoWatch(c, atom->atom);
        std::free(atom);
        qApp->installNativeEventFilter(watch);
        return watch;
    }

    bool Withdrawn(xcb_window_t window) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, wmState_, wmState_, 0, 1),
                                   nullptr);
        const bool withdrawn = !r || xcb_get_property_value_length(r) < 4 ||
                               *static_cast<const std::uint32_t*>(xcb_get_property_value(r)) == 0;
        std::free(r);
        return withdrawn;
    }

    bool Mapped(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* r =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool mapped = r && r->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(r);
        return mapped;
    }

    xcb_connection_t* connection_;
    xcb_atom_t wmState_;
};

}  // namespace

void ShowTool(QWidget& w) {
    LetGoWatch* watch = LetGoWatch::Get();
    const bool ownerDown = OwnerMinimized(w);
    if ((w.windowState() & Qt::WindowMinimized) && !ownerDown)
        w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    w.setProperty(kShownAsTool, true);
    if (!w.isVisible()) {
        w.setProperty(kLetGo, false);
        w.show();
    } else if (watch && !ownerDown && w.property(kLetGo).toBool()) {
        watch->MapAgain(w);
    }
}

}  // namespace zob
