#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Text;
}

namespace book {

// A letter cell: the letter in outline (still to find) and filled in (found).
class SymbolUI : public platform::Component {
public:
    platform::Ref<platform::Text> Uncollected;  // configured
    platform::Ref<platform::Text> Collected;    // configured

    char Symbol() const { return symbol; }
    void SetSymbol(char c);
    void SetCollected(bool collected);

private:
    char symbol = 0;
};

}  // namespace book
