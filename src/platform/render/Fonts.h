#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/EngineModule.h"
#include "platform/render/Texture.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL_ttf's own opaque type

namespace platform {

class Engine;

// The interface font ("Andika" from the asset root, else DejaVu Sans) and text drawn with it
// into white textures that renderers tint with their colour.
class Fonts : public EngineModule {
public:
    explicit Fonts(Engine& engine);
    ~Fonts() override;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    static Fonts& of(Engine& engine);

    // Lines split at '\n'; null for empty text or when no font can be opened.
    std::shared_ptr<const Texture> text(const std::string& text, int pixelSize);
    // The family of the face text is drawn in ("Andika"); empty before any text was drawn or
    // when no font could be opened.
    const std::string& familyName() const { return family_; }

private:
    TTF_Font* font(int pixelSize);

    Engine* engine_;
    bool initialised_ = false;
    bool warned_ = false;
    std::string family_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, std::shared_ptr<const Texture>> cache_;
};

}  // namespace platform
