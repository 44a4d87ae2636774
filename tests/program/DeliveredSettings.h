// The delivered settings file of a build, edited as a test needs it.
#pragma once

#include <map>
#include <sstream>
#include <string>

#include "state/BuildProfile.h"
#include "support/TestSupport.h"

namespace zob::test {

// The delivered settings of a build with some lines changed: a key's line takes the value given.
inline std::string DeliveredSettingsWith(const BuildProfile& profile, const std::map<std::string, std::string>& values) {
    std::istringstream in(ReadFileBytes(std::string(ZOB_DATA_DIR) + "/" + profile.SettingsFileName));
    std::string out, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t eq = line.find('=');
        std::string key = eq == std::string::npos ? "" : line.substr(0, eq);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        if (auto v = values.find(key); v != values.end()) line = key + "=" + v->second;
        out += line + "\r\n";
    }
    return out;
}

// A settings file's lines by key; the lines of the sections kept by position (the window places) are
// keyed by their section and place ("[Window Information - 03]#2").
inline std::map<std::string, std::string> SettingsByKey(const std::string& text) {
    std::map<std::string, std::string> keyed;
    std::istringstream in(text);
    std::string line, section;
    int place = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) {
            section = line;
            place = 0;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            keyed[section + "#" + std::to_string(++place)] = line;
        else
            keyed[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keyed;
}

}  // namespace zob::test
