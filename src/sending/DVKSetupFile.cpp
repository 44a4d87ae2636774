/*
 * Converts the voice buttons' WAV paths and labels between the form the panel shows and the quoted
 * lines of a set-up file. Reading yields a flat list of values, from which a label record becomes
 * a caption and a colour; writing builds a record from the face and puts path and record in turn
 * for each button. Both directions rely on a prefix of exactly 15 characters, with the radio digit
 * at index 6 and the play digit at index 13. The functions work on their arguments alone and leave
 * opening files to the caller.
 */
#include "sending/DVKSetupFile.h"

#include "base/Cp1252.h"

namespace zob {

namespace {

std::string Prefix(int colour, std::string_view mark) {
    // Green and black both become 0, so a green face read back from its record is black.
    const char radio = colour == kDVKBlue ? '1' : colour == kDVKRed ? '2' : '0';
    const char play = mark == "[3]" ? '3' : mark == "[6]" ? '6' : '1';
    return std::string("[RADIO") + radio + "][PLAY" + play + "]";
}

// The value in Windows-1252, or why it cannot be kept.
std::string Checked(const std::string& value, std::string& out) {
    if (value.find('"') != std::string::npos) return "a double quote";
    // Converting there and back exposes a lost character, because the result then differs from the
    // original.
    out = Utf8ToCp1252(value);
    if (Cp1252ToUtf8(out) != value) return "a character that Windows-1252 cannot hold";
    return {};
}

}  // namespace

std::string_view RepeatMark(std::string_view caption) {
    const std::string_view head = caption.substr(0, 3);
    // The view returned points into the caller's caption, which has to outlive it.
    return head == "[3]" || head == "[6]" ? head : std::string_view();
}

std::string_view CaptionText(std::string_view caption) { return caption.substr(RepeatMark(caption).size()); }

std::string SavedLabelRecord(const DVKFace& face) {
    const std::string& c = face.caption;
    // "[3]CQ" leaves "CQ", since the prefix already carries the mark; a bracketed caption of three
    // characters or fewer leaves no text.
    const std::string text = !c.empty() && c[0] == '[' ? (c.size() > 3 ? c.substr(3) : std::string()) : c;
    return Prefix(face.colour, RepeatMark(c)) + text;
}

std::string EditedLabelRecord(const DVKFace& face, const std::string& text) {
    // Typed text is not stripped: "[6]CQ" typed on an unmarked black button is stored as
    // "[RADIO0][PLAY1][6]CQ".
    return Prefix(face.colour, RepeatMark(face.caption)) + text;
}

std::string WithPrefix(const std::string& record) {
    return record.rfind("[R", 0) == 0 ? record : kDVKNoPrefix + record;
}

std::string RecordText(const std::string& record) { return record.size() > 15 ? record.substr(15) : std::string(); }

DVKFace FaceOfRecord(const std::string& record) {
    const std::string r = WithPrefix(record);
    DVKFace face;
    // A record cut short after "[R" gets no new prefix, so both digits are looked up only after a
    // length check; a missing one means black or no mark.
    const char radio = r.size() > 6 ? r[6] : ' ';
    face.colour = radio == '1' ? kDVKBlue : radio == '2' ? kDVKRed : kDVKBlack;
    const char play = r.size() > 13 ? r[13] : ' ';
    // "[RADIO1][PLAY3]CQ" gives the caption "[3]CQ" in blue.
    face.caption = (play == '3' ? "[3]" : play == '6' ? "[6]" : "") + RecordText(r);
    return face;
}

std::vector<std::string> ReadDVKValues(std::string_view bytes) {
    std::vector<std::string> values;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    // The end of the bytes counts as a line end, and is tested first so that no index runs past
    // them.
    auto lineEnd = [&](std::size_t k) { return k >= n || bytes[k] == '\r' || bytes[k] == '\n'; };
    while (i < n && values.size() < 2 * kDVKButtons) {
        // Line ends and blanks between fields.
        while (i < n && (bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == ' ' || bytes[i] == '\t')) ++i;
        if (i >= n) break;
        std::string value;
        if (bytes[i] == '"') {
            const std::size_t close = bytes.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? n : close;
            // A quoted value may hold commas and even line ends; without a closing quote it takes
            // all the remaining bytes.
            value = std::string(bytes.substr(i + 1, end - i - 1));
            i = end == n ? n : end + 1;
            // Anything up to the comma or the line end belongs to no value.
            while (!lineEnd(i) && bytes[i] != ',') ++i;
        } else {
            const std::size_t start = i;
            while (!lineEnd(i) && bytes[i] != ',') ++i;
            value = std::string(bytes.substr(start, i - start));
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        }
        // Only one comma is consumed, so two in a row yield an empty value and the pairs after it
        // keep their places.
        if (i < n && bytes[i] == ',') ++i;
        values.push_back(Cp1252ToUtf8(value));
    }
    return values;
}

DVKText DVKSetupText(const std::array<std::string, kDVKButtons>& paths,
                     const std::array<std::string, kDVKButtons>& records) {
    DVKText t;
    for (int k = 0; k < kDVKButtons; ++k) {
        const std::string* value[2] = {&paths[static_cast<std::size_t>(k)], &records[static_cast<std::size_t>(k)]};
        const char* what[2] = {" WAV file", " label"};
        for (int j = 0; j < 2; ++j) {
            std::string bytes;
            const std::string why = Checked(*value[j], bytes);
            if (!why.empty()) {
                // Drops the lines already built, so a refused value leaves no partial file to
                // write.
                t.bytes.clear();
                t.error = std::string("The set-up file was not written: the ") + kDVKKeyNames[static_cast<std::size_t>(k)] +
                          what[j] + " (" + *value[j] + ") holds " + why + ", which a set-up file cannot keep.";
                return t;
            }
            t.bytes += '"' + bytes + "\"\r\n";
        }
    }
    return t;
}

void SplitWavPath(const std::string& path, std::string& dir, std::string& name) {
    // The separator goes to neither part: "C:\cq\f1.wav" gives "C:\cq" and "f1.wav". The path must
    // not be the same string as dir, which is overwritten before name is taken from it.
    const std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) {
        dir.clear();
        name = path;
    } else {
        dir = path.substr(0, cut);
        name = path.substr(cut + 1);
    }
}

}  // namespace zob
