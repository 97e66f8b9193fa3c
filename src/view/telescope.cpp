#include "view/telescope.h"

namespace tarvik {

void telescope_view(int, int, int) {}  // TODO: not built yet

}  // namespace tarvik
