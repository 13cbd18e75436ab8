#pragma once
// Which kind of device the game runs on, for the few rules that differ on a
// phone (buttons do not vibrate, the vibration switch stays off). This build
// runs on the desktop; a phone build, or a test standing in for one, says
// otherwise once at start.

namespace cubedig {

class RuntimePlatform {
 public:
  static bool IsAndroid() { return Android(); }
  static void SetAndroid(bool android) { Android() = android; }

 private:
  static bool& Android() {
    static bool android = false;
    return android;
  }
};

}  // namespace cubedig
