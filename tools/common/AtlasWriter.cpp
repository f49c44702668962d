#include "AtlasWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace art {

namespace {

constexpr int kPadding = 4;  // transparent gutter so filtering never bleeds a neighbour in

struct Placement {
    int x = 0, y = 0;
};

}  // namespace

AtlasWriter::AtlasWriter(std::string name, int pixelsPerUnit)
    : name_(std::move(name)), pixelsPerUnit_(pixelsPerUnit) {
    if (name_.find('_') != std::string::npos) {
        throw std::invalid_argument("atlas names contain no '_': " + name_);
    }
}

void AtlasWriter::add(std::string spriteName, int w, int h, Draw draw, double pivotX,
                      double pivotY) {
    sprites_.push_back({std::move(spriteName), w, h, std::move(draw), pivotX, pivotY, -1});
}

void AtlasWriter::addFrame(int w, int h, Draw draw, double pivotX, double pivotY) {
    ++frames_;
    add(name_ + "_" + std::to_string(frames_), w, h, std::move(draw), pivotX, pivotY);
}

void AtlasWriter::alias(std::string spriteName, const std::string& existing) {
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i].name == existing) {
            Sprite s = sprites_[i];
            s.name = std::move(spriteName);
            s.aliasOf = sprites_[i].aliasOf >= 0 ? sprites_[i].aliasOf : static_cast<int>(i);
            s.draw = nullptr;
            sprites_.push_back(std::move(s));
            return;
        }
    }
    throw std::invalid_argument("no sprite to alias: " + existing);
}

void AtlasWriter::write(const std::filesystem::path& dir) const {
    if (sprites_.empty()) {
        throw std::runtime_error("atlas " + name_ + " has no sprites");
    }
    // Shelf packing in the order sprites were added keeps frames of an animation together and
    // the layout stable from bake to bake.
    long area = 0;
    int widest = 0;
    for (const auto& s : sprites_) {
        if (s.aliasOf < 0) {
            area += static_cast<long>(s.w + kPadding) * (s.h + kPadding);
            widest = std::max(widest, s.w + 2 * kPadding);
        }
    }
    int pageW = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.15))));
    pageW = (pageW + 3) / 4 * 4;

    std::vector<Placement> at(sprites_.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const auto& s = sprites_[i];
        if (s.aliasOf >= 0) {
            at[i] = at[static_cast<std::size_t>(s.aliasOf)];
            continue;
        }
        if (x + s.w + kPadding > pageW) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        at[i] = {x, y};
        x += s.w + kPadding;
        shelf = std::max(shelf, s.h);
    }
    const int pageH = y + shelf + kPadding;

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    cairo_t* cr = cairo_create(page);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const auto& s = sprites_[i];
        if (s.aliasOf < 0) {
            cairo_save(cr);
            cairo_rectangle(cr, at[i].x, at[i].y, s.w, s.h);
            cairo_clip(cr);
            cairo_translate(cr, at[i].x, at[i].y);
            s.draw(cr);
            cairo_restore(cr);
        }
        sprites.push_back({{"name", s.name},
                           {"x", at[i].x},
                           {"y", at[i].y},
                           {"w", s.w},
                           {"h", s.h},
                           {"pivotX", s.pivotX},
                           {"pivotY", s.pivotY}});
    }
    cairo_destroy(cr);
    cairo_surface_flush(page);

    std::filesystem::create_directories(dir);
    const auto png = dir / (name_ + ".png");
    // cairo's PNG writer un-premultiplies, which gives the straight alpha the game expects.
    const auto status = cairo_surface_write_to_png(page, png.c_str());
    cairo_surface_destroy(page);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + png.string());
    }
    const nlohmann::ordered_json manifest = {{"name", name_},
                                             {"texture", name_ + ".png"},
                                             {"pixelsPerUnit", pixelsPerUnit_},
                                             {"sprites", sprites}};
    std::ofstream out(dir / (name_ + ".json"), std::ios::binary);
    out << manifest.dump(2) << '\n';
    if (!out) {
        throw std::runtime_error("cannot write manifest of " + name_);
    }
}

}  // namespace art
