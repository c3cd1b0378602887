#pragma once
// A line or a paragraph of text in its rectangle: the level label, screen titles, tutorial hints.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scenefile/enum_names.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/ui/graphic.h"

namespace dw {
class Image;
class Texture;
}

namespace dw::ui {

enum class TextAlign { Left, Centre, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// Text drawn with a font from content/fonts, wrapped to its rectangle's width and placed in it by the
/// two alignments. With `fit` on, letters too big for the rectangle are drawn smaller until the text fits
/// it; with it off, text taller than the rectangle runs over its bottom (top and middle) or top (bottom).
/// The text is rendered once into a texture and drawn from it until the string, the font, the size on
/// screen or the wrap width changes; a colour other than white (a fade, say) recolours a copy of those
/// letters once per colour, which costs far less than rendering them again.
class Text : public Graphic {
 public:
  std::string text;                  ///< UTF-8; "\n" breaks a line
  std::string font = "DejaVuSans";   ///< file name in content/fonts, ".ttf" implied
  float size = 32;                   ///< height of a line's letters in reference pixels
  TextAlign align = TextAlign::Centre;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool wrap = true;                  ///< false: one line per "\n", however wide
  bool fit = true;                   ///< shrink the letters until the text fits the rectangle

  Text();
  ~Text() override;

  /// Size in pixels of the text as last rendered (drawn, or made ready as its scene became current);
  /// zero before.
  Vec2 drawnSize() const;

  static void describe(TypeBuilder<Text>& t);

 protected:
  void draw(const DrawContext& ctx) override;

 private:
  friend class Interface;
  /// Renders the letters into a texture for `ctx` unless they already are; the interface calls it for
  /// every text of a scene as the scene becomes current, so a screen that opens later draws at once.
  void prepare(const DrawContext& ctx);
  /// Renders `choice` as prepare() would render it as the text, and keeps it until the text is set to it
  /// (TextChoices): the interface calls it as the scene becomes current.
  void prepareChoice(const DrawContext& ctx, const std::string& choice);
  struct Key {
    std::string text, font;
    int pixels = 0, wrapWidth = 0, fitWidth = 0, fitHeight = 0;
    TextAlign align = TextAlign::Centre;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Key keyFor(const DrawContext& ctx, const std::string& s) const;
  /// The letters of `key` in white, shrunk until they fit when `fit` is on.
  std::shared_ptr<const dw::Image> render(const DrawContext& ctx, const Key& key) const;
  struct Ready {
    Key key;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<const dw::Image> letters;
  };
  Key drawn_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<const dw::Image> letters_;  // what texture_ holds, kept for recolouring
  std::vector<Ready> ready_;                  // choices rendered ahead, kept while the scene is current
  std::unique_ptr<Texture> tinted_;     // the letters in tintedAs_, drawn untinted
  Color tintedAs_;
};

}  // namespace dw::ui

namespace dw {
template <>
struct EnumNames<ui::TextAlign> {
  static constexpr EnumName<ui::TextAlign> values[] = {
      {"Left", ui::TextAlign::Left}, {"Centre", ui::TextAlign::Centre}, {"Right", ui::TextAlign::Right}};
};
template <>
struct EnumNames<ui::TextVerticalAlign> {
  static constexpr EnumName<ui::TextVerticalAlign> values[] = {{"Top", ui::TextVerticalAlign::Top},
                                                               {"Middle", ui::TextVerticalAlign::Middle},
                                                               {"Bottom", ui::TextVerticalAlign::Bottom}};
};
}  // namespace dw
