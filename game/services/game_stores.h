#pragma once
// Where game components find the program's two preferences stores. The program owns one PrefsDatabase
// and hands its stores over once, before the first scene is loaded; components read them from here
// instead of each opening the file.

#include "engine/prefs/prefs_database.h"
#include "engine/scene/extensions.h"

namespace dw {
class Engine;
}

namespace dw::game {

/// The engine's view of the saved-state stores, made empty on first use. The stores must outlive every
/// component that reads them: the program declares its PrefsDatabase before its Engine.
class GameStores : public dw::Extension {
 public:
  static GameStores& of(dw::Engine& engine);

  /// Points at both stores of `database`; called once by the program (and by tests).
  void set(dw::PrefsDatabase& database) { set(database.plain(), database.scrambled()); }
  void set(dw::PlainPrefs& plain, dw::ScrambledPrefs& scrambled) {
    plain_ = &plain;
    scrambled_ = &scrambled;
  }

  /// The plain store, or null when the program has not set the stores.
  dw::PlainPrefs* plain() const { return plain_; }
  /// The scrambled store, or null when the program has not set the stores.
  dw::ScrambledPrefs* scrambled() const { return scrambled_; }

 private:
  dw::PlainPrefs* plain_ = nullptr;
  dw::ScrambledPrefs* scrambled_ = nullptr;
};

}  // namespace dw::game
