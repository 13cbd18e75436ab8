#pragma once
// The compact number format of money and counters: above 1000 the value is
// shown in thousands with one decimal, or none when it is a whole number of
// thousands, and the suffix "k". One decimal rounds halves away from zero.

#include <string>
#include <utility>

namespace cubedig {

class TextExtension {
 public:
  // 999 -> "999", 1000 -> "1000", 1001 -> "1.0k", 1500 -> "1.5k",
  // 2000 -> "2k", 12345 -> "12.3k".
  static std::string TextNumber(int v);
  // Above 1000 as TextNumber; otherwise the shortest decimal form of v
  // ("999.5"); then "$" when needDollar.
  static std::string NumberText(float v, bool needDollar);
  // TextNumber(v), then "$" when needDollar.
  static std::string NumberTextInt(int v, bool needDollar);

  // The same, written into a label: a world-space label (text field) or a
  // UI label (SetText).
  template <class Label>
  static void SetNumberText(Label& label, float v, bool needDollar) {
    Write(label, NumberText(v, needDollar));
  }
  template <class Label>
  static void SetNumberTextMesh(Label& label, int v, bool needDollar) {
    Write(label, NumberTextInt(v, needDollar));
  }
  template <class Label>
  static void SetNumberTextMeshUGUI(Label& label, int v, bool needDollar) {
    Write(label, NumberTextInt(v, needDollar));
  }

  // The shortest text that reads back as the same float ("0.1", "2").
  static std::string ShortestFloat(float v);

 private:
  template <class Label>
  static void Write(Label& label, std::string text) {
    if constexpr (requires { label.SetText(std::move(text)); })
      label.SetText(std::move(text));
    else
      label.text = std::move(text);
  }
};

}  // namespace cubedig
