// The outputs that key the station: the DTR wire of a serial port, the control register of a
// parallel port, the relays of a USB relay board and the PC speaker. Every call is short and safe to
// make from the keying thread; none of them asks the operator anything.
#pragma once

#include <cstdint>
#include <string>

namespace zob {

class KeyingPorts {
  public:
    virtual ~KeyingPorts() = default;

    // Opens a serial device for its DTR wire alone, with DTR and RTS dropped at once. Returns a handle
    // (>= 0), or -1 with the reason in `error`.
    virtual int OpenSerial(const std::string& device, std::string& error) = 0;
    // Closes an opened serial device; its DTR wire drops with the close.
    virtual void CloseSerial(int handle) = 0;
    // Raises (on) or drops the DTR wire of an opened serial device.
    virtual bool SetSerialDTR(int handle, bool on) = 0;
    // Sets the bits of `mask` in the parallel port's control register to those of `value`, the other
    // bits kept; the port is claimed on first use.
    virtual bool FrobParallelControl(const std::string& device, std::uint8_t mask, std::uint8_t value) = 0;
    // Switches a relay (1..8) of the first HID relay board found.
    virtual bool SetRelay(int relay, bool on) = 0;
    // The PC speaker sounds `hz` (0: silent). False when there is no speaker or it may not be used.
    virtual bool SpeakerTone(int hz) = 0;
};

// The DTR wire of a radio's CAT port, lent by the radio link that holds the port open (RadioLink).
// control 1 is Radio1Comm, 2 is Radio2Comm. Called on the keying thread.
class RadioDTR {
  public:
    virtual ~RadioDTR() = default;
    // False when that port is not open (the line then fails like a port in error).
    virtual bool SetRadioDTR(int control, bool on) = 0;
};

}  // namespace zob
