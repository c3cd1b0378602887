/*
 * Gives the scene file tests their component types, a journal of created handlers and a temporary
 * folder of content. Set-up registers the types with the test's engine, empties the journal and
 * points the loader at a new folder; tests then write files there and load them. The journal is
 * shared by the whole program, so its entries outlive the engine that caused them until something
 * clears it.
 */
#include "tests/engine/scenefile/scenefile_test_support.h"

#include <stdlib.h>

#include <fstream>

#include "engine/scenefile/type_builder.h"

namespace dw::test {

std::vector<std::string>& createdJournal() {
  static std::vector<std::string> journal;
  return journal;
}

// The names given here are the keys that content files use under "fields".
void Sampler::describe(TypeBuilder<Sampler>& t) {
  t.field("flag", &Sampler::flag);
  t.field("count", &Sampler::count);
  t.field("speed", &Sampler::speed);
  t.field("weight", &Sampler::weight);
  t.field("label", &Sampler::label);
  t.field("v2", &Sampler::v2);
  t.field("v3", &Sampler::v3);
  t.field("v4", &Sampler::v4);
  t.field("turn", &Sampler::turn);
  t.field("tint", &Sampler::tint);
  t.field("mood", &Sampler::mood);
  t.field("steps", &Sampler::steps);
  t.field("switches", &Sampler::switches);
  t.field("points", &Sampler::points);
}

void Beacon::describe(TypeBuilder<Beacon>& t) {
  t.field("label", &Beacon::label);
  t.handler("OnPress", &Beacon::OnPress);
}

void Linker::describe(TypeBuilder<Linker>& t) {
  t.field("label", &Linker::label);
  t.field("target", &Linker::target);
  t.field("beacon", &Linker::beacon);
  t.field("stops", &Linker::stops);
  t.field("onPress", &Linker::onPress);
}

void Linker::onCreated() {
  // An unbound target is journalled as "none", so binding too late shows up as a wrong entry and
  // not as a null access.
  createdJournal().push_back(label + " target=" + (target ? target->name() : std::string("none")));
}

void registerTestComponents(ComponentRegistry& types) {
  registerComponent<Sampler>(types, "Sampler");
  registerComponent<Beacon>(types, "Beacon");
  registerComponent<Linker>(types, "Linker");
}

void SceneFileTest::SetUp() {
  registerTestComponents(engine.components());
  createdJournal().clear();
  std::string tmpl = (std::filesystem::temp_directory_path() / "dw_scenefile_XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and dir can only be
  // set afterwards.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  dir = tmpl;
  // The loader made with the fixture has an empty path, as the folder did not exist yet.
  loader = SceneLoader(engine.components(), dir);
}

void SceneFileTest::TearDown() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing out of the tear-down.
  std::filesystem::remove_all(dir, ec);
}

void SceneFileTest::write(const std::string& name, std::string_view text) {
  const std::filesystem::path file = dir / name;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is written out before a
  // load. Binary mode keeps line breaks as given.
  std::ofstream(file, std::ios::binary) << text;
}

std::string SceneFileTest::loadError(const std::string& file) {
  try {
    loader.loadScene(scene, file);
  } catch (const SceneLoadError& e) {
    return e.what();
  }
  ADD_FAILURE() << file << " loaded without an error";
  return {};
}

Object& at(Object& root, std::string_view path) {
  Object* o = &root;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    Object* next = o->findChild(name);
    if (!next) {
      ADD_FAILURE() << "no child \"" << name << "\" under \"" << o->name() << "\"";
      // A reference must be returned, so the last object reached stands in and the test goes on,
      // already marked as failed.
      return *o;
    }
    o = next;
    // "Stage 1/Pin 2" leaves "Pin 2"; with no slash left the path becomes empty and the loop ends.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return *o;
}

}  // namespace dw::test
