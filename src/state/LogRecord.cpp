#include "state/LogRecord.h"

namespace zob {

namespace {

// Field offsets of the QSO record; the 36- and 26-byte forms stop at Name and Points.
constexpr int kQSODate = 0, kQSOTime = 2, kBandModeIndex = 4, kCall = RecordCallOffset, kMyNr = 16,
              kHisNr = 18, kMult = 20, kPoints = 25, kName = 26, kFreq = 36, kRadio = 46, kReserved = 48;

void PutInt16(unsigned char* out, int at, Int16 v) {
    const auto u = static_cast<std::uint16_t>(v);
    out[at] = static_cast<unsigned char>(u & 0xFF);
    out[at + 1] = static_cast<unsigned char>(u >> 8);
}

Int16 GetInt16(const unsigned char* in, int at) {
    return static_cast<Int16>(static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8)));
}

template <std::size_t N>
void PutText(unsigned char* out, int at, const FixedText<N>& t) {
    const char* s = t.Data();
    for (std::size_t i = 0; i < N; ++i) out[at + i] = static_cast<unsigned char>(s[i]);
}

// NUL bytes, which old files hold where a text was never filled, read as blanks so they trim like blanks.
template <std::size_t N>
void GetText(const unsigned char* in, int at, FixedText<N>& t) {
    char* d = t.Data();
    for (std::size_t i = 0; i < N; ++i) d[i] = in[at + i] == 0 ? ' ' : static_cast<char>(in[at + i]);
}

}  // namespace

void EncodeRecord(const LogEntry60& e, RecordForm form, unsigned char* out) {
    PutInt16(out, kQSODate, e.QSODate);
    PutInt16(out, kQSOTime, e.QSOTime);
    PutInt16(out, kBandModeIndex, e.BandModeIndex);
    PutText(out, kCall, e.Call);
    PutInt16(out, kMyNr, e.MyNr);
    PutInt16(out, kHisNr, e.HisNr);
    PutText(out, kMult, e.Mult);
    PutText(out, kPoints, e.Points);
    if (form == RecordForm::Short26) return;
    PutText(out, kName, e.Name);
    if (form == RecordForm::Named36) return;
    PutText(out, kFreq, e.Freq);
    PutText(out, kRadio, e.Radio);
    PutText(out, kReserved, e.Reserved);
}

LogEntry60 DecodeRecord(const unsigned char* in, RecordForm form) {
    LogEntry60 e;
    e.QSODate = GetInt16(in, kQSODate);
    e.QSOTime = GetInt16(in, kQSOTime);
    e.BandModeIndex = GetInt16(in, kBandModeIndex);
    GetText(in, kCall, e.Call);
    e.MyNr = GetInt16(in, kMyNr);
    e.HisNr = GetInt16(in, kHisNr);
    GetText(in, kMult, e.Mult);
    GetText(in, kPoints, e.Points);
    if (form == RecordForm::Short26) return e;
    GetText(in, kName, e.Name);
    if (form == RecordForm::Named36) return e;
    GetText(in, kFreq, e.Freq);
    GetText(in, kRadio, e.Radio);
    GetText(in, kReserved, e.Reserved);
    return e;
}

LogHeader LogHeader::FromRecord(const LogEntry26& r) {
    LogHeader h;
    h.FormatFlag = r.BandModeIndex;
    h.OldDOSMarker = r.MyNr;
    h.ContestID = r.Mult;
    h.CategoryDigit = r.Points;
    return h;
}

// The fields without meaning in a header are written as zeros and the Call field as ten blanks.
LogEntry26 LogHeader::ToRecord() const {
    LogEntry26 r;
    r.BandModeIndex = FormatFlag;
    r.MyNr = OldDOSMarker;
    r.Mult = ContestID;
    r.Points = CategoryDigit;
    return r;
}

}  // namespace zob
