// A box of the program's prompt is answered only by a key pressed once it could be read: the keys that
// reach it before, typed right behind the key that brought it, are for the window under it, and reach its
// field, in order, once a question is answered Yes; any other answer leaves the field as it was. A key
// typed at the box on its own before it could be read goes nowhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/BoxKeyGuard.h"
#include "platform/qt/KeyTimes.h"
#include "platform/qt/QtPrompt.h"
#include "windows/LateExposure.h"
#include "windows/TypedKeys.h"

namespace zob {
namespace {

// Each character's press and release posted to the window object at once, with no time of the window
// system's: each is typed as it is read.
void Post(QWindow* window, const std::string& text) {
    for (const test::TypedKey& k : test::KeysTyped(text))
        QCoreApplication::postEvent(window, new QKeyEvent(k.type, k.key, Qt::NoModifier, k.text));
}

// The same, each character typed GAP_MS after the one before, the first at FIRST_AT (the window system's
// time, here the program's monotonic clock), none later than now.
void PostTypedAt(QWindow* window, const std::string& text, std::int64_t firstAt, std::int64_t gapMs) {
    std::int64_t at = firstAt;
    for (const test::TypedKey& k : test::KeysTyped(text)) {
        auto* key = new QKeyEvent(k.type, k.key, Qt::NoModifier, k.text);
        key->setTimestamp(static_cast<quint64>(std::min(at, MonotonicNowMs())));
        QCoreApplication::postEvent(window, key);
        if (k.type == QEvent::KeyRelease) at += gapMs;
    }
}

// TEXT typed into WINDOW as time passes, a character GAP_MS after the one before, the first at FIRST_AT:
// Post() posts each character once its moment has come.
struct TypedOverTime {
    std::string text;
    std::int64_t firstAt = 0;
    std::int64_t gapMs = 0;
    std::size_t next = 0;
    bool Post(QWindow* window) {
        for (; next < text.size() && MonotonicNowMs() >= firstAt + static_cast<std::int64_t>(next) * gapMs;
             ++next)
            PostTypedAt(window, text.substr(next, 1), firstAt + static_cast<std::int64_t>(next) * gapMs, 0);
        return next == text.size();
    }
};

// The line the box shows under its text, as far as it can be seen: "Too early: press again" once it has
// refused a key.
std::string Mark(const QMessageBox* box) {
    const auto* label = box->findChild<const QLabel*>("qt_msgbox_informativelabel");
    const bool seen = label && label->isVisible() && label->palette().color(QPalette::WindowText).alpha() > 0;
    return seen ? label->text().toStdString() : "";
}

// Where the box's buttons stand on the screen.
std::vector<QPoint> ButtonPlaces(const QMessageBox* box) {
    std::vector<QPoint> places;
    for (const QAbstractButton* b : box->buttons()) places.push_back(b->mapToGlobal(QPoint()));
    return places;
}

// Enter typed into FIELD now, as the window system hands it over: its time is the last key's.
std::int64_t TypeEnter(QLineEdit* field) {
    const std::int64_t at = MonotonicNowMs();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, "\r");
        key.setTimestamp(static_cast<quint64>(at));
        QApplication::sendEvent(field, &key);
    }
    return at;
}

using test::LateExposure;

TEST(QuestionKeysWindow, TheTypingABoxBrokeIntoIsTheNextCallAndAKeyTypedAtItEarlyGoesNowhere) {
    const struct {
        MsgButtons buttons;
        const char* stream;  // typed 10 ms a key right behind the Enter that asked
        int earlyMs;         // ms after the box is on the screen: the keys typed at it (none: -1)
        const char* early;
        int earlyGapMs;      // ms between those keys
        const char* answer;  // pressed once it takes keys (none: the early key answered)
        MsgResult result;
        const char* field;   // the field under the box once the answer's loop has returned
        int againMs = -1;    // the answer pressed this long after the early keys' first, whether the box
                             // takes keys or not (none: once it takes them)
    } rows[] = {
        {MsgButtons::YesNo, "n2bk", -1, "", 0, "y", MsgResult::Yes, "n2bk"},
        {MsgButtons::YesNo, "yb0aa 11", -1, "", 0, "n", MsgResult::No,
         ""},  // the entry stays as the box found it
        {MsgButtons::YesNo, "", -1, "", 0, "y", MsgResult::Yes, ""},
        // An OK box: the blank and Enter of the next QSO typed behind it are not its answer.
        {MsgButtons::OK, "k2bk 31\n", -1, "", 0, "\n", MsgResult::OK, ""},
        // A key typed at the box before it can be read is refused, and is no part of the next call; nor
        // is an Enter, which would key the entry's message.
        {MsgButtons::YesNo, "", 100, "y", 0, "y", MsgResult::Yes, ""},
        {MsgButtons::YesNo, "", 150, "\n", 0, "y", MsgResult::Yes, ""},
        {MsgButtons::YesNo, "k2bk", 150, "y", 0, "y", MsgResult::Yes, "k2bk"},
        // An early answer with the next QSO typed right behind it: all of it typed at the box, none of it
        // reaches the entry, however many keys follow the answer.
        {MsgButtons::YesNo, "", 100, "yk2abc 5\n", 10, "y", MsgResult::Yes, ""},
        {MsgButtons::YesNo, "", 100, "yk2abc 5\n", 40, "y", MsgResult::Yes, ""},
        {MsgButtons::YesNo, "", 150, "yk2abc 5\n", 10, "y", MsgResult::Yes, ""},
        {MsgButtons::YesNo, "", 150, "yk2abc 5\n", 40, "y", MsgResult::Yes, ""},
        {MsgButtons::YesNo, "n2bk", 150, "yk2abc 5\n", 40, "y", MsgResult::Yes, "n2bk"},
        {MsgButtons::YesNo, "", 100, "yk2abc 5\n", 150, "y", MsgResult::Yes, ""},
        {MsgButtons::YesNo, "n2bk", 150, "yk2abc 5\n", 150, "y", MsgResult::Yes, "n2bk"},
        // Once it can be read, the key answers it.
        {MsgButtons::YesNo, "", 300, "n", 0, "", MsgResult::No, ""},
        // "Press again": the same key pressed once more, a person's press after the refused one, answers
        // the box there and then, however soon.
        {MsgButtons::YesNo, "", 150, "y", 0, "y", MsgResult::Yes, "", 250},
        {MsgButtons::YesNo, "", 150, "y", 0, "y", MsgResult::Yes, "", 300},
        {MsgButtons::YesNo, "", 150, "y", 0, "y", MsgResult::Yes, "", 350},
        {MsgButtons::YesNo, "", 150, "y", 0, "y", MsgResult::Yes, "", 450},
        {MsgButtons::YesNo, "", 150, "n", 0, "n", MsgResult::No, "", 335},
        {MsgButtons::YesNo, "", 150, "\n", 0, "y", MsgResult::Yes, "", 300},
        {MsgButtons::OK, "", 150, "\n", 0, "\n", MsgResult::OK, "", 300},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.stream) + "|" + std::to_string(r.earlyMs) + r.early);
        QWidget main;
        auto* field = new QLineEdit(&main);
        int entered = 0;
        QObject::connect(field, &QLineEdit::returnPressed, [&entered] { ++entered; });
        main.show();
        main.activateWindow();
        field->setFocus();
        QtPrompt prompt(&main);
        bool posted = false, earlyPosted = r.earlyMs < 0, answered = false, readBefore = false, guardSeen = false,
             guardedAfterKeys = true, gaveUp = false;
        std::int64_t shownAt = -1;
        // The box on the screen 30 ms after the Enter: the stream's first keys were typed before it.
        LateExposure late;
        std::string mark;  // the box's line under its text as the answer is typed
        std::vector<QPoint> buttonsShown, buttonsAnswered;  // where its buttons stood
        int bells = 0;
        prompt.SetBell([&bells] { ++bells; });
        TypedOverTime early{r.early, 0, r.earlyGapMs};
        QTimer watch;
        watch.setInterval(1);
        const std::int64_t enterAt = TypeEnter(field);
        entered = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle()) return;
            if (!posted) {
                posted = true;
                readBefore = box->property("zobTakesKeys").toBool();
                PostTypedAt(box->windowHandle(), r.stream, enterAt + 10, 10);
                return;
            }
            if (late.exposedAt < 0) {
                if (late.box && MonotonicNowMs() >= enterAt + 30) late.Release();
                return;
            }
            // A key typed meanwhile starts the wait again: still guarded right after the keys.
            if (!guardSeen && !std::string(r.stream).empty()) {
                guardSeen = true;
                guardedAfterKeys = !box->property("zobTakesKeys").toBool();
            }
            if (shownAt < 0 && box->windowHandle()->isExposed() &&
                QGuiApplication::focusWindow() == box->windowHandle()) {
                shownAt = MonotonicNowMs();
                buttonsShown = ButtonPlaces(box);
            }
            // A box every row answers within two seconds, still up: a key it should have taken was
            // refused. It is closed, and the row fails.
            if (shownAt >= 0 && !gaveUp && MonotonicNowMs() > shownAt + 5000) {
                gaveUp = true;
                box->reject();
                return;
            }
            if (!earlyPosted) {
                if (shownAt < 0 || MonotonicNowMs() < shownAt + r.earlyMs) return;
                early.firstAt = shownAt + r.earlyMs;
                earlyPosted = early.Post(box->windowHandle());
                return;
            }
            if (answered || std::string(r.answer).empty()) return;
            if (r.againMs >= 0 ? MonotonicNowMs() < shownAt + r.earlyMs + r.againMs
                               : !box->property("zobTakesKeys").toBool())
                return;
            mark = Mark(box);
            buttonsAnswered = ButtonPlaces(box);
            answered = true;
            if (r.againMs >= 0)
                PostTypedAt(box->windowHandle(), r.answer, shownAt + r.earlyMs + r.againMs, 0);
            else
                Post(box->windowHandle(), r.answer);
        });
        watch.start();
        const MsgResult got = prompt.ShowMsgBox("5QQ is not the usual form of a callsign.  Log it as it stands?",
                                                r.buttons, MsgIcon::Question, "Unusual Callsign");
        watch.stop();
        EXPECT_FALSE(readBefore);
        EXPECT_TRUE(guardedAfterKeys);
        EXPECT_TRUE(answered || std::string(r.answer).empty());
        EXPECT_FALSE(gaveUp) << "the box was still up 5 s after it showed: its answer was refused";
        EXPECT_EQ(got, r.result);
        // Back in the loop the question was asked from: the keys typed before it go to the field.
        QCoreApplication::processEvents();
        EXPECT_EQ(field->text().toStdString(), r.field);
        EXPECT_EQ(entered, 0);  // no Enter reached the field
        // A key refused shows on the box until its answer, besides the bell.
        const bool refused = r.earlyMs >= 0 && r.earlyMs < 250;
        EXPECT_EQ(mark, refused ? "Too early: press again" : "");
        EXPECT_EQ(bells > 0, refused) << bells << " bells";
        // The mark takes no room of the buttons': they stand where they stood as the box showed.
        if (answered) {
            EXPECT_FALSE(buttonsShown.empty());
            EXPECT_EQ(buttonsAnswered, buttonsShown);
        }
    }
}

// A box can be read from its first exposure, not from its show: a window manager may map it, or a
// busy X server draw it, well after the program showed it. A key typed between the two was typed
// before the box was on the screen: the typing it broke into (the window under it gets it after a
// Yes), never its answer; one typed within kReadMs of the exposure is refused, however long ago the
// box was shown; and the box takes no key before its exposure.
TEST(QuestionKeysWindow, ABoxIsReadFromItsFirstExposureNotFromItsShow) {
    constexpr std::int64_t kExposedAfterMs = 700;  // after the show, well beyond BoxKeyGuard::kReadMs
    const struct {
        std::int64_t typedMs;  // when the key is typed: ms after the show, or after the exposure
        bool afterExposure;
        const char* answer;  // pressed once the box takes keys
        MsgResult result;
        const char* field;  // the field under the box once the answer's loop has returned
        const char* mark;   // the box's line under its text as the answer is typed
    } rows[] = {
        {400, false, "n", MsgResult::No, "", ""},
        {400, false, "y", MsgResult::Yes, "y", ""},
        {100, true, "n", MsgResult::No, "", "Too early: press again"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.typedMs) + (r.afterExposure ? " ms after the exposure" : " ms after the show") +
                     ", answered " + r.answer);
        QWidget main;
        auto* field = new QLineEdit(&main);
        main.show();
        main.activateWindow();
        field->setFocus();
        QtPrompt prompt(&main);
        LateExposure late;
        bool typed = false, answered = false, tookKeysUnexposed = false;
        std::string mark;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!late.box || !late.box->windowHandle()) return;
            QWindow* box = late.box->windowHandle();
            const std::int64_t now = MonotonicNowMs();
            if (late.exposedAt < 0 && now >= late.shownAt + kExposedAfterMs) {
                tookKeysUnexposed = late.box->property("zobTakesKeys").toBool();
                late.Release();
                return;
            }
            const std::int64_t from = r.afterExposure ? late.exposedAt : late.shownAt;
            if (!typed) {
                if (from < 0 || now < from + r.typedMs) return;
                typed = true;
                PostTypedAt(box, "y", from + r.typedMs, 0);
                return;
            }
            if (answered || late.exposedAt < 0 || !late.box->property("zobTakesKeys").toBool()) return;
            mark = Mark(late.box);
            answered = true;
            Post(box, r.answer);
        });
        watch.start();
        const MsgResult got = prompt.ShowMsgBox("5QQ is not the usual form of a callsign.  Log it as it stands?",
                                                MsgButtons::YesNo, MsgIcon::Question, "Unusual Callsign");
        watch.stop();
        ASSERT_TRUE(late.held) << "the box's exposure was not held back";
        EXPECT_FALSE(tookKeysUnexposed);
        EXPECT_TRUE(answered);
        EXPECT_EQ(got, r.result);
        QCoreApplication::processEvents();
        EXPECT_EQ(field->text().toStdString(), r.field);
        EXPECT_EQ(mark, r.mark);
    }
}

// Keys typed for the box table: TEXT's characters GAP_MS apart, the first AT ms after the Enter that
// brought the box (FROM_ENTER) or after the box's first exposure.
struct Typed {
    std::string text;
    bool fromEnter;
    std::int64_t at;
    std::int64_t gap = 40;
};

struct BoxRow {
    std::string what;
    MsgButtons buttons;
    std::vector<Typed> keys;
    MsgResult result;
    std::string field;  // the field under the box once the answer's loop has returned
    int entered;        // Enters that reached the field
    int bells;          // keys refused
};

// The Enter typed into a field, the box asked from it, its first exposure held until 30 ms after the
// Enter (the box of a quick window system), and ROW's keys typed at their moments, each with the time it
// was typed; what the box answered, what reached the field, and the bells it rang. False, and nothing
// checked, when the box came on the screen too late for a key the row types after the exposure within
// 90 ms of the Enter (a loaded machine): the row is to be run again.
bool RunBoxRowOnce(const BoxRow& row) {
    QWidget main;
    auto* field = new QLineEdit(&main);
    int entered = 0;
    QObject::connect(field, &QLineEdit::returnPressed, [&entered] { ++entered; });
    main.show();
    main.activateWindow();
    field->setFocus();
    QtPrompt prompt(&main);
    int bells = 0;
    prompt.SetBell([&bells] { ++bells; });
    LateExposure late;
    struct Key {
        std::string text;
        bool fromEnter;
        std::int64_t at;
    };
    std::vector<Key> keys;
    for (const Typed& t : row.keys)
        for (std::size_t i = 0; i < t.text.size(); ++i)
            keys.push_back({t.text.substr(i, 1), t.fromEnter, t.at + static_cast<std::int64_t>(i) * t.gap});
    std::size_t next = 0;
    bool gaveUp = false;
    std::string mark;  // the box's line under its text as the last key is typed
    QTimer watch;
    watch.setInterval(1);
    std::int64_t enterAt = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!late.box || !late.box->windowHandle() || !late.box->isVisible()) return;
        QWindow* box = late.box->windowHandle();
        const std::int64_t now = MonotonicNowMs();
        const auto due = [&](const Key& k) {
            if (k.fromEnter) return enterAt + k.at;
            return late.exposedAt < 0 ? -1 : late.exposedAt + k.at;
        };
        // The keys typed before the exposure are read before it (or held with it: they are judged by
        // the time they were typed either way).
        for (; next < keys.size(); ++next) {
            const std::int64_t at = due(keys[next]);
            if (at < 0 || now < at) break;
            if (next + 1 == keys.size()) mark = Mark(late.box);
            PostTypedAt(box, keys[next].text, at, 0);
        }
        if (late.exposedAt < 0 && now >= enterAt + 30 && (next == keys.size() || due(keys[next]) < 0 ||
                                                          due(keys[next]) >= enterAt + 30)) {
            late.Release();
            return;
        }
        if (late.exposedAt >= 0 && !gaveUp && now > late.exposedAt + 5000) {
            gaveUp = true;
            late.box->reject();
        }
    });
    watch.start();
    enterAt = TypeEnter(field);
    entered = 0;
    const MsgResult got = prompt.ShowMsgBox("5QQ is not the usual form of a callsign.  Log it as it stands?",
                                            row.buttons, MsgIcon::Question, "Unusual Callsign");
    watch.stop();
    QCoreApplication::processEvents();
    // (Qt's own first exposure may come before the release, held, or after it, when it counts no more.)
    for (const Key& k : keys)
        if (k.fromEnter && k.at >= 30 && enterAt + k.at < late.exposedAt) return false;
    EXPECT_FALSE(gaveUp) << "the box was still up 5 s after it showed: its answer was refused";
    EXPECT_EQ(next, keys.size()) << "keys left untyped as the box closed";
    EXPECT_EQ(got, row.result);
    EXPECT_EQ(field->text().toStdString(), row.field);
    EXPECT_EQ(entered, row.entered);
    EXPECT_EQ(bells, row.bells);
    EXPECT_EQ(mark, row.bells > 0 ? "Too early: press again" : "");
    return true;
}

void RunBoxRow(const BoxRow& row) {
    SCOPED_TRACE(row.what);
    for (int attempt = 0; attempt < 3; ++attempt)
        if (RunBoxRowOnce(row)) return;
    ADD_FAILURE() << "the box came on the screen later than the row's keys typed behind the Enter, three times";
}

// One box kind of the table: its buttons, its answer to each kind of key (none: no answer for it), and
// the key a person presses to answer it when a row's key did not (its Yes, or OK).
struct BoxKind {
    const char* name;
    MsgButtons buttons;
    std::vector<std::pair<std::string, std::optional<MsgResult>>> keys;  // the key, its answer
    std::string press;
    MsgResult pressed;
};

// The moments of a key from the Enter that brings the box to its close. Times are ms after the Enter
// (e) or after the box's first exposure, which comes 30 ms after the Enter.
struct Moment {
    const char* name;
    std::vector<Typed> before;  // keys of no answer typed before the row's key
    Typed key;                  // the row's key (its text is the kind's)
    BoxKeyGuard::Kind ifAnswer, ifNone;  // how the key is read when the box has an answer for it, or not
    int refusedBefore;          // of the keys before
};

std::vector<BoxRow> KeyTable(const BoxKind& box) {
    using V = BoxKeyGuard::Kind;
    const Moment moments[] = {
        {"before the exposure", {}, {"", true, 20}, V::Typing, V::Typing, 0},
        {"after the exposure within 90 ms of the Enter, no key between", {}, {"", true, 80}, V::Refused,
         V::Refused, 0},
        {"after the exposure within 90 ms of the Enter, a key typed before the exposure between",
         {{"k", true, 20}}, {"", true, 80}, V::Typing, V::Typing, 0},
        {"before the box could be read", {}, {"", false, 150}, V::Refused, V::Refused, 0},
        {"once it could be read, alone", {}, {"", false, 400}, V::Answer, V::Refused, 0},
        {"once it could be read, in a burst", {{"k", false, 400}}, {"", false, 440}, V::Refused, V::Refused, 1},
        {"once it could be read, after a refused key", {{"k", false, 400}}, {"", false, 650}, V::Answer,
         V::Refused, 1},
    };
    std::vector<BoxRow> rows;
    for (const auto& [key, answer] : box.keys)
        for (const Moment& m : moments) {
            BoxRow row{std::string(box.name) + ", " + (key == "\n" ? "Enter" : key == "\x1b" ? "Esc" : key == " " ? "Space" : key) +
                           ", " + m.name,
                       box.buttons, m.before, {}, "", 0, m.refusedBefore};
            Typed typed = m.key;
            typed.text = key;
            row.keys.push_back(typed);
            const V read = answer ? m.ifAnswer : m.ifNone;
            if (read == V::Answer) {
                row.result = *answer;
            } else {
                // Not its answer: the box stays up for a person's press, alone once it can be read.
                row.keys.push_back({box.press, false, 1000});
                row.result = box.pressed;
                row.bells += read == V::Refused ? 1 : 0;
                // The typing goes on to the field after a Yes.
                if (read == V::Typing && box.pressed == MsgResult::Yes) {
                    for (const Typed& t : row.keys)
                        if (t.fromEnter && t.text != "\n" && t.text != "\x1b") row.field += t.text;
                    row.entered = key == "\n" ? 1 : 0;
                }
            }
            rows.push_back(row);
        }
    return rows;
}

// Every kind of key (one of the box's letters, another letter, Enter, Esc, Space) at every moment from
// the Enter that brings a box to its close, at each kind of box: a Yes/No question, an OK box, and the
// File questions (Yes, No, Cancel). Expected: the key typed before the exposure, or in a run from a key
// typed before it, is the typing (to the field after a Yes, nowhere else); any other key answers the box
// only when the box has an answer for it and it is typed once the box could be read, apart from the key
// before; every other key is refused with the bell and the mark, and the box stays up for a person's
// press.
const BoxKind kYesNo{"Yes/No",
                     MsgButtons::YesNo,
                     {{"y", MsgResult::Yes},
                      {"b", std::nullopt},
                      {"\n", MsgResult::Yes},
                      {"\x1b", MsgResult::No},
                      {" ", MsgResult::Yes}},
                     "y",
                     MsgResult::Yes};
const BoxKind kOK{"OK",
                  MsgButtons::OK,
                  {{"y", std::nullopt}, {"\n", MsgResult::OK}, {"\x1b", MsgResult::OK}, {" ", MsgResult::OK}},
                  "\n",
                  MsgResult::OK};
const BoxKind kFileQuestion{"Yes/No/Cancel",
                            MsgButtons::YesNoCancel,
                            {{"n", MsgResult::No},
                             {"b", std::nullopt},
                             {"\n", MsgResult::Yes},
                             {"\x1b", MsgResult::Cancel},
                             {" ", MsgResult::Yes}},
                            "y",
                            MsgResult::Yes};

TEST(QuestionKeysWindow, EveryKindOfKeyAtEveryMomentAtAYesNoQuestion) {
    for (const BoxRow& row : KeyTable(kYesNo)) RunBoxRow(row);
}

TEST(QuestionKeysWindow, EveryKindOfKeyAtEveryMomentAtAnOKBox) {
    for (const BoxRow& row : KeyTable(kOK)) RunBoxRow(row);
}

TEST(QuestionKeysWindow, EveryKindOfKeyAtEveryMomentAtAFileQuestion) {
    for (const BoxRow& row : KeyTable(kFileQuestion)) RunBoxRow(row);
}

// Keys of no answer, and keys typed at a box already on the screen right behind the Enter that brought
// it, as operators type them; the answers, bells and fields counted by hand.
TEST(QuestionKeysWindow, AKeyOfNoAnswerOrTypedRightBehindTheEnterLeavesTheBoxGuarded) {
    const BoxRow rows[] = {
        {"B alone, then YB0XX 28 and Enter at 40 ms a key: nothing answers until a person's Y",
         MsgButtons::YesNo,
         {{"b", false, 400}, {"yb0xx 28\n", false, 500}, {"y", false, 1200}},
         MsgResult::Yes,
         "",
         0,
         10},
        {"K alone, then 2AXX 5 and Enter at 40 ms a key: neither the blank nor the Enter answers",
         MsgButtons::YesNo,
         {{"k", false, 400}, {"2axx 5\n", false, 500}, {"n", false, 1100}},
         MsgResult::No,
         "",
         0,
         8},
        {"Y alone at an OK box: refused; a QSO behind it never answers; Enter alone does",
         MsgButtons::OK,
         {{"y", false, 400}, {"k2bk 31\n", false, 500}, {"\n", false, 1100}},
         MsgResult::OK,
         "",
         0,
         9},
        {"Y 80 ms after the Enter, the box on the screen: refused, and no Y reaches the field after Yes",
         MsgButtons::YesNo,
         {{"y", true, 80}, {"y", false, 450}},
         MsgResult::Yes,
         "",
         0,
         1},
        {"Enter 80 ms after the Enter, the box on the screen: refused, and no Enter reaches the field",
         MsgButtons::YesNo,
         {{"\n", true, 80}, {"y", false, 450}},
         MsgResult::Yes,
         "",
         0,
         1},
        {"N 80 ms after the Enter, the box on the screen: refused, then Y alone",
         MsgButtons::YesNo,
         {{"n", true, 80}, {"y", false, 450}},
         MsgResult::Yes,
         "",
         0,
         1},
        {"Y, Y, Y 20 ms apart from 40 ms after the Enter: all refused",
         MsgButtons::YesNo,
         {{"yyy", true, 40, 20}, {"y", false, 450}},
         MsgResult::Yes,
         "",
         0,
         3},
        // A two-finger typist typing the next call blind at 250 ms a key: each key is on its own, and the
        // first of the box's answers typed once it could be read answers it, here the blank after the call.
        {"YB0HK 28 typed blind at 250 ms a key from 250 ms after the Enter: the blank presses Yes",
         MsgButtons::YesNo,
         {{"yb0hk ", true, 250, 250}},
         MsgResult::Yes,
         "",
         0,
         5},
    };
    for (const BoxRow& row : rows) RunBoxRow(row);
}

// A box or a dialog gives the keyboard back as it goes, before the answer's work runs, to the window that
// had it as it came: the main window, or a dialog it was asked from.
TEST(QuestionKeysWindow, AnAnsweredBoxOrDialogGivesTheKeyboardBackToTheWindowThatHadIt) {
    QWidget main;
    main.show();
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    QtPrompt prompt(&main);
    // A box is answered with Enter once it takes keys.
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->windowHandle() && box->property("zobTakesKeys").toBool()) Post(box->windowHandle(), "\n");
    });
    answer.start();
    const std::function<QWidget*()> asks[] = {
        [&] {
            prompt.ShowMsgBox("No Band", MsgButtons::OK, MsgIcon::Critical, "No Band");
            return QApplication::activeWindow();
        },
        [&] {
            QDialog inner(&main);
            QTimer::singleShot(0, &inner, [&inner] {
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &inner; }));
                inner.accept();
            });
            inner.exec();
            return QApplication::activeWindow();
        },
    };
    for (const auto& ask : asks) {
        EXPECT_EQ(ask(), &main);
        QDialog outer(&main);
        QWidget* after = nullptr;
        QTimer::singleShot(0, &outer, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &outer; }));
            after = ask();
            outer.accept();
        });
        outer.exec();
        EXPECT_EQ(after, &outer);
    }
}

// While the program ends (a signal asked for it, the exit hooks run) no box waits for the operator: a
// box asked then returns at once with the answer that changes least, and none is on the screen.
TEST(QuestionKeysWindow, NoBoxHoldsTheEndOfTheProgram) {
    const struct {
        MsgButtons buttons;
        MsgResult answer;
    } rows[] = {
        {MsgButtons::OK, MsgResult::OK},         {MsgButtons::OKCancel, MsgResult::Cancel},
        {MsgButtons::YesNo, MsgResult::No},      {MsgButtons::YesNoCancel, MsgResult::Cancel},
        {MsgButtons::RetryCancel, MsgResult::Cancel}, {MsgButtons::AbortRetryIgnore, MsgResult::Ignore},
    };
    QWidget main;
    main.show();
    QtPrompt prompt(&main);
    prompt.SetEnding([] { return true; });
    // A box that does come up is noted and closed, so that the test ends either way.
    bool shown = false;
    QTimer close;
    close.setInterval(1);
    QObject::connect(&close, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = true;
            box->reject();
        }
    });
    close.start();
    for (const auto& r : rows) {
        EXPECT_EQ(prompt.ShowMsgBox("There was an error sending a command to Winkeyer.", r.buttons,
                                    MsgIcon::Exclamation, "Error Sending Winkeyer Command"),
                  r.answer);
        EXPECT_FALSE(shown);
    }
}

}  // namespace
}  // namespace zob
