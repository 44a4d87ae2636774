// The preferences dialog's hooks into the running station, doing nothing: for tests of the dialog that
// do not look at the station.
#pragma once

#include "preferences/SetupModel.h"

namespace zob::test {

inline SetupStationHooks QuietSetupHooks() {
    return SetupStationHooks([] {}, [](Int16, Int16) {}, [](bool, bool) {}, [](int, int) {}, [](int, bool) {});
}

}  // namespace zob::test
