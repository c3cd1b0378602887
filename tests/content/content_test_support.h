#pragma once
// Shared by the tests that load the game's content files.

namespace content_test {

/// Registers every component the game's scene, stage and prefab files name, once per test program.
void registerEverything();

}  // namespace content_test
