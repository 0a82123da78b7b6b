/*
 * Rates a device by splitting its graphics name into lower-case pieces, picking a chip family from
 * the first pieces and letting that family's check read the model number. check_Android is the
 * full path: the graphics rating comes first, then a short list of device models may overwrite it.
 * Too little memory or an unknown family gives 2, the worst level. Nothing is kept between calls,
 * and the overloads that take memory or model as arguments work without querying the device.
 */
#include "core/display/detect_render_quality.h"

#include <cctype>
#include <charconv>

#include "engine/device/system_info.h"

namespace Framework {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

std::vector<std::string> DetectRenderQuality::Tokenize(const std::string& gpuName) {
  static const std::string kSeparators = " \t\r\n+-:";
  std::vector<std::string> pieces;
  // Lower-casing first lets the later checks compare against lower-case literals. "Adreno (TM)
  // 330" becomes "adreno", "(tm)", "330", and "Mali-T628" becomes "mali", "t628".
  std::string lower = Lower(gpuName);
  std::string piece;
  for (char c : lower) {
    if (kSeparators.find(c) != std::string::npos) {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before it is filled again.
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

bool DetectRenderQuality::TryGetInt(int& val, const std::string& str) {
  val = 0;
  const char* begin = str.data();
  const char* end = str.data() + str.size();
  // from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
  if (begin != end && *begin == '+') ++begin;
  int parsed = 0;
  auto [ptr, ec] = std::from_chars(begin, end, parsed);
  // Requiring ptr to reach the end rejects "12a". Overflow sets ec, so a number too large for int
  // also fails and val stays 0.
  if (ec != std::errc() || ptr != end || begin == end) return false;
  val = parsed;
  return true;
}

int DetectRenderQuality::check_Android() {
  int q = checkGPU_Android(engine::SystemInfo::GraphicsDeviceName());
  // Runs last so that a listed model overrides the graphics rating.
  checkDevice_Android(q);
  return q;
}

int DetectRenderQuality::checkGPU_Android(const std::string& gpuName) {
  return checkGPU_Android(gpuName, engine::SystemInfo::SystemMemorySize());
}

int DetectRenderQuality::checkGPU_Android(const std::string& gpuName, int memoryMB) {
  // The memory limit comes before the name: 1499 MB gives 2 even for a chip that would rate 0.
  if (memoryMB < 1500) return 2;
  std::vector<std::string> t = Tokenize(gpuName);
  // The empty test must stand first, because the lines below read t[0].
  if (t.empty() || Contains(t[0], "vivante")) return 2;
  if (t[0] == "adreno") return checkGPU_Adreno(t);
  if (t[0] == "powervr" || t[0] == "imagination" || t[0] == "sgx") return checkGPU_PowerVR(t);
  if (t[0] == "arm" || t[0] == "mali" || (t.size() > 1 && t[1] == "mali")) return checkGPU_Mali(t);
  if (t[0] == "tegra" || t[0] == "nvidia") return checkGPU_Tegra(t);
  return 2;
}

int DetectRenderQuality::checkGPU_Adreno(const std::vector<std::string>& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    int n = 0;
    // Pieces such as "(tm)" are not integers and are skipped; the first integer decides. The scale
    // is not monotonic: 330 to 399 gives 0, 400 to 419 gives 1, and 420 upwards gives 0 again, so
    // 418 rates below 330.
    if (!TryGetInt(n, tokens[i])) continue;
    if (n < 320) return 2;
    if (n < 330) return 1;
    if (n < 400) return 0;
    if (n < 420) return 1;
    return 0;
  }
  return 2;
}

int DetectRenderQuality::checkGPU_PowerVR(const std::vector<std::string>& tokens) {
  bool afterSgx = false;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& piece = tokens[i];
    if (piece == "sgx") {
      afterSgx = true;
      continue;
    }
    if (piece == "rogue") return 0;
    if (afterSgx) {
      int n = 0;
      bool multiCore = false;
      // The core mark may be attached or separate. "544mp" is cut to 544 here, while "544", "mp2"
      // parses as a number first and then finds the mark in a later piece.
      std::size_t mp = piece.find("mp");
      if (mp != std::string::npos && mp > 0) {
        TryGetInt(n, piece.substr(0, mp));
        multiCore = true;
      } else if (TryGetInt(n, piece)) {
        for (std::size_t j = i + 1; j < tokens.size(); ++j)
          if (Contains(Lower(tokens[j]), "mp")) multiCore = true;
      }
      // Zero means that no number was read; the search then goes on with afterSgx still set.
      if (n > 0) {
        if (n <= 543) return 2;
        if (n == 544) return multiCore ? 1 : 2;
        return 1;
      }
      continue;
    }
    if (piece.size() > 4 && piece[0] == 'g') {
      // One or two letters may precede the number: "g6430" is read from index 1 and "ge8320" from
      // index 2. The length test above guarantees that these positions exist.
      std::size_t from = std::isdigit(static_cast<unsigned char>(piece[1])) ? 1 : 2;
      int n = 0;
      TryGetInt(n, piece.substr(from));
      if (n > 0) {
        if (n < 6100) return 2;
        if (n < 6400) return 1;
        return 0;
      }
    }
    afterSgx = false;
  }
  return 2;
}

int DetectRenderQuality::checkGPU_Mali(const std::vector<std::string>& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& piece = tokens[i];
    if (piece.size() <= 2) continue;
    bool tSeries = piece[0] == 't';
    std::size_t start = tSeries ? 1 : 0;
    std::size_t mp = piece.rfind("mp");
    int n = 0;
    // Cuts the digits out between an optional leading 't' and an "mp" suffix: "t760mp8" gives 760
    // and "450" stays 450. A piece that starts with "mp" fails to parse and is skipped.
    if (mp != std::string::npos && mp > 0) {
      if (mp > start) TryGetInt(n, piece.substr(start, mp - start));
    } else {
      TryGetInt(n, piece.substr(start));
    }
    if (n <= 0) continue;
    if (n < 400) return 2;
    if (n < 500) return n == 450 ? 1 : 2;
    // In this range a number without the 't' gives 2. With it, 500 to 619 gives 2, 620 to 627
    // gives 1 and 628 to 699 gives 0.
    if (n < 700) {
      if (!tSeries) return 2;
      if (n >= 620 && n <= 627) return 1;
      if (n >= 628) return 0;
      return 2;
    }
    return tSeries ? 0 : 2;
  }
  return 2;
}

int DetectRenderQuality::checkGPU_Tegra(const std::vector<std::string>& tokens) {
  bool smallSeen = false;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    int n = 0;
    if (TryGetInt(n, tokens[i])) {
      if (n > 3) return 0;
      if (n == 3) return 1;
      // A number below 3 does not return at once, because a later piece may still decide. With no
      // number and no "k1" the result is 1.
      smallSeen = true;
      continue;
    }
    if (tokens[i] == "k1") return 0;
  }
  return smallSeen ? 2 : 1;
}

void DetectRenderQuality::checkDevice_Android(int& q) { checkDevice_Android(q, engine::SystemInfo::DeviceModel()); }

void DetectRenderQuality::checkDevice_Android(int& q, const std::string& deviceModel) {
  // The literals below must be lower case to match. A model that is not listed leaves q untouched.
  std::string model = Lower(deviceModel);
  if (model == "samsung gt-s7568i") q = 2;
  else if (model == "xiaomi 1s" || model == "xiaomi 2013022" || model == "samsung sch-i959" || model == "xiaomi mi 2a")
    q = 1;
  else if (model == "xiaomi mi 3") q = 0;
  else if (model == "xiaomi hm 1sc") q = 2;
}

}  // namespace Framework
