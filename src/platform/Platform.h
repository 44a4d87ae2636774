// The operating-system and device services the logic uses, gathered so that a caller passes one
// object. The program fills it with the Linux implementations, tests with fakes.
#pragma once

#include "platform/BusyLoop.h"
#include "platform/Clock.h"
#include "platform/DeviceProbe.h"
#include "platform/EventWait.h"
#include "platform/HelpViewer.h"
#include "platform/ProgramEnd.h"
#include "platform/Prompt.h"
#include "platform/SerialPort.h"

namespace zob {

struct Platform {
    Prompt& prompt;
    Clock& clock;
    ProgramEnd& end;
    // The help viewer; none means the help commands say that no browser could be started.
    HelpViewer* help = nullptr;
    // Serial ports for the radio and keyer links; none means every port fails to open.
    SerialPorts* serial = nullptr;
    // The event-letting wait of long operations; none means waits return at once.
    EventWait* wait = nullptr;
    // The CW calibration's busy loop; none leaves the keyer at its uncalibrated lengths.
    BusyLoop* busy = nullptr;
    // The serial ports present and the devices that exist; none means nothing is known of them.
    DeviceProbe* devices = nullptr;
};

}  // namespace zob
