/*
 * Turns JSON values from scene files into field values, one codec per type, and moves references
 * over to a copied object tree. Each codec checks the shape of the value and throws a FieldError
 * when it does not fit. Plain values are written at once. References take two steps: reading
 * checks the path and queues it with defer, and the lambda queued with it writes the field later,
 * when the target object exists. remap works on finished references and leaves those to objects
 * outside the copy as they are.
 */
#include "engine/scenefile/field_codec.h"

#include <climits>
#include <cmath>
#include <limits>

namespace dw {

namespace {

using json = nlohmann::json;

double number(const json& value, FieldReader& reader) {
  if (!value.is_number()) reader.fail("a number", value);
  return value.get<double>();
}

// 1e39 turns into infinity as a float and is refused; 1e-50 turns into 0 and passes.
float floatNumber(const json& value, FieldReader& reader) {
  const double d = number(value, reader);
  const float f = static_cast<float>(d);
  if (!std::isfinite(f)) reader.fail("a number within float range", value);
  return f;
}

// Reads an array of exactly N numbers into out[0..N).
template <std::size_t N>
void floats(float (&out)[N], const json& value, FieldReader& reader, const char* expected) {
  // The size is checked before the elements are indexed, since indexing a const JSON array past
  // its end is undefined. atIndex makes the message for a bad element point at that element, not
  // at the array.
  if (!value.is_array() || value.size() != N) reader.fail(expected, value);
  for (std::size_t i = 0; i < N; ++i) reader.atIndex(i, [&] { out[i] = floatNumber(value[i], reader); });
}

// A fault in member `key` of the value being read.
[[noreturn]] void failAtKey(const FieldReader& reader, std::string_view key, const std::string& message) {
  throw FieldError(message, FieldReader::jsonPointerChild(reader.pointer(), key));
}

// Keys of a reference object other than the ones it may have are typos.
void onlyKeys(const json& value, FieldReader& reader, std::initializer_list<std::string_view> allowed,
              const char* allowedText) {
  for (auto it = value.begin(); it != value.end(); ++it) {
    bool ok = false;
    for (auto a : allowed) ok = ok || it.key() == a;
    if (!ok) failAtKey(reader, it.key(), "unknown key: expected " + std::string(allowedText) + ", found \"" + it.key() + "\"");
  }
}

// The result points into `value`, so it lives as long as the JSON document does. A missing key is
// blamed on the object, a value of the wrong type on the key itself.
const std::string& stringMember(const json& value, const char* key, FieldReader& reader, const char* expected) {
  auto it = value.find(key);
  if (it == value.end()) reader.failWith(std::string("expected a \"") + key + "\" key, found none");
  if (!it->is_string()) failAtKey(reader, key, "expected " + std::string(expected) + ", found " + describeJsonValue(*it));
  return it->get_ref<const std::string&>();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr const char* colorForms = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] with channels 0..1";

}  // namespace

void FieldCodec<bool>::read(bool& out, const json& value, FieldReader& reader) {
  if (!value.is_boolean()) reader.fail("true or false", value);
  out = value.get<bool>();
}

void FieldCodec<int>::read(int& out, const json& value, FieldReader& reader) {
  if (!value.is_number_integer()) reader.fail("an integer", value);
  // The parser stores integers without a minus sign as unsigned, so those are compared as
  // unsigned: read as signed, 18446744073709551615 would become -1 and pass.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                           : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
  if (!inRange)
    reader.failWith("integer out of range: expected an integer from " + std::to_string(INT_MIN) + " to " +
                    std::to_string(INT_MAX) + ", found " + value.dump());
  out = static_cast<int>(value.get<std::int64_t>());
}

void FieldCodec<float>::read(float& out, const json& value, FieldReader& reader) { out = floatNumber(value, reader); }

void FieldCodec<double>::read(double& out, const json& value, FieldReader& reader) { out = number(value, reader); }

void FieldCodec<std::string>::read(std::string& out, const json& value, FieldReader& reader) {
  if (!value.is_string()) reader.fail("a string", value);
  out = value.get<std::string>();
}

// Fills a local array first, so `out` keeps its old value when an element is bad; Vec3, Vec4, Quat
// and Color do the same.
void FieldCodec<Vec2>::read(Vec2& out, const json& value, FieldReader& reader) {
  float v[2];
  floats(v, value, reader, "an array of 2 numbers");
  out = Vec2(v[0], v[1]);
}

void FieldCodec<Vec3>::read(Vec3& out, const json& value, FieldReader& reader) {
  float v[3];
  floats(v, value, reader, "an array of 3 numbers");
  out = Vec3(v[0], v[1], v[2]);
}

void FieldCodec<Vec4>::read(Vec4& out, const json& value, FieldReader& reader) {
  float v[4];
  floats(v, value, reader, "an array of 4 numbers");
  out = Vec4(v[0], v[1], v[2], v[3]);
}

void FieldCodec<Quat>::read(Quat& out, const json& value, FieldReader& reader) {
  float v[3];
  floats(v, value, reader, "an array of 3 Euler angles in degrees");
  out = quatFromEuler(Vec3(v[0], v[1], v[2]));
}

void FieldCodec<Color>::read(Color& out, const json& value, FieldReader& reader) {
  float ch[4] = {0, 0, 0, 1};
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') reader.fail(colorForms, value);
    // i steps over the digit pairs after the #: 0, 2, 4 for seven characters, and 6 as well for
    // nine, giving channel i / 2. In "#FF8000" the pair 80 is 8 * 16 + 0 = 128, so green becomes
    // 128 / 255, about 0.502.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) reader.fail(colorForms, value);
      ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
  } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    for (std::size_t i = 0; i < value.size(); ++i)
      reader.atIndex(i, [&] {
        const float c = floatNumber(value[i], reader);
        if (c < 0 || c > 1) reader.fail("a channel from 0 to 1", value[i]);
        ch[i] = c;
      });
  } else {
    reader.fail(colorForms, value);
  }
  out = Color{ch[0], ch[1], ch[2], ch[3]};
}

namespace scenefile_detail {

const std::string* readRefPath(const json& value, FieldReader& reader) {
  if (value.is_null()) return nullptr;
  if (!value.is_object()) reader.fail("a reference {\"ref\": \"path\"} or null", value);
  // Runs before the lookup, so {"reff": "a"} is reported as an unknown key and not as a missing
  // one.
  onlyKeys(value, reader, {"ref"}, "\"ref\"");
  return &stringMember(value, "ref", reader, "a path string");
}

// Null covers both an empty reference and a component outside the copy; the remap functions then
// leave the field unchanged.
Component* remappedComponent(const Component* original, const RefRemap& remap) {
  if (!original) return nullptr;
  auto it = remap.components.find(original);
  return it == remap.components.end() ? nullptr : it->second;
}

std::string missingComponent(const ComponentRegistry& types, std::type_index type, const std::string& path) {
  const ComponentType* t = types.find(type);
  const std::string name = t ? t->name : std::string("matching");
  return "expected a " + name + " component on \"" + path + "\", found none";
}

}  // namespace scenefile_detail

void FieldCodec<Ref<Object>>::read(Ref<Object>& out, const json& value, FieldReader& reader) {
  out = nullptr;
  const std::string* path = scenefile_detail::readRefPath(value, reader);
  if (!path) return;
  // The lambda writes through a reference to the field, so the field must not move or die before
  // the queue is bound.
  reader.defer(*path, [&out](Object& target) { out = target.ref(); });
}

void FieldCodec<Ref<Object>>::remap(Ref<Object>& value, const RefRemap& remap) {
  if (Object* o = value.get()) {
    auto it = remap.objects.find(o);
    if (it != remap.objects.end()) value = it->second->ref();
  }
}

void FieldCodec<HandlerBinding>::read(HandlerBinding& out, const json& value, FieldReader& reader) {
  out = HandlerBinding{};
  if (value.is_null()) return;
  if (!value.is_object())
    reader.fail("a binding {\"ref\": \"path\", \"component\": \"Type\", \"handler\": \"Name\"} or null", value);
  onlyKeys(value, reader, {"ref", "component", "handler"}, "one of ref, component, handler");
  const std::string& path = stringMember(value, "ref", reader, "a path string");
  const std::string& typeName = stringMember(value, "component", reader, "a component type name");
  const std::string& handlerName = stringMember(value, "handler", reader, "a handler name");

  // The type and the handler are looked up now, so a misspelt name fails while reading; the object
  // and its component have to wait for the built tree.
  const ComponentType* type = reader.types().find(typeName);
  if (!type) failAtKey(reader, "component", "unknown component type: expected a registered type name, found \"" + typeName + "\"");
  const HandlerInfo* handler = type->handler(handlerName);
  if (!handler) {
    std::string names;
    for (auto& h : type->handlers) names += (names.empty() ? "" : ", ") + h.name;
    failAtKey(reader, "handler",
              "unknown handler: expected a handler of " + type->name + " (" +
                  (names.empty() ? std::string("it has none") : names) + "), found \"" + handlerName + "\"");
  }
  // The path is copied for the error message, as the string in the JSON is only borrowed; type,
  // handler and types stay plain pointers, so the registry has to outlive the queue.
  reader.defer(path, [&out, type, handler, path, types = &reader.types()](Object& target) {
    // Needs the exact dynamic type: a component of a class derived from it is passed over. The
    // first match in component order wins.
    for (auto& c : target.components())
      if (std::type_index(typeid(*c)) == type->type) {
        out.target = c->baseRef();
        out.handler = handler;
        return;
      }
    // Thrown without a pointer; the loader then fills in the place where the reference was
    // written.
    throw FieldError(scenefile_detail::missingComponent(*types, type->type, path));
  });
}

void FieldCodec<HandlerBinding>::remap(HandlerBinding& value, const RefRemap& remap) {
  if (Component* copy = scenefile_detail::remappedComponent(value.target.get(), remap)) value.target = copy->baseRef();
}

}  // namespace dw
