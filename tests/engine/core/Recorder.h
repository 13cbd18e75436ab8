#pragma once
// A component that writes every lifecycle callback it receives into a shared
// journal, so tests can compare whole call sequences.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace coretest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal* journal, std::string id) : journal_(journal), id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (auto f = onUpdate) f();  // a copy: the handler may replace itself
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

  std::function<void()> onUpdate;

 private:
  void Note(const char* what) { journal_->push_back(id_ + "." + what); }
  Journal* journal_;
  std::string id_;
};

// Keeps only the entries that do not match any of the given callbacks.
inline Journal Without(const Journal& j, std::initializer_list<std::string> drop) {
  Journal out;
  for (const auto& e : j) {
    bool keep = true;
    for (const auto& d : drop)
      if (e.size() >= d.size() && e.compare(e.size() - d.size(), d.size(), d) == 0) keep = false;
    if (keep) out.push_back(e);
  }
  return out;
}

}  // namespace coretest
