/*
 * Each test builds a small scene, or a bare draw list in the last case, and checks the result as
 * numbers instead of comparing pictures. Most add one component to an object, advance the engine
 * with scene.frame() and read the returned draw list: triangle counts per label, or the vertices
 * reached through the index list. Expected positions follow from the scene's scale of 100 pixels a
 * unit around (400, 300). Since a call to frame() also moves time on, the particle and trail tests
 * count their calls as seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderScene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"

using namespace platform;

namespace {

// Sums over every item with the label, because one object may be drawn as several items, such as
// one per submesh. The result is 0 both when no item has the label and when the items are empty.
std::size_t triangles(const DrawList& list, const std::string& label) {
    std::size_t n = 0;
    for (const DrawItem& item : list.items()) {
        if (item.label == label) {
            n += item.indexCount / 3;
        }
    }
    return n;
}

}  // namespace

TEST(RenderFeaturesTest, MeshSubmeshesDrawWithTheirOwnMaterials) {
    RenderScene scene;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->setTriangles({0, 1, 2}, 0);
    // With four vertices the valid indices are 0 to 3, so 9 must drop its whole triangle. That
    // leaves 3 of the 6 indices, which the second item's count checks below.
    mesh->setTriangles({0, 2, 3, 0, 1, 9}, 1);  // the second triangle points past the vertices
    SceneObject& road = scene.engine.createObject("road");
    auto& renderer = road.addComponent<MeshRenderer>();
    renderer.setMesh(mesh);
    auto solid = std::make_shared<Material>();
    solid->color = {1, 0, 0, 1};
    auto dashed = std::make_shared<Material>();
    dashed->color = {1, 1, 1, 0.6f};
    renderer.setMaterials({solid, dashed});

    const DrawList& list = scene.frame();
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.items()[0].indexCount, 3u);
    EXPECT_EQ(list.items()[1].indexCount, 3u);
    EXPECT_EQ(list.vertices()[list.indices()[0]].color, Color(1, 0, 0, 1));
    // The first submesh takes index slots 0 to 2, so slot 3 is the first corner of the second one.
    EXPECT_EQ(list.vertices()[list.indices()[3]].color, Color(1, 1, 1, 0.6f));
    // Vertex (1, 1) lands one unit right of and above the centre; its v is flipped for drawing.
    EXPECT_NEAR(list.vertices()[list.indices()[2]].position.x, 500.0f, 1e-3f);
    // Screen y grows downwards: 300 - 1 × 100 = 200.
    EXPECT_NEAR(list.vertices()[list.indices()[2]].position.y, 200.0f, 1e-3f);
    EXPECT_EQ(list.vertices()[list.indices()[2]].uv, Vec2(1, 0));
    // A tween on the shared material shows in the next frame.
    solid->color = solid->color.withAlpha(0.0f);
    // At alpha 0 the first submesh drops out, which leaves the single valid triangle of the
    // second.
    EXPECT_EQ(triangles(scene.frame(), "road"), 1u);
}

TEST(RenderFeaturesTest, TextureCoordinatesPastOneRepeatTheTexture) {
    RenderScene scene;
    auto mesh = std::make_shared<Mesh>();
    // A 3 × 1 unit strip whose u runs 0..2.5: two and a half repeats along it.
    mesh->vertices = {{-1.5f, 0, 0}, {1.5f, 0, 0}, {1.5f, 1, 0}, {-1.5f, 1, 0}};
    mesh->uvs = {{0, 0}, {2.5f, 0}, {2.5f, 1}, {0, 1}};
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    SceneObject& dashes = scene.engine.createObject("dashes");
    auto& renderer = dashes.addComponent<MeshRenderer>();
    renderer.setMesh(mesh);
    renderer.material().texture = std::make_shared<Texture>(4, 4);
    const DrawList& list = scene.frame();
    float area = 0.0f;
    for (std::size_t i = 0; i < list.indices().size(); i += 3) {
        const Vertex& a = list.vertices()[list.indices()[i]];
        const Vertex& b = list.vertices()[list.indices()[i + 1]];
        const Vertex& c = list.vertices()[list.indices()[i + 2]];
        for (const Vertex* v : {&a, &b, &c}) {
            EXPECT_GE(v->uv.x, -1e-4f);
            EXPECT_LE(v->uv.x, 1.0f + 1e-4f);
            // Where u is 0 after the cut, the strip is at a whole repeat: x = 250 + 120 k pixels.
            if (std::abs(v->uv.x) < 1e-4f) {
                // The strip is 300 pixels wide from x = 250 and holds 2.5 repeats, so one repeat
                // is 300 / 2.5 = 120 pixels. Cuts at 250, 370 and 490 give k = 0, 1 and 2.
                const float k = (v->position.x - 250.0f) / 120.0f;
                EXPECT_NEAR(k, std::round(k), 1e-3f);
            }
        }
        // Half the absolute cross product is a triangle's area whichever way it winds, so a piece
        // lost or drawn twice would change the sum.
        area += std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                         (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
                0.5f;
    }
    EXPECT_NEAR(area, 300.0f * 100.0f, 1.0f);  // the same strip, in pieces
    // The columns 0..1, 1..2 and 2..2.5 need at least two triangles each, 3 × 2 = 6.
    EXPECT_GE(list.triangleCount(), 6u);
}

TEST(RenderFeaturesTest, ParticlesBurstOnActivationAndAreLiveUntilTheyDie) {
    RenderScene scene;
    SceneObject& effect = scene.engine.createObject("effect");
    SceneObject& sparkle = scene.engine.createObject("sparkle", &effect);
    // Inactive while it is set up, so that the bursts and times below are in place before
    // activation starts the effect.
    sparkle.setActive(false);
    auto& particles = sparkle.addComponent<ParticleSystem>();
    particles.bursts = {{0.0f, 12}, {0.5f, 5}};
    particles.lifetime = 1.0f;
    particles.duration = 0.6f;
    EXPECT_FALSE(ParticleSystem::hasLiveParticles(effect));

    sparkle.setActive(true);  // plays on activation
    // The burst at time 0 is there as soon as the object is activated, before any frame has run.
    EXPECT_EQ(particles.liveCount(), 12u);
    EXPECT_TRUE(ParticleSystem::hasLiveParticles(effect));  // found below the queried object
    // Two triangles for each of the 12 particles. This call already advances the effect by one
    // frame.
    EXPECT_EQ(triangles(scene.frame(), "sparkle"), 24u);
    for (int i = 0; i < 30; ++i) {
        scene.frame();  // half a second: the second burst
    }
    // After 31 frames, about 0.52 s, both bursts make 12 + 5 = 17. The first burst alone could not
    // reach 15, so passing shows that the second one came.
    EXPECT_GE(particles.liveCount(), 15u);
    // These bring the total to 91 frames, about 1.52 s. The burst at 0.5 s lives 1 s and so ends
    // at about 1.5 s, and no new burst may have followed it.
    for (int i = 0; i < 60; ++i) {
        scene.frame();
    }
    EXPECT_FALSE(ParticleSystem::hasLiveParticles(effect));
    EXPECT_EQ(triangles(scene.frame(), "sparkle"), 0u);

    // The same seed gives the same particles.
    sparkle.setActive(false);
    sparkle.setActive(true);
    // Taken by value: frame() returns a reference to the renderer's list, and the run after the
    // restart must be compared with a separate copy. Each run is read one frame after activation,
    // so their ages match.
    const DrawList a = scene.frame();
    sparkle.setActive(false);
    sparkle.setActive(true);
    EXPECT_EQ(scene.frame().vertices(), a.vertices());
}

TEST(RenderFeaturesTest, TrailFollowsWhileEmittingAndFadesAwayAfter) {
    RenderScene scene;
    SceneObject& book = scene.engine.createObject("book");
    auto& trail = book.addComponent<TrailRenderer>();
    trail.time = 0.25f;
    // Ten frames last about 0.17 s, less than the 0.25 s a point lives, so the trail is still
    // whole when it is measured.
    for (int i = 0; i < 10; ++i) {
        book.transform().setPosition({0.1f * static_cast<float>(i), 0, 0});
        scene.frame();
    }
    // Reads the list of the last frame directly, since another scene.frame() would age the trail
    // further.
    EXPECT_GT(triangles(Renderer::of(scene.engine).drawList(), "book"), 10u);
    trail.emitting = false;
    for (int i = 0; i < 20; ++i) {  // a third of a second: longer than a point lives
        // The object keeps moving, so the empty trail at the end also shows that movement adds no
        // points once emitting is off.
        book.transform().setPosition({1.0f + 0.1f * static_cast<float>(i), 0, 0});
        scene.frame();
    }
    EXPECT_EQ(trail.pointCount(), 0u);
    EXPECT_EQ(triangles(Renderer::of(scene.engine).drawList(), "book"), 0u);
}

TEST(RenderFeaturesTest, WorldTextDrawsInTheFontAndFadesWithItsColour) {
    RenderScene scene;
    SceneObject& label = scene.engine.createObject("label");
    auto& text = label.addComponent<TextRenderer>();
    text.setText("Hello");
    text.setColor(Color::fromBytes(255, 0, 0, 128));
    const DrawList& list = scene.frame();
    const DrawItem* item = list.find("label");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->texture);
    EXPECT_GT(item->texture->width(), item->texture->height());  // a word is wider than tall
    // The byte alpha 128 must reach the vertices as 128 / 255, about 0.502.
    EXPECT_NEAR(list.vertices()[list.indices()[item->firstIndex]].color.a, 128.0f / 255.0f, 1e-4f);
    text.setColor(Color::clear());
    // Fully transparent text is left out of the list altogether, not listed with invisible
    // vertices.
    EXPECT_EQ(scene.frame().find("label"), nullptr);
}

TEST(RenderFeaturesTest, RenderTargetStartsAndClearsTransparent) {
    RenderTarget target(16, 8);
    EXPECT_EQ(target.texture()->pixel(3, 3), Color::clear());
    DrawList list;
    list.begin("fill", nullptr, 0, 0);
    // Corners are in the target's own pixels, so this blue quad covers all 16 × 8 of them. With no
    // texture, the vertex colour alone decides the result.
    list.addQuad({{0, 0}, {}, {0, 0, 1, 1}}, {{16, 0}, {}, {0, 0, 1, 1}},
                 {{16, 8}, {}, {0, 0, 1, 1}}, {{0, 8}, {}, {0, 0, 1, 1}});
    const auto before = target.texture()->version();
    std::string error;
    ASSERT_TRUE(target.draw(list, error)) << error;
    EXPECT_EQ(target.texture()->pixel(3, 3), Color(0, 0, 1, 1));
    EXPECT_GT(target.texture()->version(), before);  // shown anew by whatever displays it
    target.clear();
    EXPECT_EQ(target.texture()->pixel(3, 3), Color::clear());
}
