#pragma once
// What a field codec works with while it reads one value from a scene file: where the value stands (for
// messages) and a queue for references, which can only be looked up once the whole file is built.

#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dw {

class ComponentRegistry;
class Object;

/// A field value of the wrong shape. The loader turns it into a SceneLoadError that names the file.
class FieldError : public std::runtime_error {
 public:
  /// `message` reads "expected ..., found ..."; `pointer` is the JSON pointer of the bad value in its file,
  /// or empty for "the field being read".
  explicit FieldError(const std::string& message, std::string pointer = {});
  const std::string& pointer() const { return pointer_; }

 private:
  std::string pointer_;
};

/// Handed to FieldInfo::read by the loader, one per field value. Codecs report bad values through fail()
/// and queue references through defer().
class FieldReader {
 public:
  /// A reference path waiting for the built tree.
  struct Deferred {
    std::string path;                   ///< the path as written in the file
    std::string pointer;                ///< JSON pointer of the value that holds the path
    std::function<void(Object&)> bind;  ///< gets the object the path names; may throw FieldError
  };

  /// `types`: the component classes of the load, which outlive the reader; `pointer`: JSON pointer of the
  /// value about to be read ("" for a value read on its own).
  explicit FieldReader(const ComponentRegistry& types, std::string pointer = {});

  /// The component classes a value may name.
  const ComponentRegistry& types() const { return *types_; }

  /// JSON pointer of the value being read now.
  const std::string& pointer() const { return pointer_; }
  /// Throws FieldError "expected <expected>, found <what `found` is>" at the current place.
  [[noreturn]] void fail(std::string_view expected, const nlohmann::json& found) const;
  /// Throws FieldError with a message of its own at the current place.
  [[noreturn]] void failWith(std::string message) const;

  /// Runs `read` with the current place moved to array element `index`.
  template <class Fn>
  void atIndex(std::size_t index, Fn&& read) {
    Step step(*this, jsonPointerChild(pointer_, index));
    read();
  }
  /// Runs `read` with the current place moved to object member `key`.
  template <class Fn>
  void atKey(std::string_view key, Fn&& read) {
    Step step(*this, jsonPointerChild(pointer_, key));
    read();
  }

  /// Queues `path` to be looked up once the whole load is built; `bind` then receives the object it names.
  /// What `bind` writes to must stay where it is until then: the loader drops the queue of a field that
  /// is read again (an override), so only the last read's references are bound.
  void defer(std::string path, std::function<void(Object&)> bind);
  /// Hands the queued references over (to the loader) and empties the queue.
  std::vector<Deferred> takeDeferred() { return std::exchange(deferred_, {}); }

  /// A JSON pointer one level below `parent`, escaping "~" and "/" in the key.
  static std::string jsonPointerChild(std::string_view parent, std::string_view key);
  static std::string jsonPointerChild(std::string_view parent, std::size_t index);

 private:
  // Moves the current place for one scope and puts it back on the way out, thrown or not.
  class Step {
   public:
    Step(FieldReader& reader, std::string next) : reader_(reader), saved_(std::move(reader.pointer_)) {
      reader_.pointer_ = std::move(next);
    }
    ~Step() { reader_.pointer_ = std::move(saved_); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    FieldReader& reader_;
    std::string saved_;
  };

  const ComponentRegistry* types_;
  std::string pointer_;
  std::vector<Deferred> deferred_;
};

/// A short description of a JSON value for messages: "a string (\"fast\")", "a number (2.5)", "null",
/// "an array of 3", "an object".
std::string describeJsonValue(const nlohmann::json& value);

}  // namespace dw
