#include "app/Application.h"
#include "game/foundation/SceneNames.h"

#include "app/bot/Autoplay.h"
#include "app/replay/ReplaySession.h"
#include "app/script/ScenarioRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/platform/DataDirectory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/WebClient.h"
#include "engine/render/Renderer.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/foundation/ConfigOverride.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/ResolutionManager.h"
#include "game/foundation/SteamSaveable.h"
#include "game/localization/Localization.h"
#include "game/scenes/DrawingScene.h"
#include "game/drawing/DrawnLevel.h"
#include "game/level/SaveKeys.h"
#include "game/scenes/CityBuilderScene.h"
#include "game/scenes/DuelGameScene.h"
#include "game/localization/LocalizationSheetLoader.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/GamePlayTransition.h"
#include "game/scenes/MainMenuScene.h"

namespace cubedig {
namespace {

bool ScreenshotDue(const engine::LaunchOptions& o, const engine::Engine& e) {
  if (o.screenshotPath.empty()) return false;
  if (o.screenshotFrame) return e.time().FrameCount() >= *o.screenshotFrame;
  if (o.screenshotSeconds) return e.time().UnscaledTime() >= *o.screenshotSeconds;
  if (o.seconds) return e.time().UnscaledTime() >= *o.seconds;
  return e.time().FrameCount() >= 1;
}

// The window the player's display settings describe ("1920x1080" and
// fullscreen until they change them), the way the settings panel applies it.
void ApplySavedDisplaySettings(engine::Engine& e) {
  const bool fullScreen = PlatformPrefs::GetInt(ResolutionManager::FULLSCREEN_KEY, 1) == 1;
  const std::string name =
      PlatformPrefs::GetString(ResolutionManager::RESOUTION_KEY, ResolutionManager::DefaultResolutionKey);
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(name.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
    w = 1920;
    h = 1080;
  }
  e.screen().SetResolution(w, h, fullScreen);
}

// --picture: the player's picture becomes the next level, as a drawing
// does. A file that cannot serve is reported, and the game does not start.
bool UsePictureAsNextLevel(const std::string& file) {
  std::string error;
  auto picture = DrawnLevel::Import(file, error);
  if (!picture || !DrawnLevel::Keep(picture, error)) {
    std::fprintf(stderr, "cubedig: %s\n", error.c_str());
    return false;
  }
  PlatformPrefs::SetInt(LevelKeys::IsDrawingLevel, 1);
  return true;
}

}  // namespace

int RunApplication(const engine::LaunchOptions& launch) {
  // A recording fixes its seed; a replay takes the recorded seed, settings,
  // window and save.
  engine::LaunchOptions options = launch;
  replay::Session session;
  if (const int code = replay::Prepare(options, session); code >= 0) return code;
  engine::Log::SetQuiet(options.headless && !options.log);

  // Developer overrides go in before anything reads the configuration.
  for (const auto& [target, value] : options.settings) {
    std::string error;
    if (!ApplyConfigOverride(target, value, error)) {
      std::fprintf(stderr, "cubedig: --set %s=%s: %s\n", target.c_str(), value.c_str(), error.c_str());
      return 2;
    }
  }

  engine::DataDirectoryResult dir = engine::ResolveDataDirectory(options.dataDir);
  if (!dir.ok()) {
    std::fprintf(stderr, "cubedig: %s\n", dir.error.c_str());
    return 1;
  }
  SteamSaveable::SetDataDirectory(dir.path.string());

  // Content is read once, before the first scene: a missing or broken file
  // stops the game here with its name and the reason.
  auto content = std::make_shared<GamePlayContent>();
  if (std::string error; !LoadGamePlayContent(*content, error)) {
    std::fprintf(stderr, "cubedig: %s\n", error.c_str());
    return 1;
  }
  if (!options.picturePath.empty() && !UsePictureAsNextLevel(options.picturePath)) return 1;
  // Without its translation sheet every label of the game would be blank.
  if (std::string error; !CheckLocalizationSheet(error)) {
    std::fprintf(stderr, "cubedig: %s\n", error.c_str());
    return 1;
  }

  engine::Engine engine(options.seed.value_or(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  // Order matters: events are pumped before input reads them, and the
  // renderer draws after everything else has run.
  const bool windowed = !options.headless;
  engine::EventPump* pump = windowed ? &engine.AddSystem<engine::EventPump>() : nullptr;
  engine.AddSystem<engine::InputSystem>(pump, windowed);
  engine.AddSystem<engine::AudioSystem>(windowed ? engine::AudioSystem::Output::Device : engine::AudioSystem::Output::Null);
  engine.AddSystem<engine::PhysicsSystem>();
  // The platform's ad bridge (on desktop it records the calls), and the web
  // client only for a build whose ad layer asks the network anything.
  engine.AddSystem<engine::AndroidBridge>();
  if (Preloader::AdLayer.IsEnabled) engine.AddSystem<engine::WebClient>();
  engine::RendererOptions ro;
  ro.backend = options.headless ? engine::RenderBackendKind::Null : engine::RenderBackendKind::OpenGL;
  ro.width = options.width;
  ro.height = options.height;
  ro.fullScreen = options.fullscreen;
  ro.msaaSamples = engine::kGameWindowMsaaSamples;
  ro.smoothEdges = engine::kGameWindowSmoothEdges;
  ro.buildFramesWithoutPixels = false;
  std::string error;
  engine::Renderer* renderer = engine::Renderer::Install(engine, ro, &error);
  if (!renderer) {
    std::fprintf(stderr, "cubedig: cannot open the game window: %s\n(run with --headless on a machine without a display)\n",
                 error.c_str());
    return 1;
  }
  // A player's own launch opens the window their settings ask for; the
  // tools (scenarios, the bot, screenshots) keep the command line's window
  // so that their runs repeat.
  if (windowed && !options.windowGiven && options.scriptPath.empty() && !options.autoplay &&
      options.screenshotPath.empty())
    ApplySavedDisplaySettings(engine);
  engine::InstallInterfaceBridge(engine, renderer, pump);
  // Developer builds always carry the debug overlay (F1); a release build
  // only when asked. Headless it is never drawn, but its rows still work,
  // so scenarios can use the cheats.
#ifdef CUBEDIG_DEVELOPER_BUILD
  constexpr bool kDeveloperBuild = true;
#else
  constexpr bool kDeveloperBuild = false;
#endif
  if (kDeveloperBuild || options.debug)
    engine::DebugOverlay::Install(engine, {.toggleKey = true, .startVisible = options.debug});
  replay::Start(engine, options, session);
  if (options.headless && !options.screenshotPath.empty()) {
    std::fprintf(stderr, "cubedig: --screenshot needs a window (run it under xvfb-run instead of --headless)\n");
    return 2;
  }

  // However the game ends, the translations go with it.
  struct DisposeTranslations {
    ~DisposeTranslations() { Localization::Dispose(); }
  } disposeTranslations;

  RegisterBootScene(engine);
  RegisterMainMenuScene(engine);
  RegisterGamePlayScene(engine, content);
  RegisterGamePlayTransitionScene(engine, content);
  RegisterDrawingScene(engine);
  if (std::string cityError; RegisterCityBuilderScene(engine, cityError) < 0) {
    std::fprintf(stderr, "cubedig: %s\n", cityError.c_str());
    return 1;
  }
  RegisterDuelGameScene(engine, content);
  engine.LoadSceneImmediate(SceneNames::Preloader);

  // The scenario runner and the bot take over the loop after boot; they
  // drive the same frames through the same input paths as a player.
  if (session.player) {
    const int code = replay::RunPlayback(engine, session, !options.headless);
    engine.Shutdown();
    return code;
  }
  if (!options.scriptPath.empty() || options.autoplay) {
    int code = !options.scriptPath.empty() ? RunScenario(engine, options) : RunAutoplay(engine, options);
    code = replay::FinishRecording(engine, session, code);
    engine.Shutdown();
    return code;
  }

  const double frameSeconds = 1.0 / options.fps;
  auto last = std::chrono::steady_clock::now();
  int exitCode = 0;
  while (!engine.quitRequested()) {
    if (options.headless) {
      engine.Tick(static_cast<float>(frameSeconds));
    } else {
      auto now = std::chrono::steady_clock::now();
      double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      engine.Tick(static_cast<float>(dt));
      if (engine.screen().vSyncCount() == 0) {
        // Without vsync, keep to the frame-rate cap instead of spinning.
        auto spent = std::chrono::steady_clock::now() - now;
        auto budget = std::chrono::duration<double>(frameSeconds);
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
      }
    }
    if (ScreenshotDue(options, engine)) {
      if (!renderer->SaveScreenshot(options.screenshotPath)) exitCode = 1;
      break;
    }
    if (options.seconds && engine.time().UnscaledTime() >= *options.seconds) break;
  }
  exitCode = replay::FinishRecording(engine, session, exitCode);
  engine.Shutdown();
  return exitCode;
}

}  // namespace cubedig
