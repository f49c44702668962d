#include "HeroSheet.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "PemmoPainter.h"

void HeroSheet::addFrames(art::AtlasWriter& atlas, const HeroClip& clip) {
    const int w = clip.width, h = clip.height;
    const double groundY = h - kGroundFromBottom;
    const double pivotY = (kGroundFromBottom + kPivotAboveGround) / h;
    for (const HeroFrame& f : clip.frames) {
        atlas.addFrame(
            w, h,
            [f, w, groundY](cairo_t* cr) {
                const double cx = w / 2.0;
                if (f.behind) {
                    cairo_save(cr);
                    cairo_translate(cr, cx, groundY);
                    f.behind(cr);
                    cairo_restore(cr);
                }
                cairo_save(cr);
                // The painter's ground line is at 288 of its 300-pixel frame.
                cairo_translate(
                    cr, cx - PemmoPainter::kWidth / 2.0,
                    groundY - f.lift - (PemmoPainter::kGround + PemmoPainter::kHeadroom));
                PemmoPainter::draw(cr, f.pose);
                cairo_restore(cr);
                if (f.front) {
                    cairo_save(cr);
                    cairo_translate(cr, cx, groundY);
                    f.front(cr);
                    cairo_restore(cr);
                }
            },
            0.5, pivotY);
    }
}

void HeroSheet::write(const HeroClip& clip, const std::filesystem::path& dir) {
    art::AtlasWriter atlas(clip.atlas);
    addFrames(atlas, clip);
    atlas.write(dir);
    if (!clip.mirror.empty()) {
        writeMirrorManifest(dir, clip.atlas, clip.mirror);
    }
}

void HeroSheet::writeMirrorManifest(const std::filesystem::path& dir, const std::string& atlas,
                                    const std::string& mirror) {
    std::ifstream in(dir / (atlas + ".json"));
    const nlohmann::ordered_json source = nlohmann::ordered_json::parse(in);
    nlohmann::ordered_json sprites = source.at("sprites");
    int n = 0;
    for (const auto& s : source.at("sprites")) {
        const std::string name = s.at("name").get<std::string>();
        if (name == atlas + "_" + std::to_string(n + 1)) {
            ++n;
            sprites.push_back({{"name", mirror + "_" + std::to_string(n)}, {"mirrorOf", name}});
        }
    }
    const nlohmann::ordered_json manifest = {{"name", mirror},
                                             {"texture", source.at("texture")},
                                             {"pixelsPerUnit", source.at("pixelsPerUnit")},
                                             {"sprites", sprites}};
    std::ofstream out(dir / (mirror + ".json"), std::ios::binary);
    out << manifest.dump(2) << '\n';
    if (!out) {
        throw std::runtime_error("cannot write manifest of " + mirror);
    }
}
