/*
 * Builds object trees from scene and prefab files in two passes: objects, components and plain
 * values first, then references, once the whole tree exists. SceneLoader makes one Load per load.
 * Inside it, scene or prefab starts a recursion in which node makes a plain object and instance
 * builds a prefab file's root and applies the outer file's values on top. readField queues
 * references with the Source and Scope they were written in, and bindAll resolves the queue at the
 * end. Parsed files are cached by normalised name, so prepare can read and parse ahead and build
 * finds them there.
 */
#include "engine/scenefile/scene_loader.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/field_codec.h"
#include "engine/scenefile/field_reader.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Children nested deeper than this are taken for a broken or hostile file, not a stage layout; the
// limit keeps the recursive build well inside the stack.
constexpr int maxDepth = 256;

// Keys outside these lists are refused by allowKeys, so a new key must be added here as well as
// where it is read.
constexpr std::string_view sceneKeys[] = {"scene", "objects"};
constexpr std::string_view prefabKeys[] = {"prefab", "object"};
constexpr std::string_view objectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                            "rotation", "scale", "components", "children"};
// Has no "components": an instance reaches the components its prefab made through overrides.
constexpr std::string_view instanceKeys[] = {"prefab",   "name",  "tag",       "layer",   "active",
                                              "position", "rotation", "scale", "overrides", "children"};
constexpr std::string_view componentKeys[] = {"type", "enabled", "fields"};
constexpr std::string_view overrideKeys[] = {"path",     "component", "enabled",  "fields", "tag",
                                              "layer",    "active",    "position", "rotation", "scale"};

std::string child(std::string_view pointer, std::string_view key) { return FieldReader::jsonPointerChild(pointer, key); }
std::string child(std::string_view pointer, std::size_t index) { return FieldReader::jsonPointerChild(pointer, index); }

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Works on the text alone, without the disk: "prefabs/./lane/../pin.json" becomes
// "prefabs/pin.json". The document cache and the cycle check compare these strings, so names must
// pass through here first.
std::string normalise(const std::string& file) { return fs::path(file).lexically_normal().generic_string(); }

// One inclusion of a file.
struct Source {
  std::string name;                       // content-relative, as messages show it
  std::vector<std::string> includedFrom;  // "scenes/game.json at /objects/2", innermost first
};

// What the reference paths written in one inclusion start at.
struct Scope {
  // One of the two is set. The root of a prefab stays null until prefabRoot has finished building
  // it.
  const std::vector<std::unique_ptr<Object>>* roots = nullptr;  // a scene file: its root objects
  Object* root = nullptr;                                       // a prefab file: the instance's root
};

// Source and scope are borrowed, so they have to be entries of the Load's deques, which stay put
// as more are added.
struct PendingRef {
  FieldReader::Deferred deferred;
  const Source* source;
  const Scope* scope;
};

// The object a path names, or null with `error` set.
Object* findPath(const Scope& scope, std::string_view path, std::string& error) {
  assert((scope.root || scope.roots) && "a scope starts somewhere");
  // The empty path means the prefab root; a scene can have several roots and so gives it nothing
  // to name.
  if (path.empty()) {
    if (scope.root) return scope.root;
    error = "reference to nothing: expected a path starting at a root object's name, found an empty path";
    return nullptr;
  }
  // A prefab's path starts below its root, so the root's own name is not part of it.
  Object* at = scope.root;  // null: among the scene's roots
  std::string walked;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    // "Lane/#2/Pin" is walked as Lane, then child 2 of it, then Pin. Without a further slash the
    // length is npos, which takes the rest of the path.
    const std::string_view seg = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    const std::size_t count = at ? at->childCount() : scope.roots->size();
    auto childAt = [&](std::size_t i) { return at ? at->child(i) : (*scope.roots)[i].get(); };
    const std::string under = !at ? std::string("the scene's roots")
                              : walked.empty() ? std::string("the prefab root")
                                               : inQuotes(walked);
    Object* next = nullptr;
    // A leading, doubled or trailing slash ends up here; after "Lane/" start equals the path's
    // length, which substr allows and answers with an empty segment.
    if (seg.empty()) {
      error = "reference to nothing: expected a name or #N between slashes in " + inQuotes(path) +
              ", found an empty segment";
      return nullptr;
    }
    // A leading # always means an index, so an object whose own name starts with # is reached by
    // its number.
    if (seg[0] == '#') {
      const std::string_view digits = seg.substr(1);
      // At most nine digits keep the value at 999999999 or less, so stoul cannot overflow.
      const bool numeric = !digits.empty() && digits.size() <= 9 &&
                           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!numeric) {
        error = "reference to nothing: expected a child index after # in " + inQuotes(path) + ", found " + inQuotes(seg);
        return nullptr;
      }
      const std::size_t index = std::stoul(std::string(digits));
      if (index >= count) {
        error = "reference to nothing: expected an object at " + inQuotes(path) + ", found " + std::to_string(count) +
                (at ? " children under " + under : std::string(" root objects"));
        return nullptr;
      }
      next = childAt(index);
    } else {
      std::size_t matches = 0;
      // Goes through the whole list even after a hit, because a name shared by siblings is an
      // error and the message gives their number.
      for (std::size_t i = 0; i < count; ++i)
        if (childAt(i)->name() == seg) {
          if (!next) next = childAt(i);
          ++matches;
        }
      if (matches == 0) {
        error = "reference to nothing: expected an object at " + inQuotes(path) + ", found no child " + inQuotes(seg) +
                " under " + under;
        return nullptr;
      }
      if (matches > 1) {
        error = "duplicate path: expected one object at " + inQuotes(path) + ", found " + std::to_string(matches) +
                " named " + inQuotes(seg) + " under " + under + " (pick one with #N)";
        return nullptr;
      }
    }
    walked += (walked.empty() ? "" : "/") + std::string(seg);
    at = next;
    if (slash == std::string_view::npos) return at;
    start = slash + 1;
  }
}

// Compares exact dynamic types, so a component of a derived class does not count; the first match
// wins.
Component* componentOfType(const Object& o, const ComponentType& type) {
  for (auto& c : o.components())
    if (std::type_index(typeid(*c)) == type.type) return c.get();
  return nullptr;
}

std::string joined(std::span<const std::string_view> names) {
  std::string out;
  for (auto n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

// nlohmann's text minus its "[json.exception.parse_error.101] " prefix; it already gives line and column.
std::string parseMessage(const json::parse_error& e) {
  std::string text = e.what();
  if (const std::size_t close = text.find("] "); close != std::string::npos) text.erase(0, close + 2);
  return text;
}

// One load: parsed files, objects built so far and the references still to bind. Everything built is
// owned here until the caller takes it, so a throw anywhere frees it all without touching a scene.
class Load {
 public:
  Load(const fs::path& content, const ComponentRegistry& types) : content_(content), types_(types) {}

  std::vector<std::unique_ptr<Object>> scene(const std::string& file) {
    // Stored in the deque, not in a local, because pending references keep its address until
    // bindAll.
    const Source& s = sources_.emplace_back(Source{normalise(file), {}});
    const json& doc = document(s, nullptr, "");
    if (!doc.is_object())
      fail(s, "", "expected a scene file {\"scene\": ..., \"objects\": [...]}, found " + describeJsonValue(doc));
    // Asked before allowKeys, which would merely call "prefab" an unknown key.
    if (!doc.contains("scene") && doc.contains("prefab"))
      fail(s, "", "expected a scene file {\"scene\": ...}, found a prefab file");
    allowKeys(doc, sceneKeys, s, "");
    auto name = doc.find("scene");
    if (name == doc.end()) fail(s, "", "expected a \"scene\" key, found none");
    value<std::string>(*name, s, "/scene");

    // Listing the scene file too makes an instance that names it as a prefab fail as a cycle.
    building_.push_back(s.name);
    Scope& scope = scopes_.emplace_back();
    scope.roots = &roots_;
    if (auto objects = doc.find("objects"); objects != doc.end()) {
      if (!objects->is_array()) fail(s, "/objects", "expected an array of objects, found " + describeJsonValue(*objects));
      for (std::size_t i = 0; i < objects->size(); ++i)
        roots_.push_back(node((*objects)[i], s, child("/objects", i), scope, 0));
    }
    building_.pop_back();
    // Scene paths are looked up in roots_, so binding has to come before the roots are moved out.
    bindAll();
    return std::move(roots_);
  }

  // Reads and parses `file` and every prefab file it names, directly or through others, into the cache.
  // Touches no object and never throws: a file that does not read or parse is left for the build to
  // report with its full context. Safe to run off the main thread.
  void prefetch(const std::string& file) {
    std::vector<std::string> todo{normalise(file)};
    while (!todo.empty()) {
      const std::string name = std::move(todo.back());
      todo.pop_back();
      // Skipping files already parsed ends the loop for prefabs that include each other. A file
      // that failed is not in the cache, but it adds no names either.
      if (docs_.count(name)) continue;
      try {
        // The temporary Source serves error texts, which are dropped here; doc refers to the cache
        // entry and outlives it.
        const json& doc = document(Source{name, {}}, nullptr, "");
        if (!doc.is_object()) continue;
        if (auto root = doc.find("object"); root != doc.end()) collectPrefabs(*root, todo, 0);
        if (auto roots = doc.find("objects"); roots != doc.end() && roots->is_array())
          for (const json& e : *roots) collectPrefabs(e, todo, 0);
      } catch (const SceneLoadError&) {
      }
    }
  }

  std::unique_ptr<Object> prefab(const std::string& file) {
    const Source& s = sources_.emplace_back(Source{normalise(file), {}});
    const json& doc = document(s, nullptr, "");
    building_.push_back(s.name);
    std::unique_ptr<Object> root = prefabRoot(doc, s, 0);
    building_.pop_back();
    // root still owns the tree here, so the Scope's pointer to it is valid while references are
    // bound.
    bindAll();
    return root;
  }

 private:
  // Prefab paths written in the object entry `j` and the entries below it, as the build will look them
  // up. Entries nested past the limit are left for the build to refuse, so a hostile file cannot take the
  // stack down here before the build has had its say.
  static void collectPrefabs(const json& j, std::vector<std::string>& out, int depth) {
    if (!j.is_object() || depth > maxDepth) return;
    if (auto it = j.find("prefab"); it != j.end() && it->is_string()) {
      const std::string written = it->get<std::string>();
      const std::string file = normalise(written);
      // The same test as in instance, so a path that would be refused there is not read here
      // either.
      if (!fs::path(written).is_absolute() && !file.empty() && !file.starts_with("..")) out.push_back(file);
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array())
      for (const json& e : *it) collectPrefabs(e, out, depth + 1);
  }

  // Adds the chain of inclusions to the detail, for example " (included from prefabs/lane.json at
  // /object/children/0, from scenes/game.json at /objects/2)".
  [[noreturn]] void fail(const Source& s, const std::string& pointer, std::string detail) const {
    for (std::size_t i = 0; i < s.includedFrom.size(); ++i)
      detail += (i == 0 ? " (included from " : ", from ") + s.includedFrom[i];
    if (!s.includedFrom.empty()) detail += ")";
    throw SceneLoadError(s.name, pointer, std::move(detail));
  }

  // The parsed file, read at most once per load. A file that cannot be read is blamed on the place that
  // names it (`from` at `fromPointer`) when there is one.
  const json& document(const Source& s, const Source* from, const std::string& fromPointer) {
    // The reference stays valid while nested prefabs add more files, as std::map does not move its
    // entries; callers keep iterating over the document during that.
    if (auto it = docs_.find(s.name); it != docs_.end()) return it->second;
    const fs::path path = content_ / s.name;
    auto cannot = [&](const std::string& found) {
      const std::string detail = "cannot read file " + inQuotes(s.name) + ": expected a readable file at " +
                                 path.string() + ", found " + found;
      if (from) fail(*from, fromPointer, detail);
      fail(s, "", detail);
    };
    std::error_code ec;
    if (!fs::exists(path, ec)) cannot("none");
    if (!fs::is_regular_file(path, ec)) cannot("something that is not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) cannot("a file that cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) cannot("a read error");
    json doc;
    try {
      doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
      fail(s, "", "invalid JSON: " + parseMessage(e));
    } catch (const json::exception& e) {
      // Errors other than bad syntax, such as a number like 1e999 that a double cannot hold.
      fail(s, "", std::string("invalid JSON: ") + e.what());
    }
    return docs_.emplace(s.name, std::move(doc)).first->second;
  }

  void allowKeys(const json& obj, std::span<const std::string_view> keys, const Source& s,
                 const std::string& pointer) const {
    for (auto it = obj.begin(); it != obj.end(); ++it)
      if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
        fail(s, child(pointer, it.key()), "unknown key: expected one of " + joined(keys) + ", found " + inQuotes(it.key()));
  }

  template <class T>
  T value(const json& j, const Source& s, const std::string& pointer) const {
    // References queued in this reader are dropped with it, so T must be a type without
    // references. An error without a place of its own gets `pointer`.
    T out{};
    FieldReader reader(types_, pointer);
    try {
      FieldCodec<T>::read(out, j, reader);
    } catch (const FieldError& e) {
      fail(s, e.pointer().empty() ? pointer : e.pointer(), e.what());
    }
    return out;
  }

  std::unique_ptr<Object> prefabRoot(const json& doc, const Source& s, int depth) {
    if (!doc.is_object())
      fail(s, "", "expected a prefab file {\"prefab\": ..., \"object\": {...}}, found " + describeJsonValue(doc));
    if (!doc.contains("prefab") && doc.contains("scene"))
      fail(s, "", "expected a prefab file {\"prefab\": ...}, found a scene file");
    allowKeys(doc, prefabKeys, s, "");
    auto name = doc.find("prefab");
    if (name == doc.end()) fail(s, "", "expected a \"prefab\" key, found none");
    value<std::string>(*name, s, "/prefab");
    auto object = doc.find("object");
    if (object == doc.end()) fail(s, "", "expected an \"object\" key, found none");
    // Made before the tree is built, so that references queued inside can keep its address; the
    // deque holds it in place while nested prefabs add their own.
    Scope& scope = scopes_.emplace_back();
    std::unique_ptr<Object> root = node(*object, s, "/object", scope, depth);
    scope.root = root.get();  // read only when references are bound, after the whole load is built
    return root;
  }

  std::unique_ptr<Object> node(const json& j, const Source& s, const std::string& p, const Scope& scope, int depth) {
    // Root objects are at depth 0; 256 passes and 257 is refused. Entering a prefab counts as a
    // level too.
    if (depth > maxDepth)
      fail(s, p, "expected at most " + std::to_string(maxDepth) + " levels of nested objects, found more");
    if (!j.is_object()) fail(s, p, "expected an object, found " + describeJsonValue(j));
    // Chosen before the key check, since the two forms allow different keys.
    if (j.contains("prefab")) return instance(j, s, p, scope, depth);
    allowKeys(j, objectKeys, s, p);
    auto name = j.find("name");
    if (name == j.end()) fail(s, p, "missing name: expected a \"name\" key, found none");
    std::unique_ptr<Object> o = Object::create(value<std::string>(*name, s, child(p, "name")));
    properties(*o, j, s, p);
    if (auto list = j.find("components"); list != j.end()) components(*o, *list, s, child(p, "components"), scope);
    children(*o, j, s, p, scope, depth);
    return o;
  }

  std::unique_ptr<Object> instance(const json& j, const Source& s, const std::string& p, const Scope& scope,
                                   int depth) {
    allowKeys(j, instanceKeys, s, p);
    const std::string pp = child(p, "prefab");
    const std::string written = value<std::string>(j.at("prefab"), s, pp);
    const std::string file = normalise(written);
    if (fs::path(written).is_absolute() || file.empty() || file.starts_with(".."))
      fail(s, pp, "expected a prefab path inside the content folder, found " + inQuotes(written));
    // building_ holds the chain of files now open, so a prefab used twice side by side is fine. If
    // a.json includes b.json, which includes a.json, the message reads "a.json -> b.json ->
    // a.json".
    if (auto at = std::find(building_.begin(), building_.end(), file); at != building_.end()) {
      std::string chain;
      for (auto it = at; it != building_.end(); ++it) chain += *it + " -> ";
      fail(s, pp, "prefab cycle: expected a prefab that does not include itself, found " + chain + file);
    }
    // This place goes first and the outer file's own chain follows, which gives the
    // innermost-first order fail relies on.
    Source inner{file, {s.name + " at " + p}};
    inner.includedFrom.insert(inner.includedFrom.end(), s.includedFrom.begin(), s.includedFrom.end());
    const Source& is = sources_.emplace_back(std::move(inner));
    // A prefab file that cannot be read is blamed on this entry, while bad syntax is blamed on the
    // prefab file.
    const json& doc = document(is, &s, pp);

    building_.push_back(file);
    std::unique_ptr<Object> root = prefabRoot(doc, is, depth + 1);
    building_.pop_back();

    // The instance's own values win over the prefab root's; overrides reach into the prefab's content
    // before the extra children join, so their paths see only what the prefab made.
    if (auto name = j.find("name"); name != j.end()) root->setName(value<std::string>(*name, s, child(p, "name")));
    properties(*root, j, s, p);
    if (auto list = j.find("overrides"); list != j.end()) overrides(*root, *list, s, child(p, "overrides"), scope);
    // The added children belong to the outer file, so their references start at its scope. They
    // are already in place when bindAll runs, so references written in the prefab see them too.
    children(*root, j, s, p, scope, depth);
    return root;
  }

  // tag, layer, active and the local pose, each where present.
  void properties(Object& o, const json& j, const Source& s, const std::string& p) const {
    // Absent keys change nothing: a new object keeps what Object::create gave it, an instance or
    // override target what it had before.
    if (auto it = j.find("tag"); it != j.end()) o.setTag(value<std::string>(*it, s, child(p, "tag")));
    if (auto it = j.find("layer"); it != j.end()) {
      const int layer = value<int>(*it, s, child(p, "layer"));
      if (layer < 0 || layer > 31)
        fail(s, child(p, "layer"), "expected a layer from 0 to 31, found " + std::to_string(layer));
      o.setLayer(layer);
    }
    if (auto it = j.find("active"); it != j.end()) o.setActive(value<bool>(*it, s, child(p, "active")));
    if (auto it = j.find("position"); it != j.end())
      o.transform().setLocalPosition(value<Vec3>(*it, s, child(p, "position")));
    if (auto it = j.find("rotation"); it != j.end())
      o.transform().setLocalRotation(value<Quat>(*it, s, child(p, "rotation")));
    if (auto it = j.find("scale"); it != j.end()) o.transform().setLocalScale(value<Vec3>(*it, s, child(p, "scale")));
  }

  void children(Object& o, const json& j, const Source& s, const std::string& p, const Scope& scope, int depth) {
    auto list = j.find("children");
    if (list == j.end()) return;
    const std::string cp = child(p, "children");
    if (!list->is_array()) fail(s, cp, "expected an array of objects, found " + describeJsonValue(*list));
    for (std::size_t i = 0; i < list->size(); ++i) o.adoptChild(node((*list)[i], s, child(cp, i), scope, depth + 1));
  }

  const ComponentType& componentType(const json& j, const Source& s, const std::string& p) const {
    const std::string name = value<std::string>(j, s, p);
    const ComponentType* type = types_.find(name);
    if (!type) fail(s, p, "unknown component type: expected a registered type name, found " + inQuotes(name));
    return *type;
  }

  void components(Object& o, const json& list, const Source& s, const std::string& p, const Scope& scope) {
    if (!list.is_array()) fail(s, p, "expected an array of components, found " + describeJsonValue(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& cj = list[i];
      const std::string cp = child(p, i);
      if (!cj.is_object()) fail(s, cp, "expected a component {\"type\": ...}, found " + describeJsonValue(cj));
      allowKeys(cj, componentKeys, s, cp);
      auto typeIt = cj.find("type");
      if (typeIt == cj.end()) fail(s, cp, "expected a \"type\" key, found none");
      const ComponentType& type = componentType(*typeIt, s, child(cp, "type"));
      if (!type.create)
        fail(s, child(cp, "type"), "expected a component type added by registerComponent, found " + inQuotes(type.name) +
                                       " without a way to make one");
      // Attached before its fields are read: queued references keep addresses inside the
      // component, and pendingIndex_ uses its address as a key.
      Component& c = o.attachComponent(type.create());
      if (auto it = cj.find("enabled"); it != cj.end()) c.setEnabled(value<bool>(*it, s, child(cp, "enabled")));
      if (auto it = cj.find("fields"); it != cj.end()) fields(c, type, *it, s, child(cp, "fields"), scope);
    }
  }

  void fields(Component& c, const ComponentType& type, const json& values, const Source& s, const std::string& p,
              const Scope& scope) {
    if (!values.is_object()) fail(s, p, "expected an object of field values, found " + describeJsonValue(values));
    // nlohmann::json keeps object keys sorted, so fields are read in name order, not in the order
    // the file writes them.
    for (auto it = values.begin(); it != values.end(); ++it)
      readField(c, type, it.key(), it.value(), s, child(p, it.key()), scope);
  }

  void readField(Component& c, const ComponentType& type, const std::string& key, const json& v, const Source& s,
                 const std::string& p, const Scope& scope) {
    const FieldInfo* f = type.field(key);
    if (!f) {
      std::string names;
      if (type.fields.empty()) {
        names = "it has none";
      } else if (type.fields.size() <= 12) {
        for (auto& field : type.fields) names += (names.empty() ? "" : ", ") + field.name;
      } else {
        // Beyond 12 fields the message gives their count in place of the names.
        names = std::to_string(type.fields.size()) + " fields";
      }
      fail(s, p, "unknown field: expected a field of " + type.name + " (" + names + "), found " + inQuotes(key));
    }
    FieldReader reader(types_, p);
    try {
      f->read(c, v, reader);
    } catch (const FieldError& e) {
      fail(s, e.pointer().empty() ? p : e.pointer(), e.what());
    } catch (const json::exception& e) {  // a game codec that used the JSON library's own conversions
      fail(s, p, std::string("unreadable value: ") + e.what());
    }
    // A second read of the field (an override) replaces the value, so the first read's references must
    // not be bound: they point into storage that is gone.
    auto [at, added] = pendingIndex_.try_emplace({&c, f}, pending_.size());
    // A new slot goes on the end; a field read before returns to its old one. If a prefab sets a
    // target by path and an override sets null, the second read queues nothing and the cleared
    // slot binds nothing.
    if (added) pending_.emplace_back();
    std::vector<PendingRef>& refs = pending_[at->second];
    refs.clear();
    // s and scope are kept by address, so they must not be locals of a caller.
    for (auto& d : reader.takeDeferred()) refs.push_back(PendingRef{std::move(d), &s, &scope});
  }

  void overrides(Object& root, const json& list, const Source& s, const std::string& p, const Scope& scope) {
    if (!list.is_array()) fail(s, p, "expected an array of overrides, found " + describeJsonValue(list));
    // Used for finding targets and gone when this returns. It must not be handed to fields, which
    // keeps the address of the scope it gets.
    Scope local;
    local.root = &root;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& oj = list[i];
      const std::string op = child(p, i);
      if (!oj.is_object()) fail(s, op, "expected an override {\"path\": ...}, found " + describeJsonValue(oj));
      allowKeys(oj, overrideKeys, s, op);
      auto pathIt = oj.find("path");
      if (pathIt == oj.end()) fail(s, op, "expected a \"path\" key, found none");
      const std::string path = value<std::string>(*pathIt, s, child(op, "path"));
      // An empty path names the instance's root. Entries run in list order, so when two set the
      // same value the later one stays.
      Object& target = resolve(local, path, s, child(op, "path"));
      properties(target, oj, s, op);
      auto typeIt = oj.find("component");
      // Without a component, the entry may set values of the object itself; fields or enabled
      // would then have no owner.
      if (typeIt == oj.end()) {
        if (oj.contains("fields") || oj.contains("enabled"))
          fail(s, op, "expected a \"component\" key saying whose fields to set, found none");
        continue;
      }
      const ComponentType& type = componentType(*typeIt, s, child(op, "component"));
      Component* c = componentOfType(target, type);
      if (!c)
        fail(s, child(op, "component"), "expected a " + type.name + " component on " + inQuotes(path) + ", found none");
      if (auto it = oj.find("enabled"); it != oj.end()) c->setEnabled(value<bool>(*it, s, child(op, "enabled")));
      // Values written here are the outer file's, so their references start where the outer file's do.
      if (auto it = oj.find("fields"); it != oj.end()) fields(*c, type, *it, s, child(op, "fields"), scope);
    }
  }

  // Turns the error text of findPath into an exception, so callers get an object or do not return.
  Object& resolve(const Scope& scope, const std::string& path, const Source& s, const std::string& p) const {
    std::string error;
    Object* o = findPath(scope, path, error);
    if (!o) fail(s, p, error);
    return *o;
  }

  void bindAll() {
    for (auto& refs : pending_)
      for (auto& r : refs) {
        // Uses the source and scope kept with the reference, so a path from a prefab starts at
        // that instance's root and its error names the prefab file.
        Object& target = resolve(*r.scope, r.deferred.path, *r.source, r.deferred.pointer);
        try {
          r.deferred.bind(target);
        } catch (const FieldError& e) {
          fail(*r.source, e.pointer().empty() ? r.deferred.pointer : e.pointer(), e.what());
        }
      }
  }

  fs::path content_;
  const ComponentRegistry& types_;
  std::map<std::string, json> docs_;
  std::deque<Source> sources_;  // deques: pending references keep pointers to these
  std::deque<Scope> scopes_;
  std::vector<std::string> building_;  // files being built, outermost first
  std::vector<std::vector<PendingRef>> pending_;  // per component field, in the order first read
  std::map<std::pair<const Component*, const FieldInfo*>, std::size_t> pendingIndex_;
  // Root objects of a scene, owned here until scene returns them; a prefab load leaves this empty.
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace

// Keeps a pointer to the registry, which must outlive the loader.
SceneLoader::SceneLoader(const ComponentRegistry& types, std::filesystem::path contentDir)
    : types_(&types), contentDir_(std::move(contentDir)) {}

// Holds the Load between prepare and build, so the files parsed in the first are found in its
// cache by the second.
struct PreparedScene {
  std::string file;
  Load load;
};

// Defined here because delete needs the complete type to run its destructor.
void PreparedSceneDeleter::operator()(PreparedScene* p) const { delete p; }

// Reports no bad file: what fails to read or parse is tried again in build, which throws the
// SceneLoadError. No Scene is involved at this stage.
PreparedScenePtr SceneLoader::prepare(const std::string& file) const {
  PreparedScenePtr prepared(new PreparedScene{file, Load(contentDir_, *types_)});
  prepared->load.prefetch(file);
  return prepared;
}

void SceneLoader::build(Scene& scene, PreparedScene& prepared) const {
  // The whole tree is built and bound before the first adopt, so an error in a file leaves the
  // scene as it was. A PreparedScene serves one build: its Load keeps the queued references after
  // the objects are handed over.
  std::vector<std::unique_ptr<Object>> roots = prepared.load.scene(prepared.file);
  for (auto& r : roots) scene.adopt(std::move(r));
}

void SceneLoader::loadScene(Scene& scene, const std::string& file) const { build(scene, *prepare(file)); }

std::unique_ptr<Object> SceneLoader::loadPrefab(const std::string& file) const { return Load(contentDir_, *types_).prefab(file); }

}  // namespace dw
