/*
 * Pins the byte layout of a logged contact in its three lengths, and the way back from bytes to
 * fields. Numbers take two bytes each, low byte first, and texts are filled with blanks to a fixed
 * width. The two shorter forms are the opening 26 and 36 bytes of the 60-byte one, so a contact
 * read from them has blanks in the fields they lack. The log's header travels in the short record
 * too.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "state/LogRecord.h"

namespace zob {
namespace {

// The negative date and HisNr exercise the sign, and the short texts exercise the padding.
LogEntry60 SampleQso() {
    LogEntry60 q;
    q.QSODate = -29154;  // 2014-09-15
    q.QSOTime = 2359;
    q.BandModeIndex = 3;
    q.Call = "DL1ABC";
    q.MyNr = 1234;
    q.HisNr = -2;
    q.Mult = "14";
    q.Points = "3";
    q.Name = "J\xc9R\xd4ME";  // Windows-1252 bytes kept as they are
    q.Freq = "14025.5";
    q.Radio = "2";
    return q;
}

std::string Bytes(const unsigned char* p, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(p), n);
}

TEST(LogRecord, EncodesEachFieldAtItsOffset) {
    std::array<unsigned char, 60> out{};
    EncodeRecord(SampleQso(), RecordForm::Full60, out.data());
    // The explicit length 2 keeps the zero byte of "\x03\x00", where a bare literal would end.
    // Call starts at byte 6, Mult at 20, Name at 26 and Freq at 36.
    const std::string expected =
        std::string("\x1e\x8e", 2)    // -29154 = 0x8E1E, little-endian
        + std::string("\x37\x09", 2)  // 2359 = 0x0937
        + std::string("\x03\x00", 2) + "DL1ABC    " + std::string("\xd2\x04", 2)  // 1234
        + std::string("\xfe\xff", 2)                                              // -2
        + "14   " + "3" + "J\xc9R\xd4ME    " + "14025.5   " + "2 " + std::string(12, ' ');
    ASSERT_EQ(expected.size(), 60u);
    EXPECT_EQ(Bytes(out.data(), 60), expected);
}

TEST(LogRecord, ShorterFormsWriteOnlyTheirBytes) {
    for (RecordForm form : {RecordForm::Short26, RecordForm::Named36}) {
        std::array<unsigned char, 61> out;
        // The filler shows any write past the form's end: for the 26-byte form, bytes 26 to 60
        // must still hold 0xAA.
        out.fill(0xAA);
        EncodeRecord(SampleQso(), form, out.data());
        const int n = RecordLength(form);
        for (int i = n; i < 61; ++i) EXPECT_EQ(out[i], 0xAA) << "form " << n << " byte " << i;
        std::array<unsigned char, 60> full{};
        EncodeRecord(SampleQso(), RecordForm::Full60, full.data());
        EXPECT_EQ(Bytes(out.data(), n), Bytes(full.data(), n)) << "form " << n;
    }
}

TEST(LogRecord, RoundTripsEachForm) {
    const LogEntry60 q = SampleQso();
    // One buffer serves all three forms, so Freq from the full record still lies at byte 36 when
    // the 36-byte form is read; a decoder running past its form would return it.
    std::array<unsigned char, 60> buf{};

    EncodeRecord(q, RecordForm::Full60, buf.data());
    EXPECT_EQ(DecodeRecord(buf.data(), RecordForm::Full60), q);

    LogEntry60 expect36 = q;
    expect36.Freq = "";
    expect36.Radio = "";
    EncodeRecord(q, RecordForm::Named36, buf.data());
    EXPECT_EQ(DecodeRecord(buf.data(), RecordForm::Named36), expect36);

    LogEntry60 expect26 = expect36;
    expect26.Name = "";
    EncodeRecord(q, RecordForm::Short26, buf.data());
    EXPECT_EQ(DecodeRecord(buf.data(), RecordForm::Short26), expect26);
}

TEST(LogRecord, NulBytesInTextFieldsReadAsBlanks) {
    std::array<unsigned char, 60> buf{};  // all NUL, as old files leave unfilled text
    const std::string call = "W1AW";
    std::copy(call.begin(), call.end(), buf.begin() + 6);
    // Byte 20 is the first of Mult's five; the four NULs after it must read as blanks.
    buf[20] = '5';
    const LogEntry60 e = DecodeRecord(buf.data(), RecordForm::Full60);
    EXPECT_EQ(e.Call.Str(), "W1AW      ");
    EXPECT_EQ(e.Call.RTrimmed(), "W1AW");
    EXPECT_EQ(e.Mult.Trimmed(), "5");
    EXPECT_EQ(e.Points.Str(), " ");
    EXPECT_EQ(e.Name.Trimmed(), "");
    EXPECT_EQ(e.Reserved.Str(), std::string(12, ' '));
    // Numbers keep their zero bytes; turned into blanks they would read 0x2020, or 8224.
    EXPECT_EQ(e.QSODate, 0);
    EXPECT_EQ(e.MyNr, 0);
}

// FormatFlag shares its place with BandModeIndex, OldDOSMarker with MyNr, ContestID with Mult and
// CategoryDigit with Points.
TEST(LogRecord, HeaderMapsOntoTheShortRecord) {
    LogHeader h;
    h.FormatFlag = 1;
    h.ContestID = "WW CW";
    h.CategoryDigit = "6";
    const LogEntry26 r = h.ToRecord();
    EXPECT_EQ(r.BandModeIndex, 1);
    EXPECT_EQ(r.MyNr, 0);
    EXPECT_EQ(r.Mult.Str(), "WW CW");
    EXPECT_EQ(r.Points.Str(), "6");
    EXPECT_EQ(r.Call.Str(), std::string(10, ' '));
    EXPECT_EQ(r.QSODate, 0);
    EXPECT_EQ(r.QSOTime, 0);
    EXPECT_EQ(r.HisNr, 0);

    LogEntry26 old;
    old.BandModeIndex = 0;
    old.MyNr = 3;
    old.Mult = "SP SB";
    const LogHeader back = LogHeader::FromRecord(old);
    EXPECT_EQ(back.FormatFlag, 0);
    EXPECT_EQ(back.OldDOSMarker, 3);
    EXPECT_EQ(back.ContestID.Str(), "SP SB");
    EXPECT_EQ(back.CategoryDigit.Str(), " ");
}

}  // namespace
}  // namespace zob
