/*
 * Collects hero frames onto shared pages and describes each atlas by a manifest that points into
 * them. Call page first, then add for its clips, and write at the end. add draws or reuses a
 * picture and keeps just its sprite name; write saves the pages, reads their manifests back and
 * copies the entries under the atlases' own frame names.
 */
#include "HeroSheet.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "PemmoPainter.h"

namespace {

// Here w and h are in the rig's pixels; the scale at the top shrinks everything after it, props
// included.
void drawFrame(cairo_t* cr, const HeroFrame& f, int w, int h) {
    cairo_scale(cr, HeroBook::kScale, HeroBook::kScale);
    const double cx = w / 2.0;
    const double groundY = h - HeroBook::kGroundFromBottom;
    // Props stand on the ground line itself, without the lift, so a stool stays down while he
    // stands on it.
    if (f.behind) {
        cairo_save(cr);
        cairo_translate(cr, cx, groundY);
        f.behind(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    // The painter's ground line is at 288 of its 300-pixel frame.
    cairo_translate(cr, cx - PemmoPainter::kWidth / 2.0,
                    groundY - f.lift - (PemmoPainter::kGround + PemmoPainter::kHeadroom));
    PemmoPainter::draw(cr, f.pose);
    cairo_restore(cr);
    if (f.front) {
        cairo_save(cr);
        cairo_translate(cr, cx, groundY);
        f.front(cr);
        cairo_restore(cr);
    }
}

}  // namespace

void HeroBook::page(std::string name) {
    pages_.push_back({name, art::AtlasWriter(name, kPixelsPerUnit), {}});
}

void HeroBook::add(const HeroClip& clip) {
    // Clips go to the latest page only; an earlier page cannot be added to once a new one is
    // started.
    if (pages_.empty()) {
        throw std::logic_error("a hero clip needs a page");
    }
    Page& p = pages_.back();
    Atlas atlas{p.name, {}, false};
    // The pivot as a share of the height from the bottom: 150 / 300 = 0.5, but 150 / 400 = 0.375
    // on a taller canvas, the same 150 pixels up.
    const double pivotY = (kGroundFromBottom + kPivotAboveGround) / clip.height;
    for (const HeroFrame& f : clip.frames) {
        // Functions cannot be compared, so a frame with props is drawn anew each time.
        const bool plain = !f.behind && !f.front;
        std::string sprite;
        if (plain) {
            // Only this page is searched, because an atlas has a single texture. A frame drawn
            // earlier in this same clip is found too.
            for (const auto& [earlier, name] : p.drawn) {
                const HeroFrame& e = earlier.frames.front();
                if (earlier.width == clip.width && earlier.height == clip.height &&
                    e.pose == f.pose && e.lift == f.lift) {
                    sprite = name;
                    break;
                }
            }
        }
        if (sprite.empty()) {
            const int w = clip.width, h = clip.height;
            // Adding 0.5 rounds to the nearest pixel: 256 * 0.8 = 204.8 gives 205. The drawing
            // captures its own copy of the frame.
            p.writer.addFrame(
                static_cast<int>(w * kScale + 0.5), static_cast<int>(h * kScale + 0.5),
                [f, w, h](cairo_t* cr) { drawFrame(cr, f, w, h); }, 0.5, pivotY);
            // Must match the name in the page's manifest, since write looks the entry up by it and
            // at throws if it is absent.
            sprite = p.name + "_" + std::to_string(p.writer.frameCount());
            if (plain) {
                p.drawn.push_back({HeroClip{"", "", {f}, clip.width, clip.height}, sprite});
            }
        }
        atlas.sprites.push_back(sprite);
    }
    // Adding an atlas name again replaces its earlier frames.
    atlases_[clip.atlas] = atlas;
    order_.push_back(clip.atlas);
    if (!clip.mirror.empty()) {
        Atlas twin = atlas;
        twin.mirrored = true;
        atlases_[clip.mirror] = twin;
        order_.push_back(clip.mirror);
    }
}

void HeroBook::write(const std::filesystem::path& dir) const {
    std::map<std::string, nlohmann::ordered_json> entries;  // page sprite name -> entry
    for (const Page& p : pages_) {
        // The page has to be written before its manifest can be read back on the next lines.
        p.writer.write(dir);
        std::ifstream in(dir / (p.name + ".json"));
        const nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(in);
        for (const auto& s : manifest.at("sprites")) {
            entries[s.at("name").get<std::string>()] = s;
        }
    }
    for (const std::string& name : order_) {
        const Atlas& a = atlases_.at(name);
        nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
        // Frames P_1, P_2, P_1 list P_1 and P_2 once each, then three mirrored frames numbered 1
        // to 3, so each mirrorOf names a sprite in the same manifest.
        if (a.mirrored) {
            // The page's pictures under their own names, then each frame as their mirror image.
            std::vector<std::string> listed;
            for (const std::string& s : a.sprites) {
                if (std::find(listed.begin(), listed.end(), s) == listed.end()) {
                    listed.push_back(s);
                    sprites.push_back(entries.at(s));
                }
            }
            for (std::size_t k = 0; k < a.sprites.size(); ++k) {
                sprites.push_back(
                    {{"name", name + "_" + std::to_string(k + 1)}, {"mirrorOf", a.sprites[k]}});
            }
        } else {
            for (std::size_t k = 0; k < a.sprites.size(); ++k) {
                // A copy, so renaming it leaves the page's entry intact for other atlases that
                // share the picture.
                nlohmann::ordered_json e = entries.at(a.sprites[k]);
                e["name"] = name + "_" + std::to_string(k + 1);
                sprites.push_back(e);
            }
        }
        const nlohmann::ordered_json manifest = {{"name", name},
                                                 {"texture", a.page + ".png"},
                                                 {"pixelsPerUnit", kPixelsPerUnit},
                                                 {"sprites", sprites}};
        std::ofstream out(dir / (name + ".json"), std::ios::binary);
        out << manifest.dump() << '\n';
        if (!out) {
            throw std::runtime_error("cannot write manifest of " + name);
        }
    }
}
