// Every #include under src/ against the floors of src/layers.txt: no include of a higher floor, no
// cycle between folders, no Qt outside qt/ folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A folder of src/: its floor and whether the file sits in its qt/ or linux/ part.
struct Room {
    // Empty for a file straight under src/ or a bare header name; CheckIncludes skips the floor
    // rules then.
    std::string folder;
    std::string part;  // "", "qt" or "linux"
    // The name used as graph node and in messages, so state and state/qt are two nodes although
    // they may share a floor.
    std::string Node() const { return part.empty() ? folder : folder + "/" + part; }
};

// Splits a path relative to src/ at its slashes. "state/qt/W.h" gives folder state and part qt,
// "state/B.h" gives folder state with no part, and "A.h" gives an empty Room.
Room RoomOf(const std::string& relativePath) {
    std::vector<std::string> parts;
    std::stringstream in(relativePath);
    for (std::string p; std::getline(in, p, '/');) parts.push_back(p);
    Room r;
    if (parts.size() < 2) return r;  // a file straight under src/
    r.folder = parts[0];
    // Three components are needed so that the second one is a folder and not the file's own name.
    if (parts.size() >= 3 && (parts[1] == "qt" || parts[1] == "linux")) r.part = parts[1];
    return r;
}

// Returns the floors in file order, lowest first. The position in this list is the rank
// CheckIncludes compares, so the order of the lines is the rule itself.
std::vector<std::string> ReadFloors(const fs::path& table) {
    std::vector<std::string> floors;
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);) {
        // On a blank line the search returns npos and the erase empties the string. The next erase
        // then starts at npos + 1, which is 0, and stays valid.
        line.erase(0, line.find_first_not_of(" \t"));
        // The \r is stripped too, or a table with CRLF line ends would yield names that match no
        // folder.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') floors.push_back(line);
    }
    return floors;
}

// An include that crosses from one node to another. The where text also carries the directive
// itself, ready to be printed in a cycle message.
struct Edge {
    std::string from, to, where;  // nodes and "file:line"
};

// The broken rules of the tree under root, one message per include, and the include graph.
std::vector<std::string> CheckIncludes(const fs::path& root, const std::vector<std::string>& floors,
                                       std::vector<Edge>& edges) {
    // A greater rank is a higher floor: with platform, base, state, app, base has 1 and state 2.
    std::map<std::string, int> rank;
    for (std::size_t i = 0; i < floors.size(); ++i) rank[floors[i]] = static_cast<int>(i);
    std::vector<std::string> broken;
    // Group 1 is the opening delimiter, which tells the two include forms apart, and group 2 the
    // path. The anchor at the line start keeps directives behind // from matching.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
            files.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the messages come out by path, which
    // the small-tree test compares exactly.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // The generic form has forward slashes on every platform, as RoomOf and the messages need.
        const std::string rel = fs::relative(file, root).generic_string();
        const Room from = RoomOf(rel);
        std::ifstream in(file);
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            const std::string where = "src/" + rel + ":" + std::to_string(lineNo) + ": #include " +
                                      std::string(m[1]) + target + (m[1] == "<" ? ">" : "\"");
            // Angle-bracket includes are checked for Qt alone and never reach the floor rules or
            // the graph.
            if (m[1] == "<") {
                // Q followed by a capital catches class headers such as QString; the Qt prefix in
                // the next condition catches module paths. The cast matters because isupper is
                // undefined for negative char values.
                const bool qt = target.size() > 1 && target[0] == 'Q' && std::isupper(static_cast<unsigned char>(target[1]));
                if ((qt || target.starts_with("Qt")) && from.part != "qt")
                    broken.push_back(where + ": a Qt header outside a qt/ folder");
                continue;
            }
            // Quoted paths are read as relative to src/, so their first component is the folder.
            const Room to = RoomOf(target);
            if (to.folder.empty()) continue;  // a header of the file's own folder by its bare name
            // A file straight under src/ belongs to no floor, so it may include any folder and
            // adds no edge.
            if (from.folder.empty()) continue;
            // A qt/ or linux/ part may have a floor of its own (the platform's implementations stand
            // above base); otherwise it shares its folder's.
            auto floorOf = [&](const Room& r) {
                // The more specific name is tried first. If the table lists only platform,
                // platform/linux takes that rank; if it also lists platform/linux, that line
                // decides. Neither name listed gives -1.
                if (auto it = rank.find(r.Node()); it != rank.end()) return it->second;
                if (auto it = rank.find(r.folder); it != rank.end()) return it->second;
                return -1;
            };
            // An unlisted folder has no rank to compare, so the include gets this one message and
            // no edge.
            if (floorOf(from) < 0) {
                broken.push_back(where + ": folder " + from.folder + " is not in src/layers.txt");
                continue;
            }
            if (floorOf(to) < 0) {
                broken.push_back(where + ": folder " + to.folder + " is not in src/layers.txt");
                continue;
            }
            // The chain gives at most one message per include, with the floor rule first. Equal
            // floors pass it: state to state/qt compares 2 with 2 and is caught by the next rule
            // instead.
            if (floorOf(to) > floorOf(from))
                broken.push_back(where + ": " + from.Node() + " may not use " + to.Node() + " (" + to.Node() +
                                 " is a higher floor than " + from.Node() + " in src/layers.txt)");
            else if (!to.part.empty() && from.part.empty())
                broken.push_back(where + ": logic of " + from.folder + " may not use " + to.Node() +
                                 " (only qt/ and linux/ folders do)");
            else if (to.part == "qt" && from.part == "linux")
                broken.push_back(where + ": " + from.Node() + " may not use " + to.Node() + " (linux/ uses no Qt)");
            // Broken includes are recorded as well, so a cycle closed by an upward include is
            // still found. Includes within one node are left out, as each would count as a cycle
            // of its own.
            if (from.Node() != to.Node()) edges.push_back({from.Node(), to.Node(), where});
        }
    }
    return broken;
}

// Each cycle in the folder graph once, as "a -> b -> a" with the include that closes each step.
std::vector<std::string> FindCycles(const std::vector<Edge>& edges) {
    // emplace keeps the first include for a pair of nodes, and the ordered maps make the walk and
    // its messages the same on every run.
    std::map<std::string, std::map<std::string, std::string>> next;  // node -> (node -> first include)
    for (const Edge& e : edges) next[e.from].emplace(e.to, e.where);
    std::vector<std::string> cycles;
    // Nodes whose outgoing edges have all been followed; they are not walked again, which also
    // bounds the recursion.
    std::set<std::string> done;
    std::vector<std::string> path;
    std::set<std::string> onPath;
    // Member sets of the cycles already reported: two cycles through the same folders in another
    // order count as one.
    std::set<std::set<std::string>> seen;
    // A depth-first walk. The lambda receives itself as a parameter because it can't name itself
    // while its auto type is being deduced.
    auto visit = [&](auto&& self, const std::string& n) -> void {
        path.push_back(n);
        onPath.insert(n);
        // Indexing adds an empty entry for a node that includes nothing. That is harmless to the
        // loops running over next, since inserting into a std::map keeps its iterators and
        // references valid.
        for (const auto& [m, where] : next[n]) {
            // A neighbour still on the path closes a cycle, made of the path from that neighbour
            // to the end. With path a, b, c and neighbour b, the members are b and c and the text
            // reads "b -> c -> b".
            if (onPath.count(m)) {
                auto start = std::find(path.begin(), path.end(), m);
                std::set<std::string> members(start, path.end());
                if (!seen.insert(members).second) continue;
                std::string text = "include cycle between folders: ";
                for (auto it = start; it != path.end(); ++it) text += *it + " -> ";
                text += m;
                for (auto it = start; it != path.end(); ++it) {
                    // The last member steps back to the first, which closes the ring.
                    const std::string& to = (it + 1 == path.end()) ? m : *(it + 1);
                    text += "\n    " + next[*it][to];
                }
                cycles.push_back(text);
            } else if (!done.count(m)) {
                self(self, m);
            }
        }
        // The node leaves the path only after its whole loop, because the cycle text is cut from
        // the path.
        onPath.erase(n);
        path.pop_back();
        done.insert(n);
    };
    // Starting from each node not yet done reaches parts of the graph that have no link to one
    // another.
    for (const auto& [n, _] : next)
        if (!done.count(n)) visit(visit, n);
    return cycles;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST(Layout, EveryIncludeUnderSrcKeepsTheFloorsOfTheLayersTable) {
    const fs::path src = ZOB_SOURCE_TREE;
    const std::vector<std::string> floors = ReadFloors(src / "layers.txt");
    // A missing or unreadable table reads as an empty list. Stopping here gives one clear message
    // instead of one for each quoted include.
    ASSERT_GE(floors.size(), 10u) << "src/layers.txt lists the floors";
    std::vector<Edge> edges;
    const std::vector<std::string> broken = CheckIncludes(src, floors, edges);
    EXPECT_TRUE(broken.empty()) << broken.size() << " includes break the layers:\n" << Joined(broken);
    const std::vector<std::string> cycles = FindCycles(edges);
    EXPECT_TRUE(cycles.empty()) << Joined(cycles);
    // Every folder of src/ has its floor.
    for (const auto& e : fs::directory_iterator(src))
        if (e.is_directory()) {
            // CheckIncludes notices a folder only through an include, so one without any would go
            // unseen without this loop.
            EXPECT_NE(std::find(floors.begin(), floors.end(), e.path().filename().string()), floors.end())
                << "src/" << e.path().filename().string() << " has no floor in src/layers.txt";
        }
}

// The check itself on a small tree: each rule bites, with file, line and the rule.
TEST(Layout, TheCheckNamesFileLineAndRuleOfEveryBrokenInclude) {
    zob::test::TempDir dir;
    const fs::path root = dir.Path();
    for (const char* d : {"base", "state", "state/qt", "app", "platform/linux"}) fs::create_directories(root / d);
    // This upward include and the one from state/B.h back to base form the cycle expected below.
    zob::test::WriteFileBytes((root / "base/A.h").string(), "#pragma once\n#include \"state/B.h\"\n");
    zob::test::WriteFileBytes((root / "state/B.h").string(), "#pragma once\n#include \"base/A.h\"\n#include <QString>\n");
    zob::test::WriteFileBytes((root / "state/C.cpp").string(), "#include \"state/qt/W.h\"\n#include <vector>\n");
    // Both lines are allowed and must give no message: Qt inside a qt/ folder, and a lower floor.
    zob::test::WriteFileBytes((root / "state/qt/W.h").string(), "#include <QWidget>\n#include \"base/A.h\"\n");
    zob::test::WriteFileBytes((root / "app/M.cpp").string(), "#include \"state/B.h\"\n#include \"nowhere/X.h\"\n");
    std::vector<Edge> edges;
    const std::vector<std::string> broken = CheckIncludes(root, {"platform", "base", "state", "app"}, edges);
    // In order of path, then line. The legal includes, such as <vector> and app's use of state,
    // are absent, so the comparison also catches false alarms.
    const std::vector<std::string> expected = {
        "src/app/M.cpp:2: #include \"nowhere/X.h\": folder nowhere is not in src/layers.txt",
        "src/base/A.h:2: #include \"state/B.h\": base may not use state (state is a higher floor than base in "
        "src/layers.txt)",
        "src/state/B.h:3: #include <QString>: a Qt header outside a qt/ folder",
        "src/state/C.cpp:1: #include \"state/qt/W.h\": logic of state may not use state/qt (only qt/ and linux/ "
        "folders do)",
    };
    EXPECT_EQ(broken, expected) << Joined(broken);
    const std::vector<std::string> cycles = FindCycles(edges);
    // The walk goes app, state, base, and base's include of state closes "state -> base -> state".
    // When state/qt later leads to base, base is done, so no second cycle is added.
    ASSERT_EQ(cycles.size(), 1u) << Joined(cycles);
    EXPECT_TRUE(cycles[0].starts_with("include cycle between folders: ")) << cycles[0];
    EXPECT_NE(cycles[0].find("state -> base"), std::string::npos) << cycles[0];
}

}  // namespace
