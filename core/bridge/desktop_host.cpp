/*
 * Answers the host's static Java methods from local files, the locale and the options. The
 * constructor resolves the data paths and registers four groups of handlers; a handler that owes a
 * listener an answer copies the listener and queues the reply through Post or EndShowing, so it is
 * not called inside the game's own call. Callbacks for key, pause and permission events are stored
 * under notifyMutex_, and the Notify methods copy them out before using them. Queued work captures
 * this object, so it has to stop before the members are destroyed.
 */
#include "core/bridge/desktop_host.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/bridge/host_classes.h"
#include "core/log/secret_mask.h"
#include "engine/base/file_text.h"
#include "engine/device/paths.h"
#include "engine/device/system_info.h"

namespace bridge {

namespace {

using namespace host_classes;
using engine::JavaArgs;
using engine::JavaValue;
using P = engine::ScriptedHost::Param;
using T = engine::JavaType;

// A null Java string becomes the text "null", so log lines can be joined without testing each
// argument first.
std::string Text(const JavaValue& v) {
  if (v.IsNull()) return "null";
  return v.AsString();
}

// A path inside the packaged data: relative, and never climbing out of it.
bool IsPackagedPath(const std::filesystem::path& p) {
  // has_root_name also catches a Windows path such as "C:data", which is not absolute but carries
  // its own drive.
  if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p) {
    // Whole components are compared: "a/../b" is refused even though it would end up inside, while
    // a file named "a..b" passes.
    if (part == "..") return false;
  }
  return true;
}

// Feeds the base constructor, so it runs before any member of DesktopHost exists and may use only
// its argument. An empty path or clock is handed on unchanged.
engine::ScriptedHostOptions BaseOptions(const DesktopHostOptions& o) {
  engine::ScriptedHostOptions base;
  base.writablePath = o.writablePath;
  base.nowMs = o.nowMs;
  return base;
}

}  // namespace

// The base class is initialized before the members, so BaseOptions reads the options while they
// are still whole; only then are they moved into options_. The body must therefore read options_,
// not the parameter.
DesktopHost::DesktopHost(DesktopHostOptions options) : ScriptedHost(BaseOptions(options)), options_(std::move(options)) {
  readonly_ = options_.readonlyPath.empty() ? engine::Paths::ReadonlyPath() : options_.readonlyPath;
  pictures_ = options_.picturesPath.empty() ? engine::Paths::PicturesPath() : options_.picturesPath;
  RegisterAdvertisementTool();
  RegisterDataTool();
  RegisterDeviceUtilities();
  RegisterFiles();
}

DesktopHost::~DesktopHost() {
  // The queued showings and callbacks use this object's members.
  Shutdown();
}

// The log lines of this class all pass through here, so the masking is applied in one place before
// Event gets the text.
void DesktopHost::Note(const std::string& line) { Event(core::MaskJsonSecrets(line)); }

// The flag tells the end which route it took. The scheduler runs it on a thread of its own and
// passes true, so the listener has to be waited for; Post runs it on the host thread after
// adDuration and passes false.
void DesktopHost::EndShowing(std::function<void(bool wait)> end) {
  if (options_.scheduleShowingEnd) {
    options_.scheduleShowingEnd(options_.adDuration, [end = std::move(end)] { end(true); });
    return;
  }
  Post([end = std::move(end)] { end(false); }, options_.adDuration);
}

void DesktopHost::Answer(const JavaValue& listener, const std::string& method, const JavaArgs& args, bool wait) {
  if (wait) {
    CallBackAndWait(listener, method, args);
  } else {
    CallBack(listener, method, args);
  }
}

void DesktopHost::RegisterAdvertisementTool() {
  // Builds a handler that logs a fixed line and returns an empty value. The line is captured by
  // value because the handler outlives this function.
  auto logOnly = [this](std::string line) {
    return [this, line](const JavaArgs&) {
      Note(line);
      return JavaValue();
    };
  };
  // The indexes into the arguments follow the parameter list: flag, entrance, listener. Entrance
  // and listener are copied for the later end of the showing, because the argument list is only
  // borrowed for this call.
  Register(kVostraTool, "showRewardAD", {{T::Bool}, {T::String}, {T::Object, kRewardAdCloseListener}}, T::Void,
           [this](const JavaArgs& a) {
             std::string entrance = Text(a[1]);
             JavaValue listener = a[2];
             Note("showRewardAD entrance=" + entrance + " isFromVostra=" + (a[0].AsBool() ? "true" : "false") +
                  ": simulated showing");
             EndShowing([this, entrance, listener](bool wait) {
               // Read when the showing ends, not when it starts. A count of 1 gives adClose(true,
               // 1); a count of 0 gives adClose(false, 0), a showing closed without a reward.
               int count = options_.rewardCount;
               Note("rewardAD finished entrance=" + entrance + " rewardCount=" + std::to_string(count));
               Answer(listener, "adClose", {count > 0, count}, wait);
               Note("rewardAD closed entrance=" + entrance);
             });
             return JavaValue();
           });
  // No reward belongs to this showing, so adClose gets a single argument, which is true every
  // time.
  Register(kVostraTool, "showFullVideoAD", {{T::Bool}, {T::String}, {T::Object, kAdCloseListener}}, T::Void,
           [this](const JavaArgs& a) {
             std::string entrance = Text(a[1]);
             JavaValue listener = a[2];
             Note("showFullVideoAD entrance=" + entrance + ": simulated showing");
             EndShowing([this, entrance, listener](bool wait) {
               Note("fullVideoAD closed entrance=" + entrance);
               Answer(listener, "adClose", {true}, wait);
             });
             return JavaValue();
           });
  Register(kVostraTool, "addFullVideoNoShowIntervalEntrance", {{T::String}}, T::Void, [this](const JavaArgs& a) {
    Note("addFullVideoNoShowIntervalEntrance entrance=" + Text(a[0]));
    return JavaValue();
  });
  // The same NowMs serves InstallDays, so network time and the age of the install follow one
  // clock.
  Register(kVostraTool, "getNetTimeStamp", {}, T::Long, [this](const JavaArgs&) { return JavaValue(NowMs()); });
  Register(kVostraTool, "showRateDialog", {{T::Object}}, T::Void,
           logOnly("showRateDialog: no rate dialog on the desktop"));
  Register(kVostraTool, "destroyBannerView", {}, T::Void, logOnly("destroyBannerView: no banner on the desktop"));
  // The refusal is posted instead of being delivered here, so the game's call can return without
  // its listener running inside it.
  Register(kVostraTool, "getCashOutConfigJson", {{T::Object, kGetCashOutConfigListener}}, T::Void,
           [this](const JavaArgs& a) {
             Note("getCashOutConfigJson: cash-out is not offered on the desktop");
             JavaValue l = a[0];
             Post([this, l] { CallBack(l, "onResult", {false, ""}); });
             return JavaValue();
           });
  Register(kVostraTool, "getCashOutRecordsJson", {{T::Object, kGetCashOutRecordsListener}}, T::Void,
           [this](const JavaArgs& a) {
             Note("getCashOutRecordsJson: cash-out is not offered on the desktop");
             JavaValue l = a[0];
             Post([this, l] { CallBack(l, "onResult", {false, ""}); });
             return JavaValue();
           });
  Register(kVostraTool, "applyCashOut",
           {{T::Long}, {T::String}, {T::Float}, {T::Float}, {T::String}, {T::String}, {T::String}, {T::String},
            {T::Object, kApplyCashOutListener}},
           T::Void, [this](const JavaArgs& a) {
             // The bank code, account and name are the player's: they stay out of the log.
             Note("applyCashOut configId=" + std::to_string(a[0].AsLong()) + " currency=" + Text(a[1]) +
                  ": cash-out is not offered on the desktop");
             // The listener is the last of nine parameters; inserting one before it shifts this
             // index.
             JavaValue l = a[8];
             Post([this, l] { CallBack(l, "applyCashOutResult", {false}); });
             return JavaValue();
           });
  Register(kVostraTool, "getCashOutRateJson", {}, T::String, [](const JavaArgs&) { return JavaValue(""); });
  Register(kVostraTool, "feedback", {{T::String}, {T::Object, kFeedbackListener}}, T::Void,
           [this](const JavaArgs& a) {
             Note("feedback content=" + Text(a[0]));
             JavaValue l = a[1];
             Post([this, l] { CallBack(l, "onResult", {true}); });
             return JavaValue();
           });
}

void DesktopHost::RegisterDataTool() {
  // The attribution and device answers go to the event log as well, so a desktop run
  // shows what the game asked its host at start-up.
  auto query = [this](const std::string& name, T result, std::function<JavaValue()> answer) {
    Register(kVostraBaseTool, name, {}, result, [this, name, answer](const JavaArgs&) {
      JavaValue out = answer();
      Note("query " + name + " = " + out.Describe());
      return out;
    });
  };
  query("appVersion", T::Int, [this] { return JavaValue(options_.appVersion); });
  query("appVersionName", T::String, [this] { return JavaValue(options_.appVersionName); });
  query("mobileId", T::String, [] { return JavaValue(engine::SystemInfo::DeviceUniqueIdentifier()); });
  // query takes the name as a std::string, so each handler keeps its own copy and does not depend
  // on the loop variable.
  for (const char* name : {"mediaSource", "adCampaign", "adGroup", "adSet"}) {
    // A desktop install comes from no campaign.
    query(name, T::String, [] { return JavaValue(""); });
  }
  // With LANG=en_US.UTF-8 and no overriding variable, lang answers "en-US" and country "US".
  // Without any locale, lang still answers "en", but country is empty.
  query("lang", T::String, [this] { return JavaValue(LanguageTagOf(Locale())); });
  query("installDays", T::Int, [this] { return JavaValue(InstallDays()); });
  query("country", T::String, [this] { return JavaValue(CountryOf(Locale())); });
  query("isBonusShow", T::Bool, [] { return JavaValue(false); });
  query("isDebug", T::Bool, [this] { return JavaValue(options_.debug); });
  // Null arguments appear as "null" in the line, so the four fields keep their places.
  Register(kVostraBaseTool, "statEvent", {{T::String}, {T::String}, {T::String}, {T::String}}, T::Void,
           [this](const JavaArgs& a) {
             Note("statEvent event=" + Text(a[0]) + " location=" + Text(a[1]) + " remark1=" + Text(a[2]) +
                  " remark2=" + Text(a[3]));
             return JavaValue();
           });
  for (const char* page : {"whenShowPageLoading", "whenShowPageHome"}) {
    std::string line = page;
    Register(kVostraBaseTool, page, {}, T::Void, [this, line](const JavaArgs&) {
      Note(line);
      return JavaValue();
    });
  }
}

void DesktopHost::RegisterDeviceUtilities() {
  auto logOnly = [this](std::string line) {
    return [this, line](const JavaArgs&) {
      Note(line);
      return JavaValue();
    };
  };
  // Builds a handler that stores its argument in the member that slot points to, letting three
  // registrations share one body. There is one slot for each event, so registering again replaces
  // the earlier callback. The lock covers only the assignment, since a Notify method may read the
  // slot from another thread; logging happens after it is released.
  auto keep = [this](JavaValue DesktopHost::*slot, std::string name) {
    return [this, slot, name](const JavaArgs& a) {
      {
        std::lock_guard lock(notifyMutex_);
        this->*slot = a[0];
      }
      Note(name + ": registered");
      return JavaValue();
    };
  };
  Register(kAndroidUtils, "AddRequestPermissionsResult", {{T::Object, kIActionThree}}, T::Void,
           keep(&DesktopHost::permissionsCallback_, "AddRequestPermissionsResult"));
  Register(kAndroidUtils, "AddKeyDownNotify", {{T::Object, kIFuncOne}}, T::Void,
           keep(&DesktopHost::keyDownCallback_, "AddKeyDownNotify"));
  Register(kAndroidUtils, "OnApplicationPause", {{T::Object, kIActionOne}}, T::Void,
           keep(&DesktopHost::pauseCallback_, "OnApplicationPause"));
  Register(kAndroidUtils, "Reboot", {}, T::Void, logOnly("Reboot: the desktop does not restart the game"));
  Register(kAndroidUtils, "Reboot2", {{T::Int}}, T::Void, [this](const JavaArgs& a) {
    Note("Reboot2 delayMS=" + std::to_string(a[0].AsInt()) + ": the desktop does not restart the game");
    return JavaValue();
  });
  Register(kAndroidUtils, "RequestFloatViewPermission", {}, T::Void,
           logOnly("RequestFloatViewPermission: nothing to grant on the desktop"));
  Register(kAndroidUtils, "CheckSelfPermission", {{T::String}}, T::Int, [](const JavaArgs&) {
    return JavaValue(0);  // granted: the desktop asks for no permissions
  });
  // The second string is part of the signature but is not used. The file is copied inside the
  // posted job, so the caller does not wait for the disk; Invoke then receives the saved path, or
  // empty text after a failure.
  Register(kAndroidUtils, "SaveImageToGallery", {{T::String}, {T::String}, {T::Object, kIActionOne}}, T::Void,
           [this](const JavaArgs& a) {
             std::string file = Text(a[0]);
             JavaValue cb = a[2];
             Post([this, file, cb] { CallBack(cb, "Invoke", {SaveToGallery(file)}); });
             return JavaValue();
           });
  Register(kAndroidUtils, "CloseSplash", {}, T::Void, logOnly("CloseSplash: no splash on the desktop"));
  Register(kAndroidUtils, "ReadtPhoneState", {}, T::String, [](const JavaArgs&) {
    return JavaValue(engine::SystemInfo::DeviceModel() + "; " + engine::SystemInfo::OperatingSystem() + "; " +
                     std::to_string(engine::SystemInfo::SystemMemorySize()) + " MB");
  });
  // With no dialog to answer, the callback argument is not invoked.
  Register(kAndroidUtils, "ShowDialog", {{T::String}, {T::String}, {T::String}, {T::Object, kIActionZero}}, T::Void,
           [this](const JavaArgs& a) {
             Note("ShowDialog title=" + Text(a[0]) + " message=" + Text(a[1]) + ": no dialog on the desktop");
             return JavaValue();
           });
}

void DesktopHost::RegisterFiles() {
  Register(kFileUtils, "ReadAssetFileBytes", {{T::String}}, T::Bytes,
           [this](const JavaArgs& a) { return ReadPackaged(Text(a[0])); });
  // The copy is finished, or has failed, by the time this handler returns; only the log tells
  // which.
  Register(kFileUtils, "CopyAssets", {{T::String}, {T::String}}, T::Void, [this](const JavaArgs& a) {
    CopyPackaged(Text(a[0]), Text(a[1]));
    return JavaValue();
  });
  // Here the copy itself is queued, unlike in CopyAssets. run follows it in the same job, so the
  // files are in place before the game hears of them; it is called after a failed copy too.
  Register(kFileUtils, "CopyAssetsSync", {{T::String}, {T::String}, {T::Object, "java.lang.Runnable"}}, T::Void,
           [this](const JavaArgs& a) {
             std::string src = Text(a[0]), dst = Text(a[1]);
             JavaValue cb = a[2];
             Post([this, src, dst, cb] {
               CopyPackaged(src, dst);
               CallBack(cb, "run", {});
             });
             return JavaValue();
           });
  Register(kPhotoScanner, "ToScanner", {{T::Object}, {T::Strings}, {T::Strings}}, T::Void, [this](const JavaArgs& a) {
    auto paths = a[1].AsStrings();
    auto types = a[2].AsStrings();
    // The paths set the number of lines, and the types may be fewer: two paths with one type give
    // "type=null" on the second line.
    for (std::size_t i = 0; i < paths.size(); ++i) {
      Note("ToScanner path=" + paths[i] + " type=" + (i < types.size() ? types[i] : std::string("null")));
    }
    return JavaValue();
  });
}

bool DesktopHost::NotifyKeyDown(int keyCode) {
  JavaValue cb;
  {
    // The lock is released before the call. The caller waits for the callback, and if that
    // callback registered a new one while this lock was held, keep would block on notifyMutex_ and
    // neither side could go on.
    std::lock_guard lock(notifyMutex_);
    cb = keyDownCallback_;
  }
  JavaValue answer = CallBackAndWait(cb, "Invoke", {keyCode});
  try {
    // Null is tested first, so a missing answer gives false without a conversion being tried.
    return !answer.IsNull() && answer.AsBool();
  } catch (const engine::JavaException&) {
    return false;  // an answer that is no boolean consumes nothing
  }
}

// The callback is chosen when the notification is made, not when the job runs. One registered in
// between hears only later notifications.
void DesktopHost::NotifyPause(bool paused) {
  JavaValue cb;
  {
    std::lock_guard lock(notifyMutex_);
    cb = pauseCallback_;
  }
  Post([this, cb, paused] { CallBack(cb, "Invoke", {paused}); });
}

void DesktopHost::NotifyPermissionsResult(int requestCode, const std::string& permissions, int grantResult) {
  JavaValue cb;
  {
    std::lock_guard lock(notifyMutex_);
    cb = permissionsCallback_;
  }
  // permissions is captured as a copy, because the caller's string may be gone when the host
  // thread runs the job.
  Post([this, cb, requestCode, permissions, grantResult] {
    CallBack(cb, "Invoke", {requestCode, permissions, grantResult});
  });
}

std::string DesktopHost::Locale() const {
  // The order is the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A
  // variable set to empty text counts as unset, so an empty LC_ALL with LANG=de_DE.UTF-8 gives
  // "de_DE.UTF-8".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return "";
}

std::string DesktopHost::LanguageTagOf(const std::string& locale) {
  // Cuts off the encoding and modifier: "de_DE.UTF-8@euro" leaves "de_DE". Without either,
  // find_first_of returns npos and substr keeps the whole text.
  std::string base = locale.substr(0, locale.find_first_of(".@"));
  // This test has to follow the cut, so that "C.UTF-8" is recognized as "C" as well.
  if (base.empty() || base == "C" || base == "POSIX") return "en";
  for (auto& c : base) {
    if (c == '_') c = '-';
  }
  return base;
}

std::string DesktopHost::CountryOf(const std::string& locale) {
  std::string base = locale.substr(0, locale.find_first_of(".@"));
  auto sep = base.find('_');
  // Everything after the first underscore is the territory; "de" and "C" have no underscore and
  // give empty text.
  return sep == std::string::npos ? std::string() : base.substr(sep + 1);
}

int DesktopHost::InstallDays() {
  // The first run of the game on this machine stands for the install.
  const auto file = WritablePath() / kInstallFileName;
  // Stays 0 when the file does not exist, and text that is no number also leaves 0, so both count
  // as a first run below.
  std::int64_t installedMs = 0;
  {
    // The inner scope closes the reader before the same file may be opened for writing.
    std::ifstream in(file);
    in >> installedMs;
  }
  std::int64_t now = NowMs();
  // The first run is recorded as now and answers 0 days; later runs count from the stored time. If
  // the file cannot be written, the next call finds no record and starts from 0 again.
  if (installedMs <= 0) {
    installedMs = now;
    std::ofstream out(file, std::ios::trunc);
    out << installedMs << '\n';
  }
  // Integer division counts full spans of 24 hours, not calendar days: 47 hours after the first
  // run the result is still 1.
  std::int64_t days = (now - installedMs) / (24LL * 60 * 60 * 1000);
  // A clock set back before the recorded time makes the difference negative, which is reported as
  // 0. The upper limit on the next line keeps the cast within int.
  if (days < 0) return 0;
  return days > INT32_MAX ? INT32_MAX : static_cast<int>(days);
}

JavaValue DesktopHost::ReadPackaged(const std::string& path) {
  std::filesystem::path rel(path);
  // The check must come before the join: with an absolute right-hand side, operator/ drops
  // readonly_ and yields that path alone.
  if (!IsPackagedPath(rel)) {
    Note("ReadAssetFileBytes refused path=" + path + ": outside the packaged data");
    return JavaValue::Null(T::Bytes);
  }
  engine::WholeFile read = engine::ReadWholeFile(readonly_ / rel);
  if (!read) {
    // A missing file gives null without a log line; other read errors are logged. The caller sees
    // null in both cases.
    if (!read.missing) Note("ReadAssetFileBytes failed: " + read.error);
    return JavaValue::Null(T::Bytes);
  }
  return JavaValue::Bytes(std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end()));
}

void DesktopHost::CopyPackaged(const std::string& src, const std::string& dst) {
  std::filesystem::path rel(src);
  if (!IsPackagedPath(rel)) {
    Note("CopyAssets refused src=" + src + ": outside the packaged data");
    return;
  }
  std::error_code ec;
  std::filesystem::path to(dst);
  // A source that does not exist is no directory either, so it falls to the copy_file branch,
  // which sets the error. Each call overwrites ec, so the log line reports the outcome of the
  // copy, not that of creating the directories.
  if (std::filesystem::is_directory(readonly_ / rel, ec)) {
    std::filesystem::create_directories(to, ec);
    std::filesystem::copy(readonly_ / rel, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ec);
  } else {
    // A bare file name has no parent path, and then there is no directory to create.
    if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path(), ec);
    std::filesystem::copy_file(readonly_ / rel, to, std::filesystem::copy_options::overwrite_existing, ec);
  }
  Note("CopyAssets src=" + src + " dst=" + dst + (ec ? " failed: " + ec.message() : std::string()));
}

std::string DesktopHost::SaveToGallery(const std::string& file) {
  std::error_code ec;
  std::filesystem::path from(file);
  // Only the file name survives: "/tmp/shots/a.png" is saved as "a.png" in the pictures directory,
  // replacing a picture already there under that name.
  std::filesystem::path to = pictures_ / from.filename();
  std::filesystem::create_directories(pictures_, ec);
  // A path ending in a separator has no file name, and the target would be the pictures directory
  // itself, so this test precedes the copy. ec may be clear in that case, and the log then says
  // "failed" without a reason.
  if (!from.has_filename() ||
      !std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec) || ec) {
    Note("SaveImageToGallery file=" + file + " failed" + (ec ? ": " + ec.message() : std::string()));
    return "";
  }
  Note("SaveImageToGallery file=" + file + " saved=" + to.string());
  return to.string();
}

}  // namespace bridge
