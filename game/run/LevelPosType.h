#pragma once
// Where the excavator stands relative to the wall; each level preset names one.

namespace cubedig {

enum class LevelPosType { Right = 0, Left = 1, Arch = 2, Top = 3, Rail = 4 };

}  // namespace cubedig
