#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "../../scenes/SceneDriver.h"
#include "games/book/BookTemplates.h"
#include "games/book/FlyingbookGame.h"
#include "games/book/PaperObject.h"
#include "games/book/Pemmo.h"
#include "games/book/Raven.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "stickers/StickersManager.h"

// The Book game's scene over the baked assets, with helpers that put things where the real
// contacts happen: a letter at the book, the book at the hero.
class BookGameDriver : private TestDataFolder, public SceneDriver {
public:
    explicit BookGameDriver(int width = 1280, int height = 800) : SceneDriver(width, height) {
        platform::Random::shared().seed(7);
        engine.startScene("FlyingBookGame");
        frames(2);
    }

    book::FlyingbookGame& game() { return *book::FlyingbookGame::find(engine); }
    book::Pemmo& hero() { return *game().pemmo->getComponent<book::Pemmo>(); }
    platform::SceneObject& bookObject() { return *game().workbookObject; }

    // A letter made where the book is, still (no drift, no bob), so that the book's collider
    // meets it at the next physics step.
    platform::SceneObject& letterAtBook(char symbol) {
        platform::SceneObject& paper = engine.instantiate(book::BookTemplates::paper());
        auto* letter = paper.getComponent<book::PaperObject>();
        letter->SetSymbol(symbol);
        letter->pos = bookObject().transform().position();
        paper.transform().setPosition(letter->pos);
        return paper;
    }
    // Lets the book take a letter: the contact, then the letter's removal.
    void collect(char symbol, int times = 1) {
        for (int i = 0; i < times; ++i) {
            letterAtBook(symbol);
            frames(3);
        }
    }
    void moveBookTo(platform::Vec3 at) {
        bookObject().transform().setPosition(at);
        frames(2);
    }
    // Frames until `done` holds (at most `limit`); whether it did.
    template <class F>
    bool until(F done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            frames(1);
        }
        return done();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int amount(const char* sticker) {
        return stickers::StickersManager::Instance().GetStickerAmount(sticker);
    }
};
