// The tests never need a real screen or sound card: SDL's dummy drivers
// serve, unless the one who runs the tests chose others.
#include <cstdlib>

namespace {

const bool dummy_drivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
