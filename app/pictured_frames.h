#pragma once
// A headless tool run draws only the frames its screenshots picture: nobody sees the others, and drawing
// is most of a headless frame's time.

namespace dw {
class Engine;
class RenderSystem;
class ScriptPlayer;

/// From the next frame on, `render` draws only each screenshot's frame of `player` and the two frames
/// before it (a still piece is painted from a stamp from its second frame on, so the pictured frame looks
/// exactly as it would in a run that draws them all). Both must outlive the engine's frames.
void drawOnlyPicturedFrames(Engine& engine, RenderSystem& render, const ScriptPlayer& player);

}  // namespace dw
