// The great-circle heading from the own station to a country of cty.dat, in whole degrees,
// computed in single precision with the program's own angle constants.
#pragma once

#include "state/ProgramState.h"

namespace zob {

Single DegToRad(Single angle);  // angle x 0.017453 (not a value computed from pi)
Single RadToDeg(Single angle);  // angle x 57.2958

// The heading 0..360 from (StationLatitude, StationLongitude) to the country; 999 when out of range.
Int16 BeamHeading(const ProgramState& st, Int16 countryIndex);

// The same between two positions (degrees, north and east positive).
Int16 BeamHeadingBetween(Single stationLat, Single stationLon, Single lat, Single lon);

// The whole-degree heading of an angle h in degrees: the whole part when h >= 0, 360 minus the whole
// part of -h otherwise; 999 outside 0..360.
Int16 HeadingFromDegrees(Single h);

}  // namespace zob
