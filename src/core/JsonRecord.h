#pragma once
// Whole-record JSON mapping by field name, the way the stored files and the data
// packs expect it: a field takes the member of exactly its name; a missing member
// or one of the wrong kind leaves the field empty (0 or ""); an integer takes only
// a JSON number, a text only a string; unknown members are ignored. Records are
// written with their fields in declaration order (use nlohmann::ordered_json).
//
// A record type declares its fields once:
//   TC_RECORD(panel, TC_F(award) TC_F(award1) ... TC_FN("new", new_))
// and gets from_json/to_json for nlohmann::json and nlohmann::ordered_json.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Small map that keeps the insertion (= file) order of its keys; linear lookup.
// Copyable and assignable like the other maps (the award table is copied whole).
template <class V>
struct OrderedMap {
  using value_type = std::pair<std::string, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  std::vector<value_type> items;

  iterator begin() { return items.begin(); }
  iterator end() { return items.end(); }
  const_iterator begin() const { return items.begin(); }
  const_iterator end() const { return items.end(); }
  size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  void clear() { items.clear(); }
  iterator find(std::string_view key) {
    for (auto it = items.begin(); it != items.end(); ++it)
      if (it->first == key) return it;
    return items.end();
  }
  const_iterator find(std::string_view key) const {
    for (auto it = items.begin(); it != items.end(); ++it)
      if (it->first == key) return it;
    return items.end();
  }
  size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }
  V& operator[](std::string_view key) {
    auto it = find(key);
    if (it != items.end()) return it->second;
    return items.emplace_back(std::string(key), V{}).second;
  }
  V& at(std::string_view key) {
    auto it = find(key);
    if (it == items.end()) throw std::out_of_range("OrderedMap::at");
    return it->second;
  }
  const V& at(std::string_view key) const {
    auto it = find(key);
    if (it == items.end()) throw std::out_of_range("OrderedMap::at");
    return it->second;
  }
  iterator erase(const_iterator it) { return items.erase(it); }
  size_t erase(std::string_view key) {
    auto it = find(key);
    if (it == items.end()) return 0;
    items.erase(it);
    return 1;
  }
  bool operator==(const OrderedMap& o) const { return items == o.items; }
};

namespace tcjson {

template <class J>
void readValue(const J& v, std::string& out) {
  if (v.is_string())
    out = v.template get_ref<const typename J::string_t&>();
  else
    out.clear();
}

template <class J, class T>
  requires(std::is_integral_v<T> || std::is_floating_point_v<T>)
void readValue(const J& v, T& out) {
  if (v.is_number_integer())
    out = static_cast<T>(v.template get<int64_t>());
  else if (v.is_number())
    out = static_cast<T>(v.template get<double>());
  else
    out = T{};
}

template <class J, class T>
void readValue(const J& v, std::vector<T>& out);
template <class J, class T>
void readValue(const J& v, std::list<T>& out);
template <class J, class T, std::size_t N>
void readValue(const J& v, std::array<T, N>& out);
template <class J, class T>
void readValue(const J& v, std::unordered_map<std::string, T>& out);
template <class J, class T>
void readValue(const J& v, std::map<std::string, T>& out);
template <class J, class T>
void readValue(const J& v, OrderedMap<T>& out);

// Records: anything with a tc_fields visitor.
template <class J, class T>
  requires requires(T& r) { tc_fields(r, [](const char*, auto&) {}); }
void readValue(const J& v, T& out) {
  out = T{};
  if (!v.is_object()) return;
  tc_fields(out, [&](const char* name, auto& field) {
    auto it = v.find(name);
    if (it != v.end()) readValue(*it, field);
  });
}

template <class J, class T>
void readValue(const J& v, std::vector<T>& out) {
  out.clear();
  if (!v.is_array()) return;
  out.resize(v.size());
  std::size_t i = 0;
  for (const auto& e : v) readValue(e, out[i++]);
}

template <class J, class T>
void readValue(const J& v, std::list<T>& out) {
  out.clear();
  if (!v.is_array()) return;
  for (const auto& e : v) readValue(e, out.emplace_back());
}

template <class J, class T, std::size_t N>
void readValue(const J& v, std::array<T, N>& out) {
  out = {};
  if (!v.is_array()) return;
  for (std::size_t i = 0; i < N && i < v.size(); ++i) readValue(v[i], out[i]);
}

template <class J, class M>
void readMap(const J& v, M& out) {
  out.clear();
  if (!v.is_object()) return;
  for (auto it = v.begin(); it != v.end(); ++it) readValue(it.value(), out[it.key()]);
}
template <class J, class T>
void readValue(const J& v, std::unordered_map<std::string, T>& out) {
  out.reserve(v.is_object() ? v.size() : 0);
  readMap(v, out);
}
template <class J, class T>
void readValue(const J& v, std::map<std::string, T>& out) { readMap(v, out); }
template <class J, class T>
void readValue(const J& v, OrderedMap<T>& out) { readMap(v, out); }

// ---- writing ----
template <class J>
void writeValue(J& j, const std::string& v) { j = v; }

template <class J, class T>
  requires(std::is_integral_v<T> || std::is_floating_point_v<T>)
void writeValue(J& j, const T& v) { j = v; }

template <class J, class T>
void writeValue(J& j, const std::vector<T>& v);
template <class J, class T>
void writeValue(J& j, const std::list<T>& v);
template <class J, class T, std::size_t N>
void writeValue(J& j, const std::array<T, N>& v);
template <class J, class T>
void writeValue(J& j, const std::unordered_map<std::string, T>& v);
template <class J, class T>
void writeValue(J& j, const std::map<std::string, T>& v);
template <class J, class T>
void writeValue(J& j, const OrderedMap<T>& v);

template <class J, class T>
  requires requires(const T& r) { tc_fields(r, [](const char*, const auto&) {}); }
void writeValue(J& j, const T& rec) {
  j = J::object();
  tc_fields(rec, [&](const char* name, const auto& field) { writeValue(j[name], field); });
}

template <class J, class C>
void writeSeq(J& j, const C& c) {
  j = J::array();
  for (const auto& e : c) writeValue(j.emplace_back(), e);
}
template <class J, class T>
void writeValue(J& j, const std::vector<T>& v) { writeSeq(j, v); }
template <class J, class T>
void writeValue(J& j, const std::list<T>& v) { writeSeq(j, v); }
template <class J, class T, std::size_t N>
void writeValue(J& j, const std::array<T, N>& v) { writeSeq(j, v); }

template <class J, class M>
void writeMap(J& j, const M& m) {
  j = J::object();
  for (const auto& [k, e] : m) writeValue(j[k], e);
}
template <class J, class T>
void writeValue(J& j, const std::unordered_map<std::string, T>& v) { writeMap(j, v); }
template <class J, class T>
void writeValue(J& j, const std::map<std::string, T>& v) { writeMap(j, v); }
template <class J, class T>
void writeValue(J& j, const OrderedMap<T>& v) { writeMap(j, v); }

}  // namespace tcjson

#define TC_F(name) v(#name, r.name);
#define TC_FN(jsonName, name) v(jsonName, r.name);
#define TC_RECORD(T, ...)                                                                         \
  template <class V> void tc_fields(T& r, V&& v) { __VA_ARGS__ }                                 \
  template <class V> void tc_fields(const T& r, V&& v) { __VA_ARGS__ }                           \
  inline void from_json(const nlohmann::json& j, T& r) { tcjson::readValue(j, r); }               \
  inline void from_json(const nlohmann::ordered_json& j, T& r) { tcjson::readValue(j, r); }       \
  inline void to_json(nlohmann::json& j, const T& r) { tcjson::writeValue(j, r); }                \
  inline void to_json(nlohmann::ordered_json& j, const T& r) { tcjson::writeValue(j, r); }
