#pragma once
// The duel's saved keys. Nothing else of a match is kept: both machines are
// rebuilt for every duel.
namespace cubedig::DuelKeys {
inline constexpr const char* PlayerName = "Player_Name";            // text, "Player"
inline constexpr const char* PlayerCash = "Duel_Player_Cash";       // float, 0: the leaderboard score
inline constexpr const char* DefaultPlayerName = "Player";
}  // namespace cubedig::DuelKeys
