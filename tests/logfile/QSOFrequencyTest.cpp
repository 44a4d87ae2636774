/*
 * Checks which frequency is written out for a QSO when the stored text and the record's band may
 * disagree. WrittenFrequency sorts the text into on band, off band or none and gives the kHz to
 * write, and ListedFrequency lays the same result out as a column. The first test walks through
 * chosen texts, the second through every band of a plan kept apart from the tested table.
 */
#include <gtest/gtest.h>

#include <string>

#include "logfile/QSOFrequency.h"
#include "support/BandPlan.h"

namespace zob {
namespace {

using Kind = WrittenFreq::Kind;

struct FreqCase {
    const char* why;
    const char* stored;
    int slot;
    Kind kind;
    const char* kHz;
    const char* listed;  // the listing's and the browser's column
};

TEST(QSOFrequency, AStoredFrequencyOffTheRecordsBandIsWrittenAsTheBandsDefault) {
    // Both edges belong to the band. The comparison uses the full value and the cut to whole kHz
    // comes later: 7300.1 is off 40 m although it would be cut to 7300. The column is filled to
    // five characters but never cuts a longer value, so 144200 keeps six.
    const FreqCase cases[] = {
        {"on 40 m", "7025", 4, Kind::OnBand, "7025", "7025 "},
        {"the lower edge", "7000", 4, Kind::OnBand, "7000", "7000 "},
        {"the upper edge", "7300", 4, Kind::OnBand, "7300", "7300 "},
        {"just below", "6999.9", 4, Kind::OffBand, "7000", "7000 "},
        {"just above", "7300.1", 4, Kind::OffBand, "7000", "7000 "},
        {"80 m kept after an edit to 40 m", "3790", 4, Kind::OffBand, "7000", "7000 "},
        {"whole kHz, cut before the point", "14025.5", 3, Kind::OnBand, "14025", "14025"},
        {"blanks around it", " 21025 ", 2, Kind::OnBand, "21025", "21025"},
        {"no frequency logged", "0", 4, Kind::None, "", "     "},
        {"0 with a point", "0.0", 4, Kind::None, "", "     "},
        {"a blank field", "", 4, Kind::None, "", "     "},
        {"negative", "-7025", 4, Kind::OffBand, "7000", "7000 "},
        {"2 m keeps its six digits", "144200", 8, Kind::OnBand, "144200", "144200"},
        {"2 m off the band: the Cabrillo band default", "14025", 8, Kind::OffBand, "144", "144  "},
        {"a band-mode without a band", "14025", 12, Kind::OffBand, "", "     "},
        {"slot 0", "14025", 0, Kind::OffBand, "", "     "},
    };
    for (const FreqCase& c : cases) {
        const WrittenFreq w = WrittenFrequency(c.stored, c.slot);
        EXPECT_EQ(w.kind, c.kind) << c.why;
        EXPECT_EQ(w.kHz, c.kHz) << c.why;
        EXPECT_EQ(ListedFrequency(c.stored, c.slot), c.listed) << c.why;
    }
}

// Against the band plan written in the test: a table edge moved inside a band (15 m ending at 21200)
// would send a QSO at 21300 to the Cabrillo file as 21000.
TEST(QSOFrequency, EveryBandsEdgesAndAFrequencyInsideAreOnItAndTheirNeighboursAreNot) {
    // The cast to int gives "7025", where to_string on a floating value would add six decimals.
    auto text = [](Single f) { return std::to_string(static_cast<int>(f)); };
    for (const test::PlannedBand& b : test::kBandPlan) {
        SCOPED_TRACE(b.name);
        for (Single f : {b.low, b.inside, b.high}) {
            const WrittenFreq w = WrittenFrequency(text(f), b.slot);
            EXPECT_EQ(w.kind, Kind::OnBand) << f;
            EXPECT_EQ(w.kHz, text(f));
        }
        // One kHz outside each edge must already give the band's default.
        for (Single f : {b.low - 1, b.high + 1}) {
            const WrittenFreq w = WrittenFrequency(text(f), b.slot);
            EXPECT_EQ(w.kind, Kind::OffBand) << f;
            EXPECT_EQ(w.kHz, b.cabrillo) << f;
        }
    }
    // Slots below the first and above the last have no edges, so the lookup returns empty instead
    // of reading outside its table.
    EXPECT_FALSE(SlotBandEdges(0).has_value());
    EXPECT_FALSE(SlotBandEdges(FrequencySlotCount + 1).has_value());
}

}  // namespace
}  // namespace zob
