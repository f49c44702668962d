/*
 * Collects sprites as drawing callbacks and bakes several atlases onto one shared page. bakePage
 * reads the arguments and turns exceptions into an exit code; bake lets the caller fill one Frames
 * per atlas, measures and sorts the drawn sprites, has AtlasWriter write the page and its combined
 * manifest, then splits that manifest by atlas. Callbacks run more than once, for measuring and
 * for the page, so they have to draw the same thing each time.
 */
#include "ChasePages.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "AtlasWriter.h"

namespace chase_art {

void Frames::addFrame(int w, int h, Draw draw, double pivotX, double pivotY) {
    // Counts up before use, so the first frame is 1. Sprites given to add() by name leave the
    // counter alone.
    add(atlas_ + "_" + std::to_string(++frames_), w, h, std::move(draw), pivotX, pivotY);
}

void Frames::add(std::string name, int w, int h, Draw draw, double pivotX, double pivotY) {
    // The empty last field marks a sprite with pixels of its own.
    sprites_.push_back({std::move(name), w, h, std::move(draw), pivotX, pivotY, {}});
}

void Frames::aliasFrame(int existingFrame) {
    // Carries no size and no callback, so code that draws has to skip sprites whose aliasOf is
    // set.
    Sprite alias;
    alias.name = atlas_ + "_" + std::to_string(++frames_);
    alias.aliasOf = atlas_ + "_" + std::to_string(existingFrame);
    sprites_.push_back(std::move(alias));
}

namespace {

// The height of the sprite's visible rows, drawn once to find out.
int visibleHeight(const Frames::Sprite& s) {
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w, s.h);
    cairo_t* cr = cairo_create(canvas);
    s.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(canvas);
    const unsigned char* data = cairo_image_surface_get_data(canvas);
    const int stride = cairo_image_surface_get_stride(canvas);
    int top = -1, bottom = -1;
    for (int y = 0; y < s.h; ++y) {
        // The stride may be wider than the pixels of a row, so rows are found through it. ARGB32
        // keeps alpha in the top 8 bits of a native 32-bit word.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < s.w; ++x) {
            if ((row[x] >> 24) > 0) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    cairo_surface_destroy(canvas);
    // Both ends count: visible rows 10 to 40 give 31. A blank sprite gives 0.
    return top < 0 ? 0 : bottom - top + 1;
}

void bake(const std::filesystem::path& out, const std::string& page,
          const std::vector<std::string>& atlases, const DrawAtlas& draw, int pixelsPerUnit) {
    std::vector<Frames> all;
    struct Entry {
        const Frames::Sprite* sprite;
        int height;
        std::size_t order;
    };
    std::vector<Entry> entries;
    for (const std::string& atlas : atlases) {
        all.emplace_back(atlas);
        draw(atlas, all.back());
    }
    for (const Frames& frames : all) {
        for (const Frames::Sprite& s : frames.sprites()) {
            if (s.aliasOf.empty()) {
                // Keeps pointers into `all`, which is safe to do once the loop above has ended:
                // adding another atlas could move the sprites.
                entries.push_back({&s, visibleHeight(s), entries.size()});
            }
        }
    }
    // Shelves of like heights leave the smallest gaps.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.height > b.height; });
    art::AtlasWriter writer(page, pixelsPerUnit);
    for (const Entry& e : entries) {
        const Frames::Sprite& s = *e.sprite;
        writer.add(s.name, s.w, s.h, s.draw, s.pivotX, s.pivotY);
    }
    // Aliases wait until the drawn sprites have been added, so their targets are already known to
    // the writer.
    for (const Frames& frames : all) {
        for (const Frames::Sprite& s : frames.sprites()) {
            if (!s.aliasOf.empty()) {
                writer.alias(s.name, s.aliasOf);
            }
        }
    }
    const std::filesystem::path scratch = out / ("." + page + ".parts");
    writer.write(scratch);
    std::filesystem::create_directories(out);
    std::filesystem::copy_file(scratch / (page + ".png"), out / (page + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
    nlohmann::ordered_json combined;
    // The temporary stream closes at the end of this statement, before the folder is removed.
    std::ifstream(scratch / (page + ".json")) >> combined;
    std::filesystem::remove_all(scratch);

    // One manifest per atlas, its sprites in the order it drew them, all on the shared page.
    for (const Frames& frames : all) {
        nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
        for (const Frames::Sprite& s : frames.sprites()) {
            // Matches by name alone and takes the first hit, so sprite names must differ across
            // the atlases of a page.
            for (const auto& entry : combined.at("sprites")) {
                if (entry.at("name") == s.name) {
                    sprites.push_back(entry);
                    break;
                }
            }
        }
        const nlohmann::ordered_json manifest = {{"name", frames.atlas()},
                                                 {"texture", page + ".png"},
                                                 {"pixelsPerUnit", combined.at("pixelsPerUnit")},
                                                 {"sprites", sprites}};
        std::ofstream file(out / (frames.atlas() + ".json"), std::ios::binary);
        file << manifest.dump() << '\n';
        // Also catches a file that could not be opened, since writing to it leaves the stream
        // failed.
        if (!file) {
            throw std::runtime_error("cannot write the manifest of " + frames.atlas());
        }
    }
}

}  // namespace

int bakePage(int argc, char** argv, const DrawAtlas& draw, int pixelsPerUnit) {
    // Needs the program name, folder, page and at least one atlas. Exit code 2 means wrong usage,
    // 1 a failed bake.
    if (argc < 4) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_DIR PAGE ATLAS...\n";
        return 2;
    }
    try {
        bake(argv[1], argv[2], std::vector<std::string>(argv + 3, argv + argc), draw,
             pixelsPerUnit);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace chase_art
