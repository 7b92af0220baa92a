#pragma once
// The DXCC entities of cty.dat (Debian package hamradio-files) in the form of
// the data packs, for the tools that make packs (gen-reference-data,
// standin-site): the entity records of the zones pack's dxcc.json, the zone
// lists of its cq_dx.json and itu_dx.json, and the exact calls for the member
// pack's dxccs.json.
//
// cty.dat means: an exact call ("=CALL") first, else the longest prefix. The
// program tries the exact calls of dxccs.json first, then the entities'
// patterns in its own order (entities by prefix, descending), taking the
// first that matches. So each prefix pattern leaves out, by negative
// look-aheads, the longer prefixes that lead elsewhere: whatever that order,
// only the longest prefix matches.
//
// Names are the program's: its views and rules call the British entities M,
// MD, MI, MJ, MM, MU and MW where cty.dat says G, GD, GI, GJ, GM, GU and GW.
// An entity that counts for WAE alone ("*" before its prefix) must be one of
// the program's table (core/WaeEntities.h): its calls count as the DXCC entity
// that table names and as its WAE entity. cty.dat lists such an exact call
// under the DXCC entity as well where its prefix would lead elsewhere (G0FBJ
// under Scotland and Shetland): that listing gives the DXCC entity, the WAE
// entity's listing the WAE entity, zones and continent.
#include "core/WaeEntities.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace cty {

using Json = nlohmann::ordered_json;

// Where hamradio-files installs it.
inline constexpr const char* kDefaultPath = "/usr/share/hamradio-files/cty.dat";

struct Prefix {
  std::string text;
  std::string cq, itu, cont;  // overrides, "" when the entity's apply
  bool exact = false;
};

struct Entity {
  std::string name, cq, itu, cont, primary;
  bool waeOnly = false;
  std::vector<Prefix> prefixes;
};

inline std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

inline std::string TwoDigits(const std::string& z) { return z.size() == 1 ? "0" + z : z; }

// "Name: CQ: ITU: Cont: Lat: Lon: TZ: Primary:" then prefixes up to ";". A
// prefix may carry (cq) [itu] <lat/lon> {cont} ~tz~; "=" marks an exact call.
inline std::vector<Entity> ParseCty(const std::string& text) {
  std::vector<Entity> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t semi = text.find(';', pos);
    if (semi == std::string::npos) break;
    const std::string rec = text.substr(pos, semi - pos);
    pos = semi + 1;
    std::vector<std::string> f;
    size_t start = 0;
    for (int i = 0; i < 8; ++i) {
      const size_t colon = rec.find(':', start);
      if (colon == std::string::npos) break;
      f.push_back(Trim(rec.substr(start, colon - start)));
      start = colon + 1;
    }
    if (f.size() < 8 || f[7].empty()) continue;
    Entity e;
    e.name = f[0];
    e.cq = TwoDigits(f[1]);
    e.itu = TwoDigits(f[2]);
    e.cont = f[3];
    e.waeOnly = f[7][0] == '*';
    e.primary = e.waeOnly ? f[7].substr(1) : f[7];
    std::stringstream tokens(rec.substr(start));
    for (std::string token; std::getline(tokens, token, ',');) {
      token = Trim(token);
      if (token.empty()) continue;
      Prefix p;
      size_t i = 0;
      if (token[0] == '=') {
        p.exact = true;
        i = 1;
      }
      while (i < token.size() && std::string("([<{~").find(token[i]) == std::string::npos) p.text += token[i++];
      auto between = [&](char open, char close) {
        const size_t a = token.find(open);
        const size_t b = a == std::string::npos ? a : token.find(close, a + 1);
        return b == std::string::npos ? std::string() : token.substr(a + 1, b - a - 1);
      };
      p.cq = between('(', ')');
      p.itu = between('[', ']');
      p.cont = between('{', '}');
      if (!p.cq.empty()) p.cq = TwoDigits(p.cq);
      if (!p.itu.empty()) p.itu = TwoDigits(p.itu);
      if (!p.text.empty()) e.prefixes.push_back(p);
    }
    out.push_back(std::move(e));
  }
  return out;
}

// The entities of the file at path; throws when it cannot be read or holds none.
inline std::vector<Entity> ReadCty(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<Entity> entities = in ? ParseCty(ss.str()) : std::vector<Entity>();
  if (entities.empty())
    throw std::runtime_error(path + (in ? " holds no DXCC entity" : " cannot be read") +
                             "; the DXCC entities come from cty.dat of the Debian package hamradio-files "
                             "(scripts/setup installs it)");
  return entities;
}

// A pattern's text: literal characters, anything but a letter or digit escaped.
inline std::string Literal(const std::string& s) {
  std::string out;
  for (char c : s) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!plain) out += '\\';
    out += c;
  }
  return out;
}

// The program's name of an entity that cty.dat names ctyName: the British
// entities' G becomes M, also before a "/" (GM/s is MM/s).
inline std::string ProgramName(const std::string& ctyName) {
  static const std::map<std::string, std::string> kBritish = {{"G", "M"},   {"GD", "MD"}, {"GI", "MI"}, {"GJ", "MJ"},
                                                              {"GM", "MM"}, {"GU", "MU"}, {"GW", "MW"}};
  const size_t slash = ctyName.find('/');
  const auto it = kBritish.find(ctyName.substr(0, slash));
  return it == kBritish.end() ? ctyName : it->second + (slash == std::string::npos ? "" : ctyName.substr(slash));
}

// What the packs store for a call: the DXCC entity, the WAE entity, zones and continent.
inline Json EntityFields(const std::string& dxcc, const std::string& wae, const std::string& cq, const std::string& itu,
                         const std::string& cont) {
  return {{"cq", cq},   {"itu", itu}, {"cont", cont},  {"pfx", dxcc}, {"dxcc", dxcc},
          {"wae", wae}, {"cb", ""},   {"state", ""},   {"addon", ""}, {"swl", 0}};
}

struct PackEntities {
  Json dxcc = Json::array();        // dxcc.json
  Json exactCalls = Json::object(); // dxccs.json
  Json cqZones = Json::object();    // cq_dx.json
  Json ituZones = Json::object();   // itu_dx.json
};

// Throws when an entity that counts for WAE alone is not in the program's
// table, or the DXCC entity that holds it is not in entities.
inline PackEntities ConvertEntities(const std::vector<Entity>& entities) {
  // Each entity's DXCC and WAE entity as the program names them.
  std::vector<std::string> dxccOf, waeOf;
  std::set<std::string> dxccNames;
  for (const Entity& n : entities) {
    waeOf.push_back(ProgramName(n.primary));
    dxccOf.push_back(waeOf.back());
    if (!n.waeOnly) dxccNames.insert(waeOf.back());
  }
  for (size_t e = 0; e < entities.size(); ++e) {
    if (!entities[e].waeOnly) continue;
    const std::string what = "cty.dat counts " + entities[e].name + " (*" + entities[e].primary + ") for WAE alone";
    const WaeOnlyEntity* known = nullptr;
    std::string table;
    for (const WaeOnlyEntity& w : WaeOnlyEntities) {
      if (waeOf[e] == w.wae) known = &w;
      table += std::string(table.empty() ? "" : ", ") + w.wae;
    }
    if (!known)
      throw std::runtime_error(what + ", but the program knows no WAE entity " + waeOf[e] + " (it knows " + table +
                               ")");
    if (!dxccNames.count(known->dxcc))
      throw std::runtime_error(what + " inside " + known->dxcc + ", but holds no DXCC entity " + known->dxcc);
    dxccOf[e] = known->dxcc;
  }

  // What a call resolves to by a prefix or an exact call: entity, cq, itu, continent.
  using Target = std::tuple<size_t, std::string, std::string, std::string>;
  auto targetOf = [&](size_t e, const Prefix& p) {
    const Entity& n = entities[e];
    return Target{e, p.cq.empty() ? n.cq : p.cq, p.itu.empty() ? n.itu : p.itu, p.cont.empty() ? n.cont : p.cont};
  };
  // Prefixes with their targets, a text listed twice keeping its first; exact
  // calls with the first DXCC entity and the first entity of WAE alone that list them.
  std::map<std::string, Target> prefixes;
  struct Listings {
    std::optional<Target> dxcc, wae;
  };
  std::vector<std::string> exactOrder;
  std::map<std::string, Listings> exact;
  for (size_t e = 0; e < entities.size(); ++e)
    for (const Prefix& p : entities[e].prefixes) {
      if (!p.exact) {
        prefixes.emplace(p.text, targetOf(e, p));
        continue;
      }
      auto [it, added] = exact.try_emplace(p.text);
      if (added) exactOrder.push_back(p.text);
      std::optional<Target>& listing = entities[e].waeOnly ? it->second.wae : it->second.dxcc;
      if (!listing) listing = targetOf(e, p);
    }

  // The prefix's pattern: the texts that start with it and lead elsewhere are
  // left out, the shortest of them only (one leaves out all that extend it).
  auto prefixPattern = [&](const std::string& text, const Target& target) {
    std::string pattern = Literal(text);
    std::vector<std::string> left;  // prefixes left out
    for (auto it = prefixes.upper_bound(text); it != prefixes.end() && it->first.compare(0, text.size(), text) == 0; ++it) {
      if (it->second == target) continue;
      bool covered = false;
      for (const std::string& l : left) covered = covered || it->first.compare(0, l.size(), l) == 0;
      if (covered) continue;
      left.push_back(it->first);
      pattern += "(?!" + Literal(it->first.substr(text.size())) + ")";
    }
    return pattern + ".*";
  };

  PackEntities out;
  std::map<std::string, std::set<std::string>> cq, itu;  // zone -> DXCC entities in it
  for (const std::string& call : exactOrder) {
    const Listings& l = exact[call];
    // The place is the WAE entity's where it lists the call.
    const Target& t = l.wae ? *l.wae : *l.dxcc;
    const size_t dxccEntity = std::get<0>(l.dxcc ? *l.dxcc : *l.wae);
    const std::string& dxcc = dxccOf[dxccEntity];
    cq[std::get<1>(t)].insert(dxcc);
    itu[std::get<2>(t)].insert(dxcc);
    Json fields = EntityFields(dxcc, waeOf[std::get<0>(t)], std::get<1>(t), std::get<2>(t), std::get<3>(t));
    fields["from"] = "";
    fields["To"] = "";
    out.exactCalls[call] = {{"sStr", Json::array({std::move(fields)})}};
  }
  for (size_t e = 0; e < entities.size(); ++e) {
    const Entity& n = entities[e];
    cq[n.cq].insert(dxccOf[e]);
    itu[n.itu].insert(dxccOf[e]);
    // Patterns by continent: the entity's own record, then one per continent override.
    std::map<std::string, Json> byCont;
    byCont[n.cont] = Json::array();
    for (const Prefix& p : n.prefixes) {
      if (p.exact) continue;
      const Target t = targetOf(e, p);
      cq[std::get<1>(t)].insert(dxccOf[e]);
      itu[std::get<2>(t)].insert(dxccOf[e]);
      byCont[std::get<3>(t)].push_back({{"sStr", prefixPattern(p.text, t)}, {"cq", p.cq}, {"itu", p.itu}});
    }
    auto record = [&](const std::string& cont, Json adds) {
      Json r = EntityFields(dxccOf[e], waeOf[e], n.cq, n.itu, cont);
      r["sStr"] = std::move(adds);
      out.dxcc.push_back(std::move(r));
    };
    for (auto& [cont, adds] : byCont)
      if (cont != n.cont && !adds.empty()) record(cont, std::move(adds));
    // A record without patterns matches its pfx, which for an entity of WAE
    // alone is the DXCC entity's: one whose calls are all exact has none.
    if (!n.waeOnly || !byCont[n.cont].empty()) record(n.cont, std::move(byCont[n.cont]));
  }
  for (const auto& [zone, members] : cq)
    for (const std::string& m : members) out.cqZones[zone] = out.cqZones.value(zone, std::string()) + m + "*";
  for (const auto& [zone, members] : itu)
    for (const std::string& m : members) out.ituZones[zone] = out.ituZones.value(zone, std::string()) + m + "*";
  return out;
}

}  // namespace cty
