#pragma once

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/Image.h"
#include "platform/tween/Tweens.h"

namespace platform {

// Tweens of the drawing and sound targets the game fades and slides: sprite renderers,
// interface graphics (images, texts), materials and audio sources. Each dies with its target.
class TweenTargets {
public:
    static TweenHandle<ValueTween<Color>> color(SpriteRenderer& r, Color to, float seconds) {
        return Tweens::valueOf(r, &SpriteRenderer::color, &SpriteRenderer::setColor, to, seconds);
    }
    static TweenHandle<ValueTween<float>> fade(SpriteRenderer& r, float alpha, float seconds) {
        return Tweens::alphaOf(r, &SpriteRenderer::color, &SpriteRenderer::setColor, alpha,
                               seconds);
    }
    static TweenHandle<ValueTween<Color>> color(Graphic& g, Color to, float seconds) {
        return Tweens::valueOf(g, &Graphic::color, &Graphic::setColor, to, seconds);
    }
    static TweenHandle<ValueTween<float>> fade(Graphic& g, float alpha, float seconds) {
        return Tweens::alphaOf(g, &Graphic::color, &Graphic::setColor, alpha, seconds);
    }
    static TweenHandle<ValueTween<float>> fillAmount(Image& image, float to, float seconds) {
        return Tweens::valueOf(image, &Image::fillAmount, &Image::setFillAmount, to, seconds);
    }
    static TweenHandle<ValueTween<float>> volume(AudioSource& source, float to, float seconds) {
        return Tweens::valueOf(source, &AudioSource::volume, &AudioSource::setVolume, to, seconds);
    }

    // A material's colour or one of its named floats ("_FlashAmount"); the material is shared,
    // so the tween lives as long as `owner`, the component that draws with it.
    static TweenHandle<ValueTween<Color>> materialColor(Component& owner,
                                                        std::shared_ptr<Material> material,
                                                        Color to, float seconds) {
        return Tweens::value<Color>(
            owner.engine(), owner, [material] { return material->color; },
            [material](const Color& c) { material->color = c; }, to, seconds);
    }
    static TweenHandle<ValueTween<float>> materialFloat(Component& owner,
                                                        std::shared_ptr<Material> material,
                                                        std::string name, float to, float seconds) {
        return Tweens::value<float>(
            owner.engine(), owner, [material, name] { return material->getFloat(name); },
            [material, name](const float& v) { material->setFloat(name, v); }, to, seconds);
    }
};

}  // namespace platform
