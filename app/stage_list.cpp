/*
 * Finds which stage files the game has by following the scene's own data. readStageList parses the
 * scene, stageListRef finds the reference held by the StageManager, and objectAt walks that path
 * of names to the object whose children are the stages.
 */
#include "app/stage_list.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace dw {
namespace {

using json = nlohmann::json;

// The `stageList` reference of the first StageManager under `objects`, depth first.
const json* stageListRef(const json& objects) {
  if (!objects.is_array()) return nullptr;
  for (const json& o : objects) {
    if (!o.is_object()) continue;
    // An object's own components are looked at before its children, so the outermost match on a
    // branch wins.
    if (o.contains("components") && o["components"].is_array())
      for (const json& c : o["components"])
        if (c.is_object() && c.value("type", "") == "StageManager" && c.contains("fields") &&
            c["fields"].is_object() && c["fields"].contains("stageList"))
          return &c["fields"]["stageList"];
    if (o.contains("children"))
      if (const json* found = stageListRef(o["children"])) return found;
  }
  return nullptr;
}

// The object at a "A/B/C" path of names from the scene's roots.
const json* objectAt(const json& objects, const std::string& path) {
  const json* level = &objects;
  const json* found = nullptr;
  std::istringstream names(path);
  std::string name;
  while (std::getline(names, name, '/')) {
    if (!level || !level->is_array()) return nullptr;
    found = nullptr;
    for (const json& o : *level)
      if (o.is_object() && o.value("name", "") == name) {
        found = &o;
        break;
      }
    if (!found) return nullptr;
    // An object without children leaves level null: a path ending here still returns it, while a
    // longer one fails on the next name.
    level = found->contains("children") ? &(*found)["children"] : nullptr;
  }
  return found;
}

}  // namespace

std::optional<StageList> readStageList(const std::filesystem::path& content, std::string& error) {
  const std::filesystem::path file = content / "scenes" / "game.json";
  std::ifstream in(file);
  // Parsing with exceptions off gives a discarded value for broken JSON, so that and an unopened
  // file both fail the object test below.
  const json scene = in ? json::parse(in, nullptr, false) : json();
  if (!scene.is_object() || !scene.contains("objects")) {
    error = file.string() + ": no game scene to read the stage list from";
    return std::nullopt;
  }
  const json* ref = stageListRef(scene["objects"]);
  const std::string path = ref && ref->is_object() ? ref->value("ref", "") : "";
  const json* list = path.empty() ? nullptr : objectAt(scene["objects"], path);
  if (!list) {
    error = file.string() + ": its StageManager names no stage list";
    return std::nullopt;
  }
  StageList stages;
  // A child without a prefab still adds an empty entry, so that position i in files stays child i.
  if (list->contains("children") && (*list)["children"].is_array())
    for (const json& child : (*list)["children"])
      stages.files.push_back(child.is_object() ? child.value("prefab", "") : "");
  return stages;
}

}  // namespace dw
