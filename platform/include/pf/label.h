// Single-line text labels in a TTF font, drawn at a point size and colour. Their size is in
// design units; the text is rasterised at the view's pixels (sharp on a large or dense screen).
#pragma once

#include <string>

#include "pf/sprite.h"

namespace pf {

class Label : public Node {
public:
    // fontFile is a path in the assets folder ("fonts/Marker Felt.ttf"). A missing or broken
    // font is logged once ("missing font: NAME") and the label shows nothing (size 0).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float pointSize);
    const char* typeName() const override { return "Label"; }
    std::string pictureName() const override { return font_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return color_; }
    float getPointSize() const { return size_; }

    void draw(Renderer& r, const Affine& nodeToWorld, float opacity) override;

    // The pixels a design unit at which the text is rasterised for a view of `pixelScale`.
    static float rasterScaleFor(float pixelScale);

private:
    void rebuild();
    float rasterScale_ = 1.f;
    std::string text_;
    std::string font_;
    float size_ = 12.f;
    Color4B color_{255, 255, 255, 255};
    TexturePtr texture_;
};

}  // namespace pf
