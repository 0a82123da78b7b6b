/*
 * Checks the quoted includes of a source tree against a written layer order. ReadOrder parses and
 * validates the order file before any source is read, so a broken one throws instead of giving a
 * partial report. Checker then walks the folder of each layer, reduces both the including file and
 * the included one to a Place, and lets Judge compare the two. What Judge objects to is collected
 * in out_ and sorted at the end of the run.
 */
#include "tools/layering/layering.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {

namespace {

// The keys of mayInclude double as the list of known layers, so a layer that may include nothing
// still has an entry. A layer without an entry in subfolders puts no order on includes among its
// own folders.
struct Order {
  std::map<std::string, std::set<std::string>> mayInclude;  // top folder -> other top folders
  std::map<std::string, std::vector<std::string>> subfolders;  // top folder -> lowest first
};

Order ReadOrder(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw OrderError("cannot read the order file " + file.string());
  Order order;
  std::vector<std::pair<int, std::string>> deps;  // checked once every layer is known
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // Drops a comment up to the end of the line. A line left without words is skipped below but
    // still counted, so error messages keep the right line number.
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::string kind, top;
    if (!(words >> kind)) continue;
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    if (!(words >> top)) throw OrderError(where + "\"" + kind + "\" needs a folder name");
    if (kind == "layer") {
      if (order.mayInclude.count(top)) throw OrderError(where + "layer " + top + " is named twice");
      // operator[] creates the entry even when no dependency follows, and that entry is what makes
      // the folder a known layer.
      auto& may = order.mayInclude[top];
      for (std::string dep; words >> dep;) {
        may.insert(dep);
        // Kept with its line number because the layer it names may be declared further down.
        deps.emplace_back(number, dep);
      }
    } else if (kind == "order") {
      if (order.subfolders.count(top)) throw OrderError(where + "order of " + top + " is given twice");
      auto& subs = order.subfolders[top];
      for (std::string sub; words >> sub;) {
        if (std::find(subs.begin(), subs.end(), sub) != subs.end())
          throw OrderError(where + "folder " + sub + " is named twice");
        subs.push_back(sub);
      }
    } else {
      throw OrderError(where + "unknown entry \"" + kind + "\" (expected layer or order)");
    }
  }
  for (const auto& [number, dep] : deps)
    if (!order.mayInclude.count(dep))
      throw OrderError(file.string() + ":" + std::to_string(number) + ": " + dep + " is not a layer");
  // Also left to the end, so an order line may stand above its layer line. The message has no line
  // number because subfolders does not record one.
  for (const auto& [top, subs] : order.subfolders)
    if (!order.mayInclude.count(top)) throw OrderError(file.string() + ": order of " + top + ", which is not a layer");
  return order;
}

// Where a file sits: its top folder, its subfolder ("" for files directly in the top
// folder) and whether it is test code.
struct Place {
  std::string top;
  std::string sub;
  bool test = false;
};

// Example: "low/util/tests/helper.h" has the folders low, util, tests. Cutting from "tests" on
// leaves low, util, so sub is "util" and test is true. Test code thus takes the rank of the folder
// it tests. Folders below the second level are ignored: "low/util/x/y.h" also has sub "util".
Place PlaceOf(const std::string& relative) {
  std::vector<std::string> parts;
  std::stringstream ss(relative);
  for (std::string part; std::getline(ss, part, '/');) parts.push_back(part);
  Place p;
  // Without a part, parts.end() - 1 below would point before the start.
  if (parts.empty()) return p;
  p.top = parts[0];
  std::vector<std::string> folder(parts.begin(), parts.end() - 1);  // without the file name
  // Fuzz targets are test code too: they are built and run apart from the library.
  auto tests = std::find_if(folder.begin(), folder.end(), [](const std::string& f) { return f == "tests" || f == "fuzz"; });
  // Must be read before the erase, which invalidates the iterator.
  p.test = tests != folder.end();
  folder.erase(tests, folder.end());
  if (folder.size() >= 2) p.sub = folder[1];
  return p;
}

// The comparison is case-sensitive, and extension() includes the dot.
bool IsSource(const fs::path& p) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".hh", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"};
  return kExtensions.count(p.extension().string()) > 0;
}

// Holds the state of one run. out_ and unordered_ are not reset, so a second Run on the same
// object would repeat the earlier findings.
class Checker {
 public:
  Checker(fs::path root, Order order) : root_(std::move(root)), order_(std::move(order)) {}

  std::vector<Violation> Run() {
    for (const auto& [top, _] : order_.mayInclude) {
      const fs::path dir = root_ / top;
      // A layer may be listed in the order file without having a folder under this root.
      if (!fs::is_directory(dir)) continue;
      for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "fixtures" || name.starts_with("."))) {
          it.disable_recursion_pending();  // data for tests, not code
          continue;
        }
        if (it->is_regular_file() && IsSource(it->path())) CheckFile(it->path());
      }
    }
    // Directory iteration has no defined order, so sorting is what makes the report repeatable. A
    // line gives at most one violation, so file and line are enough to settle the order.
    std::sort(out_.begin(), out_.end(), [](const Violation& a, const Violation& b) {
      return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return out_;
  }

 private:
  // Works on the path text alone and needs root_ absolute and normalized, which Check sees to.
  std::string Relative(const fs::path& p) const { return p.lexically_normal().lexically_relative(root_).generic_string(); }

  // Index of a subfolder in its top folder's order: files directly in the top folder come
  // after every subfolder; -1 for a subfolder the order does not name.
  int Rank(const std::string& top, const std::string& sub) const {
    // at() throws for a top folder without an order, so callers look it up in subfolders first.
    const auto& subs = order_.subfolders.at(top);
    // With the order "base util", base ranks 0, util 1 and the top folder's own files 2. Those
    // files may include both subfolders, and neither may include them.
    if (sub.empty()) return static_cast<int>(subs.size());
    auto it = std::find(subs.begin(), subs.end(), sub);
    return it == subs.end() ? -1 : static_cast<int>(it - subs.begin());
  }

  // The reason an include from `from` of `to` breaks the order, or "" when it is fine.
  std::string Judge(const Place& from, const Place& to) const {
    const bool sameTop = from.top == to.top;
    const bool lowerTop = order_.mayInclude.at(from.top).count(to.top) > 0;
    // Test helpers follow the layer order but not the subfolder order: a test may use a helper
    // from any folder of its own layer or of a layer below.
    if (to.test) {
      if (!from.test) return "only tests may include test helpers";
      if (!sameTop && !lowerTop) return to.top + " is not below " + from.top;
      return "";
    }
    if (!sameTop) return lowerTop ? "" : to.top + " is not below " + from.top;
    if (!order_.subfolders.count(from.top)) return "";
    // CheckFile has already turned away files whose own folder is unranked, so just b can be -1
    // here.
    const int a = Rank(from.top, from.sub), b = Rank(to.top, to.sub);
    if (b < 0) return "folder " + to.top + "/" + to.sub + " is not in the order";
    // Equal ranks pass, so files of one subfolder include each other freely. A file in base (0)
    // including one in util (1) is reported.
    if (b > a) {
      const std::string target = to.sub.empty() ? to.top + "/" : to.top + "/" + to.sub;
      const std::string source = from.sub.empty() ? from.top + "/" : from.top + "/" + from.sub;
      return target + " comes after " + source;
    }
    return "";
  }

  void CheckFile(const fs::path& path) {
    const std::string file = Relative(path);
    const Place from = PlaceOf(file);
    if (order_.subfolders.count(from.top) && Rank(from.top, from.sub) < 0) {
      if (unordered_.insert(from.top + "/" + from.sub).second)
        out_.push_back({file, 0, "", "folder " + from.top + "/" + from.sub + " is not in the order"});
      return;
    }
    // Matches the quoted form alone, so includes in angle brackets are passed over. Static, so the
    // pattern is compiled once and not for each file.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(path);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      std::smatch m;
      if (!std::regex_search(text, m, kInclude)) continue;
      const std::string written = m[1].str();
      std::string target;
      const std::string first = written.substr(0, written.find('/'));
      // A path starting with a layer's name is taken as relative to the root, without asking
      // whether the file exists. Anything else counts if it is found beside the including file.
      if (written.find('/') != std::string::npos && order_.mayInclude.count(first)) {
        target = fs::path(written).lexically_normal().generic_string();
      } else if (fs::exists(path.parent_path() / written)) {
        target = Relative(path.parent_path() / written);
      } else {
        continue;  // not one of ours (a library's or a generated header)
      }
      const Place to = PlaceOf(target);
      // A relative include can lead out of the layers, where no rule applies.
      if (!order_.mayInclude.count(to.top)) continue;
      if (std::string why = Judge(from, to); !why.empty()) out_.push_back({file, number, written, why});
    }
  }

  fs::path root_;
  Order order_;
  std::vector<Violation> out_;
  // The "top/sub" folders already reported as missing from the order.
  std::set<std::string> unordered_;
};

}  // namespace

std::vector<Violation> Check(const fs::path& root, const fs::path& orderFile) {
  return Checker(fs::absolute(root).lexically_normal(), ReadOrder(orderFile)).Run();
}

// The entry for an unordered folder has an empty target, so its reason follows straight after the
// arrow.
std::string Format(const Violation& v) {
  std::string s = v.file + ":" + std::to_string(v.line) + " -> " + v.target;
  if (!v.reason.empty()) s += " (" + v.reason + ")";
  return s;
}

}  // namespace layering
