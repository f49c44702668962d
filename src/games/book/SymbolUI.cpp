/*
 * Writes one letter into both texts of a cell and marks it found by showing the filled text; the
 * outline's visibility is left alone.
 */
#include "games/book/SymbolUI.h"

#include <string>

#include "platform/SceneObject.h"
#include "platform/toolkit/Text.h"

namespace book {

void SymbolUI::SetSymbol(char c) {
    symbol = c;
    const std::string text(1, c);
    if (Uncollected) {
        Uncollected->setText(text);
    }
    if (Collected) {
        Collected->setText(text);
    }
}

void SymbolUI::SetCollected(bool collected) {
    if (Collected) {
        Collected->object().setActive(collected);
    }
}

}  // namespace book
