#include "state/Settings.h"

namespace zob {

namespace {

// A message that lost its prefix (a contest whose sections were missing) gets the default one before
// any part of the prefix is changed, so the rules below never cut into the body.
std::string Prefixed(std::string_view message) {
    if (HasRadioPlayPrefix(message) && message.size() >= RadioPlayPrefixLength) return std::string(message);
    return std::string(DefaultRadioPlayPrefix) + std::string(message);
}

}  // namespace

bool HasRadioPlayPrefix(std::string_view message) {
    return message.substr(0, 2) == "[R";
}

char MessageRadioDigit(std::string_view message) {
    return HasRadioPlayPrefix(message) && message.size() >= 7 ? message[6] : '0';
}

int MessagePlayCount(std::string_view message) {
    // The 14th character as the senders read it: a shorter text (an empty message) is sent 0 times.
    if (message.size() < 14) return 0;
    const char c = message[13];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string MessageBody(std::string_view message) {
    if (!HasRadioPlayPrefix(message)) return std::string(message);
    return message.size() > RadioPlayPrefixLength ? std::string(message.substr(RadioPlayPrefixLength)) : "";
}

std::string WithMessageRadio(std::string_view message, int radio) {
    std::string m = Prefixed(message);
    return "[RADIO" + std::to_string(radio) + "]" + m.substr(8);
}

std::string WithMessagePlayCount(std::string_view message, int count) {
    std::string m = Prefixed(message);
    return m.substr(0, 13) + std::to_string(count) + m.substr(14);
}

std::string WithMessageBody(std::string_view message, std::string_view body) {
    return Prefixed(message).substr(0, RadioPlayPrefixLength) + std::string(body);
}

}  // namespace zob
