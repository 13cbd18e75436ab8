// Data directory, system language, network reachability and the Android
// bridge: the small platform services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An empty directory for one test, removed with its contents when the object goes out of scope.
class TempDir {
 public:
  TempDir() {
    // The process id separates test processes running at once, and the counter separates
    // directories within one process.
    path_ = fs::temp_directory_path() / ("cubedig-platform-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter_++));
    // A process id can be reused, so an earlier process that ended early may have left a directory
    // of this name.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

TEST(DataDirectoryTest, OverrideIsCreatedAndMadeAbsolute) {
  TempDir tmp;
  // Neither level exists yet, so the resolver has to create the parent as well.
  const fs::path want = tmp.path() / "nested" / "saves";
  DataDirectoryResult r = ResolveDataDirectory(want.string());
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.path, want);
  EXPECT_TRUE(fs::is_directory(want));

  // Relative overrides are taken from the working directory.
  const fs::path cwd = fs::current_path();
  // The working directory belongs to the whole process. It is put back straight after the call and
  // before the ASSERT, which would leave the test early on failure, and before the temporary
  // directory is removed.
  fs::current_path(tmp.path());
  DataDirectoryResult rel = ResolveDataDirectory("relative/dir");
  fs::current_path(cwd);
  ASSERT_TRUE(rel.ok()) << rel.error;
  EXPECT_EQ(rel.path, tmp.path() / "relative" / "dir");
  EXPECT_TRUE(rel.path.is_absolute());
}

TEST(DataDirectoryTest, OverrideThatCannotBeADirectoryFailsWithItsName) {
  TempDir tmp;
  const fs::path file = tmp.path() / "a-file";
  std::ofstream(file) << "x";
  // The first path is a regular file, and the second would need that file to be a directory.
  // Neither can be created, and the error has to quote the path so that the user can see which one
  // was meant.
  for (const fs::path& bad : {file, file / "below"}) {
    DataDirectoryResult r = ResolveDataDirectory(bad.string());
    EXPECT_FALSE(r.ok()) << bad;
    EXPECT_TRUE(r.path.empty());
    EXPECT_NE(r.error.find(bad.string()), std::string::npos) << r.error;
  }
}

TEST(DataDirectoryTest, WithoutOverrideUsesThePerUserDirectory) {
  // Point the per-user location at a temporary directory so the player's
  // own one is never touched.
  TempDir tmp;
  const char* old = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer getenv returned. After that, old
  // serves only to tell an unset variable from an empty one.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
  DataDirectoryResult r = ResolveDataDirectory("");
  // Restored before the first ASSERT, so a failure cannot leave the changed variable to later
  // tests.
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(r.ok()) << r.error;
  // An override is used exactly as given, whereas the per-user location gets a directory of the
  // program's own below it.
  EXPECT_EQ(r.path, tmp.path() / "cubedig");
  EXPECT_TRUE(fs::is_directory(r.path));
}

TEST(SystemLanguageTest, LocalesMapToLanguages) {
  // For Chinese the script outranks the region: "zh_Hans_HK" is Simplified although HK alone means
  // Traditional, and a bare "zh" counts as Simplified. Region and encoding may also come inside
  // the language string, as in "zh_TW.UTF-8". "iw" and "in" are the old codes for Hebrew and
  // Indonesian. "C" counts as English, while an unlisted, empty or null language gives Unknown.
  struct Case {
    const char* language;
    const char* country;
    SystemLanguage want;
  } cases[] = {
      {"en", "US", SystemLanguage::English},
      {"EN", nullptr, SystemLanguage::English},
      {"zh", "CN", SystemLanguage::ChineseSimplified},
      {"zh", "SG", SystemLanguage::ChineseSimplified},
      {"zh", nullptr, SystemLanguage::ChineseSimplified},
      {"zh", "TW", SystemLanguage::ChineseTraditional},
      {"zh", "HK", SystemLanguage::ChineseTraditional},
      {"zh", "MO", SystemLanguage::ChineseTraditional},
      {"zh-Hant", nullptr, SystemLanguage::ChineseTraditional},
      {"zh_Hans_HK", nullptr, SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", nullptr, SystemLanguage::ChineseTraditional},
      {"pt-BR", nullptr, SystemLanguage::Portuguese},
      {"he", "IL", SystemLanguage::Hebrew},
      {"iw", nullptr, SystemLanguage::Hebrew},
      {"in", nullptr, SystemLanguage::Indonesian},
      {"nb", "NO", SystemLanguage::Norwegian},
      {"th", "TH", SystemLanguage::Thai},
      {"ar", "EG", SystemLanguage::Arabic},
      {"ja", "JP", SystemLanguage::Japanese},
      {"ko", "KR", SystemLanguage::Korean},
      {"C", nullptr, SystemLanguage::English},
      {"tlh", nullptr, SystemLanguage::Unknown},
      {"", nullptr, SystemLanguage::Unknown},
      {nullptr, nullptr, SystemLanguage::Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageFromLocale(c.language, c.country), c.want)
        << (c.language ? c.language : "(null)") << "_" << (c.country ? c.country : "");
}

TEST(SystemLanguageTest, DetectionReadsTheUsersLocale) {
  // These variables can each influence the result, so they are cleared to let LANG alone decide,
  // whatever the machine running the test has set.
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    // An empty optional records that the variable was unset, so it is removed again afterwards
    // instead of being set to an empty value.
    saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
    unsetenv(n);
  }
  setenv("LANG", "zh_TW.UTF-8", 1);
  const SystemLanguage got = DetectSystemLanguage();
  // The environment is restored before the checks, so it is put back whatever they find.
  for (auto& [n, v] : saved) {
    if (v) setenv(n.c_str(), v->c_str(), 1); else unsetenv(n.c_str());
  }
  EXPECT_EQ(got, SystemLanguage::ChineseTraditional);
  EXPECT_STREQ(SystemLanguageName(got), "ChineseTraditional");
}

// The environment ranked as the C library ranks it; SDL alone reads only
// LANG and LANGUAGE, so LC_ALL and LC_MESSAGES went unseen.
TEST(SystemLanguageTest, TheEnvironmentIsRankedAsTheCLibraryRanksIt) {
  struct Case {
    const char *lcAll, *lcMessages, *lang, *language;
    SystemLanguage want;
  };
  // LC_ALL comes before LC_MESSAGES and that before LANG, with empty values passed over. LANGUAGE
  // is a colon-separated list that goes first, but only when those name a locale other than C:
  // "fr_FR" is ignored under LC_ALL=C, and "ko" on its own gives Unknown. Entries that are not
  // recognised are skipped, so "xx:pt_BR" gives Portuguese, and ":::" holds no entry, so LANG
  // decides.
  const Case cases[] = {
      {"he_IL.UTF-8", nullptr, "en_US.UTF-8", nullptr, SystemLanguage::Hebrew},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", nullptr, SystemLanguage::Japanese},
      {"", "", "de_DE.UTF-8", nullptr, SystemLanguage::German},
      {nullptr, nullptr, "en_US.UTF-8", "fr_FR:de_DE", SystemLanguage::French},
      {nullptr, nullptr, "en_US.UTF-8", "xx:pt_BR", SystemLanguage::Portuguese},
      {nullptr, nullptr, "en_US.UTF-8", ":::", SystemLanguage::English},
      {"C", nullptr, nullptr, "fr_FR", SystemLanguage::English},
      {"C.UTF-8", nullptr, nullptr, "fr_FR", SystemLanguage::English},
      {nullptr, nullptr, "zh_HK.UTF-8", nullptr, SystemLanguage::ChineseTraditional},
      {nullptr, nullptr, nullptr, "ko", SystemLanguage::Unknown},
      {nullptr, nullptr, "xx_YY", nullptr, SystemLanguage::Unknown},
      {nullptr, nullptr, nullptr, nullptr, SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    // Takes the place of getenv, so these cases leave the process's real environment alone. A null
    // return means the variable is unset.
    auto env = [&c](const char* name) -> const char* {
      const std::string n = name;
      return n == "LC_ALL" ? c.lcAll : n == "LC_MESSAGES" ? c.lcMessages : n == "LANG" ? c.lang : n == "LANGUAGE" ? c.language : nullptr;
    };
    EXPECT_EQ(LanguageFromEnvironment(env), c.want)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-")
        << " " << (c.language ? c.language : "-");
  }
}

// Builds an interface record for the table below. Loopback is derived from the name "lo" and IPv6
// from a colon in the address, so a case needs to spell out the flags only when the link is not
// working.
NetworkInterfaceInfo If(const char* name, const char* address, bool up = true, bool running = true) {
  NetworkInterfaceInfo i;
  i.name = name;
  i.address = address;
  i.up = up;
  i.running = running;
  i.loopback = std::string(name) == "lo";
  i.ipv6 = std::string(address).find(':') != std::string::npos;
  return i;
}

TEST(NetworkReachabilityTest, InterfacesDecideReachability) {
  using R = NetworkReachability;
  // An interface counts when it is running, is not loopback and has more than a link-local address
  // (169.254.x.x or fe80::). "cable down" is up but not running, which is not enough. The names
  // wwan0 and rmnet0 mark mobile links, and when a local network is there as well, it wins.
  struct Case {
    const char* what;
    std::vector<NetworkInterfaceInfo> interfaces;
    R want;
  } cases[] = {
      {"nothing", {}, R::NotReachable},
      {"loopback only", {If("lo", "127.0.0.1"), If("lo", "::1")}, R::NotReachable},
      {"cable down", {If("lo", "127.0.0.1"), If("eth0", "192.168.1.4", true, false)}, R::NotReachable},
      {"link-local only", {If("eth0", "169.254.3.9"), If("eth0", "fe80::1c2:3")}, R::NotReachable},
      {"wired", {If("lo", "127.0.0.1"), If("eth0", "192.168.1.4")}, R::ReachableViaLocalAreaNetwork},
      {"wifi ipv6", {If("wlan0", "2001:db8::5")}, R::ReachableViaLocalAreaNetwork},
      {"mobile", {If("wwan0", "10.20.30.40")}, R::ReachableViaCarrierDataNetwork},
      {"mobile and wifi", {If("rmnet0", "10.1.1.1"), If("wlan0", "192.168.0.7")}, R::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) EXPECT_EQ(ReachabilityFromInterfaces(c.interfaces), c.want) << c.what;
}

TEST(NetworkReachabilityTest, MachineListsItsLoopback) {
  bool loopback = false;
  // Asks the real machine, so it expects no more than that one of the listed interfaces is the
  // loopback.
  for (const NetworkInterfaceInfo& i : ListNetworkInterfaces()) loopback |= i.loopback;
  EXPECT_TRUE(loopback);
}

TEST(AndroidBridgeTest, CallsAreRecordedAndLoggedOnce) {
  // The capture is set up before the bridge is used, so the line logged by the first call is
  // caught.
  LogCapture log;
  AndroidBridge bridge;
  bridge.CallActivityMethod("HomePage");
  bridge.CallActivityMethod("Show30s");
  bridge.CallActivityMethod("money1", {"10000"});
  ASSERT_EQ(bridge.calls().size(), 3u);
  EXPECT_EQ(bridge.calls()[0].method, "HomePage");
  EXPECT_EQ(bridge.calls()[2].args, std::vector<std::string>{"10000"});
  EXPECT_TRUE(bridge.WasCalled("Show30s"));
  EXPECT_FALSE(bridge.WasCalled("point1"));
  // Three calls give one line, which names the first method; later calls are still recorded but
  // add no further line.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(
      "AndroidBridge: no Android activity on this platform; \"HomePage\" and later calls are recorded, not sent"));

  // An empty method name is refused: it is logged as an error and not recorded, so the count stays
  // at three.
  bridge.CallActivityMethod("");
  EXPECT_EQ(bridge.calls().size(), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AndroidBridge: a method name is required"));
}

}  // namespace
}  // namespace engine
