// The application object. Every event goes through notify(): an error that escapes a handler (an
// index outside a table that damaged data reached, a failed allocation) is caught there, at the edge
// of the event loop, instead of ending the program with QSOs still waiting for the disk. The handler's
// operation is abandoned and `onHandlerError` is told what failed; the program goes on.
//
// A key goes to the window that has the keyboard when it is read, and that is not always where it was
// typed for. A burst typed fast is handed over together, each key marked for the window that had the
// keyboard then: those behind the key that closes a modal dialog or message box still reach the
// closed dialog, while its loop ends or after. Such keys are for the window under the dialog: they are
// kept, in order, and given to it once the program is back in the loop the dialog was opened from (after
// what its answer started, a new log loaded say). Those that may go now go before any other key. (A tool
// window never has the keyboard: it tells the window system it takes none.) Only a dialog that still has its native
// window gets them: QDialog's own answer closes it, which drops the native window and with it every
// key marked for it, so a dialog that keys are typed behind hides instead (the contest dialog).
//
// The other way round, keys typed right behind the key that brings a modal dialog or message box are
// marked for the window under it until the dialog has the keyboard, and Qt drops a key for a window that
// a modal window blocks before it reaches the program. They are the dialog's: under X they are held, in
// order, from the window system's stream, and handed to the dialog once it has the keyboard (ModalKeys).
//
// Where no window manager runs on the X server, nothing gives a window the keyboard but the program: it does
// so itself, at once, whenever one of its windows comes or goes, the last menu or list goes, or the keyboard
// lands on no window of its own (KeyboardToItsWindow), and a window it activates takes the keyboard even
// where it gave it elsewhere since the last event it read (ActivateNow). The newest modal window on the
// screen has it (given as soon as the server has the window on the screen); with none, a window of the
// program that has it keeps it (a tool window only where another program gave it), and so does another
// program's window, unless a modal window of the program comes; else the window that had it or came up last
// and is still on the screen, else the main window. A tool window never takes it, and a menu or list (a
// popup) holds it while it is open: neither moves it. Under a window manager the manager gives the keyboard,
// but for the hand-back from a modal window that goes (KeyboardBackFrom).
#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zob {

class ZobApplication : public QApplication {
    Q_OBJECT

  public:
    ZobApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Told once per error, with a text naming what failed. While it runs (it may show a message box,
    // whose events come through here too) a further error is only written to stderr.
    void SetHandlerErrorReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }

  private:
    void Report(QObject* receiver, QEvent* event, const std::string& error);
    // A key for a closed window is kept for the window under it: true when kept (it may have been given
    // already).
    bool KeepKeyForWindowUnder(QObject* receiver, QEvent* event);
    // The keys kept, in order, to their windows, as far as they may go now.
    void DeliverKeptKeys();
    // A modal window is shown: the window that has the keyboard now gets it back when it goes
    // (KeyboardBackFrom), once.
    void NoteKeyboardBefore(QWindow* modal);
    void PassKeyboardOnFromToolWindow(QObject* receiver);
    void KeyboardBackFrom(QWindow* closed);
    std::vector<std::pair<QPointer<QWindow>, QPointer<QWindow>>> keyboardBefore_;

    // With no window manager (see the top). A window came (CAME), went, or the keyboard moved: the window
    // that is to have the keyboard gets it now, or as soon as it is on the screen.
    void KeyboardToItsWindow(const QWindow* came);
    // WINDOW took the keyboard, or came up to take it: the newest that the keyboard goes back to.
    void NoteTypedInto(QWindow* window);
    std::vector<QPointer<QWindow>> typedInto_;  // newest first
    QPointer<QWindow> onceOnScreen_;  // to be given the keyboard once the X server has it on the screen

    struct KeptKey {
        QPointer<QWindow> to;
        int loopLevel;  // given in a loop of this level or an outer one
        std::unique_ptr<QEvent> key;
    };
    std::vector<KeptKey> kept_;

    bool delivering_ = false;
    QEvent* delivered_ = nullptr;  // the kept key being given
    std::function<void(const std::string&)> report_;
    bool reporting_ = false;

    // Declared last: the timer it makes as it is built sends an event, and notify() reads the members
    // above for it.
    //
    // Under X: keys read while the keyboard is on its way to a window (a shown modal window does not have
    // it yet, or a dialog closed and the window under it does not have it back) are held, with every key
    // after them, and sent again, in order, to the window that has the keyboard once one has it. A wait of
    // three seconds (for a window to take the keyboard, or for the keys sent to come back) ends the hold:
    // its keys go on as they came (to the blocked window, which drops them), so the keyboard never stays
    // held.
    //
    // Keys read together (typed while the program was busy) are all read before Qt hands the first to its
    // window: those behind the key whose handler shows a modal window were read for a window that the
    // modal window blocks by the time Qt hands them on, and Qt drops them. They are held as the modal
    // window is shown, in front of any read after them.
    class ModalKeys : public QObject, public QAbstractNativeEventFilter {
      public:
        ModalKeys();
        bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
        // A key event from the window system reached the program (its window, or a widget of it).
        void Delivered(const QKeyEvent* key);
        // `modal` is being shown modal: the keys read and not yet handed on, for a window it blocks, are
        // held.
        void ModalShown(const QWindow* modal);

      private:
        // Sends the held keys to the window with the keyboard, where one may take them now.
        void Release();
        // Lets a key read (its 32 bytes) go on to Qt: it is noted until Qt hands it to its window. False.
        bool Pass(const std::array<char, 32>& bytes);

        struct Passed {
            std::array<char, 32> bytes;
            std::chrono::steady_clock::time_point at;
        };
        std::vector<Passed> passed_;  // in the order read
        std::vector<std::array<char, 32>> held_;
        int returning_ = 0;   // keys sent again that the window system has not handed back yet
        std::size_t reheld_ = 0;  // of those, held again: the first in held_
        bool giveUp_ = false;  // the hold ran out: keys pass until the keyboard moves
        QTimer* deadline_ = nullptr;
    };
    ModalKeys modalKeys_;
};

}  // namespace zob
