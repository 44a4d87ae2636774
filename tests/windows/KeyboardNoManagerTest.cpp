// With no window manager on the X server the program alone gives its windows the keyboard. A dialog
// that closes while a list of its own is still open (the file dialog's completion list, when Enter
// takes the name typed) leaves the keyboard on no window until the list goes: the window under it (a
// dialog, or the main window) takes the keyboard then, before the program reads anything more, so the
// keys typed next reach it. A
// dialog's list that goes while another program's window has the keyboard leaves it there. On X with
// no window manager only (keyboard-none-xvfb.sh runs them there); elsewhere they are skipped.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

#include "platform/qt/KeyboardBack.h"

namespace zob {
namespace {

// The window of the program the X server has the keyboard on (none when it is on no window of it).
bool KeyboardOn(const QWidget& w) { return XKeyboardWindow(nullptr) == w.windowHandle(); }
bool KeyboardOnAnotherProgram() {
    bool other = false;
    XKeyboardWindow(&other);
    return other;
}

bool OnXWithNoManager() { return QGuiApplication::platformName() == "xcb" && NoWindowManager(); }

// A modal dialog over the window the keyboard is on, shown and given the keyboard by the program.
std::unique_ptr<QDialog> ModalOver(QWidget* parent, const char* title) {
    auto d = std::make_unique<QDialog>(parent);
    d->setWindowTitle(title);
    d->setWindowModality(Qt::ApplicationModal);
    d->resize(200, 100);
    d->show();
    return d;
}

// The main window on the screen with the keyboard, then a modal dialog over it that has it.
void SettingsOverMain(QWidget& main, std::unique_ptr<QDialog>& settings) {
    main.setWindowTitle("main");
    main.resize(300, 200);
    main.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return KeyboardOn(main); }, 5000)) << "the main window never had the keyboard";
    settings = ModalOver(&main, "settings");
    ASSERT_TRUE(QTest::qWaitFor([&] { return KeyboardOn(*settings); }, 5000)) << "the dialog never had it";
}

// A list of the window's own, open (it holds the keyboard while it is open).
std::unique_ptr<QWidget> OpenListOf(QWidget& dialog) {
    auto list = std::make_unique<QWidget>(&dialog, Qt::Popup);
    list->resize(80, 60);
    list->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == list.get(); }, 5000));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get(), 5000));
    return list;
}

// A file dialog over PARENT, modal, given the keyboard by the program: a name typed into its name box
// opens the completion list of the names that begin with it, and Enter on the list takes the name and
// closes the dialog, the list going after it.
void FileDialogClosedByEnterOnItsList(QWidget* parent) {
    QDialog file(parent);
    file.setWindowTitle("file");
    file.setWindowModality(Qt::ApplicationModal);
    auto* name = new QLineEdit(&file);
    (new QVBoxLayout(&file))->addWidget(name);
    auto* completer = new QCompleter(QStringList{"cq.wav", "cq2.wav"}, name);
    name->setCompleter(completer);
    QObject::connect(name, &QLineEdit::returnPressed, &file, &QDialog::accept);
    file.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return KeyboardOn(file); }, 5000)) << "the file dialog never had it";
    name->setFocus();
    QTest::keyClicks(name, "cq");
    // The list open, and read as holding the keyboard, as it is once the operator sees it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return completer->popup()->isVisible() &&
                   QGuiApplication::focusWindow() == completer->popup()->window()->windowHandle();
        },
        5000))
        << "no completion list";
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    ASSERT_FALSE(file.isVisible()) << "Enter did not close the dialog";
    ASSERT_FALSE(completer->popup()->isVisible()) << "the list stayed open";
}

// At once, before the program reads anything more, a key typed next reaches the window under the file
// dialog: the dialog under it (Preferences' WAV folder), or the main window (File/Save As).
TEST(KeyboardNoManager, TheWindowUnderADialogThatClosedWithAListOpenTakesTheKeyboardOnceTheListGoes) {
    if (!OnXWithNoManager()) GTEST_SKIP() << "not on an X server without a window manager";
    QWidget main;
    std::unique_ptr<QDialog> settings;
    ASSERT_NO_FATAL_FAILURE(SettingsOverMain(main, settings));
    ASSERT_NO_FATAL_FAILURE(FileDialogClosedByEnterOnItsList(settings.get()));
    EXPECT_TRUE(KeyboardOn(*settings)) << "over a dialog: the keyboard is on no window of the program";
    settings.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return KeyboardOn(main); }, 5000)) << "the main window never had it back";
    ASSERT_NO_FATAL_FAILURE(FileDialogClosedByEnterOnItsList(&main));
    EXPECT_TRUE(KeyboardOn(main)) << "over the main window: the keyboard is on no window of the program";
}

// Another program's window on the screen, given the keyboard as a window manager or the operator would.
class OtherProgram {
  public:
    OtherProgram() : c_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 700, 500, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(c_, window_);
        xcb_flush(c_);
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    // True once the server had it on the screen and gave it the keyboard.
    bool TakeKeyboard() {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window_), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        if (!viewable) return false;
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        return true;
    }

  private:
    xcb_connection_t* c_;
    xcb_window_t window_;
};

TEST(KeyboardNoManager, AListOfADialogThatGoesLeavesTheKeyboardOnAnotherProgramsWindow) {
    if (!OnXWithNoManager()) GTEST_SKIP() << "not on an X server without a window manager";
    QWidget main;
    std::unique_ptr<QDialog> settings;
    ASSERT_NO_FATAL_FAILURE(SettingsOverMain(main, settings));
    auto list = OpenListOf(*settings);
    OtherProgram other;
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.TakeKeyboard(); }, 5000));
    list->hide();
    // The program's handling of the list's going, and what it posted, had it moved the keyboard.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(KeyboardOnAnotherProgram()) << "the list's going took the keyboard from the other program";
}

}  // namespace
}  // namespace zob
