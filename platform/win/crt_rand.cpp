#include "platform/win/crt_rand.h"

namespace win {
namespace {

thread_local std::uint32_t randState = 1;

}  // namespace

int rand() {
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 0x7FFFu);
}

void srand(std::uint32_t seed) { randState = seed; }

}  // namespace win
