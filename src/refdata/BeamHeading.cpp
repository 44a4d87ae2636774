/*
 * Computes the initial great-circle bearing between two positions and cuts it to whole degrees.
 * BeamHeading supplies the two positions, BeamHeadingBetween finds the signed angle from its sine
 * and cosine parts, and HeadingFromDegrees folds that into 0 to 360. The roundings to Single along
 * the way can decide which whole degree comes out.
 */
#include "refdata/BeamHeading.h"

#include <cmath>

namespace zob {

// 180 gives about 3.14154, slightly below pi.
Single DegToRad(Single angle) {
    return static_cast<Single>(static_cast<double>(angle) * 0.017453);
}
Single RadToDeg(Single angle) {
    return static_cast<Single>(static_cast<double>(angle) * 57.2958);
}

Int16 HeadingFromDegrees(Single h) {
    // Cutting -30.5 gives 360 - 30 = 330, and -0.5 gives 360, so north can come out as 0 or 360.
    double r = h >= 0 ? std::trunc(static_cast<double>(h)) : 360.0 - std::trunc(-static_cast<double>(h));
    if (r < 0 || r > 360) return 999;
    return static_cast<Int16>(r);
}

Int16 BeamHeadingBetween(Single stationLat, Single stationLon, Single lat, Single lon) {
    // Every named intermediate is a Single; the trigonometry runs in double on those values.
    Single lat1 = DegToRad(stationLat), lon1 = DegToRad(stationLon);
    Single lat2 = DegToRad(lat), lon2 = DegToRad(lon);
    // The difference may pass 180 degrees either way; sine and cosine repeat, so it needs no
    // folding.
    Single dlon = lon2 - lon1;
    Single y = static_cast<Single>(std::sin(double(dlon)) * std::cos(double(lat2)));
    Single x = static_cast<Single>(std::cos(double(lat1)) * std::sin(double(lat2)) -
                                   std::cos(double(lat2)) * std::sin(double(lat1)) * std::cos(double(dlon)));
    auto atanDeg = [](Single ratio) { return RadToDeg(static_cast<Single>(std::atan(double(ratio)))); };
    Single h;
    if (y > 0) {
        if (x > 0)
            h = atanDeg(y / x);
        else if (x < 0)
            h = 180 - atanDeg(-y / x);
        else
            h = 90;
    } else if (y < 0) {
        // West of north the angle stays negative, and HeadingFromDegrees turns it round.
        if (x > 0)
            h = RadToDeg(static_cast<Single>(-std::atan(double(-y / x))));
        else if (x < 0)
            h = atanDeg(y / x) - 180;
        else
            h = 270;
    } else {
        // On one meridian the heading is due north or south; y and x both 0 give 0.
        h = x < 0 ? 180 : 0;
    }
    return HeadingFromDegrees(h);
}

Int16 BeamHeading(const ProgramState& st, Int16 countryIndex) {
    const CountryRec& c = st.ref.Countries[countryIndex];
    return BeamHeadingBetween(st.settings.StationLatitude, st.settings.StationLongitude, c.Latitude,
                              c.Longitude);
}

}  // namespace zob
