/*
 * Turns the text of devices.ini into a map and answers which Linux device or folder stands for a
 * Windows name. Parse stores each entry under its section and key in lower case, and Value builds
 * its search key the same way, so letter case does not matter. A port lookup checks the form of
 * the name, then the map, then falls back to a built-in path; a drive has no such fallback.
 */
#include "settings/DevicesIni.h"

#include <cctype>
#include <cstdio>

#include "base/TextFile.h"

namespace zob {

namespace {

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The line break keeps the two parts apart, so section "ab" with key "c" cannot meet section "a"
// with key "bc".
std::string KeyOf(std::string_view section, std::string_view key) {
    return Lower(section) + "\n" + Lower(key);
}

}  // namespace

DeviceMap DeviceMap::Parse(std::string_view text) {
    DeviceMap map;
    LineReader lines(text);
    std::string_view line;
    std::string section;
    while (lines.Next(line)) {
        line = TrimBlanks(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // Without a "]" the rest of the line is the name: "[Com" opens section "Com".
            const std::size_t close = line.find(']');
            section = std::string(TrimBlanks(line.substr(1, close == std::string_view::npos ? line.size() - 1
                                                                                              : close - 1)));
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || section.empty()) continue;
        std::string_view key = TrimBlanks(line.substr(0, eq));
        std::string_view value = TrimBlanks(line.substr(eq + 1));
        // An entry with no value counts as absent, so the built-in device still applies.
        if (key.empty() || value.empty()) continue;
        // A repeated key overwrites the earlier one.
        map.values_[KeyOf(section, key)] = std::string(value);
    }
    return map;
}

DeviceMap DeviceMap::Load(const std::string& appDir) {
    int errnum = 0;
    std::string folder = appDir;
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    std::optional<std::string> text = ReadWholeFile(folder + DevicesIniName, errnum);
    return text ? Parse(*text) : DeviceMap{};
}

std::optional<std::string> DeviceMap::Value(std::string_view section, std::string_view key) const {
    auto it = values_.find(KeyOf(section, key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> DeviceMap::DriveFolder(std::string_view letter) const {
    if (letter.empty() || !std::isalpha(static_cast<unsigned char>(letter.front()))) return std::nullopt;
    return Value("Drives", letter.substr(0, 1));
}

std::optional<std::string> DeviceMap::ComDevice(std::string_view name) const {
    if (name.size() < 4 || Lower(name.substr(0, 3)) != "com") return std::nullopt;
    int n = 0;
    for (char c : name.substr(3)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
        // Stopping here keeps a long run of digits from overflowing `n`.
        if (n > 99) return std::nullopt;
    }
    if (n < 1) return std::nullopt;
    // The spelling asked for goes first; "COM1" then tries Com01 and Com1 before ending at
    // /dev/ttyS0.
    if (auto v = Value("Com", name)) return v;
    // "Com1" and "Com01" name one port.
    for (const char* form : {"Com%02d", "Com%d"}) {
        char key[16];
        std::snprintf(key, sizeof key, form, n);
        if (auto v = Value("Com", key)) return v;
    }
    return "/dev/ttyS" + std::to_string(n - 1);
}

std::optional<std::string> DeviceMap::LptDevice(std::string_view name) const {
    const std::string lower = Lower(name);
    if (lower != "lpt1" && lower != "lpt2") return std::nullopt;
    if (auto v = Value("LPT", name)) return v;
    return std::string(lower == "lpt1" ? "/dev/parport0" : "/dev/parport1");
}

}  // namespace zob
