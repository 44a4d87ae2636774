// Damage of the kinds a text file that a person edits or a download cuts short meets: a byte changed,
// inserted or lost, a line repeated hundreds of times, a file cut anywhere, numbers of no sense, a
// line of thousands of characters, other line ends, NUL and 8-bit bytes, lines swapped or emptied.
// Deterministic for a seed.
#pragma once

#include <cctype>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace zob::test {

class TextMutator {
  public:
    explicit TextMutator(unsigned seed) : rng_(seed) {}

    // The seed text with one to four kinds of damage.
    std::string Mutate(std::string_view seed) {
        std::string t(seed);
        for (int k = 1 + Pick(4); k > 0; --k) Damage(t);
        return t;
    }

  private:
    int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    std::size_t At(const std::string& t) { return static_cast<std::size_t>(Pick(static_cast<int>(t.size()) + 1)); }

    // The start of a random line and its length without the line end.
    std::pair<std::size_t, std::size_t> Line(const std::string& t) {
        const std::size_t at = At(t);
        std::size_t start = at == 0 ? std::string::npos : t.rfind('\n', at - 1);
        start = start == std::string::npos ? 0 : start + 1;
        std::size_t end = t.find('\n', start);
        if (end == std::string::npos) end = t.size();
        return {start, end - start};
    }

    void Damage(std::string& t) {
        static const char* const kNumbers[] = {"0",          "-1",       "32767",      "32768",  "-32769",
                                               "2147483648", "1e308",    "-1e400",     "&HFFFF", "&O777777",
                                               "nan",        "99999999", "0.0000001",  "1,5",    "+-3",
                                               "999999999999999999999"};
        switch (Pick(12)) {
            case 0:  // a byte of anything
                if (!t.empty()) t[At(t) % t.size()] = static_cast<char>(rng_());
                break;
            case 1:  // bytes inserted
                for (int n = 1 + Pick(8); n > 0; --n) t.insert(t.begin() + static_cast<long>(At(t)), static_cast<char>(rng_()));
                break;
            case 2: {  // a run lost
                const std::size_t at = At(t);
                t.erase(at, static_cast<std::size_t>(Pick(200)));
                break;
            }
            case 3: {  // a line repeated
                const auto [start, len] = Line(t);
                const std::string line = t.substr(start, len) + "\r\n";
                std::string copies;
                for (int n = 1 + Pick(400); n > 0; --n) copies += line;
                t.insert(start, copies);
                break;
            }
            case 4:  // cut short
                t.resize(At(t));
                break;
            case 5: {  // a number of no sense where a number was, or anywhere
                std::size_t at = t.find_first_of("0123456789", At(t));
                if (at == std::string::npos) at = At(t);
                std::size_t end = at;
                while (end < t.size() && (std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == '.')) ++end;
                t.replace(at, end - at, kNumbers[Pick(static_cast<int>(std::size(kNumbers)))]);
                break;
            }
            case 6: {  // a very long line
                const char c = "AZ09 ,;=*"[Pick(9)];
                t.insert(At(t), std::string(static_cast<std::size_t>(1000 + Pick(20000)), c) + "\r\n");
                break;
            }
            case 7:  // other line ends
                if (Pick(2)) {
                    std::erase(t, '\r');
                } else {
                    for (char& c : t)
                        if (c == '\n') c = '\r';
                }
                break;
            case 8:  // NUL and 8-bit bytes
                t.insert(At(t), std::string_view("\0\xFF\x80\xE9\x1A", 1 + static_cast<std::size_t>(Pick(5))));
                break;
            case 9: {  // two lines swapped
                const auto [a, alen] = Line(t);
                const std::string first = t.substr(a, alen);
                t.erase(a, alen);
                const auto [b, blen] = Line(t);
                t.insert(b, first + "\r\n");
                break;
            }
            case 10: {  // a line emptied
                const auto [start, len] = Line(t);
                t.erase(start, len);
                break;
            }
            default:  // a separator of the formats where none belongs
                t.insert(t.begin() + static_cast<long>(At(t)), "=:;,[]()<>{}~*#'\""[Pick(18)]);
                break;
        }
    }

    std::mt19937 rng_;
};

}  // namespace zob::test
