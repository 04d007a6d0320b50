// Stepping, accepting and deleting initials with the d-pad and the face buttons.
#include "platform/parts/pad_initials.h"

#include "platform/parts/pad_mapping.h"

namespace pelko {

namespace {
TypedKey Char(char c) { return {static_cast<uint8_t>(c), 0}; }
}  // namespace

std::optional<char> PadInitials::shownLast() const {
    if (!AtLastPlace() || candidate_ < 0) return std::nullopt;
    return kCharacters[candidate_];
}

bool PadInitials::Press(int button, std::vector<TypedKey>& typed) {
    switch (button) {
        case kPadUp:
        case kPadDown: {
            const int step = button == kPadUp ? 1 : kCount - 1;
            candidate_ = candidate_ < 0 ? (button == kPadUp ? 0 : kCount - 1) : (candidate_ + step) % kCount;
            if (AtLastPlace()) return true;  // shown by the machine until accepted
            if (typed_) typed.push_back(kTypedBackspace);
            typed.push_back(Char(kCharacters[candidate_]));
            typed_ = true;
            return true;
        }
        case kPadRight:
        case kPadA:
            if (candidate_ < 0) return true;
            if (AtLastPlace()) {
                typed.push_back(Char(kCharacters[candidate_]));
                Reset();  // the game's entry is complete
                return true;
            }
            ++accepted_;
            candidate_ = -1;
            typed_ = false;
            return true;
        case kPadLeft:
        case kPadB:
            if (typed_ || (AtLastPlace() && candidate_ >= 0)) {
                if (typed_) typed.push_back(kTypedBackspace);
                candidate_ = -1;
                typed_ = false;
            } else if (accepted_ > 0) {
                typed.push_back(kTypedBackspace);
                --accepted_;
            }
            return true;
        case kPadStart: {
            // What is typed stays; the last place takes the character shown there; the places
            // left empty are filled with spaces.
            int held = accepted_ + (typed_ ? 1 : 0);
            if (AtLastPlace() && candidate_ >= 0) {
                typed.push_back(Char(kCharacters[candidate_]));
                ++held;
            }
            for (; held < kPlaces; ++held) typed.push_back(Char(' '));
            Reset();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace pelko
