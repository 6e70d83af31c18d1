// The layer rules, read from the sources: every quoted include names its
// layer's folder ("chart/layout.h", never "../"), a file includes only its
// own layer and the layers below it (headers too, so nothing reaches
// upward through a header), and no two modules (a header and its source
// are one module) include each other, directly or around a loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each layer may include besides itself.
const std::map<std::string, std::set<std::string>>& MayInclude() {
  static const std::map<std::string, std::set<std::string>> rules = {
      {"platform", {}},
      {"data", {"platform"}},
      {"chart", {"data", "platform"}},
      {"output", {"chart", "data", "platform"}},
      {"screens", {"output", "chart", "data", "platform"}},
      {"shell", {"screens", "output", "chart", "data", "platform"}},
      {"import", {"data", "platform"}},
      {"tools", {"shell", "screens", "output", "chart", "data", "platform", "import"}},
      // The family-tree page's engine: the chart command's couple chart and
      // person search without the shell (what emscripten builds), with the
      // import's reader of GEDCOM ids.
      {"web", {"tools", "screens", "output", "chart", "data", "platform", "import"}},
  };
  return rules;
}

struct Include {
  std::string file;    // "chart/layout.cpp"
  int line = 0;
  std::string target;  // as written between the quotes
};

// The target of a line `#include "target"`, or "" for any other line.
std::string QuotedInclude(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != '"') return "";
  const size_t end = line.find('"', i + 1);
  return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

// The quoted includes of every source and header of the layers.
std::vector<Include> ReadIncludes(const fs::path& top) {
  std::vector<Include> all;
  for (const auto& [layer, below] : MayInclude()) {
    for (const auto& entry : fs::directory_iterator(top / layer)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      std::ifstream in(entry.path());
      std::string text;
      for (int n = 1; std::getline(in, text); ++n)
        if (const std::string target = QuotedInclude(text); !target.empty())
          all.push_back({layer + "/" + entry.path().filename().string(), n, target});
    }
  }
  return all;
}

std::string LayerOf(const std::string& path) { return path.substr(0, path.find('/')); }
std::string ModuleOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

// Each fault as "file:line: text".
std::vector<std::string> LayerFaults(const std::vector<Include>& includes) {
  std::vector<std::string> faults;
  for (const Include& inc : includes) {
    const std::string where = inc.file + ":" + std::to_string(inc.line) + ": ";
    if (inc.target.find("..") != std::string::npos) {
      faults.push_back(where + "\"" + inc.target + "\" reaches out of its folder");
      continue;
    }
    // Generated headers (the version) are reached by name alone.
    if (inc.target.find('/') == std::string::npos) continue;
    const std::string from = LayerOf(inc.file), to = LayerOf(inc.target);
    if (to == from) continue;
    const auto rule = MayInclude().find(from);
    if (!rule->second.count(to)) faults.push_back(where + from + " may not include " + inc.target);
  }
  return faults;
}

// Module loops, each as "a -> b -> ... -> a".
std::vector<std::string> ModuleLoops(const std::vector<Include>& includes) {
  std::map<std::string, std::set<std::string>> uses;
  for (const Include& inc : includes) {
    if (inc.target.find('/') == std::string::npos) continue;
    const std::string a = ModuleOf(inc.file), b = ModuleOf(inc.target);
    if (a != b) uses[a].insert(b);
  }
  std::vector<std::string> loops;
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& m) {
    state[m] = 1;
    path.push_back(m);
    for (const std::string& next : uses[m]) {
      if (state[next] == 1) {
        std::string loop;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) loop += *it + " -> ";
        loops.push_back(loop + next);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[m] = 2;
  };
  for (const auto& [m, targets] : std::map(uses))
    if (state[m] == 0) visit(m);
  return loops;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& line : v) s += line + "\n";
  return s;
}

TEST(Layers, EveryIncludeStaysInItsLayerOrGoesDown) {
  const std::vector<Include> includes = ReadIncludes(VOVOZ4_SOURCE_DIR);
  ASSERT_GT(includes.size(), 300u);
  EXPECT_EQ(Lines(LayerFaults(includes)), "");
}

TEST(Layers, NoTwoModulesIncludeEachOther) {
  EXPECT_EQ(Lines(ModuleLoops(ReadIncludes(VOVOZ4_SOURCE_DIR))), "");
}

// The check itself, on includes that break the rules.
TEST(Layers, TheCheckFindsEachKindOfFault) {
  const std::vector<Include> bad = {
      {"data/options.cpp", 3, "../output/output_progress.h"},
      {"data/settings.h", 7, "screens/screen_side.h"},
      {"import/gedcom.cpp", 9, "chart/chart_model.h"},
      {"chart/layout.cpp", 4, "data/records.h"},
      {"tools/chart_cli.cpp", 5, "import/gedcom_ids.h"},
  };
  EXPECT_EQ(Lines(LayerFaults(bad)),
            "data/options.cpp:3: \"../output/output_progress.h\" reaches out of its folder\n"
            "data/settings.h:7: data may not include screens/screen_side.h\n"
            "import/gedcom.cpp:9: import may not include chart/chart_model.h\n");
  const std::vector<Include> loop = {
      {"chart/a.cpp", 1, "chart/b.h"},
      {"chart/b.h", 1, "chart/c.h"},
      {"chart/c.cpp", 1, "chart/a.h"},
      {"chart/a.h", 1, "data/records.h"},
  };
  EXPECT_EQ(Lines(ModuleLoops(loop)), "chart/a -> chart/b -> chart/c -> chart/a\n");
}

}  // namespace
