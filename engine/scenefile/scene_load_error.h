#pragma once
// The one error a bad scene, stage or prefab file produces.

#include <stdexcept>
#include <string>

namespace dw {

/// Thrown by SceneLoader for anything wrong with a file. what() is one line:
///   prefabs/pin.json at /object/components/0/fields/speed: expected a number, found a string ("fast")
///       (included from scenes/game.json at /objects/2)
/// (without the line break).
class SceneLoadError : public std::runtime_error {
 public:
  /// `file`: content-relative name of the file at fault; `pointer`: JSON pointer of the bad value ("" when
  /// the fault is not at one value, e.g. a syntax error); `detail`: what was expected and what was found.
  SceneLoadError(std::string file, std::string pointer, std::string detail);

  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string file_;
  std::string pointer_;
  std::string detail_;
};

}  // namespace dw
