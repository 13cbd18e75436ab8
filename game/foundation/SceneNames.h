#pragma once
// The names of the game's scenes, as the scene list registers them and as
// every load asks for them.
namespace cubedig::SceneNames {
inline constexpr const char* Preloader = "Preloader";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* GamePlay = "GamePlay";
inline constexpr const char* GamePlay_Transition = "GamePlay_Transition";
inline constexpr const char* DuelGame = "DuelGame";
inline constexpr const char* CityBuilder = "CityBuilder";
inline constexpr const char* Drawing = "Drawing";
}  // namespace cubedig::SceneNames
