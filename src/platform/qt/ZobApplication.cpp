#include "platform/qt/ZobApplication.h"

#include <QEvent>
#include <QMetaEnum>
#include <cstdio>
#include <exception>
#include <new>

#include "platform/ProgramEnd.h"

namespace zob {

ZobApplication::ZobApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZobApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEndRequested&) {
        throw;  // only the tests' program end throws; it is theirs to catch
    } catch (const std::bad_alloc&) {
        Report(receiver, event, "out of memory");
    } catch (const std::exception& e) {
        Report(receiver, event, e.what());
    } catch (...) {
        Report(receiver, event, "an unknown error");
    }
    return false;
}

void ZobApplication::Report(QObject* receiver, QEvent* event, const std::string& error) {
    std::string where;
    if (receiver) {
        const QString name = receiver->objectName();
        where = !name.isEmpty() ? name.toStdString() : receiver->metaObject()->className();
    }
    const char* kind = event ? QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()) : nullptr;
    const std::string what = error + " (" + (kind ? std::string(kind) + " event" : std::string("event")) +
                             (where.empty() ? "" : " of " + where) + ")";
    std::fprintf(stderr, "zobwin: a handler failed: %s\n", what.c_str());
    if (reporting_ || !report_) return;
    reporting_ = true;
    try {
        report_(what);
    } catch (const ProgramEndRequested&) {
        reporting_ = false;
        throw;
    } catch (...) {
        std::fprintf(stderr, "zobwin: reporting the failure failed too\n");
    }
    reporting_ = false;
}

}  // namespace zob
