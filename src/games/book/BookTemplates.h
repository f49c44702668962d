#pragma once

namespace platform {
class ObjectTemplate;
}

namespace book {

// The objects the Book game makes again and again: the paper letter, the obstacles and the
// pooled effects. Their pictures come from the atlas "book-world".
class BookTemplates {
public:
    static constexpr const char* kWorldAtlas = "book-world";

    static const platform::ObjectTemplate& paper();
    static const platform::ObjectTemplate& stool();
    static const platform::ObjectTemplate& ball();
    static const platform::ObjectTemplate& basket();
    static const platform::ObjectTemplate& paperCollected();
    static const platform::ObjectTemplate& wrongPaperCollected();
    static const platform::ObjectTemplate& bookMagic();
};

}  // namespace book
