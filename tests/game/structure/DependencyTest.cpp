// The dependency direction of game/, checked on every include (plain and
// __has_include, headers too) and on every library's declared links. The
// table below is the architecture: a folder may use the folders listed for
// it and nothing else. The run's vocabulary (run/) is below everything the
// run uses; the plain game's pieces announce through it and never name the
// game manager (flow/); the feature modes sit on top of the plain game and
// never use each other; scenes/ composes everything.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Folders = std::set<std::string>;

const Folders kPlain = {"foundation", "run", "audio", "localization", "ui", "level", "inventory",
                        "excavator", "economy", "flow", "shell"};
const Folders kFeatures = {"boosters", "duel", "city", "chest", "skins", "drawing", "ads", "debug", "prestige",
                           "transition"};

Folders Plus(Folders a, const Folders& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const std::map<std::string, Folders>& Allowed() {
  static const std::map<std::string, Folders> table = [] {
    std::map<std::string, Folders> t;
    t["foundation"] = {};
    t["run"] = {"foundation"};
    t["audio"] = {"run", "foundation"};
    t["localization"] = {"foundation"};
    t["ui"] = {"run", "foundation"};
    t["level"] = {"run", "foundation", "localization"};
    t["inventory"] = {"run", "foundation"};
    t["excavator"] = Plus(t["level"], {"level", "inventory", "audio", "ui"});
    t["economy"] = Plus(t["excavator"], {"excavator"});
    t["flow"] = Plus(t["economy"], {"economy"});
    t["shell"] = Plus(t["flow"], {"flow"});
    for (const std::string& f : kFeatures) t[f] = kPlain;
    t["scenes"] = Plus(kPlain, kFeatures);
    return t;
  }();
  return table;
}

fs::path Root() { return fs::path(CUBEDIG_SOURCE_DIR); }

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Edge {
  std::string from, to, where;
};

// Every "game/<folder>/" a source file includes or asks __has_include about.
std::vector<Edge> IncludeEdges(const fs::path& tree) {
  static const std::regex kInclude(R"re((?:#\s*include|__has_include)\s*\(?\s*"game/([a-z_]+)/)re");
  std::vector<Edge> edges;
  for (const auto& entry : fs::recursive_directory_iterator(tree)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string rel = fs::relative(entry.path(), Root()).string();
    const std::string from = fs::relative(entry.path(), tree).begin()->string();
    std::istringstream lines(Read(entry.path()));
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
      ++n;
      for (std::sregex_iterator m(line.begin(), line.end(), kInclude), end; m != end; ++m)
        edges.push_back({from, (*m)[1].str(), rel + ":" + std::to_string(n)});
    }
  }
  return edges;
}

std::string FolderOfLibrary(const std::string& lib) {
  if (lib == "audio_game") return "audio";
  // The libraries of a folder's sub-folders (cubedig_level_rails) are the folder's.
  if (lib.rfind("level_", 0) == 0) return "level";
  if (lib == "uikit") return "ui";
  return lib;
}

TEST(Dependencies, EveryIncludeOfGameFollowsTheTable) {
  std::vector<std::string> wrong;
  for (const Edge& e : IncludeEdges(Root() / "game")) {
    if (e.from == e.to) continue;
    const auto rule = Allowed().find(e.from);
    if (rule == Allowed().end()) {
      wrong.push_back(e.where + ": game/" + e.from + "/ is not in the dependency table");
      continue;
    }
    if (!rule->second.count(e.to)) wrong.push_back(e.where + ": " + e.from + " -> " + e.to);
  }
  EXPECT_TRUE(wrong.empty()) << [&] {
    std::string s = "edges outside the allowed table:\n";
    for (const auto& w : wrong) s += "  " + w + "\n";
    return s;
  }();
}

TEST(Dependencies, TheEngineNeverIncludesTheGame) {
  const auto edges = IncludeEdges(Root() / "engine");
  std::string s;
  for (const Edge& e : edges) s += "  " + e.where + "\n";
  EXPECT_TRUE(edges.empty()) << s;
}

TEST(Dependencies, EveryGameLibraryLinksOnlyDownward) {
  static const std::regex kLib(R"(\bcubedig_([a-z_]+))");
  const std::set<std::string> engineLibs = {"core", "physics", "render", "ui", "tween", "input", "audio",
                                            "platform", "serial", "uibridge", "debugoverlay"};
  std::vector<std::string> wrong;
  // Each folder's own list and its sub-folders' (their libraries are the folder's).
  std::vector<std::pair<std::string, fs::path>> lists;
  for (const auto& dir : fs::directory_iterator(Root() / "game")) {
    if (!dir.is_directory()) continue;
    const std::string folder = dir.path().filename().string();
    lists.emplace_back(folder, dir.path() / "CMakeLists.txt");
    for (const auto& sub : fs::directory_iterator(dir.path()))
      if (sub.is_directory()) lists.emplace_back(folder, sub.path() / "CMakeLists.txt");
  }
  for (const auto& [folder, cmake] : lists) {
    if (!fs::exists(cmake)) continue;
    const std::string text = Read(cmake);
    EXPECT_EQ(text.find("LINK_INTERFACE_MULTIPLICITY"), std::string::npos) << folder << ": a cyclic link group";
    const auto rule = Allowed().find(folder);
    ASSERT_NE(rule, Allowed().end()) << "game/" << folder << "/ is not in the dependency table";
    // The first cubedig_ name after `cubedig_library(` or `cubedig_header_library(` is the library itself.
    bool first = true;
    for (std::sregex_iterator m(text.begin(), text.end(), kLib), end; m != end; ++m) {
      const std::string name = (*m)[1].str();
      if (name == "library" || name == "header_library" || name == "add_subdirectories") continue;
      if (first) {
        first = false;
        continue;
      }
      if (engineLibs.count(name) || name.find("SOURCES") != std::string::npos) continue;
      const std::string to = FolderOfLibrary(name);
      if (to == folder) continue;
      if (!rule->second.count(to)) wrong.push_back(folder + " links " + name);
    }
  }
  EXPECT_TRUE(wrong.empty()) << [&] {
    std::string s;
    for (const auto& w : wrong) s += "  " + w + "\n";
    return s;
  }();
}

}  // namespace
