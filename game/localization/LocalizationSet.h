/*
 * Holds the texts for lookup: a set owns one registry per language, and each registry maps keys to
 * texts. Languages sit in a vector, which keeps the sheet's order and suits a short list, while
 * keys are hashed.
 */
#pragma once
// The run-time form of a sheet: language code -> (key -> text).

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cubedig {

class LanguageRegistry {
 public:
  // A repeated key keeps its first text, as emplace does not overwrite.
  void Add(std::string key, std::string text) { texts_.emplace(std::move(key), std::move(text)); }
  // The pointer refers to the stored text and ends with Dispose.
  const std::string* Find(const std::string& key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
  }
  size_t size() const { return texts_.size(); }
  void Dispose() {
    if (_disposed) return;
    texts_.clear();
    _disposed = true;
  }

 private:
  std::unordered_map<std::string, std::string> texts_;
  bool _disposed = false;
};

class LocalizationSet {
 public:
  // Languages in sheet order.
  void Add(std::string code, LanguageRegistry registry) {
    // Copied here first, because the next line moves `code` away.
    codes_.push_back(code);
    registries_.emplace_back(std::move(code), std::move(registry));
  }
  const LanguageRegistry* Find(const std::string& code) const {
    // Codes must match exactly; nothing is upper-cased here.
    for (const auto& [c, r] : registries_)
      if (c == code) return &r;
    return nullptr;
  }
  bool Has(const std::string& code) const { return Find(code) != nullptr; }
  const std::vector<std::string>& Codes() const { return codes_; }
  const std::vector<std::pair<std::string, LanguageRegistry>>& Registries() const { return registries_; }
  void Dispose() {
    if (_disposed) return;
    for (auto& [c, r] : registries_) r.Dispose();
    registries_.clear();
    codes_.clear();
    _disposed = true;
  }

 private:
  std::vector<std::pair<std::string, LanguageRegistry>> registries_;
  std::vector<std::string> codes_;
  bool _disposed = false;
};

}  // namespace cubedig
